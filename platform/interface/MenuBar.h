// BMenuBar: the row of menu titles across the top of a window. A click on a
// title opens its menu in a menu window just below it; while a menu is open,
// moving over another title opens that one instead, a click outside closes it,
// and a press-drag-release onto an item chooses it. Items send their messages
// to the bar's window unless they have a target. While the bar is in a window,
// the items' shortcuts (in every menu below it) are the window's: the
// command key with the item's key chooses the item. Window thread; owns its menus
// (as items) and, while attached, a transparent view that catches the pointer
// over the window while a menu is open.
#pragma once

#include <memory>

#include "interface/Menu.h"

namespace zolt {
class MenuSession;
}

class BMenuBar : public BMenu {
 public:
  // With resizeToFit the bar takes its parent's width and the height of its
  // font plus margins when attached.
  BMenuBar(BRect frame, const char* name, uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
           menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
  ~BMenuBar() override;

  void AttachedToWindow() override;
  void DetachedFromWindow() override;
  void Draw(BRect updateRect) override;
  void MouseDown(BPoint where) override;
  void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
  void MouseUp(BPoint where) override;
  void MessageReceived(BMessage* message) override;

  // Behind the API: the index of the open menu's title, -1 when none is open.
  int32 OpenIndex() const { return open_; }

 private:
  class Shield;
  friend class BMenu;      // items come and go
  friend class BMenuItem;  // shortcuts change

  // Makes the window's shortcuts for key choose the items below the bar that
  // have them, and drops the one for key and modifiers when no item has it
  // any more.
  void SyncShortcut(char key, uint32 modifiers);
  void ChooseByShortcut(uint32 key, uint32 modifiers);

  void Open(int32 index);
  void Close();
  int32 TitleAt(BPoint screen) const;
  // The pointer as the bar or its shield saw it, in screen coordinates.
  void Press(BPoint screen);
  void Move(BPoint screen, uint32 buttons);
  void Release(BPoint screen);
  void ForwardPointer(BPoint screen, uint32 buttons) const;
  void ForwardKey(const char* bytes) const;
  uint32 CurrentButtons() const;

  bool resize_to_fit_;
  int32 open_ = -1;
  int32 last_session_ = 0;
  std::shared_ptr<zolt::MenuSession> session_;
  Shield* shield_ = nullptr;  // a child of the window, made at the first opening
  bool pressed_on_title_ = false;
};
