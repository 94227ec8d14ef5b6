// BButton: a bevelled push button with a centred label. It looks pressed while
// the primary button is held inside it and invokes when released inside; when
// focused (or the window's default button) space and Enter invoke it too.
// Window thread once attached; owns what BControl owns.
#pragma once

#include "interface/Control.h"

class BButton : public BControl {
 public:
  BButton(BRect frame, const char* name, const char* label, BMessage* message,
          uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
  ~BButton() override;

  void AttachedToWindow() override;
  void DetachedFromWindow() override;
  void Draw(BRect updateRect) override;
  void MouseDown(BPoint where) override;
  void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
  void MouseUp(BPoint where) override;
  void KeyDown(const char* bytes, int32 numBytes) override;
  void GetPreferredSize(float* width, float* height) override;  // room for the label

  // The default button takes Enter when no view has the focus, and shows a ring.
  virtual void MakeDefault(bool isDefault);
  bool IsDefault() const;

 private:
  bool default_ = false;
};
