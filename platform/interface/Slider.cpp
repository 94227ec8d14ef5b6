/*
 * Turns an integer in a range into a thumb position on a bar, and pointer, wheel and key input
 * back into values. ComputeLayout derives the geometry afresh from the bounds, labels, style and
 * orientation, so drawing and hit testing agree without a cached copy to refresh. A drag runs from
 * MouseDown through MouseMoved to MouseUp and depends on the tracking flag, the grab offset and
 * the value noted at the press. Keys and the wheel go through StepTo instead. Both paths set the
 * value first and send a message only if it changed.
 */
#include "interface/Slider.h"

#include <algorithm>
#include <cmath>

#include "app/AppDefs.h"
#include "app/Message.h"
#include "interface/ControlLook.h"
#include "interface/Font.h"

using zolt::ControlLook;

namespace {
constexpr float kMaxThumbLength = 11;  // along the bar, pixels
constexpr float kMinThumbLength = 3;
constexpr float kMaxBarThickness = 6;
constexpr float kMinBarThickness = 3;
constexpr float kHashLength = 3;

// Averages the two colours and keeps the alpha of the first. The sums are made as int, so two
// bright channels do not wrap before the halving.
rgb_color Mix(rgb_color a, rgb_color b) {
  return make_color(uint8((a.red + b.red) / 2), uint8((a.green + b.green) / 2), uint8((a.blue + b.blue) / 2), a.alpha);
}
}  // namespace

// Everything is in view coordinates. "Along" is x for a horizontal slider and
// y for a vertical one; `start` is where the thumb's centre sits at the minimum.
struct BSlider::Layout {
  // A right edge left of the left edge makes the rectangle invalid, which is how DrawTexts knows
  // that there is no such text.
  BRect label{0, 0, -1, -1};
  BRect limits{0, 0, -1, -1};
  BRect track;
  BRect bar;
  // Horizontally end lies right of start. Vertically the minimum is at the bottom, so end is the
  // smaller coordinate and end - start is negative; the formulas that use both work either way.
  float start = 0;
  float end = 0;
  float half = 0;  // thumb length along the bar is 2 * half + 1
};

BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue, int32 maxValue,
                 thumb_style thumbType, uint32 resizingMode, uint32 flags)
    : BSlider(frame, name, label, message, minValue, maxValue, B_HORIZONTAL, thumbType, resizingMode, flags) {}

// Limits given in the wrong order are swapped, so 10 and 0 make the range 0 to 10. The clamps
// elsewhere need min_ <= max_.
BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue, int32 maxValue,
                 orientation posture, thumb_style thumbType, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags),
      min_(std::min(minValue, maxValue)),
      max_(std::max(minValue, maxValue)),
      orientation_(posture),
      style_(thumbType),
      bar_color_(tint_color(ControlLook::kPanel, B_DARKEN_2_TINT)),
      fill_color_(make_color(60, 110, 210)) {
  // The value starts at the lower limit, so it is within the range before anyone sets it.
  SetValueNoUpdate(min_);
}

BSlider::~BSlider() = default;

