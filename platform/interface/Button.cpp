/*
 * Draws a push button and turns mouse and key input into Invoke(). The mouse methods hand the
 * press to BControl's BeginPress, TrackPress and EndPress, and Draw asks IsPressed() for the look.
 * The default state is held twice, as default_ here and as a pointer in the window, and the
 * attach, detach and MakeDefault methods keep the two in step.
 */
#include "interface/Button.h"

#include <cmath>

#include "interface/ControlLook.h"
#include "interface/Window.h"

using zolt::ControlLook;

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags) {}

BButton::~BButton() = default;

void BButton::AttachedToWindow() {
  BControl::AttachedToWindow();
  // MakeDefault on an unattached button only sets default_, so the window learns of it here.
  if (default_) Window()->SetDefaultButton(this);
}

void BButton::DetachedFromWindow() {
  // Otherwise the window would keep a pointer to a button it no longer contains.
  if (Window()->DefaultButton() == this) Window()->SetDefaultButton(nullptr);
  BControl::DetachedFromWindow();
}

void BButton::Draw(BRect) {
  const bool pressed = IsPressed();
  BRect r = Bounds();
  if (default_) {
    // The ring of the default button is a second dark line around the face.
    SetHighColor(IsEnabled() ? ControlLook::kDark : ControlLook::kDisabledLine);
    StrokeRect(r);
    // Shrinks the face to make room for the ring, so a default button keeps its outer size.
    r.InsetBy(1, 1);
  }
  ControlLook::DrawButtonFrame(this, r, pressed, IsEnabled());
  if (IsFocus() && IsEnabled()) {
    SetHighColor(ControlLook::kFocus);
    StrokeRect(r.InsetByCopy(2, 2));
  }
  if (Label() == nullptr) return;
  SetHighColor(ControlLook::TextColor(IsEnabled()));
  SetLowColor(ControlLook::kFace);
  BPoint at = ControlLook::CenteredText(this, r, Label());
  // The label moves with the face by one pixel, so that it seems pushed in.
  if (pressed) at += BPoint(1, 1);
  DrawString(Label(), at);
}

void BButton::MouseDown(BPoint where) { (void)BeginPress(where); }

void BButton::MouseMoved(BPoint where, uint32, const BMessage*) { TrackPress(where); }

void BButton::MouseUp(BPoint where) {
  if (EndPress(where)) (void)Invoke();
}

void BButton::KeyDown(const char* bytes, int32 numBytes) {
  if (IsEnabled() && numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
    (void)Invoke();
    return;
  }
  BControl::KeyDown(bytes, numBytes);
}

void BButton::GetPreferredSize(float* width, float* height) {
  // Room for the label, the bevel and the default ring, with some air.
  constexpr float kPadX = 24, kPadY = 12;
  if (width != nullptr) *width = std::ceil(StringWidth(Label() != nullptr ? Label() : "")) + kPadX;
  if (height != nullptr) *height = ControlLook::TextHeight(this) + kPadY;
}

void BButton::MakeDefault(bool isDefault) {
  if (isDefault == default_) return;
  default_ = isDefault;
  if (BWindow* window = Window()) {
    if (isDefault) {
      // The window knows one default button, but the old one has its own flag and ring, which it
      // must drop itself.
      if (BButton* old = window->DefaultButton(); old != nullptr && old != this) old->MakeDefault(false);
      window->SetDefaultButton(this);
    } else if (window->DefaultButton() == this) {
      window->SetDefaultButton(nullptr);
    }
  }
  Invalidate();
}

bool BButton::IsDefault() const { return default_; }
