// BPopUpMenu: a menu shown on its own at a screen point. Go opens it in a
// menu window and waits on the calling thread until it closes, returning the
// chosen item or NULL. Called from a window's thread (usually inside
// MouseDown), Go watches that window's pointer too: a press outside the menu
// closes it, and a drag from the opening press onto an item chooses it. The
// caller's window handles nothing else meanwhile. Owns its items.
#pragma once

#include "interface/Menu.h"

namespace zolt {
class MenuSession;
}

class BPopUpMenu : public BMenu {
 public:
  explicit BPopUpMenu(const char* name, bool radioMode = true, bool autoRename = true,
                      menu_layout layout = B_ITEMS_IN_COLUMN);
  ~BPopUpMenu() override;

  // deliversMessage: the chosen item is also invoked (its target, else the
  // calling window). openAnyway is accepted and has no effect: the menu stays
  // open until a choice or a click outside. async is not offered: the call is
  // always synchronous.
  BMenuItem* Go(BPoint screenPoint, bool deliversMessage = false, bool openAnyway = false, bool async = false);

 private:
  // Pointer samples of the calling window while the menu is open; true once
  // the menu should close without a choice.
  bool WatchCaller(BView* probe, zolt::MenuSession& session, uint32* buttons, bool* released_once);
};