// --- geometry ---
BSlider::Layout BSlider::ComputeLayout() const {
  Layout l;
  const BRect b = Bounds();
  const float text = ControlLook::TextHeight(this);
  BRect track = b;
  // Each text present takes one line off the track: the label at the top, the two limit labels
  // sharing one at the bottom. Edges are inclusive, hence the steps of one pixel.
  if (Label() != nullptr && Label()[0] != '\0') {
    l.label = BRect(b.left, b.top, b.right, b.top + text - 1);
    track.top = l.label.bottom + 1;
  }
  if (!min_label_.empty() || !max_label_.empty()) {
    l.limits = BRect(b.left, b.bottom - text + 1, b.right, b.bottom);
    track.bottom = l.limits.top - 1;
  }
  if (!track.IsValid()) track = b;  // too small for the texts: they overlap the bar
  l.track = track;

  const bool horizontal = orientation_ == B_HORIZONTAL;
  const float across = (horizontal ? track.Height() : track.Width()) + 1;
  const float along = (horizontal ? track.Width() : track.Height()) + 1;
  // For a track 20 pixels across and 100 along, 0.8 * 20 = 16 is capped at 11, so half is 5. The
  // bar is floor(20 / 3) = 6 thick and starts 7 pixels in for a block thumb, 3 for a triangle.
  float length = std::clamp(std::floor(across * 0.8f), kMinThumbLength, kMaxThumbLength);
  // On a short track the thumb takes at most a third of the length, so that it has room to travel:
  // 15 pixels along give a length of 5. The minimum of 3 still wins.
  length = std::min(length, std::max(kMinThumbLength, std::floor(along / 3)));
  l.half = std::floor(length / 2);
  const float thickness = std::clamp(std::floor(across / 3), kMinBarThickness, kMaxBarThickness);
  // A triangle sits under (beside) the bar, so the bar moves up (left) to make room.
  const float offset =
      style_ == B_TRIANGLE_THUMB ? std::floor((across - thickness) / 4) : std::floor((across - thickness) / 2);
  if (horizontal) {
    l.start = track.left + l.half;
    // The centre stays half a thumb away from each end, so a track from 0 to 100 with half = 5
    // runs from 5 to 95. Where the thumb has no room to move, end becomes equal to start rather
    // than crossing it.
    l.end = std::max(l.start, track.right - l.half);
    l.bar = BRect(track.left, track.top + offset, track.right, track.top + offset + thickness - 1);
  } else {
    l.start = track.bottom - l.half;
    l.end = std::min(l.start, track.top + l.half);
    l.bar = BRect(track.left + offset, track.top, track.left + offset + thickness - 1, track.bottom);
  }
  return l;
}

float BSlider::PositionOf(int32 value) const {
  // A range of a single value has no length to divide by; its thumb stays at the start.
  if (max_ == min_) return 0;
  return float(double(value - min_) / double(int64(max_) - min_));
}

int32 BSlider::ValueAt(double position) const {
  return int32(std::llround(min_ + position * (double(int64(max_) - min_))));
}

// Dragging needs this unrounded place. With start 5, end 95 and a range of 0 to 200, value 1 lies
// at 5.45 but is drawn at 5. A press at 7 measured from 5.45 gives value 1 back; measured from 5
// it would give 0.
float BSlider::CentreOf(int32 value) const {
  const Layout l = ComputeLayout();
  return l.start + PositionOf(value) * (l.end - l.start);
}

BRect BSlider::BarFrame() const { return ComputeLayout().bar; }

BRect BSlider::ThumbFrame() const { return ThumbFrameIn(ComputeLayout()); }

// Rounded for drawing and hit testing, so that the thumb's edges fall on whole pixels.
float BSlider::ThumbCentre(const Layout& l) const { return std::round(l.start + Position() * (l.end - l.start)); }

BRect BSlider::ThumbFrameIn(const Layout& l) const {
  const float c = ThumbCentre(l);
  if (orientation_ == B_HORIZONTAL) {
    if (style_ == B_BLOCK_THUMB) return BRect(c - l.half, l.track.top, c + l.half, l.track.bottom);
    // A triangle about as tall as it is wide, its apex in the bar's middle.
    const float top = l.bar.top + std::floor(l.bar.Height() / 2);
    // The height is cut off at the track's edge, so a triangle on a thin slider does not run into
    // the limit labels.
    return BRect(c - l.half, top, c + l.half, std::min(l.track.bottom, top + 2 * l.half + 1));
  }
  if (style_ == B_BLOCK_THUMB) return BRect(l.track.left, c - l.half, l.track.right, c + l.half);
  const float left = l.bar.left + std::floor(l.bar.Width() / 2);
  return BRect(left, c - l.half, std::min(l.track.right, left + 2 * l.half + 1), c + l.half);
}

int32 BSlider::ValueForPoint(BPoint where) const {
  const Layout l = ComputeLayout();
  // Without travel there is nothing to divide by, so each point means the minimum.
  if (l.end == l.start) return min_;
  const float at = orientation_ == B_HORIZONTAL ? where.x : where.y;
  // With start 5, end 95 and a range of 0 to 10, x = 50 gives 45 / 90 = 0.5 and so value 5. Points
  // beyond either end are clamped to that limit, which lets a drag leave the bar.
  return ValueAt(std::clamp(double(at - l.start) / double(l.end - l.start), 0.0, 1.0));
}

// --- value ---
void BSlider::SetValue(int32 value) { BControl::SetValue(std::clamp(value, min_, max_)); }

