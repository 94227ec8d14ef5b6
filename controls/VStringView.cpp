/*
 * Sets a bold, turned font once in the constructor; each Draw then places the text by the current
 * bounds.
 */
#include "controls/VStringView.h"

#include "interface/Font.h"

namespace {
constexpr rgb_color kAmber = {255, 203, 0, 255};
}  // namespace

VStringView::VStringView(BRect frame, char* text)
    : BView(frame, "VStringView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), text(text) {
  BFont font;
  GetFont(&font);
  font.SetRotation(90.0f);
  font.SetFace(B_BOLD_FACE);
  SetFont(&font, B_FONT_ROTATION | B_FONT_FACE);
  SetViewColor(kAmber);
  SetLowColor(kAmber);
}

void VStringView::Draw(BRect) {
  if (text == nullptr) return;
  const BRect bounds = Bounds();
  const float width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  // Upward text starts at its lower end: (14, 96) in bounds 20 by 100.
  DrawString(text, BPoint(width - 6.0f, height - 4.0f));
}
