/*
 * Keeps one item's state and tells its menu about changes, so that the menu can update itself and
 * the bar's shortcuts can follow. Each setter stores the new value before it calls out, and an
 * item in no menu just stores it. Invoke sends a copy of the message to the item's own target or
 * the menu's default one.
 */
#include "interface/MenuItem.h"

#include "app/Message.h"
#include "interface/Menu.h"
#include "interface/MenuBar.h"

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
    : BInvoker(message, nullptr), label_(label != nullptr ? label : ""), shortcut_(shortcut), modifiers_(modifiers) {}

BMenuItem::BMenuItem(BMenu* submenu, BMessage* message) : BInvoker(message, nullptr), submenu_(submenu) {
  if (submenu_ == nullptr) return;
  label_ = submenu_->Name() != nullptr ? submenu_->Name() : "";
  submenu_->superitem_ = this;
}

BMenuItem::~BMenuItem() {
  if (menu_ != nullptr) (void)menu_->RemoveItem(this);
}

void BMenuItem::SetLabel(const char* label) {
  label_ = label != nullptr ? label : "";
  if (menu_ != nullptr) menu_->ItemsChanged();
}

const char* BMenuItem::Label() const { return label_.c_str(); }

void BMenuItem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (menu_ != nullptr) menu_->ItemsChanged();
}

bool BMenuItem::IsEnabled() const { return enabled_ && (menu_ == nullptr || menu_->IsEnabled()); }

void BMenuItem::SetMarked(bool marked) {
  if (marked == marked_) return;
  marked_ = marked;
  if (menu_ != nullptr) menu_->MarkedChanged(this);
}

bool BMenuItem::IsMarked() const { return marked_; }

void BMenuItem::SetShortcut(char shortcut, uint32 modifiers) {
  const char old_shortcut = shortcut_;
  const uint32 old_modifiers = modifiers_;
  // SyncShortcut reads the items to see which shortcuts are in use, so the new values must be in
  // place first. Changing S to T drops 's', unless another item has it, and then adds 't'.
  shortcut_ = shortcut;
  modifiers_ = modifiers;
  if (menu_ == nullptr) return;
  if (BMenuBar* bar = menu_->AttachedBar()) {
    if (old_shortcut != 0) bar->SyncShortcut(old_shortcut, old_modifiers);
    if (shortcut != 0) bar->SyncShortcut(shortcut, modifiers);
  }
  menu_->ItemsChanged();
}

char BMenuItem::Shortcut(uint32* modifiers) const {
  if (modifiers != nullptr) *modifiers = modifiers_;
  return shortcut_;
}

BMenu* BMenuItem::Submenu() const { return submenu_.get(); }
BMenu* BMenuItem::Menu() const { return menu_; }
BRect BMenuItem::Frame() const { return frame_; }

status_t BMenuItem::SetTarget(const BHandler* handler, const BLooper* looper) {
  const status_t status = BInvoker::SetTarget(handler, looper);
  // Two null arguments bring back the menu's default target; a failed call leaves the flag
  // unchanged.
  if (status == B_OK) target_set_ = handler != nullptr || looper != nullptr;
  return status;
}

status_t BMenuItem::SetTarget(BMessenger messenger) {
  target_set_ = messenger.IsValid();
  return BInvoker::SetTarget(messenger);
}

status_t BMenuItem::Invoke(BMessage* message) {
  const BMessage* model = message != nullptr ? message : Message();
  if (model == nullptr) return B_BAD_VALUE;
  // This calls the base class directly, so target_set_ stays false and the default target is
  // looked up afresh at the next Invoke.
  if (!target_set_ && menu_ != nullptr) (void)BInvoker::SetTarget(menu_->DefaultTarget());
  // The model stays unchanged for later use. An "index" it already has is removed, because
  // AddInt32 would add a second value behind it.
  BMessage copy(*model);
  (void)copy.RemoveName("index");
  copy.AddInt32("index", menu_ != nullptr ? menu_->IndexOf(this) : -1);
  return Send(&copy);
}
