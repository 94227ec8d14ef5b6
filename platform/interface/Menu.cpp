/*
 * Keeps an ordered list of owned items, gives each a frame, and draws them or copies them into
 * entries that an open menu window can show. Changes to the list or to its looks end in
 * ItemsChanged, which lays out and redraws once the menu is in a window. A choice comes back as a
 * path of indices, which ItemChosen resolves against the real items. Items and submenus point back
 * to their parents, and Top follows those links to find the default target and the bar that tracks
 * shortcuts.
 */
#include "interface/Menu.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/Message.h"
#include "interface/MenuBar.h"
#include "interface/MenuItem.h"
#include "interface/SeparatorItem.h"
#include "interface/Window.h"

using zolt::MenuEntry;
using zolt::MenuLook;

BMenu::BMenu(const char* name, menu_layout layout)
    : BView(BRect(0, 0, 0, 0), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW), layout_(layout) {
  SetViewColor(MenuLook::Background());
}

BMenu::~BMenu() {
  for (BMenuItem* item : items_) {
    // Unlinked first, so the item does not point at a half-destroyed menu while it is being
    // deleted.
    item->menu_ = nullptr;
    delete item;
  }
}

// --- shortcuts ---
BMenuBar* BMenu::AttachedBar() const {
  // Null when the top menu is not a bar or the bar has no window; callers then skip the shortcut
  // updates.
  auto* bar = dynamic_cast<BMenuBar*>(const_cast<BMenu*>(Top()));
  return bar != nullptr && bar->Window() != nullptr ? bar : nullptr;
}

// --- items ---
bool BMenu::AddItem(BMenuItem* item) { return AddItem(item, CountItems()); }

bool BMenu::AddItem(BMenuItem* item, int32 index) {
  // An index equal to the count is allowed and appends.
  if (item == nullptr || item->menu_ != nullptr || index < 0 || index > CountItems()) return false;
  items_.insert(items_.begin() + index, item);
  item->menu_ = this;
  // An item that arrives marked in a radio-mode menu clears the other marks, so a single mark
  // survives.
  if (item->marked_) MarkedChanged(item);
  // Runs after the insertion and covers nested submenus, so a whole tree of shortcuts is reported
  // to the bar in one go.
  if (BMenuBar* bar = AttachedBar()) ForEachShortcut(item, [bar](char k, uint32 m) { bar->SyncShortcut(k, m); });
  ItemsChanged();
  return true;
}

bool BMenu::AddItem(BMenu* submenu) { return AddItem(submenu, CountItems()); }

bool BMenu::AddItem(BMenu* submenu, int32 index) {
  if (submenu == nullptr || submenu->superitem_ != nullptr || submenu == this) return false;
  // Held by a unique_ptr until the insertion succeeds; on refusal the wrapping item is destroyed,
  // but its submenu is released first so that it survives for the caller.
  auto item = std::make_unique<BMenuItem>(submenu);
  if (!AddItem(item.get(), index)) {
    (void)item->submenu_.release();  // the submenu stays the caller's
    submenu->superitem_ = nullptr;
    return false;
  }
  (void)item.release();
  return true;
}

bool BMenu::AddSeparatorItem() { return AddItem(new BSeparatorItem()); }

bool BMenu::RemoveItem(BMenuItem* item) {
  const int32 index = IndexOf(item);
  if (index < 0) return false;
  return RemoveItem(index) != nullptr;
}

BMenuItem* BMenu::RemoveItem(int32 index) {
  BMenuItem* item = ItemAt(index);
  if (item == nullptr) return nullptr;
  BMenuBar* bar = AttachedBar();
  items_.erase(items_.begin() + index);
  item->menu_ = nullptr;
  // The item has already left the list here, so the bar is told about its shortcuts when the tree
  // no longer contains them.
  if (bar != nullptr) ForEachShortcut(item, [bar](char k, uint32 m) { bar->SyncShortcut(k, m); });
  ItemsChanged();
  return item;
}

bool BMenu::RemoveItem(BMenu* submenu) {
  const int32 index = IndexOf(submenu);
  if (index < 0) return false;
  // The wrapping item is deleted on return; releasing the submenu beforehand keeps it alive, and
  // its superitem link is cleared because that item is going away.
  std::unique_ptr<BMenuItem> item(RemoveItem(index));
  (void)item->submenu_.release();
  submenu->superitem_ = nullptr;
  return true;
}

bool BMenu::RemoveItems(int32 index, int32 count, bool deleteItems) {
  // Subtracting the count instead of adding it to the index avoids integer overflow with huge
  // arguments.
  if (index < 0 || count < 0 || index > CountItems() - count) return false;
  for (int32 i = 0; i < count; i++) {
    // The same index is removed each time because later items move down: removing 2 items at 1
    // from A B C D takes B, then C. Without deleteItems the caller must already hold the pointers.
    BMenuItem* item = RemoveItem(index);
    if (deleteItems) delete item;
  }
  return true;
}

