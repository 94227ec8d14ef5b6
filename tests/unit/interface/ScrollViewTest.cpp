// Scroll views and bars: the frame grown from the target by border and bar,
// the target and bars placed inside; the range taken from the target's
// content; values clamped; and in a shown window, scrolling by the arrows, the
// track, the thumb and the wheel moves the target's bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "MenuTestSupport.h"
#include "interface/ControlLook.h"
#include "interface/ScrollBar.h"
#include "interface/ScrollView.h"

namespace zolt::testing {
namespace {

struct GeometryCase {
  const char* name;
  bool horizontal;
  bool vertical;
  border_style border;
  BRect frame;   // of the scroll view, from a target at (0, 60, 645, 160)
  BRect target;  // the target's frame inside it
  BRect vbar;    // invalid: none
  BRect hbar;
};

class ScrollGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(ScrollGeometryTest, TheFrameGrowsFromTheTargetByBorderAndBars) {
  const GeometryCase& c = GetParam();
  auto* target = new BView(BRect(0, 60, 645, 160), "x", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
  BScrollView scroll("ZoltScroolView", target, B_FOLLOW_ALL, B_WILL_DRAW, c.horizontal, c.vertical, c.border);
  EXPECT_EQ(scroll.Frame(), c.frame);
  EXPECT_EQ(scroll.Target(), target);
  EXPECT_EQ(target->Parent(), &scroll);
  EXPECT_EQ(target->Frame(), c.target);
  BScrollBar* v = scroll.ScrollBar(B_VERTICAL);
  BScrollBar* h = scroll.ScrollBar(B_HORIZONTAL);
  ASSERT_EQ(v != nullptr, c.vbar.IsValid());
  ASSERT_EQ(h != nullptr, c.hbar.IsValid());
  if (v != nullptr) {
    EXPECT_EQ(v->Frame(), c.vbar);
    EXPECT_EQ(v->Target(), target);
    EXPECT_EQ(v->Orientation(), B_VERTICAL);
  }
  if (h != nullptr) {
    EXPECT_EQ(h->Frame(), c.hbar);
  }
  // Every part inside the scroll view's bounds, none over another.
  const BRect bounds = scroll.Bounds();
  EXPECT_TRUE(bounds.Contains(target->Frame()));
  for (BScrollBar* bar : {v, h}) {
    if (bar != nullptr) {
      EXPECT_FALSE(bar->Frame().Intersects(target->Frame()));
    }
  }
}

const BRect kNone;
INSTANTIATE_TEST_SUITE_P(
    Borders, ScrollGeometryTest,
    ::testing::Values(GeometryCase{"vertical_fancy", false, true, B_FANCY_BORDER, BRect(-2, 58, 661, 162),
                                   BRect(2, 2, 647, 102), BRect(648, 2, 661, 102), kNone},
                      GeometryCase{"vertical_plain", false, true, B_PLAIN_BORDER, BRect(-1, 59, 660, 161),
                                   BRect(1, 1, 646, 101), BRect(647, 1, 660, 101), kNone},
                      GeometryCase{"vertical_none", false, true, B_NO_BORDER, BRect(0, 60, 659, 160),
                                   BRect(0, 0, 645, 100), BRect(646, 0, 659, 100), kNone},
                      GeometryCase{"no_bars_fancy", false, false, B_FANCY_BORDER, BRect(-2, 58, 647, 162),
                                   BRect(2, 2, 647, 102), kNone, kNone},
                      GeometryCase{"both_plain", true, true, B_PLAIN_BORDER, BRect(-1, 59, 660, 175),
                                   BRect(1, 1, 646, 101), BRect(647, 1, 660, 101), BRect(1, 102, 646, 115)}),
    [](const auto& info) { return std::string(info.param.name); });

// A bar and its target may be deleted in either order: the one left forgets
// the other, and a target scrolled after its bar went is left alone.
TEST(ScrollBarTargetTest, ABarAndItsTargetMayGoInEitherOrder) {
  for (const bool target_first : {true, false}) {
    auto target = std::make_unique<BView>(BRect(0, 0, 99, 99), "t", B_FOLLOW_NONE, 0);
    auto bar = std::make_unique<BScrollBar>(BRect(0, 0, 13, 99), "b", target.get(), 0, 50, B_VERTICAL);
    if (target_first) {
      target.reset();
      EXPECT_EQ(bar->Target(), nullptr);
      bar->SetValue(20);  // nothing to scroll any more
      EXPECT_EQ(bar->Value(), 20);
    } else {
      bar.reset();
      target->ScrollTo(0, 30);
      EXPECT_EQ(target->Bounds().top, 30);
    }
  }
}

// A target 100 pixels tall holding eight rows of 30.
class ScrollContentTest : public WindowFixture {
 protected:
  void SetUp() override {
    target_ = new BView(BRect(0, 0, 199, 99), "x", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    for (int i = 0; i < 8; i++) target_->AddChild(new BView(BRect(0, i * 30, 199, i * 30 + 29), "row", 0, 0));
    scroll_ = new BScrollView("scroll", target_, B_FOLLOW_ALL, B_WILL_DRAW, false, true, B_FANCY_BORDER);
    bar_ = scroll_->ScrollBar(B_VERTICAL);
    bar_->FitToContent();
    bar_->SetSteps(5, 40);
  }

  BView* target_ = nullptr;
  BScrollView* scroll_ = nullptr;
  BScrollBar* bar_ = nullptr;
};

TEST_F(ScrollContentTest, TheRangeAndProportionFollowTheContent) {
  float min = -1, max = -1;
  bar_->GetRange(&min, &max);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 240 - 100);
  EXPECT_FLOAT_EQ(bar_->Proportion(), 100.0f / 240);
  // A ninth row lengthens the range; removing all of them leaves nothing to scroll.
  target_->AddChild(new BView(BRect(0, 240, 199, 269), "row", 0, 0));
  bar_->FitToContent();
  bar_->GetRange(&min, &max);
  EXPECT_EQ(max, 170);
  bar_->SetValue(170);
  while (BView* row = target_->ChildAt(0)) {
    target_->RemoveChild(row);
    delete row;
  }
  bar_->FitToContent();
  bar_->GetRange(&min, &max);
  EXPECT_EQ(max, 0);
  EXPECT_EQ(bar_->Value(), 0);  // followed into the new range
  EXPECT_EQ(target_->Bounds().top, 0);
  delete scroll_;
}

TEST_F(ScrollContentTest, SettingTheValueScrollsTheTargetWithinTheRange) {
  const struct {
    float set;
    float value;
  } cases[] = {{50, 50}, {140, 140}, {1000, 140}, {-5, 0}, {12.5f, 12.5f}};
  for (const auto& c : cases) {
    bar_->SetValue(c.set);
    EXPECT_EQ(bar_->Value(), c.value) << c.set;
    EXPECT_EQ(target_->Bounds().top, c.value) << c.set;
    EXPECT_EQ(target_->Bounds().Height(), 99) << c.set;
  }
  delete scroll_;
}

TEST_F(ScrollContentTest, ArrowsTrackThumbAndWheelScrollInAShownWindow) {
  BWindow* w = MakeWindow(BRect(100, 100, 399, 299), "scroll", B_TITLED_WINDOW, 0);
  w->AddChild(scroll_);
  w->Show();
  ASSERT_TRUE(app_.Sync(w));
  EventInjector in(w);
  // The bar's own coordinates, as the window sees them.
  w->Lock();
  const BRect bar = bar_->ConvertToParent(bar_->Bounds()).OffsetByCopy(scroll_->Frame().left, scroll_->Frame().top);
  w->Unlock();
  const BPoint down_arrow(bar.left + 7, bar.bottom - 3), up_arrow(bar.left + 7, bar.top + 3);
  const BPoint track_low(bar.left + 7, bar.bottom - 20);
  auto value = [&] {
    EXPECT_TRUE(app_.Sync(w));
    w->Lock();
    const float v = bar_->Value(), top = target_->Bounds().top;
    w->Unlock();
    EXPECT_EQ(v, top);
    return v;
  };
  in.Click(down_arrow);
  EXPECT_EQ(value(), 5);
  in.Click(down_arrow);
  EXPECT_EQ(value(), 10);
  in.Click(up_arrow);
  EXPECT_EQ(value(), 5);
  in.Click(track_low);  // below the thumb: a large step
  EXPECT_EQ(value(), 45);
  in.MoveTo(BPoint(50, 50));  // over the target
  in.Wheel(0, 2);
  EXPECT_EQ(value(), 45 + 2 * 3 * 5);
  in.Wheel(0, -100);
  EXPECT_EQ(value(), 0);
  // Dragging the thumb all the way down reaches the end of the range.
  in.Drag(BPoint(bar.left + 7, bar.top + 16), BPoint(bar.left + 7, bar.bottom + 50), 6);
  EXPECT_EQ(value(), 140);
}

TEST_F(ScrollContentTest, ATallerWindowShowsMoreAndLeavesLessToScroll) {
  BWindow* w = MakeWindow(BRect(100, 100, 399, 299), "scroll", B_TITLED_WINDOW, 0);
  w->AddChild(scroll_);
  w->Show();
  EventInjector(w).UserResize(299, 259);  // 60 pixels taller: the target is 160 tall
  ASSERT_TRUE(app_.Sync(w));
  w->Lock();
  float min = 0, max = 0;
  bar_->GetRange(&min, &max);
  EXPECT_EQ(target_->Bounds().Height(), 159);
  EXPECT_EQ(max, 240 - 160);
  // A range of the program's own stays as it is.
  bar_->SetRange(0, 500);
  w->Unlock();
  EventInjector(w).UserResize(299, 199);
  ASSERT_TRUE(app_.Sync(w));
  w->Lock();
  bar_->GetRange(&min, &max);
  EXPECT_EQ(max, 500);
  w->Unlock();
}

// With nothing to scroll the bar shows no thumb and grey arrows, whatever
// proportion it was given; with something to scroll, both are there.
TEST_F(ScrollContentTest, ABarWithNothingToScrollIsDrawnDisabled) {
  BWindow* w = MakeWindow(BRect(100, 100, 399, 299), "scroll", B_TITLED_WINDOW, 0);
  w->AddChild(scroll_);
  w->Show();
  const struct {
    float max;
    float proportion;
    bool enabled;
  } cases[] = {{0, 1, false}, {0, 0, false}, {0, 0.5f, false}, {140, 100.0f / 240, true}, {140, 1, true}};
  for (const auto& c : cases) {
    w->Lock();
    bar_->SetRange(0, c.max);
    bar_->SetProportion(c.proportion);
    const BRect bar = bar_->ConvertToParent(bar_->Bounds()).OffsetByCopy(scroll_->Frame().left, scroll_->Frame().top);
    w->Unlock();
    ASSERT_TRUE(app_.Sync(w));
    Framebuffer shot;
    ASSERT_TRUE(app_.Shot(w, &shot));
    const float arrow = bar.Width() + 1;
    const BRect up(bar.left, bar.top, bar.right, bar.top + arrow - 1);
    const BRect down(bar.left, bar.bottom - arrow + 1, bar.right, bar.bottom);
    const BRect track(bar.left + 1, up.bottom + 1, bar.right - 1, down.top - 1);
    const int32 black_up = CountColour(shot, up, ControlLook::kText);
    const int32 black_down = CountColour(shot, down, ControlLook::kText);
    const int32 thumb_outline = CountColour(shot, track, ControlLook::kDark);
    if (c.enabled) {
      EXPECT_GT(black_up, 0) << c.max << " " << c.proportion;
      EXPECT_GT(black_down, 0) << c.max << " " << c.proportion;
      EXPECT_GT(thumb_outline, 0) << c.max << " " << c.proportion;
    } else {
      EXPECT_EQ(black_up, 0) << c.proportion;
      EXPECT_EQ(black_down, 0) << c.proportion;
      EXPECT_GT(CountColour(shot, up, ControlLook::kDisabledText), 0) << c.proportion;
      EXPECT_EQ(thumb_outline, 0) << c.proportion;
    }
  }
}

// The program scrolling the target moves the bar's value and its thumb, and
// an offset beyond the range comes back to its end.
TEST_F(ScrollContentTest, TheThumbFollowsTheProgramScrollingTheTarget) {
  BWindow* w = MakeWindow(BRect(100, 100, 399, 299), "scroll", B_TITLED_WINDOW, 0);
  w->AddChild(scroll_);
  w->Show();
  w->Lock();
  const BRect bar = bar_->ConvertToParent(bar_->Bounds()).OffsetByCopy(scroll_->Frame().left, scroll_->Frame().top);
  w->Unlock();
  const float arrow = bar.Width() + 1;
  const float track = bar.Height() + 1 - 2 * arrow;
  const float thumb = std::round(track * 100 / 240);
  // The first row of the track holding the thumb's outline.
  auto thumb_top = [&]() -> float {
    Framebuffer shot;
    EXPECT_TRUE(app_.Shot(w, &shot));
    for (float y = bar.top + arrow; y <= bar.bottom - arrow; y++) {
      if (CountColour(shot, BRect(bar.left + 1, y, bar.right - 1, y), ControlLook::kDark) > 0) return y;
    }
    return -1;
  };
  const struct {
    float scroll;
    float value;
  } cases[] = {{70, 70}, {140, 140}, {0, 0}, {300, 140}, {12, 12}};
  for (const auto& c : cases) {
    w->Lock();
    target_->ScrollTo(0, c.scroll);
    EXPECT_EQ(bar_->Value(), c.value) << c.scroll;
    EXPECT_EQ(target_->Bounds().top, c.value) << c.scroll;
    w->Unlock();
    ASSERT_TRUE(app_.Sync(w));
    EXPECT_EQ(thumb_top(), bar.top + arrow + std::round((track - thumb) * c.value / 140)) << c.scroll;
  }
  // A bar given another target no longer follows this one.
  w->Lock();
  bar_->SetTarget(nullptr);
  target_->ScrollTo(0, 30);
  EXPECT_EQ(bar_->Value(), 12);
  w->Unlock();
}

TEST_F(ScrollContentTest, WithNothingToScrollTheBarDoesNothing) {
  BWindow* w = MakeWindow(BRect(100, 100, 399, 299), "scroll", B_TITLED_WINDOW, 0);
  while (BView* row = target_->ChildAt(0)) {
    target_->RemoveChild(row);
    delete row;
  }
  bar_->FitToContent();
  w->AddChild(scroll_);
  w->Show();
  EventInjector in(w);
  w->Lock();
  const BRect bar = bar_->ConvertToParent(bar_->Bounds()).OffsetByCopy(scroll_->Frame().left, scroll_->Frame().top);
  w->Unlock();
  in.Click(BPoint(bar.left + 7, bar.bottom - 3));
  in.Click(BPoint(bar.left + 7, (bar.top + bar.bottom) / 2));
  in.MoveTo(BPoint(50, 50));
  in.Wheel(0, 3);
  ASSERT_TRUE(app_.Sync(w));
  w->Lock();
  EXPECT_EQ(bar_->Value(), 0);
  EXPECT_EQ(target_->Bounds().top, 0);
  w->Unlock();
}

}  // namespace
}  // namespace zolt::testing
