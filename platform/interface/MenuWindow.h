// MenuWindow: the borderless floating window that shows one open menu: a copy
// of its items, the highlighted one following the pointer and the arrow keys.
// Highlighting an item that holds a submenu opens the submenu in a window of
// its own beside it. A release over an item (after a press or a drag over the
// items), Enter on the highlighted one, or Escape ends the session; then every
// window of it quits. Its own thread; Open may be called from any thread. Owns
// its copy of the items.
#pragma once

#include <memory>
#include <vector>

#include "interface/MenuLook.h"
#include "interface/MenuSession.h"
#include "interface/Window.h"

namespace zolt {

class MenuWindow : public BWindow {
 public:
  // Shows the entries (laid out in `bounds`) with the top left at `where` on
  // screen, moved inside the screen (cut to its height, the entries scrolling
  // when they are taller), and tells the session its window. A submenu's
  // window has the path of its item as `prefix`.
  static BMessenger Open(std::shared_ptr<MenuSession> session, std::vector<MenuEntry> entries, BRect bounds,
                         BPoint where, const char* title, std::vector<int32> prefix = {});

  void MessageReceived(BMessage* message) override;
  // Closing the menu's own window ends the session without a choice.
  bool QuitRequested() override;
  // So does the focus leaving the menu for another window (a click there),
  // unless it went to the menu's open submenu.
  void WindowActivated(bool active) override;

 private:
  class Pane;

  MenuWindow(std::shared_ptr<MenuSession> session, BRect frame, const char* title, bool submenu);

  std::shared_ptr<MenuSession> session_;
  bool submenu_;
  Pane* pane_ = nullptr;  // a child view, owned by the window
};

}  // namespace zolt
