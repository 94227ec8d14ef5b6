/*
 * Turns pointer, key and shortcut input into opening, switching and closing menus and choosing
 * their items. Press, Move and Release decide what a pointer event means, whether the bar or the
 * shield received it. Open starts a numbered session and a menu window; the user's choice comes
 * back later as a kMenuEnded message, which MessageReceived matches by session id. Open sets open_
 * and session_ and Close clears both, so code that sees open_ >= 0 may use session_.
 */
#include "interface/MenuBar.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "app/Message.h"
#include "interface/MenuItem.h"
#include "interface/MenuSession.h"
#include "interface/MenuWindow.h"
#include "interface/Window.h"

using zolt::MenuSession;

namespace {
// Posted to the bar by its window's shortcuts: "key", "modifiers".
constexpr uint32 kMenuShortcut = 'zMSC';

// The command key is implied; the display reports Ctrl as both command and
// control, so only Shift and Option tell shortcuts apart.
uint32 ShortcutModifiers(uint32 modifiers) { return modifiers & (B_SHIFT_KEY | B_OPTION_KEY); }
// Keys arrive unshifted, as the key caps' lower case.
uint32 ShortcutKey(char key) { return uint32(std::tolower(static_cast<unsigned char>(key))); }

// Depth first, the first enabled item without a submenu that has that shortcut.
BMenuItem* FindShortcut(const BMenu* menu, uint32 key, uint32 modifiers) {
  for (int32 i = 0; i < menu->CountItems(); i++) {
    BMenuItem* item = menu->ItemAt(i);
    uint32 item_modifiers = 0;
    const char item_key = item->Shortcut(&item_modifiers);
    // A disabled item does not stop the search: a later enabled item with the same shortcut is
    // still found.
    if (item_key != 0 && ShortcutKey(item_key) == key && ShortcutModifiers(item_modifiers) == modifiers &&
        item->IsEnabled() && item->Submenu() == nullptr) {
      return item;
    }
    if (item->Submenu() != nullptr) {
      if (BMenuItem* found = FindShortcut(item->Submenu(), key, modifiers)) return found;
    }
  }
  return nullptr;
}
}  // namespace

// Covers the whole window while a menu is open, so that a click anywhere
// closes the menu instead of reaching the view below, and hands the pointer
// and the keys to the bar. Draws nothing.
class BMenuBar::Shield : public BView {
 public:
  Shield(BRect bounds, BMenuBar* bar) : BView(bounds, "zolt:menu_shield", B_FOLLOW_ALL, 0), bar_(bar) {
    SetViewColor(B_TRANSPARENT_COLOR);
  }
  // The event mask keeps pointer events coming here until the button is released, so a drag that
  // leaves the window is still followed.
  void MouseDown(BPoint where) override {
    (void)SetMouseEventMask(B_POINTER_EVENTS);
    bar_->Press(ConvertToScreen(where));
  }
  void MouseMoved(BPoint where, uint32, const BMessage*) override {
    bar_->Move(ConvertToScreen(where), bar_->CurrentButtons());
  }
  void MouseUp(BPoint where) override { bar_->Release(ConvertToScreen(where)); }
  void KeyDown(const char* bytes, int32) override { bar_->ForwardKey(bytes); }

 private:
  BMenuBar* bar_;
};

BMenuBar::BMenuBar(BRect frame, const char* name, uint32 resizingMode, menu_layout layout, bool resizeToFit)
    : BMenu(name, layout), resize_to_fit_(resizeToFit) {
  MoveTo(frame.LeftTop());
  ResizeTo(frame.Width(), frame.Height());
  SetResizingMode(resizingMode);
}

BMenuBar::~BMenuBar() {
  if (session_ != nullptr) session_->End({});
}

void BMenuBar::AttachedToWindow() {
  BMenu::AttachedToWindow();
  SetDefaultTarget(BMessenger(Window()));
  if (Window()->KeyMenuBar() == nullptr) Window()->SetKeyMenuBar(this);
  // Items may have been added before the bar had a window, when SyncShortcut does nothing; their
  // shortcuts are registered now.
  for (int32 i = 0; i < CountItems(); i++) {
    ForEachShortcut(ItemAt(i), [this](char key, uint32 modifiers) { SyncShortcut(key, modifiers); });
  }
  if (!resize_to_fit_) return;
  const BRect needed = LayoutItems();
  const float width = Parent() != nullptr ? Parent()->Bounds().Width() : Window()->Bounds().Width();
  ResizeTo(width - Frame().left, needed.Height());
}