void BSlider::SetLimits(int32 minimum, int32 maximum) {
  min_ = std::min(minimum, maximum);
  max_ = std::max(minimum, maximum);
  // Must follow the new limits, since SetValue clamps to them: a value of 50 becomes 40 when the
  // range shrinks to 0 to 40. The redraw below is needed even if the value stays, because its
  // place on the bar changes.
  SetValue(Value());
  Invalidate();
}

void BSlider::GetLimits(int32* minimum, int32* maximum) const {
  if (minimum != nullptr) *minimum = min_;
  if (maximum != nullptr) *maximum = max_;
}

void BSlider::SetModificationMessage(BMessage* message) {
  // Resetting to the pointer already held would delete the message and keep a dangling pointer, so
  // that case does nothing.
  if (message != modification_message_.get()) modification_message_.reset(message);
}

BMessage* BSlider::ModificationMessage() const { return modification_message_.get(); }

void BSlider::SetPosition(float position) { SetValue(ValueAt(std::clamp(double(position), 0.0, 1.0))); }

float BSlider::Position() const { return PositionOf(Value()); }

// --- input ---
void BSlider::MouseDown(BPoint where) {
  if (!IsEnabled() || !Bounds().Contains(where)) return;
  MakeFocus(true);
  // Noted before the thumb can jump, so that a plain click on the bar counts as a change when
  // MouseUp compares the values.
  value_at_press_ = Value();
  const BRect thumb = ThumbFrame();
  if (thumb.Contains(where)) {
    // Measured from the exact place of the value, so that a press that does
    // not move gives the same value back.
    grab_offset_ = (orientation_ == B_HORIZONTAL ? where.x : where.y) - CentreOf(Value());
  } else {
    grab_offset_ = 0;
    DragTo(where);
  }
  SetTracking(true);
  (void)SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
}

void BSlider::MouseMoved(BPoint where, uint32, const BMessage*) {
  if (IsTracking()) DragTo(where);
}

void BSlider::MouseUp(BPoint where) {
  if (!IsTracking()) return;
  DragTo(where);
  SetTracking(false);
  // A drag that ends at the value it began with sends no model message, though the modification
  // messages along the way have gone out.
  if (Value() != value_at_press_) (void)Invoke();
}

void BSlider::DragTo(BPoint where) {
  if (orientation_ == B_HORIZONTAL) {
    where.x -= grab_offset_;
  } else {
    where.y -= grab_offset_;
  }
  // Goes through the virtual ValueForPoint, so a subclass that maps points its own way, say to
  // snap to steps, also governs dragging.
  const int32 value = ValueForPoint(where);
  if (value == Value()) return;
  SetValue(value);
  // Sent after SetValue, so a receiver that asks for the value gets the new one. Pointer moves
  // within the same value returned above and send nothing.
  if (modification_message_ != nullptr) (void)Invoke(modification_message_.get());
}

void BSlider::KeyDown(const char* bytes, int32 numBytes) {
  // A key of several bytes, such as a UTF-8 character, is not a step key and goes to the base
  // class.
  if (!IsEnabled() || numBytes != 1) {
    BControl::KeyDown(bytes, numBytes);
    return;
  }
  const int32 step = KeyIncrementValue();
  // A page is a tenth of the range but at least one step. For 0 to 1000 with no increment set, the
  // step is 5 and the page 100; for 0 to 5 both are 1.
  const int32 page = std::max(step, int32((int64(max_) - min_) / 10));
  // Held in 64 bits, so that a step from a value near the int32 limits cannot overflow before
  // StepTo clamps it.
  int64 target = Value();
  switch (uint8(bytes[0])) {
    case B_LEFT_ARROW:
    case B_DOWN_ARROW: target -= step; break;
    case B_RIGHT_ARROW:
    case B_UP_ARROW: target += step; break;
    case B_PAGE_DOWN: target -= page; break;
    case B_PAGE_UP: target += page; break;
    case B_HOME: target = min_; break;
    case B_END: target = max_; break;
    default: BControl::KeyDown(bytes, numBytes); return;
  }
  StepTo(target);
}

