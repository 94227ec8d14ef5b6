// Boxes: the plain, fancy and missing borders at exact pixels, the label set
// into the top edge, and children inside.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "interface/Box.h"
#include "interface/ControlLook.h"

namespace zolt::testing {
namespace {

// Edges are inclusive: the last column is 59 and the last row 39.
constexpr BRect kBoxFrame(10, 10, 59, 39);  // 50 x 30
// Taken from ControlLook, so the expected pixels follow the colours defined there.
constexpr rgb_color kL = ControlLook::kLight, kS = ControlLook::kShadow;

struct Pixel {
  int32 x, y;
  rgb_color color;
};

struct Border {
  const char* name;
  border_style style;
  std::vector<Pixel> pixels;  // window coordinates
};

class BoxBorderTest : public ControlFixture, public ::testing::WithParamInterface<Border> {};

// The box is shown directly in the fixture's window, so its frame and the pixels of the table use
// the same coordinates.
TEST_P(BoxBorderTest, EdgesAtExactPixels) {
  const Border& b = GetParam();
  Show(new BBox(kBoxFrame, "box", B_FOLLOW_NONE, B_WILL_DRAW, b.style));
  const Framebuffer f = Shot();
  for (const Pixel& p : b.pixels) {
    const rgb_color c = f.ColorAt(p.x, p.y);
    EXPECT_TRUE(SameColor(c, p.color)) << b.name << " at " << p.x << "," << p.y << ": " << int(c.red);
  }
}

// Expected just inside a border, and for the plain one just outside it too, which fixes its
// thickness.
const rgb_color kPanel = ui_color(B_PANEL_BACKGROUND_COLOR);

// The plain border is one pixel thick, light at the top and left and shadow at the right and
// bottom; the corners at 59,10 and 10,39 belong to the light sides. The fancy one is two pixels
// thick, a groove: the outer ring has shadow at the top and left, the inner ring has the two
// colours swapped, and the panel begins at 12,12.
INSTANTIATE_TEST_SUITE_P(
    Borders, BoxBorderTest,
    ::testing::Values(Border{"plain",
                             B_PLAIN_BORDER,
                             {{10, 10, kL},
                              {59, 10, kL},
                              {10, 39, kL},
                              {30, 10, kL},
                              {10, 25, kL},
                              {59, 11, kS},
                              {59, 39, kS},
                              {11, 39, kS},
                              {30, 39, kS},
                              {11, 11, kPanel},
                              {58, 38, kPanel},
                              {9, 9, kPanel},
                              {60, 40, kPanel}}},
                      Border{"fancy",
                             B_FANCY_BORDER,
                             {{10, 10, kS},
                              {59, 10, kS},
                              {10, 39, kS},
                              {59, 39, kL},
                              {30, 39, kL},
                              {59, 25, kL},
                              {11, 11, kL},
                              {58, 11, kL},
                              {11, 38, kL},
                              {58, 38, kS},
                              {30, 38, kS},
                              {58, 25, kS},
                              {12, 12, kPanel},
                              {57, 37, kPanel}}},
                      Border{"none", B_NO_BORDER, {{10, 10, kPanel}, {59, 39, kPanel}, {11, 11, kPanel}}}),
    [](const auto& info) { return std::string(info.param.name); });

using BoxTest = ControlFixture;

TEST_F(BoxTest, ALabelSitsInAGapOfTheTopEdge) {
  auto* box = new BBox(BRect(10, 10, 109, 59), "box");
  box->SetLabel("Tempo");
  Show(box);
  BRect inner;
  // The box already belongs to a running window, so it is read and changed under the window's
  // lock.
  Locked([&] {
    EXPECT_STREQ(box->Label(), "Tempo");
    inner = box->InnerFrame();
  });
  EXPECT_GT(inner.top, 8) << "the inside starts below the label";
  const Framebuffer f = Shot();
  // The top edge: find the groove's row on the right of the label.
  int32 edge = -1;
  // Column 100 lies right of the label, so the first shadow pixel going down is the outer line of
  // the top edge. If none is found edge stays -1, and the check below fails for that as well as
  // for an edge still at the top row, 10.
  for (int32 y = 10; y < 30 && edge < 0; y++) {
    if (SameColor(f.ColorAt(100, y), kS)) edge = y;
  }
  ASSERT_GT(edge, 10) << "the border runs through the label's middle, not along the top";
  EXPECT_TRUE(SameColor(f.ColorAt(12, edge), kS)) << "left of the gap";
  EXPECT_TRUE(SameColor(f.ColorAt(19, edge), kPanel)) << "the gap itself";
  EXPECT_TRUE(SameColor(f.ColorAt(10, 59), kS)) << "the other edges as before";
  Locked([&] { box->SetLabel(nullptr); });
  EXPECT_TRUE(SameColor(Shot().ColorAt(100, 10), kS)) << "without the label the edge is the top";
}

// Frames are relative to the parent view: the child's 2 to 11 inside a box at 10 covers 12 to 21
// in the window, just within the two-pixel border. The box is given no colour of its own, so the
// grey at 30,30 must come from its parent.
TEST_F(BoxTest, ChildrenDrawInsideAndTheBoxTakesItsParentsColour) {
  auto* parent = new BView(BRect(0, 0, 199, 99), "parent", B_FOLLOW_NONE, B_WILL_DRAW);
  const rgb_color grey{219, 219, 219, 255}, red{200, 0, 0, 255};
  parent->SetViewColor(grey);
  auto* box = new BBox(kBoxFrame, "box", B_FOLLOW_NONE, B_WILL_DRAW, B_FANCY_BORDER);
  auto* child = new BView(BRect(2, 2, 11, 11), "child", B_FOLLOW_NONE, B_WILL_DRAW);
  child->SetViewColor(red);
  box->AddChild(child);
  parent->AddChild(box);
  Show(parent);
  const Framebuffer f = Shot();
  EXPECT_TRUE(SameColor(f.ColorAt(12, 12), red));
  EXPECT_TRUE(SameColor(f.ColorAt(21, 21), red));
  EXPECT_TRUE(SameColor(f.ColorAt(30, 30), grey)) << "the box's inside is its parent's colour";
  Locked([&] {
    box->SetBorder(B_PLAIN_BORDER);
    EXPECT_EQ(box->Border(), B_PLAIN_BORDER);
  });
  // This corner is shadow in the fancy border and light in the plain one, so the check shows that
  // SetBorder also repaints.
  EXPECT_TRUE(SameColor(Shot().ColorAt(10, 10), kL));
}

}  // namespace
}  // namespace zolt::testing
