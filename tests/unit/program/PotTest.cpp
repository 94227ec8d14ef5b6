// The rotary knob: its angle and value arithmetic, clamping, labels, the
// preconditions that stop the program, and, in a headless window, the
// messages it sends, the drag through real mouse events and its pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ProgramControlsSupport.h"
#include "controls/pot.h"

namespace zolt::testing {
namespace {

// Checks a BPot in two settings. Knobs from Knob() that sit in no window cover the arithmetic: the
// range spreads over -150 to 150 degrees, and angles convert back to the nearest value. ShowKnob()
// puts a knob with known colours into a window, where Locked() wraps access to the control, Take()
// yields the messages recorded since the last call and Shot() gives the pixels. Tests there change
// the value or inject mouse input, take the messages, then read the value or the picture.
constexpr uint32 kVol = 'vol';

// Not zero, because the window test reads the field with a default of 0: a message that lost it
// would still compare equal.
constexpr int16 kTrack = 4;

// As a track row makes its volume knob.
std::unique_ptr<BPot> Knob(int32 min, int32 max, BRect frame = BRect(0, 0, 29, 29)) {
  auto* message = new BMessage(kVol);
  message->AddInt16("track", kTrack);
  return std::make_unique<BPot>(frame, "potenza", "x", message, min, max, 0, B_WILL_DRAW);
}

// --- arithmetic, on a knob in no window -------------------------------------

struct Start {
  int32 min, max, value;
};

TEST(PotStart, ANewKnobHoldsItsMinimum) {
  for (const Start& c : {Start{-50, 50, -50}, Start{0, 100, 0}, Start{20, 30, 20}, Start{-7, -3, -7}}) {
    EXPECT_EQ(Knob(c.min, c.max)->Value(), c.value) << c.min << ".." << c.max;
  }
}

struct AngleCase {
  int32 min, max, value;
  float angle;
};

// The angle is -150 + 300 * (value - min) / (max - min), so 0..100 gives 3 degrees per step: 1
// maps to -147 and 200, outside the range, to 450. With the width wrapped to -1, one step above
// the minimum gives -150 - 300 = -450.
TEST(PotAngle, AngleForValueIsLinearAndUnclamped) {
  for (const AngleCase& c :
       {AngleCase{0, 100, 0, -150.0f}, AngleCase{0, 100, 50, 0.0f}, AngleCase{0, 100, 100, 150.0f},
        AngleCase{-50, 50, -50, -150.0f}, AngleCase{-50, 50, 0, 0.0f}, AngleCase{-50, 50, 50, 150.0f},
        AngleCase{0, 100, 1, -147.0f}, AngleCase{0, 100, 200, 450.0f}, AngleCase{0, 100, -100, -450.0f},
        AngleCase{0, 10, 5, 0.0f},
        // The widest range: its width wraps to -1 in int32.
        AngleCase{INT32_MIN, INT32_MAX, INT32_MIN, -150.0f}, AngleCase{INT32_MIN, INT32_MAX, INT32_MIN + 1, -450.0f}}) {
    EXPECT_FLOAT_EQ(Knob(c.min, c.max)->AngleForValue(c.value), c.angle)
        << c.min << ".." << c.max << " value " << c.value;
  }
}

struct ValueCase {
  int32 min, max;
  float angle;
  int32 value;
};

// On 0..100, -148.5 degrees is half a step and becomes 1. On -50..50 the same angle is -49.5 and
// becomes -49; rounding halves away from zero would give -50. Angles too large for int32 end at
// its limits instead of wrapping.
TEST(PotAngle, ValueForAngleTakesTheNearestValueWithHalvesGoingUp) {
  for (const ValueCase& c : {
           ValueCase{-50, 50, 0.0f, 0},
           ValueCase{-50, 50, -148.5f, -49},  // -49.5 goes up
           ValueCase{-50, 50, -150.0f, -50},
           ValueCase{-50, 50, 150.0f, 50},
           ValueCase{-50, 50, 148.5f, 50},  // 49.5 goes up
           ValueCase{-50, 50, 147.0f, 49},
           ValueCase{0, 100, -148.5f, 1},  // 0.5 goes up
           ValueCase{0, 100, -148.6f, 0},
           ValueCase{0, 100, 20.0f, 57},  // 56.67
           ValueCase{0, 100, 1.0f, 50},
           ValueCase{0, 100, 1.6f, 51},
           ValueCase{0, 100, 300.0f, 150},
           ValueCase{0, 100, -300.0f, -50},  // no clamping
           ValueCase{0, 100, 1e30f, INT32_MAX},
           ValueCase{0, 100, -1e30f, INT32_MIN},
       }) {
    EXPECT_EQ(Knob(c.min, c.max)->ValueForAngle(c.angle), c.value) << c.min << ".." << c.max << " angle " << c.angle;
  }
}

// Steps run from 300 degrees (10..11) down to 0.15 (-1000..1000), so the float error of both
// conversions together must stay below half a step.
TEST(PotAngle, EveryValueComesBackFromItsAngle) {
  struct Range {
    int32 min, max;
  };
  for (const Range& r : {Range{0, 100}, Range{-50, 50}, Range{-7, 3}, Range{10, 11}, Range{-1000, 1000}}) {
    auto knob = Knob(r.min, r.max);
    for (int32 v = r.min; v <= r.max; v++) {
      ASSERT_EQ(knob->ValueForAngle(knob->AngleForValue(v)), v) << r.min << ".." << r.max;
    }
  }
}

TEST(PotAngle, RadsConvertsDegrees) {
  struct Case {
    float degrees, radians;
  };
  for (const Case& c : {Case{0, 0}, Case{180, 3.14159265f}, Case{-150, -2.61799388f}, Case{90, 1.57079633f}}) {
    EXPECT_FLOAT_EQ(rads(c.degrees), c.radians) << c.degrees;
  }
}

struct SetCase {
  int32 set, value;
};

TEST(PotValue, SetValueClampsIntoTheRange) {
  auto knob = Knob(0, 100);
  for (const SetCase& c : {SetCase{1000, 100}, SetCase{-5, 0}, SetCase{42, 42}, SetCase{INT32_MIN, 0},
                           SetCase{INT32_MAX, 100}, SetCase{100, 100}}) {
    knob->SetValue(c.set);
    EXPECT_EQ(knob->Value(), c.value) << c.set;
    EXPECT_FLOAT_EQ(knob->Angle(), knob->AngleForValue(c.value));
  }
}

// The result is reached minus asked: 20 degrees rounds to 57, whose angle is 21, so the miss is 1;
// 200 clamps to 100 at 150 degrees, so it is -50.
TEST(PotValue, SetAngleReportsHowFarTheReachedAngleIsFromTheAskedOne) {
  struct Case {
    float angle;
    int32 value;
    float miss;
  };
  auto knob = Knob(0, 100);
  for (const Case& c : {Case{1.0f, 50, -1.0f}, Case{-150.0f, 0, 0.0f}, Case{200.0f, 100, -50.0f},
                        Case{-170.0f, 0, 20.0f}, Case{20.0f, 57, 1.0f}}) {
    EXPECT_FLOAT_EQ(knob->SetAngle(c.angle), c.miss) << c.angle;
    EXPECT_EQ(knob->Value(), c.value) << c.angle;
  }
}

// 80 lies 90 above the new minimum in a range 60 wide: 90 / 60 * 300 - 150 = 300 degrees. Code
// that narrows a range has to set the value again if it must fit.
TEST(PotValue, SetValueRangeNeitherClampsNorMovesTheValue) {
  auto knob = Knob(0, 100);
  knob->SetValue(80);
  knob->SetValueRange(-10, 50);
  int32 min = 0, max = 0;
  knob->GetValueRange(&min, &max);
  EXPECT_EQ(min, -10);
  EXPECT_EQ(max, 50);
  EXPECT_EQ(knob->Value(), 80);
  EXPECT_FLOAT_EQ(knob->Angle(), 300.0f) << "outside the new range, unclamped";
  knob->SetValue(80);
  EXPECT_EQ(knob->Value(), 50) << "the next SetValue clamps";
}

TEST(PotLabels, LimitLabelsAreOwnedCopies) {
  auto knob = Knob(0, 100);
  EXPECT_EQ(knob->MinLimitLabel(), nullptr);
  EXPECT_EQ(knob->MaxLimitLabel(), nullptr);
  char low[] = "L", high[] = "R";
  knob->SetLimitLabels(low, high);
  ASSERT_NE(knob->MinLimitLabel(), nullptr);
  ASSERT_NE(knob->MaxLimitLabel(), nullptr);
  EXPECT_NE(knob->MinLimitLabel(), low);
  low[0] = 'x';
  high[0] = 'y';
  EXPECT_STREQ(knob->MinLimitLabel(), "L");
  EXPECT_STREQ(knob->MaxLimitLabel(), "R");
  knob->SetLimitLabels(nullptr, "right");
  EXPECT_EQ(knob->MinLimitLabel(), nullptr);
  EXPECT_STREQ(knob->MaxLimitLabel(), "right");
  knob->SetLimitLabels("left", nullptr);
  EXPECT_STREQ(knob->MinLimitLabel(), "left");
  EXPECT_EQ(knob->MaxLimitLabel(), nullptr);
}

struct GeometryCase {
  BRect frame;
  BRect knob;
  BPoint origin;
};

// The square is centred in the view's own coordinates: a frame of (10, 20, 50, 60) is 40 by 40, so
// the centre is (20, 20). A view lower than the knob gives a negative top, 5 - 10 = -5.
TEST(PotGeometry, TheKnobIsATwentyUnitSquareCentredOnceInTheView) {
  for (const GeometryCase& c :
       {GeometryCase{BRect(0, 0, 29, 29), BRect(4.5f, 4.5f, 24.5f, 24.5f), BPoint(14.5f, 14.5f)},
        GeometryCase{BRect(10, 20, 50, 60), BRect(10, 10, 30, 30), BPoint(20, 20)},
        GeometryCase{BRect(0, 0, 40, 10), BRect(10, -5, 30, 15), BPoint(20, 5)}}) {
    auto knob = Knob(0, 100, c.frame);
    EXPECT_EQ(knob->KnobRect(), c.knob);
    EXPECT_EQ(knob->KnobOrigin(), c.origin);
    EXPECT_FLOAT_EQ(knob->KnobRadius(), 10.0f);
    knob->ResizeTo(100, 100);
    EXPECT_EQ(knob->KnobRect(), c.knob) << "resizing does not move the knob";
  }
}

// GetDragAngle gives only the difference, 2 * (to.x - from.x), while CalcAngleIncr adds it to a
// stored angle and clamps the sum.
TEST(PotDrag, OnlySidewaysMotionTurnsTwoDegreesPerUnitAndTheDragAngleStaysInRange) {
  auto knob = Knob(0, 100);
  EXPECT_FLOAT_EQ(knob->GetDragAngle(BPoint(0, 0), BPoint(10, 50)), 20.0f);
  EXPECT_FLOAT_EQ(knob->GetDragAngle(BPoint(5, 5), BPoint(5, -40)), 0.0f);
  EXPECT_FLOAT_EQ(knob->GetDragAngle(BPoint(5, 5), BPoint(3.5f, 5)), -3.0f);
  struct Step {
    float dx, angle;
  };
  // The drag angle starts at 0 here (no press yet).
  for (const Step& s :
       {Step{10, 20}, Step{100, 150}, Step{-1, 148}, Step{-200, -150}, Step{-5, -150}, Step{0.5f, -149}}) {
    // The steps build on each other: 0 + 20 = 20, then 20 + 200 is cut to 150, and -1 gives 148 at
    // once because the excess is dropped.
    EXPECT_FLOAT_EQ(knob->CalcAngleIncr(BPoint(0, 0), BPoint(s.dx, 7)), s.angle) << s.dx;
  }
}

struct MarkCase {
  const char* name;
  bool initially;
  uint32 what;
  bool with_int32;
  int32 value;
  bool marked;
};

// The last two cases differ from the first in one thing each, the field's type or the message
// code, so each condition is tested by itself.
TEST(PotMark, OnlyAnMcpmWithAnInt32ValueSetsTheMark) {
  for (const MarkCase& c :
       {MarkCase{"mark", false, 'mCPM', true, 1, true}, MarkCase{"any_non_zero", false, 'mCPM', true, -3, true},
        MarkCase{"zero_clears", true, 'mCPM', true, 0, false},
        MarkCase{"int16_field_ignored", false, 'mCPM', false, 1, false},
        MarkCase{"other_code", false, 'vol', true, 1, false}}) {
    auto knob = Knob(0, 100);
    EXPECT_FALSE(knob->IsMarked()) << "a new knob is not marked";
    knob->SetMarked(c.initially);
    BMessage message(c.what);
    if (c.with_int32)
      message.AddInt32("be:value", c.value);
    else
      message.AddInt16("be:value", int16(c.value));
    knob->MessageReceived(&message);
    EXPECT_EQ(knob->IsMarked(), c.marked) << c.name;
  }
}

// --- preconditions ----------------------------------------------------------

class PotDeathTest : public ::testing::Test {
 protected:
  // The threadsafe style runs the test binary afresh for the child process instead of only
  // forking, which matters once other threads are running. Googletest restores its flags after
  // each test, so the setting does not leak.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(PotDeathTest, AnEmptyRangeStopsTheProgramWithTheAssertionText) {
  // The statement runs in a child process, so the abort leaves this test running. The pattern is a
  // regular expression matched against stderr, hence the escaped parentheses and full stop.
  EXPECT_DEATH(Knob(0, 100)->SetValueRange(5, 5),
               "pot: void BPot::SetValueRange\\(long int, long int\\): Assertion `min != max' failed\\.");
  // The constructor does not check; the first angle asked for does.
  auto flat = Knob(7, 7);
  // Value() needs no width, so it answers even with min equal to max; the angle would divide by
  // zero.
  EXPECT_EQ(flat->Value(), 7);
  EXPECT_DEATH((void)flat->AngleForValue(7),
               "pot: float BPot::AngleForValue\\(long int\\) const: Assertion `m_fMinValue != m_fMaxValue' failed\\.");
  EXPECT_DEATH((void)flat->Angle(), "Assertion `m_fMinValue != m_fMaxValue' failed");
}

// --- in a window ------------------------------------------------------------

// The knob's view in the window; its knob square is (30, 30, 50, 50) there.
constexpr BRect kKnobFrame(20, 20, 60, 60);
constexpr BPoint kOrigin(40, 40);
constexpr rgb_color kBackground = {10, 200, 30, 255};
constexpr rgb_color kBody = {200, 0, 0, 255};
constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kTick = {100, 100, 100, 255};

class PotWindowTest : public ProgramControlFixture {
 protected:
  // A knob on a green panel, targeting the window, with a red body.
  BPot* ShowKnob(int32 min, int32 max, int32 value, bool target = true) {
    auto* panel = new BView(BRect(0, 0, 199, 99), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    panel->SetViewColor(kBackground);
    // release() hands the knob to the view tree, which deletes it with the window; the returned
    // pointer is good only while the window lives.
    BPot* knob = Knob(min, max, kKnobFrame).release();
    // Set before a target exists, so the starting value sends no message.
    knob->SetValue(value);
    knob->SetHighColor(kBody);
    panel->AddChild(knob);
    window->AddChild(panel);
    // ASSERT needs a function returning void, which the lambda is and ShowKnob is not; a failure
    // leaves only the lambda, and the knob is still shown.
    if (target) Locked([&] { ASSERT_EQ(knob->SetTarget(window), B_OK); });
    window->Show();
    (void)Take();
    return knob;
  }
  int32 ValueOf(BPot* knob) {
    int32 v = 0;
    Locked([&] { v = knob->Value(); });
    return v;
  }
};

// The table is one sequence on one knob. 1000 from 50 is clamped and sends 100; 1000 again sends
// nothing, because the clamped value is what counts as a change.
TEST_F(PotWindowTest, SetValueSendsOneMessageWithTheNewValueOnlyWhenItChanges) {
  BPot* knob = ShowKnob(0, 100, 50);
  struct Case {
    int32 set;
    std::vector<Sent> sent;
  };
  for (const Case& c : {Case{50, {}}, Case{1000, {{kVol, 100}}}, Case{100, {}}, Case{1000, {}}, Case{-4, {{kVol, 0}}},
                        Case{37, {{kVol, 37}}}}) {
    Locked([&] { knob->SetValue(c.set); });
    EXPECT_EQ(Take(), c.sent) << "SetValue(" << c.set << ")";
    if (!c.sent.empty())
      Locked([&] { EXPECT_EQ(window->last.FindInt16("track", 0), kTrack) << "a copy of the model"; });
  }
}

TEST_F(PotWindowTest, AttachingNeitherTargetsTheWindowNorKeepsTheControlsPanelColour) {
  BPot* knob = ShowKnob(0, 100, 0, /*target=*/false);
  Locked([&] {
    EXPECT_EQ(knob->ViewColor(), kBackground) << Describe(knob->ViewColor());
    // The value does change here, so an unchanged value cannot be the reason why nothing arrives.
    knob->SetValue(60);
  });
  EXPECT_TRUE(Take().empty()) << "no target was set, so nothing is delivered";
  const Framebuffer shot = Shot();
  EXPECT_EQ(shot.ColorAt(21, 21), kBackground) << "the corners match the panel";
}

// A drag: press on the knob at an offset from its centre, then moves (each
// handled before the next), then the release.
struct Drag {
  const char* name;
  int32 start;
  BPoint press;               // offset from the knob's centre
  std::vector<BPoint> moves;  // offsets from the press
  std::vector<int32> values;  // the value after each move
  BPoint release;             // offset from the press
  // May differ from the last of the values above, because the release point turns the knob too.
  // The word final is special only in certain places in C++, so it can name a field.
  int32 final;
};

// Googletest finds this through the argument's namespace and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Drag& d, std::ostream* os) { *os << d.name; }

// PotWindowTest already derives from Test, so only the parameter half is added; TestWithParam
// would bring in a second Test base.
class PotDragTest : public PotWindowTest, public ::testing::WithParamInterface<Drag> {};

// Offsets are given from the press, but the knob turns by the distance since the previous point.
// From 50, at 0 degrees, 10 units right make 20 degrees, which is 56.67 and so 57.
TEST_P(PotDragTest, TurnsByTheSidewaysMotionAndSendsEachChange) {
  const Drag& d = GetParam();
  BPot* knob = ShowKnob(0, 100, d.start);
  const BPoint at = kOrigin + d.press;
  input->Press(at);
  EXPECT_TRUE(Take().empty()) << "a press alone changes nothing";
  // The value before each event: a vertical move, or one held at an end, leaves it equal and must
  // send nothing.
  int32 previous = d.start;
  for (size_t i = 0; i < d.moves.size(); i++) {
    input->MoveTo(at + d.moves[i]);
    const std::vector<Sent> sent = Take();
    const int32 now = ValueOf(knob);
    EXPECT_EQ(now, d.values[i]) << d.name << " move " << i;
    if (now == previous)
      EXPECT_TRUE(sent.empty()) << d.name << " move " << i;
    else
      EXPECT_EQ(sent, (std::vector<Sent>{{kVol, now}})) << d.name << " move " << i;
    previous = now;
  }
  input->Release(at + d.release);
  const std::vector<Sent> sent = Take();
  ASSERT_FALSE(sent.empty()) << d.name;
  EXPECT_EQ(sent.back(), (Sent{kKnobReleased, kNoValue})) << d.name;
  // The value message comes before the release message, so a listener that acts on the release has
  // already been told the final value.
  if (d.final != previous)
    EXPECT_EQ(sent, (std::vector<Sent>{{kVol, d.final}, {kKnobReleased, kNoValue}})) << d.name;
  else
    EXPECT_EQ(sent.size(), 1u) << d.name;
  EXPECT_EQ(ValueOf(knob), d.final) << d.name;
  // Released: moving again turns nothing.
  input->MoveTo(at + d.release + BPoint(30, 0));
  EXPECT_TRUE(Take().empty()) << d.name;
  EXPECT_EQ(ValueOf(knob), d.final) << d.name;
}

// In past_the_top_end_and_back, 90 is 120 degrees; 30 units make 180, cut to 150; the next 30 add
// nothing; going back 1.5 units gives 147, which is 99. Had the excess been kept, the value would
// still be 100. In far_outside_the_knob_and_its_view, 45 units turn -150 to -60, which is 30, and
// 55 more reach 50 degrees, which is 67. The names become part of the test names, so they must
// differ and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Drags, PotDragTest,
    ::testing::Values(
        Drag{"ten_units_right_from_the_middle", 50, BPoint(0, 0), {BPoint(10, 0)}, {57}, BPoint(10, 0), 57},
        Drag{"pressed_off_centre_still_turns_from_the_value",
             50,
             BPoint(-8, 6),
             {BPoint(10, 0)},
             {57},
             BPoint(10, 0),
             57},
        Drag{"vertical_motion_only", 50, BPoint(0, 0), {BPoint(0, -8), BPoint(0, 9)}, {50, 50}, BPoint(0, 3), 50},
        Drag{"past_the_top_end_and_back",
             90,
             BPoint(0, 0),
             {BPoint(30, 0), BPoint(60, 0), BPoint(58.5f, 0)},
             {100, 100, 99},
             BPoint(58.5f, 0),
             99},
        Drag{"past_the_bottom_end_and_back",
             10,
             BPoint(0, 0),
             {BPoint(-40, 0), BPoint(-38.5f, 0)},
             {0, 1},
             BPoint(-37, 0),
             2},
        Drag{"far_outside_the_knob_and_its_view",
             0,
             BPoint(0, 0),
             {BPoint(45, 0), BPoint(100, 50), BPoint(160, 0)},
             {30, 67, 100},
             BPoint(160, 0),
             100},
        Drag{"the_release_point_counts", 50, BPoint(0, 0), {BPoint(3, 0)}, {52}, BPoint(6, 0), 54}),
    [](const auto& info) { return std::string(info.param.name); });

// The release message carries no be:value, so the window records it with kNoValue. Nothing turns
// in these cases, so it comes alone.
TEST_F(PotWindowTest, EveryReleasePostsSbmpEvenWithoutAPressOnTheKnob) {
  BPot* knob = ShowKnob(0, 100, 50);
  struct Case {
    const char* name;
    uint32 buttons;  // 0: release only
  };
  for (const Case& c : {Case{"release_only", 0}, Case{"secondary_press", B_SECONDARY_MOUSE_BUTTON},
                        Case{"primary_press", B_PRIMARY_MOUSE_BUTTON}}) {
    if (c.buttons != 0) input->Press(kOrigin, c.buttons);
    (void)Take();
    input->Release(kOrigin);
    EXPECT_EQ(Take(), (std::vector<Sent>{{kKnobReleased, kNoValue}})) << c.name;
  }
  // A secondary-button drag turns nothing.
  input->Press(kOrigin, B_SECONDARY_MOUSE_BUTTON);
  (void)Take();
  // With the primary button this would be 40 degrees, from 50 to 63.
  input->MoveTo(kOrigin + BPoint(20, 0));
  EXPECT_TRUE(Take().empty());
  input->Release(kOrigin + BPoint(20, 0));
  EXPECT_EQ(Take(), (std::vector<Sent>{{kKnobReleased, kNoValue}}));
  EXPECT_EQ(ValueOf(knob), 50);
}

TEST_F(PotWindowTest, AnMcpmPostedToTheKnobMarksIt) {
  BPot* knob = ShowKnob(0, 100, 50);
  for (int32 value : {1, 0, 5}) {
    BMessage mark('mCPM');
    mark.AddInt32("be:value", value);
    ASSERT_EQ(window->PostMessage(&mark, knob), B_OK);
    // The mark travels through the window's queue, unlike the direct call in PotMark, so the check
    // has to wait until the message is handled.
    ASSERT_TRUE(app_.Sync(window));
    Locked([&] { EXPECT_EQ(knob->IsMarked(), value != 0) << value; });
  }
}

// --- pixels -----------------------------------------------------------------

// The colour nearest to `want` among the pixels within one of p.
bool NearPixel(const Framebuffer& f, BPoint p, rgb_color want) {
  // True as soon as one of the nine pixels round the rounded point has exactly the wanted colour.
  // The margin allows for how a sloping line is rasterised; a false result therefore speaks for
  // all nine.
  for (int32 dy = -1; dy <= 1; dy++)
    for (int32 dx = -1; dx <= 1; dx++)
      if (f.ColorAt(int32(std::lround(p.x)) + dx, int32(std::lround(p.y)) + dy) == want) return true;
  return false;
}

TEST_F(PotWindowTest, DrawsAFilledCircleWithAnOutlineAPointerAndTwoTicks) {
  (void)ShowKnob(0, 100, 50);
  const Framebuffer f = Shot();
  // Row and column through the centre: 21 pixels, outlined at both ends.
  struct Pixel {
    int32 x, y;
    rgb_color color;
  };
  // The circle's square includes both ends, so 30 and 50 are outline, 31 and 49 body, 29 and 51
  // background. (31, 31) and (49, 49) lie inside the square but about 12.7 from the centre, beyond
  // the radius of 10. Body on both sides of the pointer shows that it is one pixel wide there.
  for (const Pixel& p :
       {Pixel{29, 40, kBackground}, Pixel{30, 40, kBlack}, Pixel{31, 40, kBody}, Pixel{45, 40, kBody},
        Pixel{49, 40, kBody}, Pixel{50, 40, kBlack}, Pixel{51, 40, kBackground}, Pixel{40, 51, kBackground},
        Pixel{40, 50, kBlack}, Pixel{40, 49, kBody}, Pixel{40, 29, kBackground}, Pixel{40, 30, kBlack},
        Pixel{31, 31, kBackground}, Pixel{49, 49, kBackground},  // outside the circle
        // The pointer at 0 degrees: straight up from the centre.
        Pixel{40, 40, kBlack}, Pixel{40, 35, kBlack}, Pixel{40, 32, kBlack}, Pixel{41, 35, kBody}, Pixel{39, 35, kBody},
        Pixel{40, 45, kBody}}) {
    EXPECT_EQ(f.ColorAt(p.x, p.y), p.color) << p.x << "," << p.y << " is " << Describe(f.ColorAt(p.x, p.y));
  }
  // The ticks at -150 and +150 degrees, from radius 14 to 19, below the knob.
  for (float sign : {-1.0f, 1.0f}) {
    // Angles run clockwise from straight up, hence x with sin and y with minus cos: 150 degrees at
    // radius 14.5 is (47.25, 52.56), right of and below the centre.
    const double a = sign * 150.0 * 3.141592653589793 / 180.0;
    for (double r : {14.5, 16.5, 18.5}) {
      const BPoint p(float(40 + std::sin(a) * r), float(40 - std::cos(a) * r));
      EXPECT_TRUE(NearPixel(f, p, kTick)) << "tick " << sign << " at radius " << r;
    }
    // Radius 22 is 3 units past the tick's end, more than rounding and NearPixel's margin can
    // bridge.
    const BPoint beyond(float(40 + std::sin(a) * 22), float(40 - std::cos(a) * 22));
    EXPECT_FALSE(NearPixel(f, beyond, kTick)) << "the tick ends at radius 19";
  }
  EXPECT_FALSE(NearPixel(f, BPoint(40, 57), kTick)) << "no tick straight down";
}

TEST_F(PotWindowTest, ThePointerFollowsTheValueAndTheOldOneIsPaintedOver) {
  BPot* knob = ShowKnob(0, 100, 50);
  struct Case {
    int32 value;
    float degrees;
  };
  // Starts away from 50, which the knob already shows, and ends there, so the pointer returns to a
  // place it has left.
  for (const Case& c : {Case{100, 150}, Case{0, -150}, Case{25, -75}, Case{75, 75}, Case{50, 0}}) {
    Locked([&] { knob->SetValue(c.value); });
    const Framebuffer f = Shot();
    const double a = c.degrees * 3.141592653589793 / 180.0;
    for (double r : {3.0, 6.0, 8.0}) {
      const BPoint on(float(40 + std::sin(a) * r), float(40 - std::cos(a) * r));
      EXPECT_TRUE(NearPixel(f, on, kBlack)) << "value " << c.value << " radius " << r;
    }
    // Opposite the pointer the body is unmarked.
    for (double r : {4.0, 7.0}) {
      // The signs are swapped to look half a turn away: a line across the whole circle would pass
      // the first loop and fail here.
      const BPoint off(float(40 - std::sin(a) * r), float(40 + std::cos(a) * r));
      EXPECT_EQ(f.ColorAt(int32(std::lround(off.x)), int32(std::lround(off.y))), kBody)
          << "value " << c.value << " opposite, radius " << r;
    }
  }
}

TEST_F(PotWindowTest, EachDragStepDrawsThePointerAtTheNewValue) {
  BPot* knob = ShowKnob(0, 100, 50);
  input->Press(kOrigin);
  (void)Take();
  input->MoveTo(kOrigin + BPoint(45, 0));  // +90 degrees
  (void)Take();
  EXPECT_EQ(ValueOf(knob), 80);
  // Taken before the release, so the pointer must already have been redrawn during the drag.
  const Framebuffer f = Shot();
  EXPECT_EQ(f.ColorAt(46, 40), kBlack) << "the pointer points right";
  EXPECT_EQ(f.ColorAt(40, 34), kBody) << "the pointer no longer points up";
  input->Release(kOrigin + BPoint(45, 0));
  (void)Take();
}

// A knob whose value can change without a redraw, to see what DrawKnob alone draws.
class QuietPot : public BPot {
 public:
  QuietPot() : BPot(kKnobFrame, "quiet", "x", new BMessage(kVol), 0, 100, 0, B_WILL_DRAW) {}
  void Turn(int32 value) { SetValueNoUpdate(value); }
};

// The knob's square grown by one unit, (9, 9, 31, 31), decides: an update ending at 8.5 or
// starting at 32 misses it, while one ending at 9 or lying on (31, 31) touches it. Drawing is not
// limited to the update: (15, 15, 16, 16) does not cover the pixels checked below.
TEST_F(PotWindowTest, DrawKnobDrawsAtOnceOnlyWhenTheUpdateTouchesTheKnobOrItsBorder) {
  auto* knob = new QuietPot;
  knob->SetValue(50);
  knob->SetHighColor(kBody);
  Show(knob);
  struct Case {
    BRect update;  // in the knob's view; its knob square is (10, 10, 30, 30)
    bool draws;
  };
  for (const Case& c :
       {Case{BRect(0, 0, 8.5f, 40), false}, Case{BRect(0, 0, 9, 9), true}, Case{BRect(32, 0, 40, 40), false},
        Case{BRect(31, 31, 31, 31), true}, Case{BRect(15, 0, 20, 8.9f), false}, Case{BRect(15, 15, 16, 16), true}}) {
    Locked([&] {
      // Puts the pointer back up, so each case starts from the same picture. The value then
      // changes silently, and the picture keeps showing 50 unless DrawKnob accepts the update.
      knob->Turn(50);
      knob->DrawKnob(knob->Bounds());
      knob->Turn(100);
      knob->DrawKnob(c.update);
      knob->Flush();
    });
    const Framebuffer f = Shot();
    const std::string what = "update (" + std::to_string(c.update.left) + ", " + std::to_string(c.update.top) + ", " +
                             std::to_string(c.update.right) + ", " + std::to_string(c.update.bottom) + ")";
    // The pointer straight up (value 50) or down to the right (value 100).
    EXPECT_EQ(f.ColorAt(40, 34), c.draws ? kBody : kBlack) << what;
    // (43, 45) is 3 right of and 5 below the centre, on the pointer at 150 degrees.
    EXPECT_EQ(f.ColorAt(43, 45), c.draws ? kBlack : kBody) << what;
  }
}

// A knob that also draws its etched frame, as an owner may.
class BoxedPot : public BPot {
 public:
  BoxedPot() : BPot(kKnobFrame, "boxed", "x", new BMessage(kVol), 0, 100, 0, B_WILL_DRAW) {}
  void Draw(BRect update) override {
    BPot::Draw(update);
    DrawBoilerplate(update);
  }
};

TEST_F(PotWindowTest, DrawBoilerplateEtchesAFrameRoundTheView) {
  auto* knob = new BoxedPot;
  knob->SetViewColor(kBackground);
  Show(knob);
  const Framebuffer f = Shot();
  struct Pixel {
    int32 x, y;
    rgb_color color;
  };
  // The frames are offset by one unit, so the white one ends at 59 and leaves row and column 60 to
  // the black one. (22, 22) lies within both and stays background, since they are outlines and not
  // filled.
  constexpr rgb_color kWhite = {255, 255, 255, 255};
  // In the window: white (20, 20, 59, 59) over black (21, 21, 60, 60).
  for (const Pixel& p : {Pixel{20, 20, kWhite}, Pixel{59, 20, kWhite}, Pixel{20, 59, kWhite}, Pixel{59, 59, kWhite},
                         Pixel{40, 20, kWhite}, Pixel{60, 60, kBlack}, Pixel{60, 21, kBlack}, Pixel{21, 60, kBlack},
                         Pixel{40, 60, kBlack}, Pixel{60, 40, kBlack}, Pixel{22, 22, kBackground}}) {
    EXPECT_EQ(f.ColorAt(p.x, p.y), p.color) << p.x << "," << p.y << " is " << Describe(f.ColorAt(p.x, p.y));
  }
}

}  // namespace
}  // namespace zolt::testing