void BMenuBar::DetachedFromWindow() {
  Close();
  if (shield_ != nullptr) {
    // The shield points back to the bar, so it must not stay in the window without it. The
    // unique_ptr deletes it at the end of this block.
    const std::unique_ptr<BView> shield(shield_);
    (void)shield->RemoveSelf();
    shield_ = nullptr;
  }
  if (Window()->KeyMenuBar() == this) Window()->SetKeyMenuBar(nullptr);
  // SyncShortcut would not do here: the items still have their shortcuts, so it would register
  // them again.
  for (int32 i = 0; i < CountItems(); i++) {
    ForEachShortcut(ItemAt(i), [this](char key, uint32 modifiers) {
      Window()->RemoveShortcut(ShortcutKey(key), ShortcutModifiers(modifiers));
    });
  }
  BMenu::DetachedFromWindow();
}

void BMenuBar::SyncShortcut(char key, uint32 modifiers) {
  BWindow* window = Window();
  if (window == nullptr || key == 0) return;
  const uint32 k = ShortcutKey(key);
  // The modifier sets the items below the bar use with this key.
  std::vector<uint32> sets;
  for (int32 i = 0; i < CountItems(); i++) {
    ForEachShortcut(ItemAt(i), [&](char item_key, uint32 item_modifiers) {
      if (ShortcutKey(item_key) == k) sets.push_back(ShortcutModifiers(item_modifiers));
    });
  }
  // The shortcuts for this key are removed and added again, once per modifier set. The first
  // removal covers a set that no item uses any more. With items on S and Shift+S, sets holds 0 and
  // B_SHIFT_KEY, and 's' gets two shortcuts.
  window->RemoveShortcut(k, ShortcutModifiers(modifiers));
  for (uint32 m : sets) window->RemoveShortcut(k, m);
  std::sort(sets.begin(), sets.end());
  sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
  for (uint32 m : sets) {
    auto message = std::make_unique<BMessage>(kMenuShortcut);
    message->AddInt32("key", int32(k));
    message->AddInt32("modifiers", int32(m));
    // The window takes ownership of the message. It carries the key, not the item, so the item is
    // looked up when the shortcut is pressed.
    window->AddShortcut(k, m, message.release(), this);
  }
}

void BMenuBar::ChooseByShortcut(uint32 key, uint32 modifiers) {
  BMenuItem* item = FindShortcut(this, key, modifiers);
  if (item == nullptr) return;
  Close();
  if (item->Menu()->IsRadioMode()) item->SetMarked(true);
  (void)item->Invoke();
}

void BMenuBar::Draw(BRect) {
  zolt::MenuLook::DrawBar(this, Bounds());
  const std::vector<zolt::MenuEntry> entries = Snapshot(false);
  for (size_t i = 0; i < entries.size(); i++) zolt::MenuLook::DrawEntry(this, entries[i], int32(i) == open_, true);
}

// MouseMoved is not given the buttons, so they are read from the message the window is handling;
// without one the result is 0.
uint32 BMenuBar::CurrentButtons() const {
  const BMessage* current = Window() != nullptr ? Window()->CurrentMessage() : nullptr;
  return current != nullptr ? uint32(current->FindInt32("buttons")) : 0;
}

// A disabled title still counts here and is refused by Open, so pressing one leaves a menu that is
// already open as it was.
int32 BMenuBar::TitleAt(BPoint screen) const {
  const BPoint local = ConvertFromScreen(screen);
  if (!Bounds().Contains(local)) return -1;
  const int32 index = ItemIndexAt(local);
  const BMenuItem* item = ItemAt(index);
  return item != nullptr && !item->IsSeparator() ? index : -1;
}

void BMenuBar::MouseDown(BPoint where) {
  (void)SetMouseEventMask(B_POINTER_EVENTS);
  Press(ConvertToScreen(where));
}

void BMenuBar::MouseMoved(BPoint where, uint32, const BMessage*) {
  if (open_ >= 0) Move(ConvertToScreen(where), CurrentButtons());
}

void BMenuBar::MouseUp(BPoint where) { Release(ConvertToScreen(where)); }

void BMenuBar::Press(BPoint screen) {
  const int32 title = TitleAt(screen);
  pressed_on_title_ = title >= 0;
  if (open_ >= 0 && title == open_) {
    Close();
    pressed_on_title_ = false;
  } else if (title >= 0) {
    Open(title);
  } else if (open_ >= 0 && session_->Frame().Contains(screen)) {
    ForwardPointer(screen, B_PRIMARY_MOUSE_BUTTON);
  } else {
    Close();
  }
}

void BMenuBar::Move(BPoint screen, uint32 buttons) {
  if (open_ < 0) return;
  const int32 title = TitleAt(screen);
  if (title >= 0 && title != open_) {
    Open(title);
    return;
  }
  // With a button down, moves outside the menu are forwarded too, so that the menu window knows of
  // the button when its release is reported. Without one, only moves over the menu matter.
  if (buttons != 0 || session_->Frame().Contains(screen)) ForwardPointer(screen, buttons);
}

