// The main window's command dispatcher: every menu item, toolbar and pattern-box button,
// row control, file drop and notice of the auxiliary windows arrives here.
#include <cstdio>

#include "app/AppDefs.h"
#include "app/Globals.h"
#include "app/Message.h"
#include "app/Shared.h"
#include "app/StatusText.h"
#include "app/Zolt.h"
#include "app/ZoltMessages.h"
#include "interface/MenuItem.h"
#include "interface/Slider.h"
#include "interface/TextControl.h"
#include "rows/ZoltTrack.h"
#include "storage/EntryRef.h"
#include "windows/ControlWindow.h"
#include "windows/ScopioWindow.h"

namespace {

constexpr const char* kAboutText =
    "Zolt, drum loops from your own sounds\n\n"
    "Drop sound files on the window, click the steps, press Play\n\n"
    "beta 0.3a";

}  // namespace

void Zolt::MessageReceived(BMessage* message) {
  if (!IsActive()) Activate(true);
  switch (message->what) {
    case kMsgPlay: Play(message->FindInt16(kFieldPattern)); break;
    case kMsgTempo: SetTempo(true); break;
    case kMsgTempoDrag: SetTempo(false); break;
    case kMsgShowVolumes: ToggleShown(volumes_item, control_window); break;
    case kMsgShowScope: ToggleShown(scope_item, scope_window); break;
    case kMsgAbout:
      ErrorMsg(kAboutText);
      song.Dump();
      break;
    case kMsgNewPattern: NewPattern(); break;
    case kMsgDeletePattern: DeletePattern(); break;
    case kMsgPatternUp: MoveToPattern(song.current_pattern + 1); break;
    case kMsgPatternDown: MoveToPattern(song.current_pattern - 1); break;
    case kMsgSelectTrack: SelectTrack(message); break;
    case kMsgNote: ToggleStep(message); break;
    case kMsgRate:
    case kMsgVolume:
    case kMsgPan:
    case kMsgMute:
    case kMsgLinkRate:
    case kMsgLinkVolume:
    case kMsgLinkPan:
    case kMsgLinkMute:
    case kMsgLinkSample:
      if (ZoltTrack* row = RowAt(message->FindInt16(kFieldTrack))) PostMessage(message, row);
      break;
    case B_SIMPLE_DATA: DropNewTrack(message); break;
    case kMsgNewSampleFile: DropSampleFile(message); break;
    case kMsgRelinkSample: RelinkSample(message); break;
    case kMsgDeleteTrack: DeleteTrack(); break;
    case kMsgKnobReleased: RefreshSB("Zolt", 0, false); break;
    default: BWindow::MessageReceived(message); break;
  }
}

// The button that started playback reads "Stop" and the other is disabled meanwhile, so
// the next 'play' comes from the same button and stops it. Stop writes the idle text.
void Zolt::Play(int16 mode) {
  if (player.playing) {
    player.Stop();
    return;
  }
  if (const status_t status = player.Start(mode); status != B_OK) {
    ErrorMsg("Playback could not start", StatusText(status));
    return;
  }
  RefreshSB("Playing -- ", 0, false);
}

// The tempo is the slider's, whatever the message or the text field say: a committed
// text is put back to it. Dragging shows the tempo; only a release changes the period.
void Zolt::SetTempo(bool commit) {
  const int32 value = tempo_slider->Value();
  bpm = value;
  if (commit) StoreShared(secs, int64{15000000 / value});
  char text[16];
  snprintf(text, sizeof(text), "%d", static_cast<int>(value));
  tempo_text->SetText(text);
}

// The mark flips on every request and so stays in step with the window, which starts
// shown and marked and changes only here.
void Zolt::ToggleShown(BMenuItem* item, BWindow* window) {
  item->SetMarked(!item->IsMarked());
  if (!window->Lock()) return;
  if (window->IsHidden())
    window->Show();
  else
    window->Hide();
  window->Unlock();
}

// The volumes window follows the selected line even when the row is already selected,
// which is how it follows a change of pattern.
void Zolt::SelectTrack(BMessage* message) {
  const int32 id = message->FindInt16(kFieldId);
  ZoltTrack* row = RowAt(id);
  if (row == nullptr) return;
  if (song.track_count > 0) control_window->UpdateAll(ZoltSong::LineAt(song.current, id));
  if (id == song.selected_track) return;
  PostMessage(message, row);
  if (song.selected_track >= 0) PostToRow(kMsgDeselectTrack, song.selected_track);
  song.selected_track = id;
}

// The step button has changed its own look already; the model follows it here.
void Zolt::ToggleStep(BMessage* message) {
  const int32 track = message->FindInt16(kFieldTrack);
  const int32 beat = message->FindInt16(kFieldBeat);
  line* l = RowAt(track) != nullptr ? ZoltSong::LineAt(song.current, track) : nullptr;
  if (l == nullptr || beat < 0 || beat >= kStepCount) return;
  step& toggled = l->steps[beat];
  StoreShared(toggled.on, LoadShared(toggled.on) != 0 ? 0 : 1);
  control_window->PostMessage(message);
}

// A new track is always built while the master pattern is the current one; the user goes
// on seeing the pattern of before, whose rows and volumes stay on show meanwhile: nothing
// is drawn before this turn ends, and the volumes window edits only the line it shows.
// Of several files dropped at once the first is used.
void Zolt::DropNewTrack(const BMessage* message) {
  entry_ref ref;
  if (message->FindRef(kFieldRefs, &ref) != B_OK || !Lock()) return;
  const int32 shown = song.current_pattern;
  UsePattern(0);
  NewTrack(ref);
  MoveToPattern(shown);
  Unlock();
}

void Zolt::DropSampleFile(const BMessage* message) {
  entry_ref ref;
  if (message->FindRef(kFieldRefs, &ref) != B_OK) return;
  const int16 id = message->FindInt16(kFieldId);
  if (RowAt(id) == nullptr) return;
  printf("NewDataMsg : %d\n", id);
  if (SubFile(ref, id, false, 0) == B_OK) PostToRow(kMsgShowSampleName, id);
}

// The press that opened the sample menu selected its row first, so the selected track is
// the one the choice was made for.
void Zolt::RelinkSample(const BMessage* message) {
  const int16 sample_id = message->FindInt16(kFieldSampleId);
  printf("relink SampleMsg : %d\n", sample_id);
  const int32 track = song.selected_track;
  if (RowAt(track) == nullptr) return;
  [[maybe_unused]] const int32 status = SubFile(entry_ref(), static_cast<int16>(track), true, sample_id);
  PostToRow(kMsgShowSampleName, track);
}

ZoltTrack* Zolt::RowAt(int32 track) const { return static_cast<ZoltTrack*>(track_views->ItemAt(track)); }

void Zolt::PostToRow(uint32 what, int32 track) {
  if (ZoltTrack* row = RowAt(track)) {
    BMessage message(what);
    PostMessage(&message, row);
  }
}

void Zolt::PostSelection(int32 track) {
  BMessage message(kMsgSelectTrack);
  message.AddInt16(kFieldId, static_cast<int16>(track));
  PostMessage(&message);
}