void BSlider::MessageReceived(BMessage* message) {
  if (message->what != B_MOUSE_WHEEL_CHANGED || !IsEnabled()) {
    BControl::MessageReceived(message);
    return;
  }
  float dx = 0, dy = 0;
  (void)message->FindFloat("be:wheel_delta_x", &dx);
  (void)message->FindFloat("be:wheel_delta_y", &dy);
  // Up (negative y) and right raise the value.
  const int64 notches = std::llround(dx - dy);
  // A wheel delta of -1 in y gives one notch up. A delta that rounds to 0 leaves the value alone,
  // and StepTo then sends nothing.
  StepTo(int64(Value()) + notches * KeyIncrementValue());
}

void BSlider::StepTo(int64 target) {
  const int32 before = Value();
  // Clamped before narrowing to int32. At a limit the value stays put, so holding an arrow key
  // there sends no more messages.
  SetValue(int32(std::clamp<int64>(target, min_, max_)));
  if (Value() != before) (void)Invoke();
}

// --- appearance ---
void BSlider::SetBarColor(rgb_color color) {
  bar_color_ = color;
  Invalidate();
}
rgb_color BSlider::BarColor() const { return bar_color_; }

void BSlider::UseFillColor(bool useFill, const rgb_color* color) {
  use_fill_ = useFill;
  if (color != nullptr) fill_color_ = *color;
  Invalidate();
}

bool BSlider::FillColor(rgb_color* color) const {
  // The caller's colour is left untouched while the fill is off.
  if (color != nullptr && use_fill_) *color = fill_color_;
  return use_fill_;
}

void BSlider::SetHashMarks(hash_mark_location where) {
  hash_marks_ = where;
  Invalidate();
}
hash_mark_location BSlider::HashMarks() const { return hash_marks_; }

void BSlider::SetHashMarkCount(int32 count) {
  hash_mark_count_ = std::max(0, count);
  Invalidate();
}
int32 BSlider::HashMarkCount() const { return hash_mark_count_; }

void BSlider::SetLimitLabels(const char* minLabel, const char* maxLabel) {
  // Absent and empty labels are stored alike, and the getters return nullptr for both.
  min_label_ = minLabel != nullptr ? minLabel : "";
  max_label_ = maxLabel != nullptr ? maxLabel : "";
  Invalidate();
}
const char* BSlider::MinLimitLabel() const { return min_label_.empty() ? nullptr : min_label_.c_str(); }
const char* BSlider::MaxLimitLabel() const { return max_label_.empty() ? nullptr : max_label_.c_str(); }

void BSlider::SetStyle(thumb_style style) {
  style_ = style;
  Invalidate();
}
thumb_style BSlider::Style() const { return style_; }

void BSlider::SetOrientation(orientation posture) {
  orientation_ = posture;
  Invalidate();
}
orientation BSlider::Orientation() const { return orientation_; }

// Raises zero and negative increments to 1. Since 0 marks the increment as unset, the step derived
// from the range cannot be brought back through here.
void BSlider::SetKeyIncrementValue(int32 increment) { key_increment_ = std::max(1, increment); }
int32 BSlider::KeyIncrementValue() const {
  // Without an increment of its own, a wide range steps by a fraction of itself.
  return key_increment_ > 0 ? key_increment_ : std::max(1, int32((int64(max_) - min_) / 200));
}

// --- drawing ---
void BSlider::Draw(BRect) {
  // One layout serves all parts, so they agree with each other. The thumb comes last because it
  // lies over the bar, the end of the fill and, as a block, the hash marks.
  const Layout l = ComputeLayout();
  DrawTexts(l);
  DrawBar(l);
  DrawHashMarks(l);
  DrawThumb(l);
}

void BSlider::DrawTexts(const Layout& l) {
  SetHighColor(ControlLook::TextColor(IsEnabled()));
  font_height fh{};
  GetFontHeight(&fh);
  const float ascent = std::ceil(fh.ascent);
  if (l.label.IsValid()) DrawString(Label(), BPoint(l.label.left, l.label.top + ascent));
  if (!l.limits.IsValid()) return;
  const float baseline = l.limits.top + ascent;
  if (!min_label_.empty()) DrawString(min_label_.c_str(), BPoint(l.limits.left, baseline));
  if (!max_label_.empty()) {
    const float w = std::ceil(StringWidth(max_label_.c_str()));
    // The right edge is inclusive, hence the + 1: with right = 99 and a text 30 wide, drawing
    // starts at 70 and ends at 99.
    DrawString(max_label_.c_str(), BPoint(l.limits.right + 1 - w, baseline));
  }
}

