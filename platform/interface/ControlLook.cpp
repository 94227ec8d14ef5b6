/*
 * Draws bevels, grooves and button frames on a view and works out where text goes in a rectangle.
 * The raised, sunken, groove and button drawing all ends in StrokeBevel, which restores the view's
 * state, so callers keep their own colours. Text placement rounds ascent and descent up separately
 * throughout, so heights and baselines agree.
 */
#include "interface/ControlLook.h"

#include <cmath>

#include "interface/Font.h"
#include "interface/InterfaceDefs.h"
#include "interface/View.h"

namespace zolt {

void ControlLook::StrokeBevel(BView* view, BRect r, rgb_color topLeft, rgb_color bottomRight) {
  view->PushState();
  view->SetHighColor(topLeft);
  view->StrokeLine(BPoint(r.left, r.bottom), BPoint(r.left, r.top));
  view->StrokeLine(BPoint(r.left, r.top), BPoint(r.right, r.top));
  view->SetHighColor(bottomRight);
  // Starting one pixel down, and ending the bottom line one pixel in, leaves the top-right and
  // bottom-left corners in the topLeft colour.
  view->StrokeLine(BPoint(r.right, r.top + 1), BPoint(r.right, r.bottom));
  view->StrokeLine(BPoint(r.right, r.bottom), BPoint(r.left + 1, r.bottom));
  view->PopState();
}

void ControlLook::DrawRaised(BView* view, BRect r, bool enabled) {
  StrokeBevel(view, r, kLight, enabled ? kShadow : kDisabledLine);
}

void ControlLook::DrawSunken(BView* view, BRect r, bool enabled) {
  StrokeBevel(view, r, enabled ? kShadow : kDisabledLine, kLight);
}

void ControlLook::DrawGroove(BView* view, BRect r, bool enabled) {
  const rgb_color shadow = enabled ? kShadow : kDisabledLine;
  StrokeBevel(view, r, shadow, kLight);
  StrokeBevel(view, r.InsetByCopy(1, 1), kLight, shadow);
}

float ControlLook::BorderSize(border_style border) {
  switch (border) {
    case B_FANCY_BORDER: return 2;
    case B_PLAIN_BORDER: return 1;
    default: return 0;
  }
}

void ControlLook::DrawButtonFrame(BView* view, BRect r, bool pressed, bool enabled) {
  view->PushState();
  view->SetHighColor(enabled ? kDark : kDisabledLine);
  view->StrokeRect(r);
  const BRect inner = r.InsetByCopy(1, 1);
  view->SetHighColor(pressed ? tint_color(kFace, B_DARKEN_1_TINT) : kFace);
  view->FillRect(inner);
  view->PopState();
  // A frame two pixels wide, such as 0 to 1, insets to left 1 and right 0, which leaves no room
  // for a bevel.
  if (inner.IsValid()) {
    if (pressed) {
      DrawSunken(view, inner, enabled);
    } else {
      DrawRaised(view, inner, enabled);
    }
  }
}

rgb_color ControlLook::BackgroundOf(const BView* view) {
  const BView* parent = view != nullptr ? view->Parent() : nullptr;
  return parent != nullptr ? parent->ViewColor() : ui_color(B_PANEL_BACKGROUND_COLOR);
}

float ControlLook::TextHeight(const BView* view) {
  font_height fh{};
  view->GetFontHeight(&fh);
  return std::ceil(fh.ascent) + std::ceil(fh.descent);
}

float ControlLook::CenteredBaseline(const BView* view, BRect r) {
  font_height fh{};
  view->GetFontHeight(&fh);
  const float ascent = std::ceil(fh.ascent), descent = std::ceil(fh.descent);
  // Height() + 1 counts the pixel rows. For rows 0 to 19 with ascent 10 and descent 3 this is (20
  // - 13) / 2 + 10 = 13.5, floored to 13 so that the baseline falls on a whole pixel.
  return std::floor(r.top + (r.Height() + 1 - (ascent + descent)) / 2 + ascent);
}

BPoint ControlLook::CenteredText(const BView* view, BRect r, const char* text) {
  const float width = view->StringWidth(text);
  // Text wider than r gets a negative offset and sticks out on both sides.
  return BPoint(std::floor(r.left + (r.Width() + 1 - width) / 2), CenteredBaseline(view, r));
}

}  // namespace zolt
