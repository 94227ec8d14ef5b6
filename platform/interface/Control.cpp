/*
 * Keeps the state that controls share (value, label, enabled, press) and reports it to a target in
 * a copied message. A press runs through BeginPress, TrackPress for the moves and EndPress;
 * tracking_ says that one is under way, pressed_ that the pointer was last seen inside. SetLabel,
 * SetValue and SetEnabled return early when nothing changes and otherwise invalidate the view.
 */
#include "interface/Control.h"

#include "app/Message.h"
#include "interface/ControlLook.h"
#include "interface/Window.h"
#include "interface/WindowLock.h"

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode,
                   uint32 flags)
    : BView(frame, name, resizingMode, flags), BInvoker(message, BMessenger()) {
  if (label != nullptr) label_ = label;
  // The qualified call leaves view_color_set_ false, so attaching can still replace this default
  // with the parent's colour.
  BView::SetViewColor(zolt::ControlLook::kPanel);
}

BControl::~BControl() = default;

void BControl::AttachedToWindow() {
  if (!Messenger().IsValid()) (void)SetTarget(Window());
  if (!view_color_set_) BView::SetViewColor(zolt::ControlLook::BackgroundOf(this));
  SetLowColor(ViewColor());
}

void BControl::DetachedFromWindow() { tracking_ = false; }

void BControl::MessageReceived(BMessage* message) { BView::MessageReceived(message); }

void BControl::MakeFocus(bool focused) {
  // Also called on the view that just lost the focus to another one.
  BView::MakeFocus(focused);
  Invalidate();
}

void BControl::SetViewColor(rgb_color color) {
  view_color_set_ = true;
  BView::SetViewColor(color);
}

void BControl::SetLabel(const char* label) {
  ZOLT_ASSERT_WINDOW_LOCKED(Window());
  // No label and an empty label are different states: null matches only an unset label_.
  if (label == nullptr ? !label_ : label_ == label) return;
  label_ = label != nullptr ? std::optional<std::string>(label) : std::nullopt;
  Invalidate();
}

const char* BControl::Label() const { return label_ ? label_->c_str() : nullptr; }

void BControl::SetValue(int32 value) {
  ZOLT_ASSERT_WINDOW_LOCKED(Window());
  if (value == value_) return;
  value_ = value;
  Invalidate();
}

int32 BControl::Value() const { return value_; }

void BControl::SetEnabled(bool enabled) {
  ZOLT_ASSERT_WINDOW_LOCKED(Window());
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Keyboard navigation passes over disabled controls.
  if (!enabled) {
    // Saved before the flag is cleared. The early return above keeps a second disable from
    // overwriting it with false, after which enabling would no longer restore navigation.
    navigable_ = (Flags() & B_NAVIGABLE) != 0;
    SetFlags(Flags() & ~B_NAVIGABLE);
    if (IsFocus()) MakeFocus(false);
  } else if (navigable_) {
    SetFlags(Flags() | B_NAVIGABLE);
  }
  Invalidate();
}

bool BControl::IsEnabled() const { return enabled_; }

status_t BControl::Invoke(BMessage* message) {
  const BMessage* model = message != nullptr ? message : Message();
  if (model == nullptr) return B_BAD_VALUE;
  // Fields are changed on a copy, so the model can be sent again. Old entries under both names go
  // first, because adding to an existing name appends and a reader of the first item would get the
  // old one.
  BMessage copy(*model);
  (void)copy.RemoveName("be:value");
  copy.AddInt32("be:value", value_);
  (void)copy.RemoveName("source");
  copy.AddPointer("source", static_cast<const BView*>(this));
  return Send(&copy);
}

bool BControl::IsTracking() const { return tracking_; }
void BControl::SetTracking(bool tracking) { tracking_ = tracking; }
void BControl::SetValueNoUpdate(int32 value) { value_ = value; }

bool BControl::BeginPress(BPoint where) {
  if (!enabled_ || !Bounds().Contains(where)) return false;
  tracking_ = true;
  pressed_ = true;
  Invalidate();
  (void)SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
  return true;
}

void BControl::TrackPress(BPoint where) {
  if (!tracking_) return;
  const bool inside = Bounds().Contains(where);
  if (inside == pressed_) return;
  pressed_ = inside;
  Invalidate();
}

bool BControl::EndPress(BPoint where) {
  if (!tracking_) return false;
  // Cleared before returning, so the caller acts with no press showing. The release point is
  // tested afresh rather than taken from pressed_, and enabled_ again because the control may have
  // been disabled during the press.
  tracking_ = false;
  if (pressed_) {
    pressed_ = false;
    Invalidate();
  }
  return enabled_ && Bounds().Contains(where);
}

// A press ends with the tracking, also when the control left its window.
bool BControl::IsPressed() const { return pressed_ && tracking_; }