void BSlider::DrawBar(const Layout& l) {
  const bool enabled = IsEnabled();
  // The outermost pixels are left to the sunken edge, which is drawn last. The thinnest bar, 3
  // pixels, keeps one for its colour.
  const BRect inside = l.bar.InsetByCopy(1, 1);
  SetHighColor(enabled ? bar_color_ : Mix(bar_color_, ControlLook::kPanel));
  FillRect(inside);
  if (use_fill_ && inside.IsValid()) {
    const float c = ThumbCentre(l);
    BRect filled = inside;
    // The fill covers the side of the minimum: from the left up to the thumb's centre, or from the
    // centre down to the bottom when vertical.
    if (orientation_ == B_HORIZONTAL) {
      filled.right = std::min(inside.right, c);
    } else {
      filled.top = std::max(inside.top, c);
    }
    SetHighColor(enabled ? fill_color_ : Mix(fill_color_, ControlLook::kPanel));
    FillRect(filled);
  }
  ControlLook::DrawSunken(this, l.bar, enabled);
}

void BSlider::DrawHashMarks(const Layout& l) {
  // Two marks are the least that can be spread from end to end; one would make the divisor below
  // zero.
  if (hash_marks_ == B_HASH_MARKS_NONE || hash_mark_count_ < 2) return;
  SetHighColor(IsEnabled() ? ControlLook::kShadow : ControlLook::kDisabledLine);
  const bool horizontal = orientation_ == B_HORIZONTAL;
  // Across the bar: from `near` (next to it) outwards to `far`.
  auto tick = [&](float at, float near, float far) {
    if (horizontal) {
      StrokeLine(BPoint(at, near), BPoint(at, far));
    } else {
      StrokeLine(BPoint(near, at), BPoint(far, at));
    }
  };
  const float before = (horizontal ? l.bar.top : l.bar.left) - 1;
  const float after = (horizontal ? l.bar.bottom : l.bar.right) + 1;
  const float first = horizontal ? l.track.top : l.track.left;
  const float last = horizontal ? l.track.bottom : l.track.right;
  for (int32 i = 0; i < hash_mark_count_; i++) {
    // The marks use the thumb's own travel, so they line up with its centre: three marks between 5
    // and 95 fall at 5, 50 and 95.
    const float at = std::round(l.start + (l.end - l.start) * float(i) / float(hash_mark_count_ - 1));
    // Left shares its bit with top, and right with bottom, so these two tests serve both
    // orientations. A mark is 3 pixels long, or shorter where the track ends first.
    if ((hash_marks_ & B_HASH_MARKS_TOP) != 0) tick(at, before, std::max(before - kHashLength + 1, first));
    if ((hash_marks_ & B_HASH_MARKS_BOTTOM) != 0) tick(at, after, std::min(after + kHashLength - 1, last));
  }
}

void BSlider::DrawThumb(const Layout& l) {
  const bool enabled = IsEnabled();
  const BRect t = ThumbFrameIn(l);
  if (style_ == B_BLOCK_THUMB) {
    ControlLook::DrawButtonFrame(this, t, false, enabled);
    // Width and height are one less than the pixel count, so 4 means five pixels, and the inset of
    // 2 still leaves a valid rectangle.
    if (IsFocus() && enabled && t.Width() >= 4 && t.Height() >= 4) {
      SetHighColor(ControlLook::kFocus);
      StrokeRect(t.InsetByCopy(2, 2));
    }
    return;
  }
  // The triangle points at the bar from below (from the right when vertical).
  BPoint apex, a, b;
  if (orientation_ == B_HORIZONTAL) {
    const float cx = (t.left + t.right) / 2;
    apex = BPoint(cx, t.top);
    a = BPoint(t.left, t.bottom);
    b = BPoint(t.right, t.bottom);
  } else {
    const float cy = (t.top + t.bottom) / 2;
    apex = BPoint(t.left, cy);
    a = BPoint(t.right, t.top);
    b = BPoint(t.right, t.bottom);
  }
  SetHighColor(IsFocus() && enabled ? ControlLook::kFocus : ControlLook::kFace);
  FillTriangle(apex, a, b);
  // The outline follows the fill so that it stays visible along the edges. A focused triangle
  // shows its focus by the fill colour, as there is no inner ring.
  SetHighColor(enabled ? ControlLook::kDark : ControlLook::kDisabledLine);
  StrokeTriangle(apex, a, b);
}
