/*
 * Wraps a target view in a border with optional scroll bars, all as its children. The constructor
 * sizes the view around the target's current frame, adopts the target, creates the bars aimed at
 * it, and then lets Lay place everything. After that the bars do the scrolling themselves; this
 * view only passes on wheel messages and refits bars on a resize.
 */
#include "interface/ScrollView.h"

#include "app/AppDefs.h"
#include "app/Message.h"
#include "interface/ControlLook.h"

using zolt::ControlLook;

namespace {
// Grows the target's frame outwards, so Lay gives the target back its size: 100 pixels wide with a
// border of 2 and a vertical bar makes 118.
BRect FrameAround(BView* target, bool horizontal, bool vertical, border_style border) {
  const float b = BScrollView::BorderSize(border);
  BRect f = target != nullptr ? target->Frame() : BRect(0, 0, 0, 0);
  f.InsetBy(-b, -b);
  if (vertical) f.right += B_V_SCROLL_BAR_WIDTH;
  if (horizontal) f.bottom += B_H_SCROLL_BAR_HEIGHT;
  return f;
}
}  // namespace

BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags, bool horizontal,
                         bool vertical, border_style border)
    : BView(FrameAround(target, horizontal, vertical, border), name, resizingMode, flags | B_FRAME_EVENTS),
      target_(target),
      border_(border) {
  if (target_ != nullptr) {
    (void)target_->RemoveSelf();
    AddChild(target_);
    target_->TargetedByScrollView(this);
  }
  if (vertical) {
    // The length of 10 is provisional, as Lay sets the real one; the empty range means no thumb
    // until a range is set.
    vertical_ = new BScrollBar(BRect(0, 0, B_V_SCROLL_BAR_WIDTH - 1, 10), "_VSB_", target_, 0, 0, B_VERTICAL);
    AddChild(vertical_);
  }
  if (horizontal) {
    horizontal_ = new BScrollBar(BRect(0, 0, 10, B_H_SCROLL_BAR_HEIGHT - 1), "_HSB_", target_, 0, 0, B_HORIZONTAL);
    AddChild(horizontal_);
  }
  Lay();
}

BScrollView::~BScrollView() = default;

float BScrollView::BorderSize(border_style border) { return ControlLook::BorderSize(border); }

void BScrollView::Lay() {
  const float b = BorderSize(border_);
  const BRect bounds = Bounds();
  // The last column left to the target; a bar starts one pixel further on.
  const float right = bounds.right - b - (vertical_ != nullptr ? B_V_SCROLL_BAR_WIDTH : 0);
  const float bottom = bounds.bottom - b - (horizontal_ != nullptr ? B_H_SCROLL_BAR_HEIGHT : 0);
  if (target_ != nullptr) {
    target_->MoveTo(b, b);
    target_->ResizeTo(right - b, bottom - b);
  }
  if (vertical_ != nullptr) {
    vertical_->MoveTo(right + 1, b);
    vertical_->ResizeTo(B_V_SCROLL_BAR_WIDTH - 1, bottom - b);
  }
  if (horizontal_ != nullptr) {
    horizontal_->MoveTo(b, bottom + 1);
    horizontal_->ResizeTo(right - b, B_H_SCROLL_BAR_HEIGHT - 1);
  }
}

BScrollBar* BScrollView::ScrollBar(orientation direction) const {
  return direction == B_VERTICAL ? vertical_ : horizontal_;
}

BView* BScrollView::Target() const { return target_; }
border_style BScrollView::Border() const { return border_; }

void BScrollView::SetBorder(border_style border) {
  if (border == border_) return;
  border_ = border;
  Lay();
  Invalidate();
}

void BScrollView::Draw(BRect) {
  const BRect r = Bounds();
  switch (border_) {
    case B_FANCY_BORDER:
      ControlLook::StrokeBevel(this, r, ControlLook::kShadow, ControlLook::kLight);
      ControlLook::StrokeBevel(this, r.InsetByCopy(1, 1), ControlLook::kDark, ControlLook::kFace);
      break;
    case B_PLAIN_BORDER:
      SetHighColor(ControlLook::kShadow);
      StrokeRect(r);
      break;
    default: break;
  }
}

void BScrollView::FrameResized(float, float) {
  for (BScrollBar* bar : {vertical_, horizontal_}) {
    // Bars whose range the caller set with SetRange keep it.
    if (bar != nullptr && bar->FitsContent()) bar->FitToContent();
  }
}

void BScrollView::MessageReceived(BMessage* message) {
  if (message->what == B_MOUSE_WHEEL_CHANGED) {
    // With both bars present the wheel drives the vertical one; a lone horizontal bar reads only
    // the horizontal delta.
    BScrollBar* bar = vertical_ != nullptr ? vertical_ : horizontal_;
    if (bar != nullptr) bar->MessageReceived(message);
    return;
  }
  BView::MessageReceived(message);
}