BMenuItem* BMenu::ItemAt(int32 index) const {
  return index >= 0 && index < CountItems() ? items_[size_t(index)] : nullptr;
}

BMenu* BMenu::SubmenuAt(int32 index) const {
  BMenuItem* item = ItemAt(index);
  return item != nullptr ? item->Submenu() : nullptr;
}

int32 BMenu::CountItems() const { return int32(items_.size()); }

int32 BMenu::IndexOf(const BMenuItem* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : int32(it - items_.begin());
}

int32 BMenu::IndexOf(const BMenu* submenu) const {
  for (int32 i = 0; i < CountItems(); i++) {
    // The null test matters: plain items hold a null submenu and would otherwise match a null
    // argument.
    if (submenu != nullptr && items_[size_t(i)]->submenu_.get() == submenu) return i;
  }
  return -1;
}

BMenuItem* BMenu::FindItem(const char* label) const {
  if (label == nullptr) return nullptr;
  for (BMenuItem* item : items_) {
    // An item is compared before its own submenu, and that submenu is searched before the next
    // sibling, so the first match in display order wins.
    if (!item->IsSeparator() && std::strcmp(item->Label(), label) == 0) return item;
    if (item->submenu_ != nullptr) {
      if (BMenuItem* found = item->submenu_->FindItem(label)) return found;
    }
  }
  return nullptr;
}

BMenuItem* BMenu::FindItem(uint32 command) const {
  for (BMenuItem* item : items_) {
    // Command() is 0 for an item without a message, so the message test keeps a search for 0 from
    // matching such items.
    if (item->Message() != nullptr && item->Command() == command) return item;
    if (item->submenu_ != nullptr) {
      if (BMenuItem* found = item->submenu_->FindItem(command)) return found;
    }
  }
  return nullptr;
}

BMenuItem* BMenu::FindMarked() const {
  for (BMenuItem* item : items_) {
    if (item->IsMarked()) return item;
  }
  return nullptr;
}

status_t BMenu::SetTargetForItems(BHandler* target) {
  for (BMenuItem* item : items_) {
    // Stops at the first failure; items before it keep the new target.
    if (const status_t status = item->SetTarget(target); status != B_OK) return status;
  }
  return B_OK;
}

status_t BMenu::SetTargetForItems(BMessenger messenger) {
  for (BMenuItem* item : items_) (void)item->SetTarget(messenger);
  return B_OK;
}

// --- modes ---
void BMenu::SetRadioMode(bool on) {
  radio_ = on;
  // Showing the marked label relies on radio mode, so the two settings are kept consistent from
  // both sides.
  if (!on) label_from_marked_ = false;
}

bool BMenu::IsRadioMode() const { return radio_; }

void BMenu::SetLabelFromMarked(bool on) {
  label_from_marked_ = on;
  if (on) radio_ = true;
}

bool BMenu::IsLabelFromMarked() const { return label_from_marked_; }

void BMenu::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  ItemsChanged();
}

bool BMenu::IsEnabled() const {
  if (!enabled_) return false;
  // A menu counts as disabled when any menu above it is, even if its own flag is still set.
  BMenu* super = Supermenu();
  return super == nullptr || super->IsEnabled();
}

void BMenu::MarkedChanged(BMenuItem* item) {
  if (item->marked_ && radio_) {
    for (BMenuItem* other : items_) {
      // Writes the field directly, so clearing the other marks does not call back into this
      // method.
      if (other != item) other->marked_ = false;
    }
  }
  if (item->marked_ && label_from_marked_ && superitem_ != nullptr) superitem_->SetLabel(item->Label());
  ItemsChanged();
}

// --- hierarchy ---
BMenuItem* BMenu::Superitem() const { return superitem_; }
BMenu* BMenu::Supermenu() const { return superitem_ != nullptr ? superitem_->Menu() : nullptr; }
menu_layout BMenu::Layout() const { return layout_; }

void BMenu::SetDefaultTarget(BMessenger target) { default_target_ = target; }

// Read from the top of the hierarchy, so a target set on a nested menu is ignored while it stays
// nested.
BMessenger BMenu::DefaultTarget() const { return Top()->default_target_; }

const BMenu* BMenu::Top() const {
  const BMenu* top = this;
  while (top->Supermenu() != nullptr) top = top->Supermenu();
  return top;
}

