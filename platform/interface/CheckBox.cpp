/*
 * Draws a two-state box with its label and turns a completed press or the space key into a value
 * change plus a message. The mouse handlers pass their points to the press state kept in BControl;
 * a release that counts ends in Toggle, as the key does. Draw reads value, focus, press and
 * enabled state afresh, so a change only has to invalidate the view.
 */
#include "interface/CheckBox.h"

#include <algorithm>
#include <cmath>

#include "interface/ControlLook.h"

using zolt::ControlLook;

namespace {
constexpr float kBoxSide = 12;  // pixels, both edges included
constexpr float kLabelGap = 4;
}  // namespace

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode,
                     uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags) {}

BCheckBox::~BCheckBox() = default;

BRect BCheckBox::BoxFrame() const {
  const BRect b = Bounds();
  // Rect edges are inclusive, so Width() + 1 is the pixel count. In bounds (0, 0, 100, 19) the
  // side is 12, top is (20 - 12) / 2 = 4 and the box is (0, 4, 11, 15). A view smaller than 12
  // pixels shrinks it.
  const float side = std::min({kBoxSide, b.Width() + 1, b.Height() + 1});
  const float top = std::floor(b.top + (b.Height() + 1 - side) / 2);
  return BRect(b.left, top, b.left + side - 1, top + side - 1);
}

void BCheckBox::Draw(BRect) {
  const bool enabled = IsEnabled();
  const BRect box = BoxFrame();
  SetHighColor(IsPressed() ? tint_color(ControlLook::kField, B_DARKEN_2_TINT)
               : enabled   ? ControlLook::kField
                           : ControlLook::kPanel);
  FillRect(box);
  ControlLook::DrawSunken(this, box, enabled);
  SetHighColor(enabled ? ControlLook::kDark : ControlLook::kDisabledLine);
  StrokeRect(box.InsetByCopy(1, 1));
  if (Value() != B_CONTROL_OFF) {
    // A cross, two pixels thick, inside the inner frame.
    const BRect m = box.InsetByCopy(3, 3);
    SetHighColor(ControlLook::TextColor(enabled));
    StrokeLine(m.LeftTop(), m.RightBottom());
    // The second line of each diagonal runs one pixel to the right, which thickens it without
    // touching the pen size.
    StrokeLine(BPoint(m.left + 1, m.top), BPoint(m.right, m.bottom - 1));
    StrokeLine(m.LeftBottom(), m.RightTop());
    StrokeLine(BPoint(m.left + 1, m.bottom), BPoint(m.right, m.top + 1));
  }
  if (IsFocus() && enabled) {
    SetHighColor(ControlLook::kFocus);
    StrokeRect(box.InsetByCopy(-1, -1));
  }
  if (Label() == nullptr) return;
  SetHighColor(ControlLook::TextColor(enabled));
  const BRect b = Bounds();
  DrawString(Label(), BPoint(box.right + 1 + kLabelGap, ControlLook::CenteredBaseline(this, b)));
}

void BCheckBox::MouseDown(BPoint where) { (void)BeginPress(where); }

void BCheckBox::MouseMoved(BPoint where, uint32, const BMessage*) { TrackPress(where); }

void BCheckBox::MouseUp(BPoint where) {
  if (EndPress(where)) Toggle();
}

void BCheckBox::KeyDown(const char* bytes, int32 numBytes) {
  if (IsEnabled() && numBytes == 1 && bytes[0] == B_SPACE) {
    Toggle();
    return;
  }
  BControl::KeyDown(bytes, numBytes);
}

void BCheckBox::GetPreferredSize(float* width, float* height) {
  const float label = Label() != nullptr ? std::ceil(StringWidth(Label())) : 0;
  if (width != nullptr) *width = kBoxSide + kLabelGap + label;
  if (height != nullptr) *height = std::max(kBoxSide, ControlLook::TextHeight(this)) + 1;
}

void BCheckBox::Toggle() {
  // Any value other than off goes to off. The value must change first, since Invoke copies it into
  // the message.
  SetValue(Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
  (void)Invoke();
}
