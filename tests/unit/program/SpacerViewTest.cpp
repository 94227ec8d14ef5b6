// The level bar: the level it reads back from its column's top (float32
// arithmetic included), its colours, clicks that post its message, and the
// white, blue and grey it draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgramControlsSupport.h"
#include "controls/SpacerView.h"

namespace zolt::testing {
namespace {

// Tests a bar that keeps its level as the top of its column: setting a level or clicking moves
// that top, and Value() works the level out from it again. The on state shows as the view colour,
// blue or grey, with white drawn above the column. Bars in no window cover the arithmetic and
// colours; ShowBar() puts one in a window, where the tests check redraw requests, posted messages
// and every pixel of the bar.
constexpr BRect kBarFrame(0, 0, 14, 60);  // as the volumes window's bars
constexpr rgb_color kGray = {219, 219, 219, 255};
constexpr rgb_color kBlue = {118, 167, 255, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};

BMessage* NoteMessage(int16 note) {
  auto* message = new BMessage(kLevelClicked);
  message->AddInt16("note", note);
  return message;
}

std::unique_ptr<SpacerView> Bar(int32 low = 0, int32 high = 100, BRect frame = kBarFrame) {
  return std::make_unique<SpacerView>(frame, low, high, 0, NoteMessage(3));
}

struct LevelCase {
  int32 set;
  bool on;
  int32 value;
};

// Reading back drops the fraction: level 1 puts the top at 59.4, and the 0.6 left below it comes
// back in float32 just under 1, so it reads 0. The cases 150 and -10 show that the level is not
// clamped.
TEST(SpacerViewLevel, ReadsBackWhatWasSetWithinFloatPrecision) {
  auto bar = Bar();
  for (const LevelCase& c :
       {LevelCase{100, false, 100}, LevelCase{80, true, 80}, LevelCase{1, false, 0}, LevelCase{1, true, 0},
        LevelCase{0, false, 0}, LevelCase{50, true, 50}, LevelCase{150, false, 150}, LevelCase{-10, true, -10}}) {
    bar->SetValue(c.set, c.on);
    EXPECT_EQ(bar->Value(), c.value) << c.set;
    EXPECT_EQ(bar->IsOn(), c.on) << c.set;
    EXPECT_EQ(bar->ViewColor(), c.on ? kBlue : kGray) << c.set;
  }
}

TEST(SpacerViewLevel, ANewBarIsOffAndGrey) {
  auto bar = Bar();
  EXPECT_FALSE(bar->IsOn());
  EXPECT_EQ(bar->ViewColor(), kGray);
  EXPECT_EQ(bar->HighColor(), kWhite);
  // 10 of 100 is 6 of the 60 units, so the column's top is at 54.
  EXPECT_EQ(bar->Value(), 10) << "its column starts 6 units below the top of its frame's bottom";
}

TEST(SpacerViewLevel, SetIsOnRecoloursAndKeepsTheLevel) {
  auto bar = Bar();
  bar->SetValue(80, false);
  for (bool on : {true, false, true}) {
    bar->SetIsOn(on);
    EXPECT_EQ(bar->IsOn(), on);
    EXPECT_EQ(bar->ViewColor(), on ? kBlue : kGray);
    EXPECT_EQ(bar->Value(), 80);
  }
}

struct ClickCase {
  int32 low, high;
  float y;
  int32 value;
};

// The range is the high magnitude minus the low one: 50 and -20 give 20 - 50 = -30, so a click at
// the top reads -30. Halfway up 0..100 reads 49, not 50, because 60 / 100 is not exact in float32
// and the fraction is dropped.
TEST(SpacerViewLevel, AClickSetsTheLevelAtItsHeightOverTheRangeOfMagnitudes) {
  for (const ClickCase& c : {ClickCase{0, 100, 30, 49}, ClickCase{0, 100, 60, 0}, ClickCase{0, 100, 0, 99},
                             ClickCase{0, 100, 45.5f, 24}, ClickCase{-20, 50, 0, 30},  // range 50 - 20
                             ClickCase{20, -50, 0, 30}, ClickCase{-20, 50, 30, 15},
                             ClickCase{50, -20, 0, -30},  // a negative range counts down
                             ClickCase{0, 100, 90, -49}}) {
    auto bar = Bar(c.low, c.high);
    bar->SetValue(70, true);
    bar->MouseDown(BPoint(7, c.y));  // in no window: nothing to post to
    EXPECT_EQ(bar->Value(), c.value) << c.low << "," << c.high << " at y " << c.y;
    EXPECT_TRUE(bar->IsOn()) << "a click leaves the on state alone";
  }
}

// Both magnitudes are equal here, in -5..5 too, so the range is 0 and each height reads 0.
TEST(SpacerViewLevel, AnEmptyRangeReadsZeroInsteadOfFailing) {
  for (const ClickCase& c : {ClickCase{5, 5, 10, 0}, ClickCase{-5, 5, 0, 0}, ClickCase{0, 0, 60, 0}}) {
    auto bar = Bar(c.low, c.high);
    bar->MouseDown(BPoint(0, c.y));
    EXPECT_EQ(bar->Value(), c.value) << c.low << "," << c.high;
  }
}

// --- in a window ------------------------------------------------------------

class SpacerViewWindowTest : public ProgramControlFixture {
 protected:
  SpacerView* ShowBar() {
    SpacerView* bar = Bar().release();
    Show(bar);
    return bar;
  }
  int32 ValueOf(SpacerView* bar) {
    int32 v = 0;
    Locked([&] { v = bar->Value(); });
    return v;
  }
  // Every pixel of the bar's 15 x 61 is white down to row `whiteTo`, then `column`.
  void ExpectColumn(const Framebuffer& f, int32 whiteTo, rgb_color column, const std::string& what) {
    int32 wrong = 0;
    for (int32 y = 0; y <= 60; y++) {
      for (int32 x = 0; x <= 14; x++) {
        const rgb_color want = y <= whiteTo ? kWhite : column;
        // Only the first three wrong pixels are reported, but wrong++ runs for each mismatch, so
        // the total checked below is complete.
        if (f.ColorAt(x, y) != want && wrong++ < 3)
          ADD_FAILURE() << what << ": " << x << "," << y << " is " << Describe(f.ColorAt(x, y)) << ", not "
                        << Describe(want);
      }
    }
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_NE(f.ColorAt(15, 30), column) << what << ": nothing drawn beside the bar";
  }
};

TEST_F(SpacerViewWindowTest, DrawsWhiteAboveTheColumnInTheColourOfTheState) {
  SpacerView* bar = ShowBar();
  struct Case {
    int32 level;
    bool on;
    int32 white_to;  // last white row, the column's top rounded; -1: none
    rgb_color column;
  };
  // Level 80 covers 48 of the 60 units, so the top is at 12 and rows 0 to 12 are white. Level 1
  // has its top at 59.4, which rounds to row 59. Level 130 reaches above the view and leaves no
  // white.
  for (const Case& c : {Case{100, false, -1, kGray}, Case{80, true, 12, kBlue}, Case{50, false, 30, kGray},
                        Case{0, true, 60, kBlue}, Case{1, true, 59, kBlue}, Case{130, true, -1, kBlue}}) {
    Locked([&] { bar->SetValue(c.level, c.on); });
    ExpectColumn(Shot(), c.white_to, c.column, "level " + std::to_string(c.level));
  }
}

// The volumes window hands its bars every selected line: the same level and state again
// draw nothing, and a change of either draws the bar.
TEST_F(SpacerViewWindowTest, SetValueRedrawsOnlyAChangeOfLevelOrState) {
  SpacerView* bar = ShowBar();
  Locked([&] { bar->SetValue(80, false); });
  struct Case {
    int32 level;
    bool on;
    bool redraws;
  };
  for (const Case& c : {Case{80, false, false}, Case{50, false, true}, Case{50, true, true}, Case{50, true, false},
                        Case{50, false, true}, Case{100, true, true}}) {
    // Lets the previous case's drawing finish; otherwise NeedsUpdate() could still be true from
    // that and say nothing about this call.
    ASSERT_TRUE(app_.Sync(window));
    Locked([&] {
      ASSERT_FALSE(window->NeedsUpdate());
      bar->SetValue(c.level, c.on);
      EXPECT_EQ(window->NeedsUpdate(), c.redraws) << c.level << (c.on ? " on" : " off");
    });
  }
  ASSERT_TRUE(app_.Sync(window));
  Locked([&] {
    bar->SetIsOn(true);
    EXPECT_FALSE(window->NeedsUpdate()) << "on already";
    bar->SetIsOn(false);
    EXPECT_TRUE(window->NeedsUpdate());
  });
}

TEST_F(SpacerViewWindowTest, EachClickMovesTheColumnAndPostsACopyOfTheMessage) {
  SpacerView* bar = ShowBar();
  Locked([&] { bar->SetValue(100, true); });
  struct Case {
    float y;
    int32 value;
    int32 white_to;
  };
  // A click at 0 leaves row 0 white and reads 99, whereas SetValue(100) leaves no white row at
  // all.
  for (const Case& c : {Case{30, 49, 30}, Case{60, 0, 60}, Case{0, 99, 0}, Case{12, 80, 12}}) {
    input->Press(BPoint(7, c.y));
    // The posted message has no be:value, so the window records kNoValue; the level itself has to
    // be read from the bar.
    EXPECT_EQ(Take(), (std::vector<Sent>{{kLevelClicked, kNoValue}})) << "press at " << c.y;
    Locked([&] {
      // Read with a default of 0, so a lost field would not pass for 3.
      EXPECT_EQ(window->last.FindInt16("note", 0), 3) << "the message's fields travel";
      EXPECT_EQ(bar->Value(), c.value) << c.y;
      EXPECT_TRUE(bar->IsOn());
    });
    ExpectColumn(Shot(), c.white_to, kBlue, "click at " + std::to_string(c.y));
    // If the bar tracked the mouse, 50 would leave 10 of the 60 units, a level of 16, which none
    // of the cases expects.
    input->MoveTo(BPoint(7, 50));
    input->Release(BPoint(7, 50));
    EXPECT_TRUE(Take().empty()) << "no tracking, nothing on release";
    EXPECT_EQ(ValueOf(bar), c.value) << "moves while held change nothing";
  }
}

}  // namespace
}  // namespace zolt::testing
