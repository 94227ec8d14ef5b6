// BMenu: a list of items laid out in a column (a menu that opens) or in a row
// (a menu bar's titles). An item may hold a submenu. The menu opens in a small
// window of its own, which shows a copy of the items, so the menu itself is
// only ever touched by the thread that built it (its window's). Owns its items.
//
// Sections: construction | items | modes | hierarchy | view hooks | internals.
#pragma once

#include <memory>
#include <vector>

#include "app/Messenger.h"
#include "interface/MenuItem.h"
#include "interface/MenuLook.h"
#include "interface/View.h"

class BMenuBar;
class BMenuItem;

enum menu_layout : uint32 { B_ITEMS_IN_ROW = 0, B_ITEMS_IN_COLUMN = 1, B_ITEMS_IN_MATRIX = 2 };

class BMenu : public BView {
 public:
  explicit BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
  ~BMenu() override;  // deletes the items (and their submenus)

  // Items. An item that is already in a menu, or an index past the end, is
  // refused (false) and stays the caller's.
  bool AddItem(BMenuItem* item);
  bool AddItem(BMenuItem* item, int32 index);
  bool AddItem(BMenu* submenu);  // wraps it in an item labelled with its name
  bool AddItem(BMenu* submenu, int32 index);
  bool AddSeparatorItem();
  bool RemoveItem(BMenuItem* item);  // the caller owns the item again
  BMenuItem* RemoveItem(int32 index);
  bool RemoveItem(BMenu* submenu);  // deletes its item; the caller owns the submenu again
  bool RemoveItems(int32 index, int32 count, bool deleteItems = false);
  BMenuItem* ItemAt(int32 index) const;
  BMenu* SubmenuAt(int32 index) const;
  int32 CountItems() const;
  int32 IndexOf(const BMenuItem* item) const;
  int32 IndexOf(const BMenu* submenu) const;
  // Searched depth first through the submenus too.
  BMenuItem* FindItem(const char* label) const;
  BMenuItem* FindItem(uint32 command) const;
  BMenuItem* FindMarked() const;  // in this menu only

  status_t SetTargetForItems(BHandler* target);
  status_t SetTargetForItems(BMessenger messenger);

  // Modes.
  virtual void SetRadioMode(bool on);  // choosing an item marks it alone
  bool IsRadioMode() const;
  virtual void SetLabelFromMarked(bool on);  // the superitem shows the marked label; implies radio mode
  bool IsLabelFromMarked() const;
  virtual void SetEnabled(bool enabled);
  bool IsEnabled() const;

  // Hierarchy.
  BMenuItem* Superitem() const;
  BMenu* Supermenu() const;
  menu_layout Layout() const;

  // View hooks: a menu added to a window as a view shows its items.
  void AttachedToWindow() override;
  void Draw(BRect updateRect) override;
  void GetPreferredSize(float* width, float* height) override;

 protected:
  // Lays the items out from the view's font and returns the size they need.
  BRect LayoutItems();
  // The items laid out and copied, with their submenus' when `deep` (what an
  // open menu window shows); the room they need goes to *bounds when given.
  std::vector<zolt::MenuEntry> Snapshot(bool deep, BRect* bounds = nullptr);
  // The item at `path` (an index per level: this menu's, then its
  // submenus') was chosen in an open menu: marks it in a radio-mode menu and
  // invokes it on request. Returns it, or nullptr when it cannot be chosen.
  // Thread of the menu's owner.
  BMenuItem* ItemChosen(const std::vector<int32>& path, bool invoke);
  // Where items without a target of their own send their messages; kept by
  // the top menu (a bar's window, or the window a pop-up opened from).
  void SetDefaultTarget(BMessenger target);
  // Items or their looks changed: lay out and redraw.
  virtual void ItemsChanged();
  int32 ItemIndexAt(BPoint where) const;  // -1 when no item lies there

 private:
  friend class BMenuItem;
  friend class BMenuBar;    // opens its submenus
  friend class BPopUpMenu;  // opens its submenus

  BMessenger DefaultTarget() const;
  const BMenu* Top() const;  // the menu at the top of this one's hierarchy
  void MarkedChanged(BMenuItem* item);
  // The bar at the top of this menu's hierarchy while it is in a window: it
  // registers the items' shortcuts there.
  BMenuBar* AttachedBar() const;
  // Calls fn(key, modifiers) for every shortcut of the item and its submenus.
  template <typename Fn>
  static void ForEachShortcut(const BMenuItem* item, Fn&& fn);

  std::vector<BMenuItem*> items_;  // owned
  menu_layout layout_;
  bool radio_ = false;
  bool label_from_marked_ = false;
  bool enabled_ = true;
  BMenuItem* superitem_ = nullptr;
  BMessenger default_target_;
};

template <typename Fn>
void BMenu::ForEachShortcut(const BMenuItem* item, Fn&& fn) {
  if (item->shortcut_ != 0) fn(item->shortcut_, item->modifiers_);
  if (item->submenu_ == nullptr) return;
  for (const BMenuItem* child : item->submenu_->items_) ForEachShortcut(child, fn);
}
