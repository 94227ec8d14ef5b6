/*
 * Shows a menu as a blocking call. Go opens a menu window on a snapshot of the items and waits on
 * a shared session for the path of the chosen one. If the calling thread runs a locked window with
 * a child view, the wait wakes every 10 ms so that WatchCaller can pass on that window's pointer
 * or end the session.
 */
#include "interface/PopUpMenu.h"

#include <memory>

#include "app/Message.h"
#include "interface/MenuItem.h"
#include "interface/MenuSession.h"
#include "interface/MenuWindow.h"
#include "interface/Window.h"
#include "kernel/OS.h"

namespace {
// How often Go looks at the calling window's pointer while it waits.
constexpr bigtime_t kWatchPeriod = 10000;

// The window whose thread is calling, if it is one.
BWindow* CallingWindow() { return dynamic_cast<BWindow*>(BLooper::LooperForThread(find_thread(nullptr))); }
}  // namespace

BPopUpMenu::BPopUpMenu(const char* name, bool radioMode, bool autoRename, menu_layout layout) : BMenu(name, layout) {
  SetRadioMode(radioMode);
  if (autoRename) SetLabelFromMarked(true);
}

BPopUpMenu::~BPopUpMenu() = default;

BMenuItem* BPopUpMenu::Go(BPoint screenPoint, bool deliversMessage, bool, bool) {
  BWindow* caller = CallingWindow();
  // Any child will do, since its positions are converted to screen coordinates.
  BView* probe = caller != nullptr && caller->IsLocked() ? caller->ChildAt(0) : nullptr;
  if (caller != nullptr) SetDefaultTarget(BMessenger(caller));

  auto session = std::make_shared<zolt::MenuSession>();
  BRect bounds;
  std::vector<zolt::MenuEntry> entries = Snapshot(true, &bounds);
  // One pixel off the point, so that the release of the opening click is not on an item.
  zolt::MenuWindow::Open(session, std::move(entries), bounds, screenPoint + BPoint(1, 1), Name());

  uint32 buttons = 0;
  if (probe != nullptr && caller->CurrentMessage() != nullptr) {
    // Inside MouseDown the opening press thus counts as already held, and letting go is a release
    // rather than a new press.
    buttons = uint32(caller->CurrentMessage()->FindInt32("buttons"));
  }
  bool released_once = false;
  std::vector<int32> path;
  while (!session->WaitFor(probe != nullptr ? kWatchPeriod : B_INFINITE_TIMEOUT, &path)) {
    // Ending does not leave the loop; the next WaitFor does, with an empty path for no choice.
    if (WatchCaller(probe, *session, &buttons, &released_once)) session->End({});
  }
  return ItemChosen(path, deliversMessage);
}

bool BPopUpMenu::WatchCaller(BView* probe, zolt::MenuSession& session, uint32* buttons, bool* released_once) {
  BPoint where;
  uint32 now = 0;
  // A position no pointer has, so the first sample is not taken for a repeat.
  BPoint last(-1e9f, -1e9f);
  for (;;) {
    probe->GetMouse(&where, &now, true);
    if (where == last && now == *buttons) return false;  // nothing new queued
    last = where;
    const BPoint screen = probe->ConvertToScreen(where);
    // Only changes from or to no buttons count: 1 to 3 is neither, 1 to 0 is a release.
    const bool pressed = *buttons == 0 && now != 0, released = *buttons != 0 && now == 0;
    *buttons = now;
    const bool inside = session.Frame().Contains(screen);
    if (pressed && !inside) return true;
    // The first release outside is usually the opening click's and keeps the menu open, so the
    // flag is set only after this test.
    if (released && !inside && *released_once) return true;
    if (released) *released_once = true;
    // A held button is followed outside the menu too; plain hovering there is not.
    if (inside || now != 0) session.ForwardPointer(screen, now);
  }
}
