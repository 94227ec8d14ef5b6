/*
 * Turns arrow clicks, track presses, thumb drags and wheel notches into one value within a range
 * and scrolls a target view to it. Input goes through SetValue, which clamps, stores, repaints and
 * then calls ValueChanged, whose default scrolls the target along the bar's axis. ThumbRect maps
 * range, value and proportion to pixels; drawing and hit testing both read it, and MouseMoved runs
 * the same mapping backwards. The target holds a list of its bars, which the constructor,
 * SetTarget and the destructor keep in step.
 */
#include "interface/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "app/AppDefs.h"
#include "app/Message.h"
#include "interface/ControlLook.h"
#include "interface/Window.h"

using zolt::ControlLook;

namespace {
// Shortest thumb in pixels, unless the track itself is shorter.
constexpr float kMinThumb = 10;
constexpr float kWheelSteps = 3;  // small steps per wheel notch
}  // namespace

BScrollBar::BScrollBar(BRect frame, const char* name, BView* target, float min, float max, orientation direction)
    : BView(frame, name,
            direction == B_VERTICAL ? B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM : B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM,
            B_WILL_DRAW),
      target_(target),
      min_(std::min(min, max)),
      max_(std::max(min, max)),
      value_(min_),
      orientation_(direction) {
  SetViewColor(B_TRANSPARENT_COLOR);
  if (target_ != nullptr) target_->scroll_bars_.push_back(this);
}

// Takes the bar out of the target's list, which would otherwise keep a pointer to a destroyed bar.
BScrollBar::~BScrollBar() { SetTarget(nullptr); }

// --- value and range ---
void BScrollBar::SetValue(float value) {
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  // Stored before ValueChanged runs, so a SetValue with the same value made during the scroll
  // stops at the equality test above instead of recursing.
  value_ = value;
  Invalidate();
  ValueChanged(value_);
}

float BScrollBar::Value() const { return value_; }

void BScrollBar::ValueChanged(float newValue) {
  if (target_ == nullptr) return;
  const BRect b = target_->Bounds();
  if (orientation_ == B_VERTICAL) {
    target_->ScrollTo(b.left, newValue);
  } else {
    target_->ScrollTo(newValue, b.top);
  }
}

void BScrollBar::SetRange(float min, float max) {
  // A range set by hand ends automatic fitting; FitToContent also comes through here and sets the
  // flag again as its last step.
  fits_content_ = false;
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  Invalidate();
  const float clamped = std::clamp(value_, min_, max_);
  if (clamped == value_) return;
  value_ = clamped;
  ValueChanged(value_);
}

void BScrollBar::GetRange(float* min, float* max) const {
  if (min != nullptr) *min = min_;
  if (max != nullptr) *max = max_;
}

void BScrollBar::SetProportion(float proportion) {
  proportion_ = std::clamp(proportion, 0.0f, 1.0f);
  Invalidate();
}

float BScrollBar::Proportion() const { return proportion_; }

void BScrollBar::SetSteps(float smallStep, float largeStep) {
  small_step_ = std::max(0.0f, smallStep);
  large_step_ = std::max(0.0f, largeStep);
}

void BScrollBar::GetSteps(float* smallStep, float* largeStep) const {
  if (smallStep != nullptr) *smallStep = small_step_;
  if (largeStep != nullptr) *largeStep = large_step_;
}

void BScrollBar::SetTarget(BView* target) {
  if (target == target_) return;
  if (target_ != nullptr) std::erase(target_->scroll_bars_, this);
  target_ = target;
  if (target_ != nullptr) target_->scroll_bars_.push_back(this);
}
BView* BScrollBar::Target() const { return target_; }
orientation BScrollBar::Orientation() const { return orientation_; }

void BScrollBar::FitToContent() {
  if (target_ == nullptr) return;
  const bool vertical = orientation_ == B_VERTICAL;
  float extent = 0;
  for (int32 i = 0; i < target_->CountChildren(); i++) {
    const BRect f = target_->ChildAt(i)->Frame();
    // Edges are inclusive, hence the 1: children reaching down to 299 in a target of height 99
    // give an extent of 300 and 100 visible, so the range becomes 0 to 200 and the proportion one
    // third.
    extent = std::max(extent, (vertical ? f.bottom : f.right) + 1);
  }
  const BRect b = target_->Bounds();
  const float visible = (vertical ? b.Height() : b.Width()) + 1;
  SetRange(0, std::max(0.0f, extent - visible));
  SetProportion(extent <= visible ? 1.0f : visible / extent);
  // A page moves one small step less than the visible length, so a strip of the old content stays
  // in view.
  SetSteps(small_step_, std::max(1.0f, visible - small_step_));
  fits_content_ = true;
}

// --- geometry ---
float BScrollBar::Length() const { return (orientation_ == B_VERTICAL ? Bounds().Height() : Bounds().Width()) + 1; }
float BScrollBar::Thickness() const { return (orientation_ == B_VERTICAL ? Bounds().Width() : Bounds().Height()) + 1; }
float BScrollBar::Along(BPoint p) const {
  return orientation_ == B_VERTICAL ? p.y - Bounds().top : p.x - Bounds().left;
}

BRect BScrollBar::ArrowRect(bool forward) const {
  const BRect b = Bounds();
  const float t = TrackStart();  // the arrows are square where there is room
  if (orientation_ == B_VERTICAL) {
    return forward ? BRect(b.left, b.bottom - t + 1, b.right, b.bottom) : BRect(b.left, b.top, b.right, b.top + t - 1);
  }
  return forward ? BRect(b.right - t + 1, b.top, b.right, b.bottom) : BRect(b.left, b.top, b.left + t - 1, b.bottom);
}

