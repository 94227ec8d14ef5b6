// MenuWindow: the borderless floating window that shows one open menu: a copy
// of its items, the highlighted one following the pointer and the arrow keys.
// A release over an item (after a press or a drag over the items), Enter on the
// highlighted one, or Escape ends its session; then it quits. Its own thread;
// Open may be called from any thread. Owns its copy of the items.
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
  // screen, moved inside the screen, and tells the session its window.
  static void Open(std::shared_ptr<MenuSession> session, std::vector<MenuEntry> entries, BRect bounds,
                   BPoint where, const char* title);

  void MessageReceived(BMessage* message) override;
  bool QuitRequested() override;  // closing the window ends the session without a choice

 private:
  class Pane;

  MenuWindow(std::shared_ptr<MenuSession> session, BRect frame, const char* title);

  std::shared_ptr<MenuSession> session_;
  Pane* pane_ = nullptr;  // a child view, owned by the window
};

}  // namespace zolt
