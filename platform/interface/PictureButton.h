// BPictureButton: a button drawn with pictures: off and on, enabled and
// disabled (a missing picture draws nothing). One-state buttons push: they show
// the on picture while pressed and invoke on release inside. Two-state buttons
// toggle their value on release inside, then invoke. Setting the value sends
// nothing. Window thread once attached; owns copies of its pictures.
#pragma once

#include <memory>

#include "interface/Control.h"

class BPicture;

enum : uint32 { B_ONE_STATE_BUTTON = 0, B_TWO_STATE_BUTTON = 1 };

class BPictureButton : public BControl {
 public:
  BPictureButton(BRect frame, const char* name, const BPicture* off, const BPicture* on, BMessage* message,
                 uint32 behavior = B_ONE_STATE_BUTTON, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                 uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
  ~BPictureButton() override;

  void Draw(BRect updateRect) override;
  void MouseDown(BPoint where) override;
  void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
  void MouseUp(BPoint where) override;
  void KeyDown(const char* bytes, int32 numBytes) override;

  // Each copies the picture; nullptr removes it.
  virtual void SetEnabledOn(const BPicture* picture);
  virtual void SetEnabledOff(const BPicture* picture);
  virtual void SetDisabledOn(const BPicture* picture);
  virtual void SetDisabledOff(const BPicture* picture);
  BPicture* EnabledOn() const;
  BPicture* EnabledOff() const;
  BPicture* DisabledOn() const;
  BPicture* DisabledOff() const;

  virtual void SetBehavior(uint32 behavior);
  uint32 Behavior() const;

 private:
  void Replace(std::unique_ptr<BPicture>* slot, const BPicture* picture);
  void Release();  // the end of a press inside: toggle or not, then invoke

  std::unique_ptr<BPicture> enabled_off_;
  std::unique_ptr<BPicture> enabled_on_;
  std::unique_ptr<BPicture> disabled_off_;
  std::unique_ptr<BPicture> disabled_on_;
  uint32 behavior_;
};
