// The view tree, frames and coordinates, on windows that are never shown (no
// window thread: the test's thread owns them).
#include <gtest/gtest.h>

#include <cmath>

#include "WindowTestSupport.h"

namespace zolt::testing {
namespace {

// Builds small trees of views in plain windows and compares links, frames, bounds and hook order
// with values worked out by hand. Hook tests pass the fixture's log to their views and clear it
// between steps, so each comparison covers one step alone. Two parameterised fixtures run a single
// test body over tables of coordinate conversions and resizing modes. Rectangles include both
// edges, so a window 200 pixels wide has bounds from 0 to 199.
class ViewTreeTest : public WindowFixture {};

TEST_F(ViewTreeTest, ChildrenKeepTheirOrderAndSiblingLinks) {
  BWindow* w = MakePlainWindow();
  auto* parent = new BView(BRect(0, 0, 100, 80), "parent", B_FOLLOW_NONE, 0);
  auto* a = new BView(BRect(0, 0, 10, 10), "a", B_FOLLOW_NONE, 0);
  auto* b = new BView(BRect(0, 0, 10, 10), "b", B_FOLLOW_NONE, 0);
  auto* c = new BView(BRect(0, 0, 10, 10), "c", B_FOLLOW_NONE, 0);
  parent->AddChild(a);
  parent->AddChild(c);
  parent->AddChild(b, c);  // before c
  w->AddChild(parent);

  ASSERT_EQ(parent->CountChildren(), 3);
  EXPECT_EQ(parent->ChildAt(0), a);
  EXPECT_EQ(parent->ChildAt(1), b);
  EXPECT_EQ(parent->ChildAt(2), c);
  EXPECT_EQ(parent->ChildAt(3), nullptr);
  EXPECT_EQ(a->NextSibling(), b);
  EXPECT_EQ(c->PreviousSibling(), b);
  EXPECT_EQ(a->PreviousSibling(), nullptr);
  EXPECT_EQ(c->NextSibling(), nullptr);
  EXPECT_EQ(b->Parent(), parent);
  EXPECT_EQ(parent->Parent(), nullptr);  // a child of the window itself
  EXPECT_EQ(b->Window(), w);
  EXPECT_EQ(w->FindView("c"), c);
  EXPECT_EQ(w->FindView("nope"), nullptr);
  EXPECT_EQ(w->CountChildren(), 1);

  // Removal unlinks the view without deleting it. The test then owns b, which is why it can still
  // be queried here and is deleted at the end.
  EXPECT_TRUE(b->RemoveSelf());
  EXPECT_EQ(b->Window(), nullptr);
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_EQ(a->NextSibling(), c);
  // Already out of the tree, b is no longer a child of parent, so a second removal reports false.
  EXPECT_FALSE(parent->RemoveChild(b));
  delete b;
}

// AttachedToWindow runs on the way down the tree and AllAttached on the way back up, so a parent's
// AllAttached can count on its children being attached. Detaching runs parent first as well.
TEST_F(ViewTreeTest, AttachHooksRunParentFirstAndDetachOnRemoval) {
  BWindow* w = MakePlainWindow();
  auto* parent = new LogView(BRect(0, 0, 50, 50), "p", &log);
  parent->AddChild(new LogView(BRect(0, 0, 5, 5), "c", &log));
  EXPECT_TRUE(log.empty());  // not in a window yet
  w->AddChild(parent);
  EXPECT_EQ(log, (HookLog{"p:attached", "c:attached", "c:all_attached", "p:all_attached"}));
  log.clear();
  w->RemoveChild(parent);
  EXPECT_EQ(log, (HookLog{"p:detached", "c:detached"}));
  delete parent;
}

// Views that change the tree from their attach and detach hooks, as views that
// build their parts when attached and drop them when detached do.
class BuildsItsPartView : public LogView {
 public:
  BuildsItsPartView(HookLog* log) : LogView(BRect(0, 0, 50, 50), "p", log) {}
  // The child is added while the walk that attaches this view is still under way, so both AddChild
  // and that walk could attach it. The test below expects exactly one "part:attached".
  void AttachedToWindow() override {
    LogView::AttachedToWindow();
    AddChild(new LogView(BRect(0, 0, 5, 5), "part", log()));
  }
  void DetachedFromWindow() override {
    LogView::DetachedFromWindow();
    // The part is deleted before the detach walk gets to it, so the walk must not hold a pointer
    // to it from before this hook ran.
    delete FindView("part");
  }
};

// Deletes the sibling before it when it is detached.
class DropsItsSiblingView : public LogView {
 public:
  DropsItsSiblingView(HookLog* log) : LogView(BRect(0, 0, 5, 5), "dropper", log) {}
  void DetachedFromWindow() override {
    LogView::DetachedFromWindow();
    // Siblings detach in order, so the one before has already had its own hook and is out of the
    // walk when it goes.
    delete PreviousSibling();
  }
};

TEST_F(ViewTreeTest, AChildAddedByAnAttachHookIsAttachedOnce) {
  BWindow* w = MakePlainWindow();
  auto* parent = new BuildsItsPartView(&log);
  w->AddChild(parent);
  EXPECT_EQ(log, (HookLog{"p:attached", "part:attached", "part:all_attached", "p:all_attached"}));
  log.clear();
  w->RemoveChild(parent);
  EXPECT_EQ(log, (HookLog{"p:detached"}));  // the part is deleted before it could be detached
  EXPECT_EQ(parent->CountChildren(), 0);
  delete parent;
}

// The children start as first 0, dropper 1, last 2. Deleting first in dropper's hook shifts
// dropper to 0 and last to 1, so a walk that merely stepped its index from 1 to 2 would miss last.
// The log shows that last is still told, and that nobody is told twice.
TEST_F(ViewTreeTest, ASiblingDeletedByADetachHookIsDetachedOnce) {
  BWindow* w = MakePlainWindow();
  auto* parent = new LogView(BRect(0, 0, 50, 50), "p", &log);
  parent->AddChild(new LogView(BRect(0, 0, 5, 5), "first", &log));
  parent->AddChild(new DropsItsSiblingView(&log));
  auto* last = new LogView(BRect(0, 0, 5, 5), "last", &log);
  parent->AddChild(last);
  w->AddChild(parent);
  log.clear();
  w->RemoveChild(parent);
  EXPECT_EQ(log, (HookLog{"p:detached", "first:detached", "dropper:detached", "last:detached"}));
  ASSERT_EQ(parent->CountChildren(), 2);
  EXPECT_EQ(parent->ChildAt(1), last);
  EXPECT_EQ(last->Window(), nullptr);
  delete parent;
}

// Scrolling moves the origin of the bounds and leaves their size alone. The view is 100 by 50, so
// ScrollTo(5, 30) gives (5, 30, 105, 80), and ScrollBy(-5, -10) then takes the origin to (0, 20).
TEST_F(ViewTreeTest, BoundsFollowScrollingWhileFrameStays) {
  BWindow* w = MakePlainWindow();
  auto* v = new BView(BRect(10, 20, 110, 70), "v", B_FOLLOW_NONE, 0);
  w->AddChild(v);
  v->ScrollTo(5, 30);
  EXPECT_EQ(v->Frame(), BRect(10, 20, 110, 70));
  EXPECT_EQ(v->Bounds(), BRect(5, 30, 105, 80));
  v->ScrollBy(-5, -10);
  EXPECT_EQ(v->Bounds(), BRect(0, 20, 100, 70));
}

// One point in three coordinate systems. For "origin", (0, 0) plus the child's corner (3, 4) gives
// (3, 4) in the parent; taking off the scroll (0, 5) and adding the parent's corner (10, 20) gives
// (13, 19) in the window, and the window's corner (100, 50) makes it (113, 69).
struct ConversionCase {
  const char* name;
  BPoint in_child;
  BPoint in_parent;
  BPoint on_screen;
};

class ConversionTest : public WindowFixture, public ::testing::WithParamInterface<ConversionCase> {};

// Window at (100, 50); parent at (10, 20) scrolled by (0, 5); child at (3, 4) in it.
TEST_P(ConversionTest, PointsAndRectsMapBothWays) {
  const ConversionCase& c = GetParam();
  BWindow* w = MakePlainWindow();
  auto* parent = new BView(BRect(10, 20, 150, 90), "parent", B_FOLLOW_NONE, 0);
  auto* child = new BView(BRect(3, 4, 40, 40), "child", B_FOLLOW_NONE, 0);
  parent->AddChild(child);
  w->AddChild(parent);
  // Scrolling the parent changes where the child appears on screen but not its frame, so only the
  // screen conversions take the scroll into account.
  parent->ScrollTo(0, 5);

  EXPECT_EQ(child->ConvertToParent(c.in_child), c.in_parent);
  EXPECT_EQ(child->ConvertFromParent(c.in_parent), c.in_child);
  EXPECT_EQ(child->ConvertToScreen(c.in_child), c.on_screen);
  EXPECT_EQ(child->ConvertFromScreen(c.on_screen), c.in_child);
  // Both corners shift by the same offset, so the rectangle keeps its size of 7 by 2 in every
  // system.
  const BRect r(c.in_child.x, c.in_child.y, c.in_child.x + 7, c.in_child.y + 2);
  EXPECT_EQ(child->ConvertToScreen(r), BRect(c.on_screen.x, c.on_screen.y, c.on_screen.x + 7, c.on_screen.y + 2));
  EXPECT_EQ(child->ConvertFromScreen(child->ConvertToScreen(r)), r);
  BPoint p = c.in_child;
  // The pointer overload converts the point in place.
  child->ConvertToParent(&p);
  EXPECT_EQ(p, c.in_parent);
}

// The "negative" point lies outside the child: conversion is plain arithmetic and does not clip to
// the view.
INSTANTIATE_TEST_SUITE_P(Points, ConversionTest,
                         ::testing::Values(ConversionCase{"origin", {0, 0}, {3, 4}, {113, 69}},
                                           ConversionCase{"inside", {7, 9}, {10, 13}, {120, 78}},
                                           ConversionCase{"negative", {-3, -4}, {0, 0}, {110, 65}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ResizeCase {
  const char* name;
  uint32 mode;
  BRect after;  // frame (in a 200 x 100 window grown to 260 x 140) of a view at (20, 10, 60, 30)
};

class ResizingModeTest : public WindowFixture, public ::testing::WithParamInterface<ResizeCase> {};

// An edge that follows right or bottom moves by the whole growth, 60 or 40, and a centred view by
// half of it. So "right" takes 20..60 to 80..120, "left_right" moves only the right edge to 120,
// and "h_center" shifts both edges by 30 to 50..90. Shrinking by the same amount must restore the
// first frame exactly.
TEST_P(ResizingModeTest, FrameAfterTheWindowGrows) {
  const ResizeCase& c = GetParam();
  BWindow* w = MakePlainWindow(BRect(0, 0, 199, 99));
  auto* v = new BView(BRect(20, 10, 60, 30), "v", c.mode, 0);
  w->AddChild(v);
  w->ResizeTo(259, 139);  // +60 wide, +40 high
  EXPECT_EQ(v->Frame(), c.after) << c.name;
  EXPECT_EQ(w->Bounds(), BRect(0, 0, 259, 139));
  w->ResizeTo(199, 99);
  EXPECT_EQ(v->Frame(), BRect(20, 10, 60, 30)) << c.name << " shrinks back";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ResizingModeTest,
    ::testing::Values(ResizeCase{"none", B_FOLLOW_NONE, {20, 10, 60, 30}},
                      ResizeCase{"left_top", B_FOLLOW_LEFT | B_FOLLOW_TOP, {20, 10, 60, 30}},
                      ResizeCase{"right", B_FOLLOW_RIGHT | B_FOLLOW_TOP, {80, 10, 120, 30}},
                      ResizeCase{"bottom", B_FOLLOW_BOTTOM, {20, 50, 60, 70}},
                      ResizeCase{"left_right", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, {20, 10, 120, 30}},
                      ResizeCase{"top_bottom", B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, {20, 10, 60, 70}},
                      ResizeCase{"left_right_bottom", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM, {20, 50, 120, 70}},
                      ResizeCase{"all", B_FOLLOW_ALL, {20, 10, 120, 70}},
                      ResizeCase{"h_center", B_FOLLOW_H_CENTER | B_FOLLOW_TOP, {50, 10, 90, 30}},
                      ResizeCase{"v_center", B_FOLLOW_LEFT | B_FOLLOW_V_CENTER, {20, 30, 60, 50}},
                      ResizeCase{"right_bottom", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, {80, 50, 120, 70}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTreeTest, NestedViewsFollowTheirParentAndFrameEventsReportTheNewSize) {
  BWindow* w = MakePlainWindow(BRect(0, 0, 199, 99));
  auto* outer = new LogView(BRect(0, 0, 199, 99), "outer", &log, B_FOLLOW_ALL, B_FRAME_EVENTS);
  auto* inner = new LogView(BRect(10, 10, 30, 30), "inner", &log, B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, 0);
  outer->AddChild(inner);
  w->AddChild(outer);
  // Drops the entries made by attaching, so that only the resize is left to compare.
  log.clear();
  w->ResizeBy(50, 20);
  EXPECT_EQ(outer->Frame(), BRect(0, 0, 249, 119));
  // The parent grew by 50 and 20, and inner follows its right and bottom edges, so it moves by
  // that much and keeps its size.
  EXPECT_EQ(inner->Frame(), BRect(60, 30, 80, 50));
  // Only the view that asked for frame events hears of it.
  EXPECT_EQ(log, (HookLog{"outer:resized 249x119"}));
}

TEST_F(ViewTreeTest, SizeLimitsBoundResizing) {
  BWindow* w = MakePlainWindow(BRect(0, 0, 199, 99));
  w->SetSizeLimits(100, 300, 50, 120);
  // Each axis is limited by itself: the width 1000 comes down to the maximum 300 while the height
  // 10 goes up to the minimum 50.
  w->ResizeTo(1000, 10);
  EXPECT_EQ(w->Bounds(), BRect(0, 0, 300, 50));
}

TEST_F(ViewTreeTest, AbsurdWindowSizesAreRefusedOrBounded) {
  BWindow* w = MakePlainWindow(BRect(0, 0, 199, 99));
  // NaN compares false with every limit, so it needs a check of its own. The whole request is
  // dropped, the valid height of 50 included.
  w->ResizeTo(std::nanf(""), 50);
  EXPECT_EQ(w->Bounds(), BRect(0, 0, 199, 99));
  w->ResizeTo(-40, -40);
  // Negative sizes stop at 0, which is still one pixel because both edges are included.
  EXPECT_EQ(w->Bounds(), BRect(0, 0, 0, 0));
  w->ResizeTo(1e9f, 1e9f);
  EXPECT_LE(w->Bounds().Width(), 8191);
  EXPECT_LE(w->Bounds().Height(), 8191);
}

TEST_F(ViewTreeTest, ZoomTogglesBetweenTheZoomLimitsAndTheSizeOfBefore) {
  BWindow* w = MakePlainWindow(BRect(10, 10, 209, 109));
  // The limits are a width and a height, not a corner: from (10, 10) they put the right edge at 10
  // + 399 = 409 and the bottom at 10 + 299 = 309.
  w->SetZoomLimits(399, 299);
  w->Zoom();
  EXPECT_EQ(w->Frame(), BRect(10, 10, 409, 309));
  w->Zoom();
  EXPECT_EQ(w->Frame(), BRect(10, 10, 209, 109));
}

TEST_F(ViewTreeTest, HitTestingFindsTheLastAddedOfOverlappingSiblings) {
  BWindow* w = MakePlainWindow();
  auto* first = new BView(BRect(0, 0, 50, 50), "first", B_FOLLOW_NONE, 0);
  auto* second = new BView(BRect(25, 25, 75, 75), "second", B_FOLLOW_NONE, 0);
  auto* grandchild = new BView(BRect(0, 0, 10, 10), "grand", B_FOLLOW_NONE, 0);
  second->AddChild(grandchild);
  w->AddChild(first);
  w->AddChild(second);
  EXPECT_EQ(w->FindView(BPoint(10, 10)), first);
  // The point is (5, 5) inside second, which grandchild covers, and the deepest view wins. At (40,
  // 40) it would be (15, 15), past grandchild, so second itself is found although first lies there
  // too.
  EXPECT_EQ(w->FindView(BPoint(30, 30)), grandchild);
  EXPECT_EQ(w->FindView(BPoint(40, 40)), second);
  // A hidden view takes no hits, so the sibling beneath it is found instead.
  second->Hide();
  EXPECT_EQ(w->FindView(BPoint(40, 40)), first);
}

}  // namespace
}  // namespace zolt::testing
