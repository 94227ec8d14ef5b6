// The main window's construction and layout, its end, and the face it shows the player.
#include "app/Zolt.h"

#include <cstdio>
#include <memory>

#include "app/Application.h"
#include "app/Globals.h"
#include "app/Message.h"
#include "app/TrackView.h"
#include "app/ZoltMessages.h"
#include "interface/Bitmap.h"
#include "interface/Box.h"
#include "interface/Button.h"
#include "interface/Menu.h"
#include "interface/MenuBar.h"
#include "interface/MenuItem.h"
#include "interface/Picture.h"
#include "interface/PictureButton.h"
#include "interface/PopUpMenu.h"
#include "interface/ScrollView.h"
#include "interface/Slider.h"
#include "interface/StringView.h"
#include "interface/TextControl.h"
#include "midi/Synth.h"
#include "util/AppUtils.h"
#include "windows/ControlWindow.h"
#include "windows/ScopioWindow.h"

namespace {

constexpr uint32 kFollowLeftTop = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr uint32 kControlFlags = B_WILL_DRAW | B_NAVIGABLE;
constexpr uint32 kBarFlags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP;

// Resource ids of the pattern box's arrows and of the track area's background.
constexpr uint32 kUpPicture = 0;
constexpr uint32 kUpPressedPicture = 1;
constexpr uint32 kDownPicture = 2;
constexpr uint32 kDownPressedPicture = 3;
constexpr uint32 kBackgroundBitmap = 11;

// The mode travels in kFieldPattern, and MessageReceived hands it to Play: 0 from the Play button,
// 1 from Play All. A new message is needed for each button, since the button takes ownership of
// it.
BMessage* PlayMessage(int16 mode) {
  auto* message = new BMessage(kMsgPlay);
  message->AddInt16(kFieldPattern, mode);
  return message;
}

BMenu* NewMenu(const char* name) { return new BMenu(name, B_ITEMS_IN_COLUMN); }

// The mark has to match the window's state at startup. ToggleShown flips mark and window together
// without comparing them, so an item that started unmarked would stay reversed.
BMenuItem* MarkedItem(const char* label, uint32 command) {
  auto* item = new BMenuItem(label, new BMessage(command));
  item->SetMarked(true);
  return item;
}

// The button keeps copies of its pictures; a missing one leaves it without.
BPictureButton* ArrowButton(BRect frame, const char* name, uint32 off, uint32 on, uint32 command) {
  const std::unique_ptr<BPicture> off_picture(GetAppPicture(off));
  const std::unique_ptr<BPicture> on_picture(GetAppPicture(on));
  return new BPictureButton(frame, name, off_picture.get(), on_picture.get(), new BMessage(command), B_ONE_STATE_BUTTON,
                            kFollowLeftTop, kControlFlags);
}

void UseBoldFont(BView* view) {
  view->SetFont(be_bold_font, B_FONT_ALL);
  // The size is set last because B_FONT_ALL copies the size of be_bold_font too and would
  // overwrite it.
  view->SetFontSize(12);
}

}  // namespace