// Each arrow takes the bar's thickness, but at most half its length: a bar 14 thick and 100 long
// has a track of 72, one 20 long has arrows of 10 and no track.
float BScrollBar::TrackStart() const { return std::min(Thickness(), std::floor(Length() / 2)); }
float BScrollBar::TrackLength() const { return std::max(0.0f, Length() - 2 * TrackStart()); }

BRect BScrollBar::ThumbRect() const {
  const float track = TrackLength();
  if (max_ <= min_ || track <= 0) return BRect();  // nothing to scroll: no thumb
  // The inner min keeps the lower bound from exceeding the upper one, which std::clamp requires.
  // With a track of 72 and a proportion of one third the thumb is 24 long; value 100 in a range of
  // 0 to 200 puts it 14 + 48 / 2 = 38 pixels from the bar's start.
  const float size = std::clamp(std::round(track * proportion_), std::min(kMinThumb, track), track);
  const float start = TrackStart() + std::round((track - size) * (value_ - min_) / (max_ - min_));
  const BRect b = Bounds();
  if (orientation_ == B_VERTICAL) return BRect(b.left, b.top + start, b.right, b.top + start + size - 1);
  return BRect(b.left + start, b.top, b.left + start + size - 1, b.bottom);
}

BScrollBar::Part BScrollBar::PartAt(BPoint where) const {
  if (!Bounds().Contains(where)) return Part::kNone;
  if (ArrowRect(false).Contains(where)) return Part::kArrowBack;
  if (ArrowRect(true).Contains(where)) return Part::kArrowForward;
  const BRect thumb = ThumbRect();
  if (!thumb.IsValid()) return Part::kNone;
  if (thumb.Contains(where)) return Part::kThumb;
  return Along(where) < Along(thumb.LeftTop()) ? Part::kTrackBack : Part::kTrackForward;
}

// --- input ---
void BScrollBar::MouseDown(BPoint where) {
  pressed_ = PartAt(where);
  switch (pressed_) {
    case Part::kArrowBack: SetValue(value_ - small_step_); break;
    case Part::kArrowForward: SetValue(value_ + small_step_); break;
    case Part::kTrackBack: SetValue(value_ - large_step_); break;
    case Part::kTrackForward: SetValue(value_ + large_step_); break;
    // Remembers where in the thumb the press landed, so the thumb does not jump to the pointer on
    // the first move.
    case Part::kThumb: drag_offset_ = Along(where) - Along(ThumbRect().LeftTop()); break;
    case Part::kNone: return;
  }
  (void)SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
}

void BScrollBar::MouseMoved(BPoint where, uint32, const BMessage*) {
  if (pressed_ != Part::kThumb) return;
  const BRect thumb = ThumbRect();
  const float size = (orientation_ == B_VERTICAL ? thumb.Height() : thumb.Width()) + 1;
  const float room = TrackLength() - size;
  if (room <= 0) return;
  // Inverse of ThumbRect: with 48 pixels of room and a range of 0 to 200, a thumb start 12 pixels
  // into the track gives 50. Dragging yields whole values, and a pointer beyond either end holds
  // the value at that end.
  const float start = Along(where) - drag_offset_ - TrackStart();
  SetValue(std::round(min_ + (max_ - min_) * std::clamp(start / room, 0.0f, 1.0f)));
}

void BScrollBar::MouseUp(BPoint) { pressed_ = Part::kNone; }

void BScrollBar::MessageReceived(BMessage* message) {
  if (message->what != B_MOUSE_WHEEL_CHANGED) {
    BView::MessageReceived(message);
    return;
  }
  float delta = 0;
  if (message->FindFloat(orientation_ == B_VERTICAL ? "be:wheel_delta_y" : "be:wheel_delta_x", &delta) != B_OK) {
    return;
  }
  // A delta of 1 with a small step of 5 moves the value by 15; SetValue stops it at the ends of
  // the range.
  SetValue(value_ + delta * kWheelSteps * small_step_);
}

// --- drawing ---
void BScrollBar::Draw(BRect) {
  const bool enabled = max_ > min_;
  const BRect b = Bounds();
  SetHighColor(tint_color(ControlLook::kFace, B_DARKEN_1_TINT));
  FillRect(b);
  SetHighColor(ControlLook::kShadow);
  StrokeRect(b);
  DrawArrow(ArrowRect(false), false, enabled);
  DrawArrow(ArrowRect(true), true, enabled);
  const BRect thumb = ThumbRect();
  if (thumb.IsValid()) ControlLook::DrawButtonFrame(this, thumb, pressed_ == Part::kThumb, true);
}

void BScrollBar::DrawArrow(BRect r, bool forward, bool enabled) {
  ControlLook::DrawButtonFrame(this, r, false, enabled);
  const BPoint c(std::floor((r.left + r.right) / 2), std::floor((r.top + r.bottom) / 2));
  // Half the triangle's base, and also its full height from base to tip, which is centred on c.
  // The sign of tip below turns it towards the end of the bar or the start.
  const float s = std::max(2.0f, std::floor(std::min(r.Width(), r.Height()) / 4));
  SetHighColor(ControlLook::TextColor(enabled));
  const float tip = forward ? s : -s;
  if (orientation_ == B_VERTICAL) {
    FillTriangle(BPoint(c.x - s, c.y - tip / 2), BPoint(c.x + s, c.y - tip / 2), BPoint(c.x, c.y + tip / 2));
  } else {
    FillTriangle(BPoint(c.x - tip / 2, c.y - s), BPoint(c.x - tip / 2, c.y + s), BPoint(c.x + tip / 2, c.y));
  }
}