// --- layout ---
BRect BMenu::LayoutItems() {
  const bool row = layout_ == B_ITEMS_IN_ROW;
  if (row) {
    const float h = MenuLook::RowItemHeight(this);
    float x = MenuLook::kBarLeft;
    for (BMenuItem* item : items_) {
      const float w = item->IsSeparator() ? MenuLook::kSeparatorHeight
                                          : std::ceil(StringWidth(item->Label())) + 2 * MenuLook::kRowPadH;
      // BRect edges are inclusive, hence the - 1: an item 30 wide at x = 10 spans 10 to 39 and the
      // next starts at 40. Rows run from 1 to h, leaving one pixel above and below.
      item->frame_ = BRect(x, 1, x + w - 1, h);
      x += w;
    }
    return BRect(0, 0, x + MenuLook::kBarLeft - 1, h + 1);
  }
  // This is the width inside the borders; both borders are added back in the returned rectangle.
  float width = (items_.empty() ? MenuLook::kEmptyWidth : MenuLook::kMinColumnWidth) - 2 * MenuLook::kBorder;
  float y = MenuLook::kBorder;
  const float item_height = MenuLook::ColumnItemHeight(this);
  for (BMenuItem* item : items_) {
    float w = MenuLook::kColumnLeft + std::ceil(StringWidth(item->Label())) + MenuLook::kColumnRight;
    if (item->submenu_ != nullptr) {
      w += MenuLook::kArrowRoom;
    } else if (const std::string s = MenuLook::ShortcutText(item->shortcut_, item->modifiers_); !s.empty()) {
      w += MenuLook::kShortcutGap + std::ceil(StringWidth(s.c_str()));
    }
    width = std::max(width, w);
    const float h = item->IsSeparator() ? MenuLook::kSeparatorHeight : item_height;
    // The right edge is a placeholder, since the column's width is known only after each item has
    // been measured.
    item->frame_ = BRect(MenuLook::kBorder, y, 0, y + h - 1);
    y += h;
  }
  for (BMenuItem* item : items_) item->frame_.right = MenuLook::kBorder + width - 1;
  if (items_.empty()) y += item_height;  // as tall as one item
  return BRect(0, 0, width + 2 * MenuLook::kBorder - 1, y + MenuLook::kBorder - 1);
}

std::vector<MenuEntry> BMenu::Snapshot(bool deep, BRect* bounds) {
  const BRect needed = LayoutItems();
  if (bounds != nullptr) *bounds = needed;
  std::vector<MenuEntry> entries;
  entries.reserve(items_.size());
  for (BMenuItem* item : items_) {
    // Copies labels, states and frames instead of pointing at the items, so the entries stay
    // usable if the menu changes later.
    entries.push_back(MenuEntry{item->Label(),
                                MenuLook::ShortcutText(item->shortcut_, item->modifiers_),
                                item->frame_,
                                item->IsSeparator(),
                                item->IsEnabled(),
                                item->IsMarked(),
                                item->submenu_ != nullptr,
                                {},
                                BRect()});
    if (deep && item->submenu_ != nullptr) {
      // Recursion fills the child's own vector, so the reference to the last entry stays valid
      // while its children and their bounds are written.
      entries.back().children = item->submenu_->Snapshot(true, &entries.back().child_bounds);
    }
  }
  return entries;
}

int32 BMenu::ItemIndexAt(BPoint where) const {
  for (int32 i = 0; i < CountItems(); i++) {
    if (items_[size_t(i)]->frame_.Contains(where)) return i;
  }
  return -1;
}

BMenuItem* BMenu::ItemChosen(const std::vector<int32>& path, bool invoke) {
  BMenu* menu = this;
  // Walks all but the last index: for the path {2, 0} it enters the submenu of item 2, then takes
  // item 0 there. An empty path or an index without a submenu ends in nullptr.
  for (size_t i = 0; i + 1 < path.size() && menu != nullptr; i++) menu = menu->SubmenuAt(path[i]);
  BMenuItem* item = menu != nullptr && !path.empty() ? menu->ItemAt(path.back()) : nullptr;
  // Checked against the real item, since the open window works from a copy that may be out of
  // date. Items that lead to a submenu cannot be chosen themselves.
  if (item == nullptr || !item->IsEnabled() || item->IsSeparator() || item->submenu_ != nullptr) return nullptr;
  if (menu->radio_) item->SetMarked(true);
  if (invoke) (void)item->Invoke();
  return item;
}

void BMenu::ItemsChanged() {
  // Without a window there is nothing to redraw, and AttachedToWindow does the layout later.
  if (Window() == nullptr) return;
  (void)LayoutItems();
  Invalidate();
}

// --- view hooks ---
void BMenu::AttachedToWindow() { (void)LayoutItems(); }

void BMenu::Draw(BRect) {
  const bool row = layout_ == B_ITEMS_IN_ROW;
  if (row) {
    MenuLook::DrawBar(this, Bounds());
  } else {
    MenuLook::DrawFrame(this, Bounds());
  }
  // Snapshot lays the items out again first, so drawing uses frames that match the current labels
  // and font.
  for (const MenuEntry& entry : Snapshot(false)) MenuLook::DrawEntry(this, entry, false, row);
}

void BMenu::GetPreferredSize(float* width, float* height) {
  const BRect r = LayoutItems();
  // BRect::Width() is right minus left, one less than the number of pixel columns covered.
  if (width != nullptr) *width = r.Width();
  if (height != nullptr) *height = r.Height();
}