// Built in one pass; the auxiliary windows come up before this one is shown.
Zolt::Zolt()
    : BWindow(BRect(20, 20, 680, 200), "Zolt", B_TITLED_WINDOW, B_ASYNCHRONOUS_CONTROLS | B_OUTLINE_RESIZE),
      player(song, *this) {
  play_button = new BButton(BRect(5, 5, 50, 30), "a", "Play", PlayMessage(0), kFollowLeftTop, kControlFlags);
  play_all_button = new BButton(BRect(51, 5, 126, 30), "b", "Play All", PlayMessage(1), kFollowLeftTop, kControlFlags);

  // be_synth is already set here: constructing the global ms creates it before main.
  scope_window = new ScopioWindow(be_synth, this);

  auto* menu_bar =
      new BMenuBar(BRect(0, 0, 0, 0), "Full Menu Bar", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, true);
  BMenu* file_menu = NewMenu("File");
  file_menu->AddSeparatorItem();
  file_menu->AddItem(new BMenuItem("About", new BMessage(kMsgAbout)));
  BMenu* window_menu = NewMenu("Window");
  volumes_item = MarkedItem("Track Volumes", kMsgShowVolumes);
  scope_item = MarkedItem("Oscilloscope ", kMsgShowScope);
  window_menu->AddItem(volumes_item);
  window_menu->AddItem(scope_item);
  menu_bar->AddItem(file_menu);
  menu_bar->AddItem(NewMenu("Edit"));
  menu_bar->AddItem(window_menu);
  AddChild(menu_bar);
  // Read only after AddChild, because the bar is built with an empty frame and gets its height
  // when it joins the window. The 1 is added because both edges are inclusive: bounds from 0 to 18
  // give mb = 19, so the toolbar covers 19 to 58 and the track area starts at 59.
  const float mb = menu_bar->Bounds().bottom - menu_bar->Bounds().top + 1;

  const std::unique_ptr<BBitmap> background(GetAppBitmap(kBackgroundBitmap));
  // The bottom edge of 160 meets the status bar, which starts at 161. The width stops at 645 to
  // leave room for the vertical scroll bar.
  track_area = new TrackView(BRect(0, mb + 40, 645, 160));

  status_bar =
      new BBox(BRect(0, 161, 680, 200), "status_bar", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM, kBarFlags, B_FANCY_BORDER);
  toolbar =
      new BBox(BRect(0, mb, 680, mb + 39), "toolbar", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, kBarFlags, B_PLAIN_BORDER);

  // The range also guards SetTempo, which divides by the slider's value: 20 gives a step of 750000
  // µs and 300 gives 50000, and zero cannot occur.
  tempo_slider = new BSlider(BRect(200, 20, 310, 30), "_bpm", nullptr, new BMessage(kMsgTempo), 20, 300, B_BLOCK_THUMB,
                             kFollowLeftTop, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
  // Sent repeatedly during a drag, while kMsgTempo comes on release; SetTempo stores the step
  // period only for the latter.
  tempo_slider->SetModificationMessage(new BMessage(kMsgTempoDrag));
  tempo_slider->SetValue(bpm);

  // The scroll view derives its frame from track_area and adopts it as a child, so track_area must
  // have its final rectangle by now and is not added to the window separately.
  scroll_view = new BScrollView("ZoltScroolView", track_area, B_FOLLOW_ALL, kBarFlags, false, true, B_FANCY_BORDER);
  scroll_view->SetViewColor(219, 219, 219, 255);

  // The literal must agree with the initial bpm, as the field is not filled from it here. Entering
  // a text sends kMsgTempo, which puts the slider's value back.
  tempo_text = new BTextControl(BRect(200, 2, 290, 10), "j", "Speed :   ", "140", new BMessage(kMsgTempo),
                                kFollowLeftTop, kControlFlags);
  UseBoldFont(tempo_text);

  status_view =
      new BStringView(BRect(10, 2, 640, 20), "info_control", "Zolt beta 0.3a..", B_FOLLOW_BOTTOM, B_WILL_DRAW);

  // The list starts empty, so RowAt returns NULL for any index until a track is added; the 1 is
  // the list's block size.
  track_views = new BList(1);
  // song is a member and is complete before this body runs, so its current pattern can be taken
  // here.
  last_pattern = song.current;

  auto* pat_box = new BBox(BRect(400, 2, 605, 35), "pat_box", B_FOLLOW_NONE, B_WILL_DRAW, B_FANCY_BORDER);
  auto* pattern_caption = new BStringView(BRect(2, 2, 48, 23), "", "Pattern ", kFollowLeftTop, B_WILL_DRAW);
  pattern_label = new BStringView(BRect(50, 2, 75, 23), "", " 1/ 1", kFollowLeftTop, B_WILL_DRAW);
  UseBoldFont(pattern_label);
  auto* add_button =
      new BButton(BRect(100, 3, 150, 20), "", "Add", new BMessage(kMsgNewPattern), kFollowLeftTop, kControlFlags);
  auto* delete_button =
      new BButton(BRect(151, 3, 201, 20), "", "Del", new BMessage(kMsgDeletePattern), kFollowLeftTop, kControlFlags);
  // Up means the next pattern: it asks for current_pattern + 1, and the down arrow for
  // current_pattern - 1.
  pat_box->AddChild(ArrowButton(BRect(80, 3, 92, 15), "_up", kUpPicture, kUpPressedPicture, kMsgPatternUp));
  pat_box->AddChild(ArrowButton(BRect(80, 18, 92, 30), "_down", kDownPicture, kDownPressedPicture, kMsgPatternDown));
  pat_box->AddChild(add_button);
  pat_box->AddChild(delete_button);
  pat_box->AddChild(pattern_label);
  pat_box->AddChild(pattern_caption);
  toolbar->AddChild(pat_box);

  sample_menu = new BPopUpMenu("_s_menu", true, true, B_ITEMS_IN_COLUMN);

  toolbar->AddChild(play_button);
  toolbar->AddChild(play_all_button);
  toolbar->AddChild(tempo_slider);

  scope_window->Show();

  toolbar->AddChild(tempo_text);
  status_bar->AddChild(status_view);
  AddChild(toolbar);
  AddChild(status_bar);
  AddChild(scroll_view);
  // background is still alive here; it is released when the constructor returns.
  track_area->SetViewBitmap(background.get(), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_TILE_BITMAP);

  control_window = new ControlWindow(this);
  control_window->Show();
}

// The views go with the window; the rows' list and the menu are the window's own.
Zolt::~Zolt() {
  // Deleting a BList leaves its items alone, so the rows are not freed twice.
  delete track_views;
  delete sample_menu;
}

// Runs on this window's thread when it is asked to close: the end of the program.
bool Zolt::QuitRequested() {
  // Playback ends first, because the player reads the song and drives this window's widgets, which
  // are about to go.
  player.Stop();
  // A suspended player must never resume while the rest goes.
  if (player.player_thread != 0) {
    kill_thread(player.player_thread);
    // Zero stands for no thread, so the id of a killed thread is not used again.
    player.player_thread = 0;
  }
  // Quit, not QuitRequested, which would only hide them.
  if (control_window->Lock()) control_window->Quit();
  // Quit requires the lock and destroys the window, so no Unlock follows and the pointers are
  // cleared below.
  if (scope_window->Lock()) scope_window->Quit();
  control_window = nullptr;
  scope_window = nullptr;
  // The synthesizer is unloaded only after the scope window, which was given be_synth, has been
  // told to quit.
  if (be_synth != nullptr) be_synth->Unload();
  be_synth = nullptr;
  [[maybe_unused]] const status_t posted = be_app->PostMessage(B_QUIT_REQUESTED);
  be_app->Quit();
  // The base class agrees to the close, after which the window deletes itself and the destructor
  // runs.
  return BWindow::QuitRequested();
}

// Any value other than kPlay selects Play All, here and in SetEnabled, so a further button would
// need a case of its own in both.
void Zolt::SetLabel(PlayerButton button, const char* label) {
  (button == PlayerButton::kPlay ? play_button : play_all_button)->SetLabel(label);
}

void Zolt::SetEnabled(PlayerButton button, bool enabled) {
  (button == PlayerButton::kPlay ? play_button : play_all_button)->SetEnabled(enabled);
}

void Zolt::SetStatus(const char* text) {
  // The text is kept in status_text, cut to 31 characters and the terminator if longer; a null
  // pointer clears the line.
  snprintf(status_text, sizeof(status_text), "%s", text != nullptr ? text : "");
  status_view->SetText(status_text);
}