void BMenuBar::Release(BPoint screen) {
  if (open_ < 0) return;
  // A release over the menu may choose an item. A plain click, pressed and released on the same
  // title, leaves the menu open.
  if (session_->Frame().Contains(screen)) {
    ForwardPointer(screen, 0);
  } else if (pressed_on_title_ && TitleAt(screen) != open_) {
    Close();  // dragged off the title and let go elsewhere
  }
  pressed_on_title_ = false;
}

void BMenuBar::ForwardPointer(BPoint screen, uint32 buttons) const {
  if (session_ != nullptr) session_->ForwardPointer(screen, buttons);
}

void BMenuBar::ForwardKey(const char* bytes) const {
  if (session_ != nullptr && bytes != nullptr) session_->ForwardKey(bytes);
}

void BMenuBar::Open(int32 index) {
  BMenuItem* item = ItemAt(index);
  if (item == nullptr || item->IsSeparator() || !item->IsEnabled()) return;
  BMenu* menu = item->Submenu();
  if (menu == nullptr) {
    // A plain item in the bar is chosen at once.
    Close();
    (void)ItemChosen({index}, true);
    return;
  }
  // The old session's kMenuEnded message is handled after the new session is in place, and its
  // older id makes MessageReceived ignore it. Otherwise it would close the menu being opened here.
  if (session_ != nullptr) session_->End({});
  session_ = std::make_shared<MenuSession>(BMessenger(this), ++last_session_);
  BRect bounds;
  std::vector<zolt::MenuEntry> entries = menu->Snapshot(true, &bounds);
  const BPoint where = ConvertToScreen(BPoint(item->Frame().left, Bounds().bottom + 1));
  zolt::MenuWindow::Open(session_, std::move(entries), bounds, where, menu->Name());
  open_ = index;
  Invalidate();
  BWindow* window = Window();
  // The last child lies on top of its siblings, so the shield has to be last to catch the pointer.
  // If views were added after it, it is taken out and added again.
  if (shield_ == nullptr) {
    shield_ = new Shield(window->Bounds(), this);
    window->AddChild(shield_);
  } else if (shield_->NextSibling() != nullptr || shield_->IsHidden(nullptr)) {
    (void)shield_->RemoveSelf();
    shield_->ResizeTo(window->Bounds().Width(), window->Bounds().Height());
    shield_->Show();
    window->AddChild(shield_);
  }
  if (window->CurrentFocus() == nullptr) shield_->MakeFocus(true);
}

// May be called when nothing is open. End does nothing on a session that has already ended, which
// is the case when a kMenuEnded message leads here.
void BMenuBar::Close() {
  if (session_ != nullptr) session_->End({});
  session_.reset();
  if (open_ >= 0) Invalidate();
  open_ = -1;
  if (shield_ != nullptr && !shield_->IsHidden(nullptr)) {
    if (shield_->IsFocus()) shield_->MakeFocus(false);
    shield_->Hide();
  }
}

void BMenuBar::MessageReceived(BMessage* message) {
  const int32 id = message->FindInt32("session");
  switch (message->what) {
    case zolt::kMenuEnded: {
      if (session_ == nullptr || id != session_->Id()) return;
      // Looked up before Close, which sets open_ to -1. An empty path means that nothing was
      // chosen.
      BMenu* menu = SubmenuAt(open_);
      std::vector<int32> path;
      for (int32 i = 0, index = 0; message->FindInt32("index", i, &index) == B_OK; i++) path.push_back(index);
      Close();
      if (menu != nullptr && !path.empty()) (void)menu->ItemChosen(path, true);
      return;
    }
    case zolt::kMenuSwitch: {
      if (session_ == nullptr || id != session_->Id()) return;
      const int32 n = CountItems(), delta = message->FindInt32("delta") < 0 ? -1 : 1;
      for (int32 k = 1; k < n; k++) {
        // The remainder of a negative number is negative in C++, hence the added n: with 4 titles,
        // title 0 open and delta -1, -1 becomes 3. Titles without a submenu are skipped, since
        // Open would choose such an item at once.
        const int32 next = ((open_ + k * delta) % n + n) % n;
        if (SubmenuAt(next) != nullptr && ItemAt(next)->IsEnabled()) {
          Open(next);
          return;
        }
      }
      return;
    }
    case kMenuShortcut:
      ChooseByShortcut(uint32(message->FindInt32("key")), uint32(message->FindInt32("modifiers")));
      return;
    default: BMenu::MessageReceived(message);
  }
}
