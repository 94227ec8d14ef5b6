/*
 * Turns sideways mouse movement into an int32 value and shows that value as a pointer. A press
 * loads the drag angle from the current value; each move adds to the angle, converts it to a value
 * and passes it to SetValue, which clamps, stores and invokes. The angle is kept apart from the
 * value so that movements too small to change the value still add up. Drawing goes the other way,
 * from the stored value back to an angle.
 */
#include "controls/pot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Message.h"
#include "controls/ToInt32.h"
#include "interface/Window.h"

namespace {

// The knob's preconditions stop the program with the texts its callers know.
[[noreturn]] void AssertionFailed(const char* function, const char* condition) {
  std::fprintf(stderr, "pot: %s: Assertion `%s' failed.\n", function, condition);
  std::fflush(stderr);
  std::abort();
}

// a - b as the 32-bit hardware does it, without overflowing.
int32 Difference(int32 a, int32 b) { return int32(uint32(a) - uint32(b)); }

constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kTickGrey = {100, 100, 100, 255};
constexpr float kKnobSide = 20.0f;
constexpr float kTickGap = 4.0f;
constexpr float kTickLength = 5.0f;

}  // namespace

float rads(float degrees) { return float(double(degrees) * 3.141592653589793 / 180.0); }

BPot::BPot(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue, int32 maxValue,
           uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags), m_fMinValue(minValue), m_fMaxValue(maxValue) {
  SetValue(minValue);
  SetMarked(false);
  const BRect b = Bounds();
  const float width = b.right - b.left, height = b.bottom - b.top;
  m_rectKnob = BRect(0, 0, kKnobSide, kKnobSide);
  // Centres the knob: bounds 40 wide and 50 high put its corner at (10, 15).
  m_rectKnob.OffsetBy(b.left + (width - kKnobSide) * 0.5f, b.top + (height - kKnobSide) * 0.5f);
}

BPot::~BPot() { SetLimitLabels(nullptr, nullptr); }

void BPot::MessageReceived(BMessage* message) {
  int32 value = 0;
  // Without a readable "be:value" the mark stays as it was; the message goes on to BControl either
  // way.
  if (message->what == kSetMarked && message->FindInt32("be:value", &value) == B_OK) m_bMarked = value != 0;
  BControl::MessageReceived(message);
}

void BPot::AttachedToWindow() {
  if (Parent() != nullptr) SetViewColor(Parent()->ViewColor());
}

void BPot::Draw(BRect update) {
  DrawLabels(update);
  DrawKnob(update);
}

void BPot::MouseDown(BPoint where) {
  uint32 buttons = 0;
  GetMouse(&where, &buttons, true);
  if ((buttons & B_PRIMARY_MOUSE_BUTTON) == 0) return;
  // A marked knob skips the bounds test, so a press outside it can start a drag too.
  if (!m_bMarked && !Bounds().Contains(where)) return;
  m_ptPrev = where;
  m_fDragAngle = AngleForValue(Value());
  SetTracking(true);
  SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS | B_NO_POINTER_HISTORY);
}

void BPot::MouseMoved(BPoint where, uint32, const BMessage*) {
  if (!IsTracking() || where == m_ptPrev) return;
  TurnTo(where);
  m_ptPrev = where;
}

void BPot::MouseUp(BPoint where) {
  if (IsTracking()) {
    if (where != m_ptPrev) TurnTo(where);
    SetTracking(false);
  }
  BMessage released(kReleased);
  if (Window() != nullptr) Window()->PostMessage(&released);
}

void BPot::TurnTo(BPoint where) {
  CalcAngleIncr(m_ptPrev, where);
  SetValue(ValueForAngle(m_fDragAngle));
  DrawKnob(Bounds());
}

void BPot::SetValue(int32 value) {
  if (value < m_fMinValue) value = m_fMinValue;
  if (value > m_fMaxValue) value = m_fMaxValue;
  // Tested after clamping, so a drag pushing past the end invokes nothing: with a maximum of 100
  // already reached, 120 becomes 100 and stops here.
  if (value == Value()) return;
  BControl::SetValue(value);
  Invoke();
}

int32 BPot::ValueForAngle(float angle) const {
  if (!(m_fMinAngle != m_fMaxAngle))
    AssertionFailed("int32 BPot::ValueForAngle(float) const", "m_fMinAngle != m_fMaxAngle");
  const double values = double(m_fMaxValue) - double(m_fMinValue);
  // With values 0 to 100 over -150 to 150 degrees, 1.5 degrees gives 151.5 * 100 / 300 = 50.5,
  // which the floor below turns into 51.
  const double exact = (double(angle) - double(m_fMinAngle)) * values / (double(m_fMaxAngle) - double(m_fMinAngle)) +
                       double(m_fMinValue);
  return TruncateToInt32(std::floor(exact + 0.5));
}

float BPot::AngleForValue(int32 value) const {
  if (!(m_fMinValue != m_fMaxValue))
    AssertionFailed("float BPot::AngleForValue(long int) const", "m_fMinValue != m_fMaxValue");
  return m_fMinAngle + (m_fMaxAngle - m_fMinAngle) * float(Difference(value, m_fMinValue)) /
                           float(Difference(m_fMaxValue, m_fMinValue));
}

