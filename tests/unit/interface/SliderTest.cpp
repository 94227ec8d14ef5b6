// Sliders: modification messages while dragging and the model message on
// release, jumps on the bar, keys, silent SetValue, both orientations, the
// tiny frames the program uses, and the drawn bar, fill, thumb and hash marks.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "interface/ControlLook.h"
#include "interface/Slider.h"

namespace zolt::testing {
namespace {

// Drives a BSlider through simulated mouse, key and wheel input, then compares the messages it
// sent and the value it holds; a second group reads pixels from a screenshot. The usual course is
// to build a slider, set it up, hand it to Show, act on it, and collect with Take what was sent.
// Once shown, a slider is read and changed inside Locked, which is why the helpers wrap their
// calls in it. Frames and points from the slider are in its own coordinates, while input and
// screenshots use the window's, so the tests convert between the two.
constexpr uint32 kBpm = 'bpm';
constexpr uint32 kTbm = 'tbm';
constexpr BRect kTempoFrame(10, 40, 120, 50);  // 111 x 11, as the toolbar's tempo slider
constexpr BRect kRateFrame(120, 4, 138, 25);   // 19 x 22, as a row's rate slider

class SliderTest : public ControlFixture {
 protected:
  // Built unattached, with both messages: kTbm for changes during a drag and kBpm for the settled
  // value. Callers may set the value and enabled state on it directly until they call Show.
  BSlider* Tempo() {
    auto* slider = new BSlider(kTempoFrame, "_bpm", nullptr, new BMessage(kBpm), 20, 300, B_BLOCK_THUMB);
    slider->SetModificationMessage(new BMessage(kTbm));
    return slider;
  }
  // The thumb's centre in window coordinates.
  BPoint ThumbCentre(BSlider* s) {
    // ThumbFrame is relative to the slider, so the slider's left top is added: a centre at x = 50
    // in the tempo frame comes out at 60.
    BRect t;
    Locked([&] { t = s->ThumbFrame().OffsetByCopy(s->Frame().left, s->Frame().top); });
    return BPoint((t.left + t.right) / 2, (t.top + t.bottom) / 2);
  }
  // Goes the opposite way to ThumbCentre: window x 105 less the tempo frame's left of 10 asks for
  // the value at 95, which is 20 + 91 * 280 / 102, or 270.
  int32 ValueAt(BSlider* s, BPoint windowPoint) {
    int32 v = 0;
    Locked([&] { v = s->ValueForPoint(windowPoint - s->Frame().LeftTop()); });
    return v;
  }
  int32 ValueOf(BSlider* s) {
    int32 v = 0;
    Locked([&] { v = s->Value(); });
    return v;
  }
};

// At 280 / 102 values a pixel the moves land near 75, 130, 130 again, 185, and then 300 twice. The
// repeated 40 and the step from 130 to 150 exercise the branch where nothing changes and nothing
// may be sent.
TEST_F(SliderTest, DraggingSendsEveryChangeThenTheMessageOnRelease) {
  BSlider* slider = Tempo();
  Show(slider);
  ASSERT_EQ(ValueOf(slider), 20) << "a new slider stands at its minimum";
  const BPoint from = ThumbCentre(slider);
  input->Press(from);
  EXPECT_TRUE(Take().empty()) << "a press on the thumb changes nothing";
  // Each move is handled before the next (queued moves collapse into the last).
  int32 previous = 20;
  for (float dx : {20.0f, 40.0f, 40.0f, 60.0f, 130.0f, 150.0f}) {
    input->MoveTo(from + BPoint(dx, 0));
    const std::vector<Sent> sent = Take();
    const int32 now = ValueOf(slider);
    if (now == previous) {
      EXPECT_TRUE(sent.empty()) << "no change, no message (dx " << dx << ")";
    } else {
      EXPECT_EQ(sent, (std::vector<Sent>{{kTbm, now}})) << "dx " << dx;
    }
    EXPECT_GE(now, previous);
    previous = now;
  }
  EXPECT_EQ(previous, 300) << "past the end: held at the maximum";
  // The last move changed nothing, yet the release still reports the value reached by the whole
  // drag.
  input->Release(from + BPoint(150, 0));
  EXPECT_EQ(Take(), (std::vector<Sent>{{kBpm, 300}}));
}

// One mouse path and its expected outcome. With sends false the slider must stay silent and keep
// 140; with sends true it must end elsewhere and close with the model message.
struct Gesture {
  const char* name;
  // Offsets from the thumb's centre at value 140.
  std::vector<BPoint> path;  // press at the first, move through the others, release at the last
  bool enabled;
  bool sends;
};

class SliderGestureTest : public SliderTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(SliderGestureTest, SendsOnlyWhenTheValueMoves) {
  const Gesture& g = GetParam();
  BSlider* slider = Tempo();
  // 140 leaves travel on both sides: the thumb's centre stands near x = 48 of its run from 4 to
  // 106.
  slider->SetValue(140);
  slider->SetEnabled(g.enabled);
  Show(slider);
  const BPoint c = ThumbCentre(slider);
  input->Press(c + g.path.front());
  // A path of one point skips this loop and becomes a plain click. The moves are not drained one
  // by one, so they may merge; the checks below therefore look only for silence or at the last
  // message.
  for (size_t i = 1; i < g.path.size(); i++) input->MoveTo(c + g.path[i]);
  input->Release(c + g.path.back());
  const std::vector<Sent> sent = Take();
  if (!g.sends) {
    EXPECT_TRUE(sent.empty()) << g.name;
    EXPECT_EQ(ValueOf(slider), 140);
    return;
  }
  ASSERT_FALSE(sent.empty()) << g.name;
  // Modification messages may come before it, in a number that depends on the merging.
  EXPECT_EQ(sent.back(), (Sent{kBpm, ValueOf(slider)}));
  EXPECT_NE(ValueOf(slider), 140);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Thirty pixels left of 140 is about 82 values down, near 58, well inside the
// range.
INSTANTIATE_TEST_SUITE_P(
    Gestures, SliderGestureTest,
    ::testing::Values(Gesture{"press_and_release_on_the_thumb", {BPoint(0, 0)}, true, false},
                      Gesture{"wobble_back_to_the_start", {BPoint(0, 0), BPoint(10, 0), BPoint(0, 0)}, true, false},
                      Gesture{"vertical_motion_only", {BPoint(0, -3), BPoint(0, 3)}, true, false},
                      Gesture{"drag_right", {BPoint(0, 0), BPoint(20, 0)}, true, true},
                      Gesture{"click_on_the_bar", {BPoint(-30, 0)}, true, true},
                      Gesture{"disabled_drag", {BPoint(0, 0), BPoint(20, 0)}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, AClickOnTheBarJumpsThereAndADragKeepsWhereTheThumbWasHeld) {
  BSlider* slider = Tempo();
  slider->SetValue(140);
  Show(slider);
  // This is x = 95 inside the slider, about 270, far enough from the thumb at 140 to hit the bare
  // bar.
  const BPoint bar(kTempoFrame.left + 95, ThumbCentre(slider).y);
  const int32 jumped = ValueAt(slider, bar);
  ASSERT_GT(jumped, 140);
  Play(ClickAt(bar.x, bar.y));
  EXPECT_EQ(Take(), (std::vector<Sent>{{kTbm, jumped}, {kBpm, jumped}}));

  // Held 2 pixels right of its centre and dragged 10 to the left: the centre
  // goes 10 to the left, not to the pointer.
  const BPoint c = ThumbCentre(slider);
  // (c is rounded to a pixel, so the expected value is good to about a third
  // of a pixel; the pointer itself is two pixels, over five values, away.)
  const int32 expected = ValueAt(slider, c - BPoint(10, 0));
  // From about 270 the centre goes back 10 pixels, or 27 values, to about 243. Had the thumb
  // snapped to the pointer, the move would be 8 pixels and end near 248, outside the tolerance of
  // 2.
  input->Drag(c + BPoint(2, 0), c + BPoint(-8, 0), 2);
  const std::vector<Sent> sent = Take();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().what, kBpm);
  EXPECT_NEAR(sent.back().value, expected, 2);
  EXPECT_EQ(sent.back().value, ValueOf(slider));
}

// The tempo slider's thumb centre runs from x = 4 to x = 106 (a thumb 8 wide in a 111-pixel
// track) over 20 .. 300: 280 / 102 values a pixel, rounded to the nearest value.
TEST(SliderPixelTest, APixelGivesTheNearestValue) {
  struct Case {
    float x;
    int32 value;
  };
  // x = 0 and x = 110 lie outside the centre's run and clamp to the ends. At x = 5 the sum is 20 +
  // 2.75 = 22.75, which rounds to 23, and 55 is exactly halfway, giving 160.
  const Case cases[] = {{0, 20}, {4, 20},   {5, 23},    {6, 25},    {7, 28},   {8, 31},
                        {9, 34}, {55, 160}, {105, 297}, {106, 300}, {110, 300}};
  // Never attached to a window, so it can live on the stack and be asked without Locked.
  BSlider slider(kTempoFrame, "_bpm", nullptr, new BMessage(kBpm), 20, 300, B_BLOCK_THUMB);
  for (const Case& c : cases) {
    EXPECT_EQ(slider.ValueForPoint(BPoint(c.x, 5)), c.value) << "x " << c.x;
  }
}

TEST_F(SliderTest, SetValueClampsAndSendsNothing) {
  BSlider* slider = Tempo();
  Show(slider);
  struct Case {
    int32 set, value;
  };
  // The order counts: the last case leaves 300, which the narrower limits further down must pull
  // to 100.
  for (const Case& c : {Case{140, 140}, Case{1000, 300}, Case{-5, 20}, Case{300, 300}}) {
    Locked([&] {
      slider->SetValue(c.set);
      EXPECT_EQ(slider->Value(), c.value) << c.set;
    });
  }
  Locked([&] {
    slider->SetLimits(50, 100);
    EXPECT_EQ(slider->Value(), 100) << "new limits clamp the value";
    // The position is a fraction of the current limits: 50 + 0.5 * (100 - 50) = 75.
    slider->SetPosition(0.5f);
    EXPECT_EQ(slider->Value(), 75);
  });
  EXPECT_TRUE(Take().empty());
}

TEST_F(SliderTest, ArrowKeysStepWhenFocusedAndSendTheMessage) {
  BSlider* slider = Tempo();
  slider->SetValue(21);
  Show(slider);
  Play({Key(std::string(1, char(B_RIGHT_ARROW)))});
  EXPECT_TRUE(Take().empty()) << "not focused";
  Locked([&] { slider->MakeFocus(true); });
  struct Case {
    uint8 key;
    std::vector<Sent> sent;
  };
  // Each case starts from the value the one before left, so the order is fixed. Arrows step by 1
  // and the page keys by 28, a tenth of the range of 280: 300 goes to 272 and 20 to 48. A key
  // pressed at a limit it cannot pass sends nothing.
  for (const Case& c :
       {Case{B_RIGHT_ARROW, {{kBpm, 22}}}, Case{B_UP_ARROW, {{kBpm, 23}}}, Case{B_LEFT_ARROW, {{kBpm, 22}}},
        Case{B_DOWN_ARROW, {{kBpm, 21}}}, Case{B_DOWN_ARROW, {{kBpm, 20}}}, Case{B_LEFT_ARROW, {}},
        Case{B_END, {{kBpm, 300}}}, Case{B_UP_ARROW, {}}, Case{B_PAGE_DOWN, {{kBpm, 272}}}, Case{B_HOME, {{kBpm, 20}}},
        Case{B_PAGE_UP, {{kBpm, 48}}}, Case{'a', {}}}) {
    Play({Key(std::string(1, char(c.key)))});
    EXPECT_EQ(Take(), c.sent) << "key " << int(c.key);
  }
}

TEST_F(SliderTest, TheWheelStepsTheValueUnderThePointer) {
  BSlider* slider = Tempo();
  slider->SetValue(140);
  Show(slider);
  input->MoveTo(ThumbCentre(slider));
  struct Case {
    float dx, dy;
    std::vector<Sent> sent;
  };
  // Starting from 140, a negative dy raises the value, a positive dy lowers it and a positive dx
  // raises it, one value a unit. The turn of 500 stops at 300, and one more unit there changes
  // nothing, so no message goes out.
  for (const Case& c : {Case{0, -1, {{kBpm, 141}}}, Case{0, 2, {{kBpm, 139}}}, Case{1, 0, {{kBpm, 140}}},
                        Case{0, -500, {{kBpm, 300}}}, Case{0, -1, {}}}) {
    input->Wheel(c.dx, c.dy);
    EXPECT_EQ(Take(), c.sent) << c.dx << "," << c.dy;
  }
  Locked([&] { slider->SetEnabled(false); });
  // This direction would lower the value from 300, so the silence comes from being disabled and
  // not from the limit.
  input->Wheel(0, 3);
  EXPECT_TRUE(Take().empty()) << "disabled";
}

TEST_F(SliderTest, ClickingGivesTheFocus) {
  BSlider* slider = Tempo();
  Show(slider);
  Play(ClickAt(ThumbCentre(slider).x, ThumbCentre(slider).y));
  EXPECT_TRUE(Take().empty());
  Locked([&] { EXPECT_TRUE(slider->IsFocus()); });
}

TEST_F(SliderTest, VerticalSlidersRunFromTheBottomUp) {
  auto* slider = new BSlider(BRect(150, 5, 165, 95), "v", nullptr, new BMessage(kBpm), 0, 100, B_VERTICAL);
  Show(slider);
  EXPECT_EQ(ValueAt(slider, BPoint(157, 94)), 0);
  EXPECT_EQ(ValueAt(slider, BPoint(157, 6)), 100);
  const BPoint c = ThumbCentre(slider);
  EXPECT_GT(c.y, 85) << "the minimum is at the bottom";
  input->Drag(c, c - BPoint(0, 40), 4);
  const std::vector<Sent> sent = Take();
  ASSERT_EQ(sent.size(), 1u) << "no modification message: only the release";
  // Forty pixels of a frame 90 tall are at least 44 of the 100 values, so 30 leaves room for the
  // exact track length.
  EXPECT_GT(sent[0].value, 30);
  EXPECT_EQ(sent[0].value, ValueOf(slider));
}

TEST_F(SliderTest, ANarrowRateSliderIsHorizontalAndReachesBothEnds) {
  auto* slider = new BSlider(kRateFrame, "rater", nullptr, new BMessage('rate'), 100, 60000, B_TRIANGLE_THUMB);
  slider->SetValue(22050);
  Show(slider);
  Locked([&] {
    // The frame is taller than it is wide, 22 against 19, so the orientation must not follow from
    // its shape.
    EXPECT_EQ(slider->Orientation(), B_HORIZONTAL);
    const BRect bar = slider->BarFrame();
    EXPECT_GT(bar.Width(), bar.Height());
    EXPECT_LT(slider->ThumbFrame().Width(), kRateFrame.Width() / 2) << "room to move";
  });
  struct Case {
    float x;
    int32 value;
  };
  // Right comes first and left last, so the value ends at 100, where the key check below starts.
  for (const Case& c : {Case{kRateFrame.right, 60000}, Case{kRateFrame.left, 100}}) {
    const float y = ThumbCentre(slider).y;
    // Read anew each time round, since the previous drag moved the thumb.
    const BPoint thumb = ThumbCentre(slider);
    input->Drag(thumb, BPoint(c.x, y), 3);
    const std::vector<Sent> sent = Take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (Sent{'rate', c.value}));
  }
  Locked([&] { slider->MakeFocus(true); });
  Play({Key(std::string(1, char(B_RIGHT_ARROW)))});
  const std::vector<Sent> sent = Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_GT(sent[0].value, 100 + 100) << "a wide range steps by more than one";
}

// Drawing, on a slider tall enough to show every part.
class SliderDrawTest : public SliderTest {
 protected:
  static constexpr BRect kTall{10, 10, 110, 40};
  // Cuts fractions off, so a coordinate of 25.5 reads pixel 25.
  rgb_color At(const Framebuffer& f, float x, float y) { return f.ColorAt(int32(x), int32(y)); }
};

TEST_F(SliderDrawTest, BarColourFillAndThumb) {
  auto* slider = new BSlider(kTall, "s", nullptr, new BMessage(kBpm), 0, 100);
  const rgb_color green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  slider->SetBarColor(green);
  // At the middle the thumb leaves both ends of the bar bare, so the pixels 5 in from either end
  // show the bar and not the thumb.
  slider->SetValue(50);
  Show(slider);
  BRect bar, thumb;
  Locked([&] {
    bar = slider->BarFrame().OffsetByCopy(kTall.left, kTall.top);
    thumb = slider->ThumbFrame().OffsetByCopy(kTall.left, kTall.top);
  });
  const float midY = std::floor((bar.top + bar.bottom) / 2);
  Framebuffer f = Shot();
  EXPECT_TRUE(SameColor(At(f, bar.left + 5, midY), green));
  EXPECT_TRUE(SameColor(At(f, bar.right - 5, midY), green));
  EXPECT_TRUE(SameColor(At(f, (thumb.left + thumb.right) / 2, thumb.top + 3), ControlLook::kFace)) << "thumb face";
  EXPECT_TRUE(SameColor(At(f, thumb.left, thumb.top + 3), ControlLook::kDark)) << "thumb outline";
  EXPECT_TRUE(SameColor(At(f, bar.left, midY), ControlLook::kShadow)) << "sunken bar: shadow on the left";
  Locked([&] { slider->UseFillColor(true, &blue); });
  // A new shot is needed after each change; f still holds the pixels from before it.
  f = Shot();
  EXPECT_TRUE(SameColor(At(f, bar.left + 5, midY), blue)) << "filled up to the thumb";
  EXPECT_TRUE(SameColor(At(f, bar.right - 5, midY), green));
  Locked([&] { slider->SetEnabled(false); });
  f = Shot();
  const rgb_color greyed = At(f, bar.right - 5, midY);
  EXPECT_FALSE(SameColor(greyed, green)) << "disabled: the bar is greyed";
  // Pure green has no red at all, so red above zero shows a mix toward grey and not just a darker
  // green.
  EXPECT_GT(greyed.red, 0);
}

TEST_F(SliderDrawTest, HashMarksAtBothEndsAndBetween) {
  auto* slider = new BSlider(kTall, "s", nullptr, new BMessage(kBpm), 0, 100);
  slider->SetValue(100);  // the thumb out of the way at the right end
  Show(slider);
  BRect bar;
  float start = 0;
  float thumb_width = 0;
  Locked([&] {
    bar = slider->BarFrame().OffsetByCopy(kTall.left, kTall.top);
    // The first mark is expected at the thumb's centre for the minimum, so the value goes to 0
    // just long enough to measure it and back to 100 before any shot.
    slider->SetValue(0);
    start = (slider->ThumbFrame().left + slider->ThumbFrame().right) / 2 + kTall.left;
    slider->SetValue(100);
    thumb_width = slider->ThumbFrame().Width();
  });
  const float below = bar.bottom + 2, above = bar.top - 2;
  // With three marks the middle one lies halfway between the first and the last, which is taken to
  // be half a thumb in from the bar's right end. Ends at 14 and 106 would give 60.
  const float middle = std::round(start + (bar.right - thumb_width / 2 - start) / 2);
  EXPECT_TRUE(SameColor(At(Shot(), start, below), ui_color(B_PANEL_BACKGROUND_COLOR))) << "none by default";
  Locked([&] {
    slider->SetHashMarks(B_HASH_MARKS_BOTTOM);
    slider->SetHashMarkCount(3);
  });
  Framebuffer f = Shot();
  EXPECT_TRUE(SameColor(At(f, start, below), ControlLook::kShadow));
  EXPECT_TRUE(SameColor(At(f, middle, below), ControlLook::kShadow));
  EXPECT_TRUE(SameColor(At(f, start, above), ui_color(B_PANEL_BACKGROUND_COLOR))) << "bottom only";
  EXPECT_TRUE(SameColor(At(f, start + 10, below), ui_color(B_PANEL_BACKGROUND_COLOR))) << "between the marks";
  Locked([&] { slider->SetHashMarks(B_HASH_MARKS_BOTH); });
  EXPECT_TRUE(SameColor(At(Shot(), start, above), ControlLook::kShadow));
}

TEST_F(SliderDrawTest, LabelAndLimitLabelsTakeRoomFromTheBar) {
  auto* plain = new BSlider(kTall, "plain", nullptr, nullptr, 0, 10);
  // Moved 45 down, clear of the first slider's 31 rows. Each BarFrame is in its own slider's
  // coordinates, so the two can be compared directly.
  auto* labelled = new BSlider(kTall.OffsetByCopy(0, 45), "labelled", "Tempo", nullptr, 0, 10);
  labelled->SetLimitLabels("slow", "fast");
  window->AddChild(plain);
  Show(labelled);
  Locked([&] {
    EXPECT_STREQ(labelled->MinLimitLabel(), "slow");
    EXPECT_STREQ(labelled->MaxLimitLabel(), "fast");
    EXPECT_GT(labelled->BarFrame().top, plain->BarFrame().top - 5) << "the label line is above the bar";
    EXPECT_LT(labelled->BarFrame().Height(), plain->BarFrame().Height() + 1);
    // Null removes the labels, and the getter then returns null, not an empty string.
    labelled->SetLimitLabels(nullptr, nullptr);
    EXPECT_EQ(labelled->MinLimitLabel(), nullptr);
  });
}

}  // namespace
}  // namespace zolt::testing
