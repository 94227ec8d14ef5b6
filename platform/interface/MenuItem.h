// BMenuItem: one entry of a menu: a label (or a submenu, whose name is the
// label), a mark, an enabled state and an optional shortcut. Choosing it posts
// a copy of its message with "index" (its place in the menu), "when" and
// "source" to its target; without a target set, to the window of the menu bar
// (or the window a pop-up was opened from). Used on the thread that owns the
// menu (its window's). Owns its message and its submenu.
#pragma once

#include <memory>
#include <string>

#include "interface/Invoker.h"
#include "support/Rect.h"

class BMenu;

class BMenuItem : public BInvoker {
 public:
  BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);  // takes the message
  explicit BMenuItem(BMenu* submenu, BMessage* message = nullptr);                           // takes both
  ~BMenuItem() override;

  virtual void SetLabel(const char* label);  // copies; a submenu's label is its name
  const char* Label() const;
  virtual void SetEnabled(bool enabled);
  bool IsEnabled() const;  // false also when its menu is disabled
  // In a radio-mode menu, marking an item unmarks the others; in a menu that
  // takes its label from the marked item, the superitem's label follows.
  virtual void SetMarked(bool marked);
  bool IsMarked() const;
  virtual void SetShortcut(char shortcut, uint32 modifiers);
  char Shortcut(uint32* modifiers = nullptr) const;

  BMenu* Submenu() const;
  BMenu* Menu() const;  // the menu it is in, or nullptr
  BRect Frame() const;  // in its menu's coordinates, once the menu is laid out

  status_t SetTarget(const BHandler* handler, const BLooper* looper = nullptr) override;
  status_t SetTarget(BMessenger messenger) override;
  status_t Invoke(BMessage* message = nullptr) override;

  // Behind the API: separators say so, and are never chosen.
  virtual bool IsSeparator() const { return false; }

 private:
  friend class BMenu;

  std::string label_;
  std::unique_ptr<BMenu> submenu_;
  BMenu* menu_ = nullptr;
  bool enabled_ = true;
  bool marked_ = false;
  bool target_set_ = false;
  char shortcut_ = 0;
  uint32 modifiers_ = 0;
  BRect frame_;
};