float BPot::Angle() const { return AngleForValue(Value()); }

float BPot::SetAngle(float angle) {
  SetValue(ValueForAngle(angle));
  // The difference comes from rounding and clamping: with values 0 to 100, asking for 10 degrees
  // gives value 53, which stands at 9, so the result is -1.
  return AngleForValue(Value()) - angle;
}

void BPot::SetValueRange(int32 min, int32 max) {
  // Equal ends would make AngleForValue divide by zero.
  if (!(min != max)) AssertionFailed("void BPot::SetValueRange(long int, long int)", "min != max");
  m_fMinValue = min;
  m_fMaxValue = max;
}

void BPot::GetValueRange(int32* min, int32* max) const {
  if (min != nullptr) *min = m_fMinValue;
  if (max != nullptr) *max = m_fMaxValue;
}

void BPot::SetLimitLabels(const char* minLabel, const char* maxLabel) {
  std::free(m_pszMinLimitLabel);
  std::free(m_pszMaxLimitLabel);
  m_pszMinLimitLabel = nullptr;
  m_pszMaxLimitLabel = nullptr;
  if (minLabel != nullptr) m_pszMinLimitLabel = strdup(minLabel);
  if (maxLabel != nullptr) m_pszMaxLimitLabel = strdup(maxLabel);
}

// Points to the pot's own copy, good until the next SetLimitLabels or the destructor; null when no
// label is set.
const char* BPot::MinLimitLabel() const { return m_pszMinLimitLabel; }
const char* BPot::MaxLimitLabel() const { return m_pszMaxLimitLabel; }
bool BPot::IsMarked() const { return m_bMarked; }
void BPot::SetMarked(bool marked) { m_bMarked = marked; }

BRect BPot::KnobRect() const { return m_rectKnob; }
float BPot::KnobRadius() const { return (m_rectKnob.right - m_rectKnob.left) * 0.5f; }
BPoint BPot::KnobOrigin() const {
  return BPoint(m_rectKnob.left + (m_rectKnob.right - m_rectKnob.left) * 0.5f,
                m_rectKnob.top + (m_rectKnob.bottom - m_rectKnob.top) * 0.5f);
}

void BPot::DrawLabels(BRect) {
  PushState();
  SetHighColor(kTickGrey);
  SetPenSize(1.0f);
  // With a knob radius of 10 the ticks run from 14 to 19 pixels from the centre.
  const double r = KnobRadius() + kTickGap;
  const BPoint o = KnobOrigin();
  for (float angle : {m_fMinAngle, m_fMaxAngle}) {
    // Angles count clockwise from straight up and y grows downwards, hence sine for x and minus
    // cosine for y; -150 degrees points to the lower left.
    const double s = std::sin(rads(angle)), c = std::cos(rads(angle));
    const BPoint p1(float(o.x + s * r), float(o.y - c * r));
    const BPoint p2(float(p1.x + s * kTickLength), float(p1.y - c * kTickLength));
    StrokeLine(p1, p2);
  }
  PopState();
}

void BPot::DrawKnob(BRect update) {
  // The negative inset grows the knob by a pixel on each side before the test.
  if (!update.Intersects(m_rectKnob.InsetByCopy(-1, -1))) return;
  // Filling first covers the previous pointer, which matters when TurnTo draws without a full
  // redraw.
  FillEllipse(m_rectKnob);
  PushState();
  SetPenSize(1.0f);
  SetHighColor(kBlack);
  StrokeEllipse(m_rectKnob);
  const double a = rads(AngleForValue(Value()));
  const double radius = KnobRadius();
  const BPoint o = KnobOrigin();
  const BPoint end(float(o.x + std::sin(a) * radius), float(o.y - std::cos(a) * radius));
  SetPenSize(1.0f);
  StrokeLine(o, end);
  PopState();
}

void BPot::DrawBoilerplate(BRect) { Stroke3DBox(this, Bounds()); }

void BPot::Stroke3DBox(BView* view, BRect rect) {
  view->PushState();
  // One pixel shorter each way, so the black outline, moved by (1, 1), still ends inside rect.
  // White is drawn last and wins where the two cross.
  BRect r(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
  r.OffsetBy(1, 1);
  view->SetHighColor(kBlack);
  view->StrokeRect(r);
  r.OffsetBy(-1, -1);
  view->SetHighColor(kWhite);
  view->StrokeRect(r);
  view->PopState();
}

// Two degrees per pixel, with vertical movement ignored: the sweep of 300 degrees takes 150
// pixels.
float BPot::GetDragAngle(BPoint from, BPoint to) { return (to.x - from.x) * 2.0f; }

float BPot::CalcAngleIncr(BPoint from, BPoint to) {
  m_fDragAngle += GetDragAngle(from, to);
  // Overshoot is dropped and not stored, so turning back from an end takes effect at once.
  if (m_fDragAngle > m_fMaxAngle)
    m_fDragAngle = m_fMaxAngle;
  else if (m_fDragAngle < m_fMinAngle)
    m_fDragAngle = m_fMinAngle;
  return m_fDragAngle;
}
