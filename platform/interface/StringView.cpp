/*
 * Draws a single line of text and picks its colours on attachment. The setters for text and
 * alignment redraw only on a real change. The colour setters also record that the caller chose,
 * which AttachedToWindow respects.
 */
#include "interface/StringView.h"

#include <cmath>

#include "interface/ControlLook.h"
#include "interface/Font.h"
#include "interface/WindowLock.h"

BStringView::BStringView(BRect frame, const char* name, const char* text, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags) {
  SetText(text);
}

BStringView::~BStringView() = default;

void BStringView::AttachedToWindow() {
  // Calls the base class directly, so the flag stays false and a later attachment picks the colour
  // again.
  if (!view_color_set_) BView::SetViewColor(zolt::ControlLook::BackgroundOf(this));
  // Comes second because it copies the view colour just settled.
  if (!low_color_set_) BView::SetLowColor(ViewColor());
}

void BStringView::Draw(BRect) {
  FillRect(Bounds(), B_SOLID_LOW);
  if (!text_ || text_->empty()) return;
  font_height fh{};
  GetFontHeight(&fh);
  const BRect b = Bounds();
  const float width = StringWidth(text_->c_str());
  float x = b.left;
  // In bounds 0 to 99, a text 30 wide starts at 35 when centred and at 70 when aligned right.
  if (alignment_ == B_ALIGN_CENTER) x = std::floor(b.left + (b.Width() + 1 - width) / 2);
  if (alignment_ == B_ALIGN_RIGHT) x = b.right + 1 - std::ceil(width);
  DrawString(text_->c_str(), BPoint(x, b.top + std::ceil(fh.ascent)));
}

void BStringView::MessageReceived(BMessage* message) { BView::MessageReceived(message); }

void BStringView::GetPreferredSize(float* width, float* height) {
  font_height fh{};
  GetFontHeight(&fh);
  if (width != nullptr) *width = std::ceil(StringWidth(text_ ? text_->c_str() : ""));
  if (height != nullptr) *height = std::ceil(fh.ascent + fh.descent + fh.leading);
}

void BStringView::SetViewColor(rgb_color color) {
  view_color_set_ = true;
  BView::SetViewColor(color);
}

void BStringView::SetLowColor(rgb_color color) {
  low_color_set_ = true;
  BView::SetLowColor(color);
}

void BStringView::SetText(const char* text) {
  ZOLT_ASSERT_WINDOW_LOCKED(Window());
  // No text and an empty text count as different, since Text() tells them apart.
  if (text == nullptr ? !text_ : text_ == text) return;
  text_ = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
  Invalidate();
}

const char* BStringView::Text() const { return text_ ? text_->c_str() : nullptr; }

void BStringView::SetAlignment(alignment flag) {
  if (flag == alignment_) return;
  alignment_ = flag;
  Invalidate();
}

alignment BStringView::Alignment() const { return alignment_; }
