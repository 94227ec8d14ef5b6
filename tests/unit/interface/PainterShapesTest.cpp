/*
 * Draws shapes through Painter into a small framebuffer and checks, pixel by pixel, which ones
 * changed and to what colour. Painter tests on the shared fixture start from a 64 by 64 white
 * frame, set pen state, call a drawing method and compare the non-white pixels with an expected
 * set or probe single points. Parameterised suites run one test body over tables of shapes,
 * drawing modes and rectangles. Other tests cover clipping, the state stack, coordinate rounding
 * and extreme input. Where one test draws several pictures, it wipes the frame in between, because
 * painted pixels accumulate.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "PainterTestSupport.h"

namespace zolt::testing {
namespace {

// Returns n one-pixel rectangles, one per row, with x moving by dx each time. Diagonal(10, 0, -1,
// 11) runs from (10, 0) down to (0, 10). The result can go straight to PixelsInRects.
std::vector<BRect> Diagonal(int32 x0, int32 y0, int32 dx, int32 n) {
  std::vector<BRect> rects;
  for (int32 i = 0; i < n; ++i) rects.emplace_back(x0 + i * dx, y0 + i, x0 + i * dx, y0 + i);
  return rects;
}

// One row of the shape table. An empty exact list means "not checked", not "nothing painted", so a
// case that expects a blank frame has to list untouched points or draw a known pixel as well.
struct ShapeCase {
  std::string name;
  std::function<void(Painter&)> draw;
  std::vector<BRect> exact;       // when not empty: the painted pixels are exactly these
  std::vector<BPoint> painted;    // must be in the high colour
  std::vector<BPoint> untouched;  // must stay background
};

class PainterShapes : public PainterFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PainterShapes, TouchesExactlyItsPixels) {
  const ShapeCase& c = GetParam();
  painter_.SetHighColor(kBlack);
  c.draw(painter_);
  if (!c.exact.empty()) {
    // Both sides are sets, so rectangles in exact may overlap, as the corners of a stroked
    // rectangle do, without counting a pixel twice.
    EXPECT_EQ(Painted(), PixelsInRects(c.exact));
  }
  for (const BPoint& p : c.painted) {
    EXPECT_EQ(frame_.ColorAt(int32(p.x), int32(p.y)), kBlack) << "(" << p.x << ", " << p.y << ")";
  }
  for (const BPoint& p : c.untouched) {
    EXPECT_EQ(frame_.ColorAt(int32(p.x), int32(p.y)), kWhite) << "(" << p.x << ", " << p.y << ")";
  }
}

const ShapeCase kShapeCases[] = {
    {"VerticalLine", [](Painter& p) { p.StrokeLine(BPoint(40, 0), BPoint(40, 30)); }, {BRect(40, 0, 40, 30)}, {}, {}},
    {"VerticalLineUpwards",
     [](Painter& p) { p.StrokeLine(BPoint(7, 15), BPoint(7, 0)); },
     {BRect(7, 0, 7, 15)},
     {},
     {}},
    {"SinglePixelLine", [](Painter& p) { p.StrokeLine(BPoint(3, 15), BPoint(3, 15)); }, {BRect(3, 15, 3, 15)}, {}, {}},
    {"HorizontalLine", [](Painter& p) { p.StrokeLine(BPoint(3, 5), BPoint(20, 5)); }, {BRect(3, 5, 20, 5)}, {}, {}},
    {"HorizontalLineLeftwards",
     [](Painter& p) { p.StrokeLine(BPoint(20, 5), BPoint(3, 5)); },
     {BRect(3, 5, 20, 5)},
     {},
     {}},
    {"LevelLineCutAtBothEdges",
     [](Painter& p) { p.StrokeLine(BPoint(100, 7), BPoint(-20, 7)); },
     {BRect(0, 7, 63, 7)},
     {},
     {}},
    {"LinesOffTheFrameDrawNothing",
     [](Painter& p) {
       // The five lines here each lie just outside one border, two of them beyond the left one.
       // Clamping their ends into the frame instead of dropping them would paint a border row or
       // column.
       p.StrokeLine(BPoint(-30, 5), BPoint(-1, 5));
       p.StrokeLine(BPoint(64, 5), BPoint(90, 5));
       p.StrokeLine(BPoint(3, -1), BPoint(40, -1));
       p.StrokeLine(BPoint(3, 64), BPoint(40, 64));
       p.StrokeLine(BPoint(-1, 0), BPoint(-1, 40));
       // This visible pixel keeps the exact list from being empty, so the comparison runs and
       // would reveal anything left by the lines above.
       p.StrokeLine(BPoint(1, 1), BPoint(1, 1));
     },
     {BRect(1, 1, 1, 1)},
     {},
     {}},
    {"Diagonal", [](Painter& p) { p.StrokeLine(BPoint(0, 0), BPoint(10, 10)); }, Diagonal(0, 0, 1, 11), {}, {}},
    {"AntiDiagonal", [](Painter& p) { p.StrokeLine(BPoint(10, 0), BPoint(0, 10)); }, Diagonal(10, 0, -1, 11), {}, {}},
    {"FractionalEndsRound",
     [](Painter& p) { p.StrokeLine(BPoint(2.4f, 3.6f), BPoint(5.6f, 3.6f)); },
     {BRect(2, 4, 6, 4)},
     {},
     {}},
    {"ThickHorizontalLine",
     [](Painter& p) {
       // An odd pen is centred on the line: size 3 at y 10 covers rows 9 to 11. The ends are not
       // lengthened, so columns stay 0 to 10.
       p.SetPenSize(3);
       p.StrokeLine(BPoint(0, 10), BPoint(10, 10));
     },
     {BRect(0, 9, 10, 11)},
     {},
     {}},
    {"ThickVerticalLine",
     [](Painter& p) {
       // An even pen has no middle pixel, and the extra one goes to the lower coordinate: size 2
       // at x 5 covers columns 4 and 5.
       p.SetPenSize(2);
       p.StrokeLine(BPoint(5, 0), BPoint(5, 8));
     },
     {BRect(4, 0, 5, 8)},
     {},
     {}},
    {"StrokeRectBothEdges",
     [](Painter& p) { p.StrokeRect(BRect(0, 0, 9, 9)); },
     {BRect(0, 0, 9, 0), BRect(0, 9, 9, 9), BRect(0, 0, 0, 9), BRect(9, 0, 9, 9)},
     {},
     {}},
    {"StrokeRectThickGrowsInwards",
     [](Painter& p) {
       // Unlike a line, a rectangle keeps its outer edge whatever the pen size. With size 2 the
       // left side takes columns 10 and 11 and the right side 18 and 19.
       p.SetPenSize(2);
       p.StrokeRect(BRect(10, 10, 19, 19));
     },
     {BRect(10, 10, 19, 11), BRect(10, 18, 19, 19), BRect(10, 10, 11, 19), BRect(18, 10, 19, 19)},
     {},
     {}},
    {"StrokeRectCutByTheFrame",
     [](Painter& p) { p.StrokeRect(BRect(-5, 50, 60, 70)); },
     {BRect(0, 50, 60, 50), BRect(60, 50, 60, 63)},
     {},
     {}},
    {"FillRectInclusive", [](Painter& p) { p.FillRect(BRect(2, 3, 5, 7)); }, {BRect(2, 3, 5, 7)}, {}, {}},
    {"FillRectWithColourOnly",
     [](Painter& p) { p.FillRectWith(BRect(1, 1, 2, 2), kBlack); },
     {BRect(1, 1, 2, 2)},
     {},
     {}},
    {"InvalidRectDrawsNothing", [](Painter& p) { p.FillRect(BRect()); }, {}, {}, {BPoint(0, 0), BPoint(1, 1)}},
    {"OriginOffsetsShapes",
     [](Painter& p) {
       // The origin is added to the shape's coordinates, so (0, 0) to (1, 1) lands on (5, 5) to
       // (6, 6).
       p.SetOrigin(BPoint(5, 5));
       p.FillRect(BRect(0, 0, 1, 1));
     },
     {BRect(5, 5, 6, 6)},
     {},
     {}},
    {"FillEllipseExtent",
     [](Painter& p) { p.FillEllipse(BRect(0, 0, 20, 20)); },
     {},
     {BPoint(10, 0), BPoint(10, 20), BPoint(0, 10), BPoint(20, 10), BPoint(10, 10)},
     {BPoint(0, 0), BPoint(20, 0), BPoint(0, 20), BPoint(20, 20), BPoint(21, 10), BPoint(10, 21)}},
    {"StrokeEllipseIsHollow",
     [](Painter& p) { p.StrokeEllipse(BRect(0, 0, 20, 20)); },
     {},
     {BPoint(10, 0), BPoint(10, 20), BPoint(0, 10), BPoint(20, 10)},
     {BPoint(10, 10), BPoint(5, 10), BPoint(0, 0), BPoint(20, 20)}},
    {"FillRoundRect",
     [](Painter& p) { p.FillRoundRect(BRect(0, 0, 20, 10), 4, 4); },
     {},
     {BPoint(10, 0), BPoint(0, 5), BPoint(20, 5), BPoint(10, 10), BPoint(4, 0)},
     {BPoint(0, 0), BPoint(20, 0), BPoint(0, 10), BPoint(20, 10)}},
    {"StrokeRoundRect",
     [](Painter& p) { p.StrokeRoundRect(BRect(0, 0, 20, 10), 4, 4); },
     {},
     {BPoint(10, 0), BPoint(0, 5), BPoint(20, 5), BPoint(10, 10)},
     {BPoint(0, 0), BPoint(10, 5)}},
    {"RoundRectWithoutRadiusIsRect",
     [](Painter& p) { p.FillRoundRect(BRect(3, 3, 9, 6), 0, 0); },
     {BRect(3, 3, 9, 6)},
     {},
     {}},
    {"FillPolygonIncludesEdges",
     [](Painter& p) {
       // Right and bottom edges belong to the fill, giving 7 columns by 5 rows, 35 pixels. A
       // half-open scan fill would lose column 8 and row 6.
       const BPoint pts[] = {BPoint(2, 2), BPoint(8, 2), BPoint(8, 6), BPoint(2, 6)};
       p.FillPolygon(pts);
     },
     {BRect(2, 2, 8, 6)},
     {},
     {}},
    {"FillTriangle",
     [](Painter& p) { p.FillTriangle(BPoint(0, 0), BPoint(10, 0), BPoint(0, 10)); },
     {},
     {BPoint(0, 0), BPoint(10, 0), BPoint(0, 10), BPoint(2, 2), BPoint(5, 5)},
     {BPoint(10, 10), BPoint(6, 6)}},
    {"StrokeTriangle",
     [](Painter& p) { p.StrokeTriangle(BPoint(0, 0), BPoint(10, 0), BPoint(0, 10)); },
     {},
     {BPoint(0, 0), BPoint(10, 0), BPoint(0, 10), BPoint(5, 0), BPoint(5, 5)},
     {BPoint(2, 2)}},
    {"StrokeOpenPolygon",
     [](Painter& p) {
       // With false as the second argument the path is not closed, so the slanted side from (10,
       // 10) back to (0, 0) must be missing.
       const BPoint pts[] = {BPoint(0, 0), BPoint(10, 0), BPoint(10, 10)};
       p.StrokePolygon(pts, false);
     },
     {BRect(0, 0, 10, 0), BRect(10, 0, 10, 10)},
     {},
     {}},
    {"FillArcUpperRightQuarter",
     [](Painter& p) { p.FillArc(BRect(0, 0, 20, 20), 0, 90); },
     {},
     {BPoint(15, 5), BPoint(20, 10), BPoint(10, 0), BPoint(10, 10)},
     {BPoint(5, 5), BPoint(15, 15), BPoint(5, 15)}},
    {"FillArcNegativeSweep",
     [](Painter& p) { p.FillArc(BRect(0, 0, 20, 20), 0, -90); },
     {},
     {BPoint(15, 15)},
     {BPoint(15, 5), BPoint(5, 5)}},
    {"StrokeArcLowerHalf",
     [](Painter& p) { p.StrokeArc(BRect(0, 0, 20, 20), 180, 180); },
     {},
     {BPoint(10, 20), BPoint(0, 10), BPoint(20, 10)},
     {BPoint(10, 0), BPoint(10, 10), BPoint(10, 15)}},
};

// The row's name becomes part of the test name, so it must be unique in the table and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, PainterShapes, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return info.param.name; });

class PainterFixtureTest : public PainterFixture {};

// This line spans 9 rows but only 3 columns, so it has to step along y. Stepping along x would
// give 4 pixels and leave gaps. The total of 10 together with one pixel in each of rows 0 to 9
// rules out strays elsewhere.
TEST_F(PainterFixtureTest, SteepLineHasOnePixelPerRow) {
  painter_.SetHighColor(kBlack);
  painter_.StrokeLine(BPoint(0, 0), BPoint(3, 9));
  const PixelSet painted = Painted();
  EXPECT_EQ(painted.size(), 10u);
  for (int32 y = 0; y <= 9; ++y) {
    int count = 0;
    for (const auto& [x, py] : painted) count += py == y;
    EXPECT_EQ(count, 1) << "row " << y;
  }
  EXPECT_TRUE(painted.count({0, 0}) && painted.count({3, 9}));
}

class EllipseShape : public PainterFixture, public ::testing::WithParamInterface<BRect> {
 protected:
  // Checks that the set stays inside r, equals its own mirror image both ways and reaches all four
  // sides. The mirror of x is l + rt - x: between 0 and 19, column 3 pairs with 16. A failed
  // ASSERT leaves only this helper, and the calling test carries on.
  void ExpectSymmetricWithin(const PixelSet& set, const BRect& r) {
    const int32 l = int32(r.left), t = int32(r.top), rt = int32(r.right), b = int32(r.bottom);
    bool left = false, right = false, top = false, bottom = false;
    for (const auto& [x, y] : set) {
      ASSERT_TRUE(x >= l && x <= rt && y >= t && y <= b) << x << "," << y;
      EXPECT_TRUE(set.count({l + rt - x, y})) << "mirror x of " << x << "," << y;
      EXPECT_TRUE(set.count({x, t + b - y})) << "mirror y of " << x << "," << y;
      left |= x == l, right |= x == rt, top |= y == t, bottom |= y == b;
    }
    // An empty set passes the loop without a single check, so this line is what fails when nothing
    // was drawn.
    EXPECT_TRUE(left && right && top && bottom);
  }
};

TEST_P(EllipseShape, FillIsSymmetricAndTouchesEveryEdge) {
  painter_.SetHighColor(kBlack);
  painter_.FillEllipse(GetParam());
  ExpectSymmetricWithin(Painted(), GetParam());
}

TEST_P(EllipseShape, StrokeIsSymmetricOutlineOfTheFill) {
  painter_.SetHighColor(kBlack);
  painter_.StrokeEllipse(GetParam());
  const PixelSet outline = Painted();
  ExpectSymmetricWithin(outline, GetParam());
  // The outline has to be wiped first, or its pixels would be counted in the fill and the subset
  // check below could not fail.
  frame_.Fill(kWhite);
  painter_.FillEllipse(GetParam());
  const PixelSet fill = Painted();
  EXPECT_LT(outline.size(), fill.size());
  for (const auto& p : outline) EXPECT_TRUE(fill.count(p));
  // The centre stays hollow.
  const BRect r = GetParam();
  // The conversion truncates, so a centre between two pixels takes the lower one: 0 to 19 gives
  // 9.5 and probes column 9.
  EXPECT_FALSE(outline.count({int32((r.left + r.right) / 2), int32((r.top + r.bottom) / 2)}));
}

// The sizes in pixels are 21 by 21, 20 by 10, 28 by 8 and 41 by 56, so the symmetry checks meet
// both odd and even spans, with and without a middle column.
INSTANTIATE_TEST_SUITE_P(Rects, EllipseShape,
                         ::testing::Values(BRect(0, 0, 20, 20), BRect(0, 0, 19, 9), BRect(3, 4, 30, 11),
                                           BRect(5, 5, 45, 60)));

TEST_F(PainterFixtureTest, KnobCircleIsTwentyOnePixelsAcross) {
  painter_.SetHighColor(kBlack);
  painter_.FillEllipse(BRect(0, 0, 20, 20));
  int32 widest = 0;
  for (int32 y = 0; y <= 20; ++y) {
    int32 n = 0;
    // The scan covers the full frame width, so pixels spilling past column 20 would raise the
    // count above 21.
    for (int32 x = 0; x < 64; ++x) n += frame_.ColorAt(x, y) == kBlack;
    widest = std::max(widest, n);
  }
  EXPECT_EQ(widest, 21);
  // The black outline drawn over a coloured body covers the body's rim exactly.
  painter_.SetHighColor(kRed);
  // Filling the same rectangle in red replaces the black disc from the first half, so black found
  // below comes from the outline.
  painter_.FillEllipse(BRect(0, 0, 20, 20));
  painter_.SetHighColor(kBlack);
  painter_.StrokeEllipse(BRect(0, 0, 20, 20));
  for (int32 y = 0; y <= 20; ++y) {
    for (int32 x = 0; x <= 20; ++x) {
      // A pixel still red is body that the outline did not cover. If one of its four direct
      // neighbours is white, the body shows outside the outline.
      if (frame_.ColorAt(x, y) != kRed) continue;
      EXPECT_NE(frame_.ColorAt(x - 1, y), kWhite);
      EXPECT_NE(frame_.ColorAt(x + 1, y), kWhite);
      EXPECT_NE(frame_.ColorAt(x, y - 1), kWhite);
      EXPECT_NE(frame_.ColorAt(x, y + 1), kWhite);
    }
  }
}

TEST_F(PainterFixtureTest, KnobPointerRunsFromTheCentreAndStateComesBack) {
  const rgb_color body = make_color(100, 150, 200);
  painter_.SetHighColor(body);
  painter_.FillEllipse(BRect(0, 0, 20, 20));
  // Pen size and colour changed from here on are undone by PopState, while the pixels drawn in
  // between remain.
  painter_.PushState();
  painter_.SetPenSize(1);
  painter_.SetHighColor(kBlack);
  painter_.StrokeEllipse(BRect(0, 0, 20, 20));
  painter_.StrokeLine(BPoint(10, 10), BPoint(10, 0));  // value at 0 degrees: straight up
  painter_.PopState();
  EXPECT_EQ(painter_.CurrentState().high, body);
  for (int32 y = 0; y <= 10; ++y) EXPECT_EQ(frame_.ColorAt(10, y), kBlack) << y;
  // The pointer includes its end at (10, 10) and goes no further. The probes at columns 9 and 11
  // show that it is one pixel wide.
  EXPECT_EQ(frame_.ColorAt(10, 11), body);
  EXPECT_EQ(frame_.ColorAt(9, 5), body);
  EXPECT_EQ(frame_.ColorAt(11, 5), body);
}

TEST(ScopePicture, SilenceDrawsTheDividerAndTwoRowsOfDots) {
  Framebuffer frame(80, 31);
  frame.Fill(kBlack);
  Painter painter(frame);
  const rgb_color green = make_color(10, 200, 10), red = make_color(200, 10, 10);
  painter.SetHighColor(kWhite);
  painter.StrokeLine(BPoint(40, 0), BPoint(40, 30));
  for (int32 i = 0; i < 40; ++i) {
    painter.SetHighColor(green);
    painter.StrokeLine(BPoint(i, 15), BPoint(i, 15));
    painter.SetHighColor(red);
    // The right half starts after the divider at column 40. At i = 39 the target is column 80, one
    // past the last, so that dot must be dropped without wrapping or touching column 79's
    // neighbours.
    painter.StrokeLine(BPoint(i + 41, 15), BPoint(i + 41, 15));
  }
  for (int32 y = 0; y < 31; ++y) {
    for (int32 x = 0; x < 80; ++x) {
      // The divider is tested first, so it stays white even in row 15, where the dots on either
      // side are green and red.
      const rgb_color expected = x == 40 ? kWhite : y != 15 ? kBlack : x < 40 ? green : red;
      ASSERT_EQ(frame.ColorAt(x, y), expected) << x << "," << y;
    }
  }
}

TEST(ScopePicture, FullScaleSamplesReachTheEdges) {
  Framebuffer frame(80, 31);
  frame.Fill(kBlack);
  Painter painter(frame);
  painter.SetHighColor(kWhite);
  // Integer division truncates towards zero: 32767 / 2184 is 15 and -32768 / 2184 is -15. From the
  // middle row 15 the lines therefore end at rows 30 and 0, the last and first of the 31.
  painter.StrokeLine(BPoint(3, 15), BPoint(3, 15 + 32767 / 2184));
  painter.StrokeLine(BPoint(4, 15), BPoint(4, 15 + -32768 / 2184));
  for (int32 y = 0; y < 31; ++y) {
    EXPECT_EQ(frame.ColorAt(3, y), y >= 15 ? kWhite : kBlack) << y;
    EXPECT_EQ(frame.ColorAt(4, y), y <= 15 ? kWhite : kBlack) << y;
  }
}

TEST_F(PainterFixtureTest, ClipRectsCutExactly) {
  const BRect clip[] = {BRect(5, 5, 9, 9), BRect(20, 22, 25, 23)};
  painter_.SetClip(clip);
  painter_.SetHighColor(kBlack);
  painter_.FillRect(BRect(0, 0, 63, 63));
  // Several clip rectangles act as a union: 25 pixels from the first and 12 from the second. The
  // line at row 7 below meets only the first, which leaves columns 5 to 9.
  EXPECT_EQ(Painted(), PixelsInRects({clip[0], clip[1]}));

  frame_.Fill(kWhite);
  painter_.StrokeLine(BPoint(0, 7), BPoint(63, 7));
  EXPECT_EQ(Painted(), PixelsInRects({BRect(5, 7, 9, 7)}));

  frame_.Fill(kWhite);
  painter_.ClearClip();
  painter_.FillRect(BRect(0, 0, 63, 63));
  EXPECT_EQ(Painted().size(), 64u * 64u);
}

TEST_F(PainterFixtureTest, ClipOutsideTheFramebufferIsCut) {
  // Only columns 0 to 3 and rows 0 to 2 of the first rectangle lie in the frame, and none of the
  // second does.
  const BRect clip[] = {BRect(-10, -10, 3, 2), BRect(100, 100, 200, 200)};
  painter_.SetClip(clip);
  painter_.SetHighColor(kBlack);
  // The ellipse is centred on (25, 25) with a radius of about 75, so it covers that whole corner
  // and the clip alone decides the result.
  painter_.FillEllipse(BRect(-50, -50, 100, 100));
  EXPECT_EQ(Painted(), PixelsInRects({BRect(0, 0, 3, 2)}));
}

TEST_F(PainterFixtureTest, PopStateRestoresEverythingPushed) {
  BFont big(be_bold_font);
  big.SetSize(20);
  painter_.SetHighColor(kRed);
  painter_.SetLowColor(kBlack);
  painter_.SetPenSize(3);
  painter_.SetDrawingMode(B_OP_ALPHA);
  painter_.SetOrigin(BPoint(10, 10));
  painter_.SetFont(big);
  painter_.PushState();
  // Each value set before the push is replaced by a different one, so a field that PopState failed
  // to restore would show up below.
  painter_.SetHighColor(kWhite);
  painter_.SetLowColor(kWhite);
  painter_.SetPenSize(1);
  painter_.SetDrawingMode(B_OP_COPY);
  painter_.SetOrigin(BPoint(0, 0));
  painter_.SetFont(*be_plain_font);
  painter_.PopState();
  const DrawState& s = painter_.CurrentState();
  EXPECT_EQ(s.high, kRed);
  EXPECT_EQ(s.low, kBlack);
  EXPECT_EQ(s.pen_size, 3.0f);
  EXPECT_EQ(s.mode, B_OP_ALPHA);
  EXPECT_EQ(s.origin, BPoint(10, 10));
  EXPECT_EQ(painter_.CurrentFont(), big);

  // The restored mode and pen are reset, but the origin is left alone. The fill at (0, 0) landing
  // on (10, 10) shows that the restored origin is used for drawing, not merely reported.
  painter_.SetDrawingMode(B_OP_COPY);
  painter_.SetPenSize(1);
  painter_.FillRect(BRect(0, 0, 0, 0));
  EXPECT_EQ(Painted(), PixelsInRects({BRect(10, 10, 10, 10)}));
  painter_.PopState();  // more pops than pushes are ignored
  EXPECT_EQ(painter_.CurrentState().high, kRed);
}

struct ModeCase {
  const char* name;
  drawing_mode mode;
  rgb_color high;
  rgb_color expected;  // over a white background
};

class PainterModes : public PainterFixture, public ::testing::WithParamInterface<ModeCase> {};

// The low colour differs from every high colour, so erase can be told from copy. Half alpha over
// white gives 255 * (255 - 128) / 255 = 127 with the result opaque, and invert turns white to
// black whatever the high colour. The pixel at (4, 4) lies just past the inclusive rectangle and
// must stay white.
TEST_P(PainterModes, FillRectPaintsByMode) {
  const ModeCase& c = GetParam();
  painter_.SetLowColor(make_color(1, 2, 3));
  painter_.SetHighColor(c.high);
  painter_.SetDrawingMode(c.mode);
  painter_.FillRect(BRect(0, 0, 3, 3));
  EXPECT_EQ(frame_.ColorAt(2, 2), c.expected);
  EXPECT_EQ(frame_.ColorAt(4, 4), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PainterModes,
    ::testing::Values(ModeCase{"Copy", B_OP_COPY, kRed, kRed}, ModeCase{"Over", B_OP_OVER, kRed, kRed},
                      ModeCase{"AlphaHalf", B_OP_ALPHA, make_color(0, 0, 0, 128), make_color(127, 127, 127, 255)},
                      ModeCase{"AlphaOpaque", B_OP_ALPHA, kRed, kRed},
                      ModeCase{"AlphaClear", B_OP_ALPHA, make_color(0, 0, 0, 0), kWhite},
                      ModeCase{"EraseUsesLow", B_OP_ERASE, kRed, make_color(1, 2, 3)},
                      ModeCase{"Invert", B_OP_INVERT, kRed, make_color(0, 0, 0, 255)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PainterFixtureTest, AlphaPaintsOverlappingPartsOnce) {
  painter_.SetHighColor(make_color(0, 0, 0, 128));
  painter_.SetDrawingMode(B_OP_ALPHA);
  painter_.SetPenSize(4);
  const BPoint pts[] = {BPoint(5, 5), BPoint(30, 5), BPoint(30, 30)};
  painter_.StrokePolygon(pts, false);  // the two legs overlap at the corner
  // Blending once takes white to 127. Painting each leg separately would blend the shared corner
  // twice and darken it to about 63, while (15, 5), on one leg only, would still be 127.
  EXPECT_EQ(frame_.ColorAt(30, 5), make_color(127, 127, 127));
  EXPECT_EQ(frame_.ColorAt(15, 5), make_color(127, 127, 127));
}

TEST(RoundCoord, RoundsHalvesUpAndClampsFarValues) {
  // This is 2 to the power 24, up to which a float holds every whole number exactly. RoundCoord
  // limits its result to plus or minus this value.
  constexpr int32 kFar = 1 << 24;
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float v;
    int32 expected;
  } cases[] = {{0.0f, 0},
               {-0.0f, 0},
               {0.49f, 0},
               {0.5f, 1},
               {-0.5f, 0},
               {-0.51f, -1},
               {-1.5f, -1},
               {-2.5f, -2},
               {-2.6f, -3},
               {2.5f, 3},
               {-3.0f, -3},
               {1e-40f, 0},
               {-1e-40f, 0},
               {16777215.0f, kFar - 1},
               {-16777216.0f, -kFar},
               {1e30f, kFar},
               {-1e30f, -kFar},
               {inf, kFar},
               {-inf, -kFar},
               {std::nanf(""), kFar}};
  // Halves go towards positive infinity, so -2.5 gives -2 and 2.5 gives 3. The value 16777215
  // catches adding 0.5 in float arithmetic, where the sum rounds to 16777216. NaN must come out as
  // the positive limit.
  for (const auto& c : cases) EXPECT_EQ(RoundCoord(c.v), c.expected) << c.v;
}

TEST_F(PainterFixtureTest, HostileCoordinatesStayCheap) {
  painter_.SetHighColor(kBlack);
  painter_.FillRect(BRect(-1e30f, -1e30f, 1e30f, 1e30f));
  EXPECT_EQ(Painted().size(), 64u * 64u);
  frame_.Fill(kWhite);
  const float nan = std::nanf("");
  // The calls with a NaN coordinate or angle must paint nothing. They share one check with the
  // rectangle stroked afterwards, so stray pixels from them would break its exact match.
  painter_.StrokeLine(BPoint(nan, 0), BPoint(5, 5));
  painter_.FillEllipse(BRect(nan, 0, 5, 5));
  painter_.StrokeArc(BRect(0, 0, 5, 5), nan, 90);
  const BPoint bad[] = {BPoint(0, 0), BPoint(nan, 3), BPoint(5, 5)};
  painter_.FillPolygon(bad);
  // A NaN pen size must behave like a one-pixel pen: the rectangle gets its 8 border pixels and
  // (2, 2) stays white.
  painter_.SetPenSize(nan);
  painter_.StrokeRect(BRect(1, 1, 3, 3));
  EXPECT_EQ(Painted(), PixelsInRects({BRect(1, 1, 3, 1), BRect(1, 3, 3, 3), BRect(1, 1, 1, 3), BRect(3, 1, 3, 3)}));
  frame_.Fill(kWhite);
  painter_.SetPenSize(1);
  // Both ends lie far beyond the rounding limit, yet cutting the line to the frame must keep its
  // slope, leaving the 64 pixels where x equals y.
  painter_.StrokeLine(BPoint(-1e9f, -1e9f), BPoint(1e9f, 1e9f));
  EXPECT_EQ(Painted(), PixelsInRects(Diagonal(0, 0, 1, 64)));
  frame_.Fill(kWhite);
  painter_.FillEllipse(BRect(-1e7f, -1e7f, 1e7f, 1e7f));
  EXPECT_EQ(Painted().size(), 64u * 64u);
}

}  // namespace
// Rectangles inverted by a hair (as a float column top computed a little above zero gives)
// must cover nothing, not a row or column rounded into being.
class InvertedRect : public PainterFixture, public ::testing::WithParamInterface<BRect> {};

// The three calls share one frame, so a single emptiness check covers them all. FillRectWith
// brings its own colour, and red counts as painted too.
TEST_P(InvertedRect, DrawsNothing) {
  const BRect r = GetParam();
  painter_.SetHighColor(kBlack);
  painter_.FillRect(r);
  painter_.StrokeRect(r);
  painter_.FillRectWith(r, kRed);
  EXPECT_TRUE(Painted().empty());
}

// Rounding first would hide the inversion: 9.6 becomes 10, turning top 10 and bottom 9.6 into a
// valid one-pixel row, and -0.0000014 becomes 0. The order of the edges therefore has to be judged
// on the unrounded values. The last case is inverted by a whole pixel.
INSTANTIATE_TEST_SUITE_P(Rects, InvertedRect,
                         ::testing::Values(BRect(0, 0, 14, -0.0000014f), BRect(3, 10, 20, 9.6f), BRect(10, 2, 9.6f, 20),
                                           BRect(5, 5, 4, 4)));

}  // namespace zolt::testing
