/*
 * A control that shows one of four pictures, picked by its value and enabled state. Mouse presses
 * go through the inherited press tracking, keys are handled directly, and both end in Release,
 * which updates the value where needed and then invokes the message. Pictures are stored as
 * copies, so the caller keeps ownership of those it passes in.
 */
#include "interface/PictureButton.h"

#include "interface/Picture.h"

BPictureButton::BPictureButton(BRect frame, const char* name, const BPicture* off, const BPicture* on,
                               BMessage* message, uint32 behavior, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, nullptr, message, resizingMode, flags), behavior_(behavior) {
  // The disabled pictures start out null, and Draw paints nothing for a state that has no picture.
  Replace(&enabled_off_, off);
  Replace(&enabled_on_, on);
}

BPictureButton::~BPictureButton() = default;

void BPictureButton::Draw(BRect) {
  // While pressed inside, a button shows what a release would make of it.
  bool on = Value() != B_CONTROL_OFF;
  // A two-state button that is on therefore previews off, while a one-state button previews on.
  if (IsPressed()) on = behavior_ == B_ONE_STATE_BUTTON ? true : !on;
  const BPicture* picture =
      IsEnabled() ? (on ? enabled_on_ : enabled_off_).get() : (on ? disabled_on_ : disabled_off_).get();
  if (picture != nullptr) DrawPicture(picture, Bounds().LeftTop());
}

void BPictureButton::MouseDown(BPoint where) { (void)BeginPress(where); }

void BPictureButton::MouseMoved(BPoint where, uint32, const BMessage*) { TrackPress(where); }

void BPictureButton::MouseUp(BPoint where) {
  if (EndPress(where)) Release();
}

void BPictureButton::KeyDown(const char* bytes, int32 numBytes) {
  if (IsEnabled() && numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
    Release();
    return;
  }
  BControl::KeyDown(bytes, numBytes);
}

void BPictureButton::Release() {
  // The value flips before the message is invoked, so the new state is already in place by then.
  if (behavior_ == B_TWO_STATE_BUTTON) SetValue(Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
  (void)Invoke();
}

// A null picture empties the slot.
void BPictureButton::Replace(std::unique_ptr<BPicture>* slot, const BPicture* picture) {
  *slot = picture != nullptr ? std::make_unique<BPicture>(*picture) : nullptr;
  Invalidate();
}

void BPictureButton::SetEnabledOn(const BPicture* picture) { Replace(&enabled_on_, picture); }
void BPictureButton::SetEnabledOff(const BPicture* picture) { Replace(&enabled_off_, picture); }
void BPictureButton::SetDisabledOn(const BPicture* picture) { Replace(&disabled_on_, picture); }
void BPictureButton::SetDisabledOff(const BPicture* picture) { Replace(&disabled_off_, picture); }
// The button keeps ownership of what the getters return; replacing that picture destroys the old
// object.
BPicture* BPictureButton::EnabledOn() const { return enabled_on_.get(); }
BPicture* BPictureButton::EnabledOff() const { return enabled_off_.get(); }
BPicture* BPictureButton::DisabledOn() const { return disabled_on_.get(); }
BPicture* BPictureButton::DisabledOff() const { return disabled_off_.get(); }

void BPictureButton::SetBehavior(uint32 behavior) {
  behavior_ = behavior;
  Invalidate();
}

uint32 BPictureButton::Behavior() const { return behavior_; }
