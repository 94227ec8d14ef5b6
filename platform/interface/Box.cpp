/*
 * Draws a border around child views, with an optional label that interrupts the top edge. The text
 * height links the parts: the border's top runs through the middle of the label, and InnerFrame
 * starts below the whole of it. Changes to the border or label just store the value and invalidate
 * the view.
 */
#include "interface/Box.h"

#include <cmath>

#include "interface/ControlLook.h"
#include "interface/Font.h"
#include "interface/WindowLock.h"

using zolt::ControlLook;

namespace {
constexpr float kLabelInset = 8;  // from the left edge to the gap for the label
constexpr float kLabelPad = 2;    // empty pixels each side of the label
}  // namespace

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border)
    : BView(frame, name, resizingMode, flags), border_(border) {
  BView::SetViewColor(ControlLook::kPanel);
}

BBox::~BBox() = default;

void BBox::AttachedToWindow() {
  // The flag is set only by the public SetViewColor; calls to BView::SetViewColor here bypass it,
  // so a default colour never counts as chosen.
  if (!view_color_set_) BView::SetViewColor(ControlLook::BackgroundOf(this));
  SetLowColor(ViewColor());
}

float BBox::BorderTop() const {
  if (!label_) return Bounds().top;
  // Half the text height, rounded down to a whole pixel: a height of 15 moves the edge down by 7.
  return Bounds().top + std::floor(ControlLook::TextHeight(this) / 2);
}

BRect BBox::InnerFrame() const {
  BRect r = Bounds();
  if (label_) r.top += ControlLook::TextHeight(this);
  const float inset = ControlLook::BorderSize(border_);
  return r.InsetByCopy(inset, inset);
}

void BBox::Draw(BRect) {
  BRect frame = Bounds();
  frame.top = BorderTop();
  if (border_ == B_PLAIN_BORDER) ControlLook::DrawRaised(this, frame, true);
  if (border_ == B_FANCY_BORDER) ControlLook::DrawGroove(this, frame, true);
  if (!label_ || label_->empty()) return;
  font_height fh{};
  GetFontHeight(&fh);
  const float width = std::ceil(StringWidth(label_->c_str()));
  const BRect gap(Bounds().left + kLabelInset, Bounds().top, Bounds().left + kLabelInset + width + 2 * kLabelPad - 1,
                  Bounds().top + ControlLook::TextHeight(this) - 1);
  // Painted over the finished border to open the gap. A label 30 wide clears x from 8 to 41, which
  // is the text and 2 pixels on each side.
  FillRect(gap, B_SOLID_LOW);
  SetHighColor(ControlLook::kText);
  DrawString(label_->c_str(), BPoint(gap.left + kLabelPad, Bounds().top + std::ceil(fh.ascent)));
}

void BBox::SetViewColor(rgb_color color) {
  view_color_set_ = true;
  BView::SetViewColor(color);
}

void BBox::SetBorder(border_style border) {
  if (border == border_) return;
  border_ = border;
  Invalidate();
}

border_style BBox::Border() const { return border_; }

void BBox::SetLabel(const char* label) {
  ZOLT_ASSERT_WINDOW_LOCKED(Window());
  label_ = label != nullptr ? std::optional<std::string>(label) : std::nullopt;
  Invalidate();
}

const char* BBox::Label() const { return label_ ? label_->c_str() : nullptr; }
