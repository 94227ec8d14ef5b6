/*
 * Lays out the window from the menu bar down and handles the commands that reach it from the
 * menus, from the toolbar's Add and Del buttons and from dropped files. Rows are changed through
 * the list, and the outcome goes to the status line, which the toolbar and the list share. Alerts
 * answer with a later message, so asking and acting are separate steps in MessageReceived.
 */
#include "GalleryWindow.h"

#include <string>

#include "GalleryMessages.h"
#include "RowList.h"
#include "StatusLine.h"
#include "Toolbar.h"
#include "app/Application.h"
#include "app/Message.h"
#include "interface/Alert.h"
#include "interface/MenuBar.h"
#include "interface/MenuItem.h"
#include "interface/ScrollView.h"
#include "storage/EntryRef.h"

namespace gallery {
namespace {

constexpr BRect kFrame(80, 80, 739, 379);  // 660 x 300
constexpr float kToolbarHeight = 44;
constexpr float kStatusHeight = 22;
enum : uint32 { kAboutAnswered = 'gAbA', kDeleteAnswered = 'gDlA' };

BMenuItem* Item(const char* label, uint32 what, char shortcut = 0) {
  return new BMenuItem(label, new BMessage(what), shortcut);
}

}  // namespace

GalleryWindow::GalleryWindow() : BWindow(kFrame, "Zolt Kit Gallery", B_TITLED_WINDOW, B_ASYNCHRONOUS_CONTROLS) {
  SetSizeLimits(640, 4000, 240, 4000);
  BMenuBar* bar = BuildMenuBar();
  AddChild(bar);
  const BRect b = Bounds();
  // The bar is built with no height and sizes itself when attached, so its frame is read after
  // AddChild.
  const float top = bar->Frame().bottom + 1;

  auto* panel = new BView(BRect(b.left, top, b.right, b.bottom), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
  panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
  AddChild(panel);
  const BRect p = panel->Bounds();
  // Made before the toolbar and the list because both take the pointer in their constructors and
  // would otherwise be handed null.
  status_ = new StatusLine(BRect(p.left + 8, p.bottom - kStatusHeight + 4, p.right - 8, p.bottom - 4));
  panel->AddChild(new Toolbar(BRect(p.left + 4, p.top + 4, p.right - 4, p.top + 4 + kToolbarHeight), status_));

  // The scroll view grows around its target by its border and the bar.
  const float border = BScrollView::BorderSize(B_FANCY_BORDER);
  BRect list(p.left + 6, p.top + kToolbarHeight + 12, p.right - 6, p.bottom - kStatusHeight - 4);
  list.InsetBy(border, border);
  list.right -= B_V_SCROLL_BAR_WIDTH;
  rows_ = new RowList(list, status_);
  panel->AddChild(new BScrollView("rows scroller", rows_, B_FOLLOW_ALL, 0, false, true));
  panel->AddChild(status_);
  AddShortcut('q', B_COMMAND_KEY, new BMessage(B_QUIT_REQUESTED));
}

BMenuBar* GalleryWindow::BuildMenuBar() {
  auto* bar = new BMenuBar(BRect(0, 0, Bounds().right, 0), "menu bar");
  auto* file = new BMenu("File");
  file->AddSeparatorItem();
  file->AddItem(Item("About", kAbout));
  file->AddItem(Item("Quit", B_QUIT_REQUESTED, 'Q'));
  bar->AddItem(file);
  bar->AddItem(new BMenu("Edit"));
  window_menu_ = new BMenu("Window");
  // Both items send the same command; ToggleMark tells them apart by the index the menu adds to
  // the message, 0 or 1 here.
  window_menu_->AddItem(Item("Show grid", kToggleMark));
  window_menu_->AddItem(Item("Snap to beats", kToggleMark));
  bar->AddItem(window_menu_);
  return bar;
}

void GalleryWindow::MessageReceived(BMessage* message) {
  switch (message->what) {
    case kAbout:
      status_->Report("menu", "About", "About Zolt Kit Gallery");
      (new BAlert("About", "Zolt Kit Gallery\nEvery control of the interface kit in one window.", "OK"))
          ->Go(new BInvoker(new BMessage(kAboutAnswered), this));
      break;
    case kAboutAnswered: status_->Report("about", "closed", "About: closed"); break;
    case kToggleMark: ToggleMark(message); break;
    case kAddRow:
      // The counter goes up and never down, so Add does not give a name twice even after rows are
      // deleted.
      rows_->AddRow("Untitled " + std::to_string(++added_));
      status_->Report("add", std::to_string(rows_->CountRows()), "Added a row");
      break;
    case kDeleteRow: AskToDelete(); break;
    case kDeleteAnswered:
      // Button 0 is Cancel and 1 is Delete; any other answer keeps the row too. The last row is
      // looked up now, not when the question was asked.
      if (message->FindInt32("which") == 1) {
        const std::string name = rows_->RemoveLast();
        status_->Report("del", name, "Deleted " + name);
      } else {
        status_->Report("del", "kept", "Kept the row");
      }
      break;
    // Views hand on messages they don't know, so a drop on a row or on the toolbar climbs to the
    // window.
    case B_SIMPLE_DATA: FilesDropped(message); break;
    default: BWindow::MessageReceived(message);
  }
}

// The posted message ends the application's Run on its own thread, while returning true lets this
// window close.
bool GalleryWindow::QuitRequested() {
  status_->Report("quit", "", "Quitting");
  be_app->PostMessage(B_QUIT_REQUESTED);
  return true;
}

void GalleryWindow::ToggleMark(BMessage* message) {
  BMenuItem* item = window_menu_->ItemAt(message->FindInt32("index"));
  if (item == nullptr) return;
  item->SetMarked(!item->IsMarked());
  const std::string state = item->IsMarked() ? "on" : "off";
  status_->Report(std::string("mark ") + item->Label(), state, std::string(item->Label()) + ": " + state);
}

void GalleryWindow::FilesDropped(BMessage* message) {
  std::string names;
  int32 count = 0;
  entry_ref ref;
  // count is the index of the next ref and, once FindRef fails, the number found. Files a.wav and
  // b.wav report "dropped 2 a.wav b.wav", each name bringing its own leading space.
  for (; message->FindRef("refs", count, &ref) == B_OK; count++) {
    rows_->AddRow(ref.name);
    names += std::string(" ") + ref.name;
  }
  // A drop without refs, such as text, adds no row and is not reported.
  if (count == 0) return;
  status_->Report("dropped", std::to_string(count) + names,
                  "Dropped " + std::to_string(count) + (count == 1 ? " file" : " files"));
}

void GalleryWindow::AskToDelete() {
  if (rows_->CountRows() == 0) {
    status_->Report("del", "none", "No row to delete");
    return;
  }
  (new BAlert("Delete", "Delete the last row?", "Cancel", "Delete", nullptr, B_WIDTH_AS_USUAL, B_WARNING_ALERT))
      ->Go(new BInvoker(new BMessage(kDeleteAnswered), this));
}

}  // namespace gallery
