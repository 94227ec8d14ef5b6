// Filled polygons against an independent point-in-polygon oracle, and the
// invariants a crisp fill must keep: mirrored and rotated shapes give mirrored
// and rotated pixels, convex rows have no gaps, neighbours sharing an edge leave
// no seam, and straight strokes lie on the fill's own edges.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "PainterTestSupport.h"

namespace zolt::testing {
namespace {

using Polygon = std::vector<BPoint>;

// Signed area of (a, b, p) times two; long double keeps it exact for the cases' coordinates.
long double Cross(BPoint a, BPoint b, long double x, long double y) {
  // Zero means that p is on the line through a and b, and the sign tells the side. For a = (0, 0),
  // b = (10, 0) and p = (5, 2) it is 10 * 2 - 0 * 5 = 20. The casts come before the subtractions,
  // so no difference is rounded to float.
  return ((long double)b.x - a.x) * (y - a.y) - ((long double)b.y - a.y) * (x - a.x);
}

bool OnSegment(BPoint a, BPoint b, long double x, long double y) {
  // A zero cross product holds along the whole infinite line, and the range checks cut that down
  // to the segment. For an edge of no length they leave just its one point.
  return Cross(a, b, x, y) == 0 && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) &&
         y <= std::max(a.y, b.y);
}

bool OnBoundary(const Polygon& poly, long double x, long double y) {
  for (size_t i = 0; i < poly.size(); ++i) {
    // The modulo joins the last corner back to the first, so callers do not repeat the starting
    // point.
    if (OnSegment(poly[i], poly[(i + 1) % poly.size()], x, y)) return true;
  }
  return false;
}

// Even-odd by a ray towards +x, compared by sign so that nothing is divided.
bool InsideOrOn(const Polygon& poly, long double x, long double y) {
  // Points on an edge are settled first, since the crossing count below could put them on either
  // side.
  if (OnBoundary(poly, x, y)) return true;
  bool inside = false;
  for (size_t i = 0; i < poly.size(); ++i) {
    const BPoint a = poly[i], b = poly[(i + 1) % poly.size()];
    // The first half picks edges with one end above y and the other not, so a shared corner is not
    // counted twice and level edges drop out. The second half keeps crossings to the right of the
    // point: for the edge (10, 0) to (10, 10) the point (5, 5) gives 50 and toggles, while (15, 5)
    // gives -50 and does not.
    if ((a.y > y) != (b.y > y) && (Cross(a, b, x, y) > 0) == (b.y > a.y)) inside = !inside;
  }
  return inside;
}

// Pixel centres are at whole coordinates, so pixel (x, y) is covered when that very point is
// inside or on an edge.
PixelSet Oracle(const Polygon& poly, int32 width, int32 height) {
  PixelSet set;
  for (int32 y = 0; y < height; ++y) {
    for (int32 x = 0; x < width; ++x) {
      if (InsideOrOn(poly, x, y)) set.emplace(x, y);
    }
  }
  return set;
}

class PolygonFixture : public PainterFixture {
 protected:
  PixelSet Fill(const Polygon& poly) {
    // Clearing first means the result holds this shape alone. Clip and origin are left as the test
    // set them, which ClipAndOriginCutTheSameCoverage relies on.
    frame_.Fill(kWhite);
    painter_.SetHighColor(kBlack);
    painter_.FillPolygon(poly);
    return Painted();
  }
  PixelSet Stroke(const Polygon& poly) {
    frame_.Fill(kWhite);
    painter_.SetHighColor(kBlack);
    // The flag closes the outline, so the edge from the last corner back to the first is drawn
    // too.
    painter_.StrokePolygon(poly, true);
    return Painted();
  }
};

struct CoverageCase {
  std::string name;
  Polygon points;
  // Selects the case for ConvexCoverage. Two triangles that reach outside the frame,
  // PartlyOutsideTheFrame and FarCorner, have it false and are left out there.
  bool convex;
};

// GoogleTest finds this overload by argument type and prints the name on a failure instead of the
// raw bytes.
void PrintTo(const CoverageCase& c, std::ostream* os) { *os << c.name; }

// Also the base of the two fixtures below. Tests belong to the fixture they are declared with, so
// the coverage check is not repeated for the derived ones, and each of the three needs its own
// instantiation.
class PolygonCoverage : public PolygonFixture, public ::testing::WithParamInterface<CoverageCase> {};

TEST_P(PolygonCoverage, PaintsExactlyTheCentresInsideOrOnItsEdges) {
  const Polygon& poly = GetParam().points;
  const PixelSet painted = Fill(poly);
  const PixelSet expected = Oracle(poly, frame_.Width(), frame_.Height());
  // Two passes tell the two kinds of error apart: pixels that should be painted and are not, then
  // pixels painted beyond the shape.
  for (const auto& [x, y] : expected) EXPECT_TRUE(painted.count({x, y})) << "hole at " << x << "," << y;
  for (const auto& [x, y] : painted) EXPECT_TRUE(expected.count({x, y})) << "outside at " << x << "," << y;
}

class TriangleCoverage : public PolygonCoverage {};

TEST_P(TriangleCoverage, TriangleCallPaintsAsThePolygon) {
  const Polygon& poly = GetParam().points;
  const PixelSet polygon = Fill(poly);
  // The polygon's pixels are still in the frame and would hide anything the triangle call leaves
  // out.
  frame_.Fill(kWhite);
  painter_.FillTriangle(poly[0], poly[1], poly[2]);
  EXPECT_EQ(Painted(), polygon);
}

class ConvexCoverage : public PolygonCoverage {};

TEST_P(ConvexCoverage, RowsAndColumnsHaveNoGaps) {
  const PixelSet painted = Fill(GetParam().points);
  // Ordered by x, then y: neighbours in one column must be one row apart.
  for (auto it = painted.begin(); it != painted.end(); ++it) {
    const auto next = std::next(it);
    // The last pixel of a column has no neighbour below it to compare with.
    if (next == painted.end() || next->first != it->first) continue;
    EXPECT_EQ(next->second, it->second + 1) << "gap in column " << it->first << " below row " << it->second;
  }
  std::vector<std::vector<int32>> rows(size_t(frame_.Height()));
  // The set is walked with x rising, so each row's list is sorted and its front and back are the
  // outermost pixels.
  for (const auto& [x, y] : painted) rows[size_t(y)].push_back(x);
  for (size_t y = 0; y < rows.size(); ++y) {
    if (rows[y].empty()) continue;
    // A row with pixels at 4, 5 and 7 spans 7 - 4 + 1 = 4 columns but holds 3 pixels, which is a
    // gap.
    EXPECT_EQ(rows[y].back() - rows[y].front() + 1, int32(rows[y].size())) << "gap in row " << y;
  }
}

// Some shapes pin down limits. SliverBetweenCentres lies between y = 3.3 and 3.45, so it contains
// no pixel centre and must paint nothing. CollinearCorners has no area, yet the centres on its
// line count as covered: (3, 3), (5, 4) and so on up to (23, 13). The corners at 1e30 are far
// beyond the int32 range and must still give the right cut through the frame.
const CoverageCase kCoverageCases[] = {
    {"FractionalCornersTriangle", {BPoint(16.5f, 11.5f), BPoint(6.5f, 6.5f), BPoint(6.5f, 16.5f)}, true},
    {"WholeCornersLeftArrow", {BPoint(6, 11), BPoint(16, 6), BPoint(16, 16)}, true},
    {"WholeCornersUpArrow", {BPoint(11, 6), BPoint(16, 16), BPoint(6, 16)}, true},
    {"QuarterCornersTriangle", {BPoint(3.25f, 2.75f), BPoint(20.75f, 9.5f), BPoint(8.125f, 21.5f)}, true},
    {"ReversedFractionalTriangle", {BPoint(6.5f, 6.5f), BPoint(16.5f, 11.5f), BPoint(6.5f, 16.5f)}, true},
    {"ShallowSliver", {BPoint(2, 3.5f), BPoint(40, 5.5f), BPoint(40, 5.75f)}, true},
    {"SliverAlongCentres", {BPoint(2, 2), BPoint(32, 17), BPoint(32, 17.25f)}, true},
    {"SliverBetweenCentres", {BPoint(2.2f, 3.3f), BPoint(30.1f, 3.4f), BPoint(30.1f, 3.45f)}, true},
    {"SteepSliver", {BPoint(10.25f, 1.5f), BPoint(11.5f, 40.5f), BPoint(10.75f, 40.5f)}, true},
    {"FractionalPentagon",
     {BPoint(12.5f, 3.25f), BPoint(22.75f, 10.5f), BPoint(18.5f, 21.5f), BPoint(6.25f, 21.5f), BPoint(2.5f, 10.5f)},
     true},
    {"DiamondHalfCorners",
     {BPoint(11.5f, 2.5f), BPoint(20.5f, 11.5f), BPoint(11.5f, 20.5f), BPoint(2.5f, 11.5f)},
     true},
    {"DiamondWholeCorners", {BPoint(12, 2), BPoint(22, 12), BPoint(12, 22), BPoint(2, 12)}, true},
    {"RectangleWholeCorners", {BPoint(2, 2), BPoint(8, 2), BPoint(8, 6), BPoint(2, 6)}, true},
    {"SelfCrossingStar", {BPoint(12, 1), BPoint(19, 21), BPoint(2, 8.5f), BPoint(22, 8.5f), BPoint(5, 21)}, false},
    {"ConcaveArrow",
     {BPoint(2.5f, 9.5f), BPoint(12.5f, 9.5f), BPoint(12.5f, 4.5f), BPoint(21.5f, 12), BPoint(12.5f, 19.5f),
      BPoint(12.5f, 14.5f), BPoint(2.5f, 14.5f)},
     false},
    {"CollinearCorners", {BPoint(3, 3), BPoint(13, 8), BPoint(23, 13)}, true},
    {"PartlyOutsideTheFrame", {BPoint(-10.5f, -4.25f), BPoint(80.5f, 6.75f), BPoint(8.25f, 90.5f)}, false},
    {"FarCorner", {BPoint(-1e7f, 20), BPoint(50, 4), BPoint(50, 40)}, false},
    {"HugeCornersCoverTheFrame", {BPoint(-1e30f, -1e30f), BPoint(1e30f, -1e30f), BPoint(0, 1e30f)}, true},
    {"HugeCornersCutABand", {BPoint(-1e30f, 10.5f), BPoint(1e30f, 20.5f), BPoint(1e30f, 30.5f)}, true},
};

// Copies the table entries that keep accepts, in table order, so that the derived suites draw on
// the same shapes without a second table.
template <typename Keep>
std::vector<CoverageCase> CoverageCases(Keep keep) {
  std::vector<CoverageCase> cases;
  for (const CoverageCase& c : kCoverageCases) {
    if (keep(c)) cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, PolygonCoverage, ::testing::ValuesIn(kCoverageCases),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Table, TriangleCoverage,
                         ::testing::ValuesIn(CoverageCases([](const auto& c) { return c.points.size() == 3; })),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Table, ConvexCoverage,
                         ::testing::ValuesIn(CoverageCases([](const auto& c) { return c.convex; })),
                         [](const auto& info) { return info.param.name; });

// Mirrors about x = axis (vertical) or y = axis (horizontal); 2 * axis is whole so centres map to centres.
struct MirrorCase {
  std::string name;
  Polygon points;
  bool vertical;
  float axis;
};

void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

class PolygonMirror : public PolygonFixture, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(PolygonMirror, SymmetricShapePaintsSymmetricPixels) {
  const MirrorCase& c = GetParam();
  const PixelSet painted = Fill(c.points);
  // Without a painted pixel the loop below would check nothing and pass.
  ASSERT_FALSE(painted.empty());
  // Working with twice the axis stays in whole numbers: for 11.5 it is 23, and column 6 pairs with
  // 23 - 6 = 17.
  const int32 twice = int32(2 * c.axis);
  for (const auto& [x, y] : painted) {
    const std::pair<int32, int32> mirror = c.vertical ? std::pair(twice - x, y) : std::pair(x, twice - y);
    // One direction is enough, because mirroring twice leads back to the same pixel.
    EXPECT_TRUE(painted.count(mirror)) << x << "," << y << " has no mirror";
  }
}

// Each shape has to be symmetric about its own axis for the check to make sense. In
// AxisBetweenRows the axis 11.5 passes between centres, so row 11 pairs with row 12. ThinWedge
// reaches a quarter pixel to either side of row 12, which is the one row it can paint and its own
// mirror.
const MirrorCase kMirrorCases[] = {
    {"LeftArrow", {BPoint(6, 11), BPoint(16, 6), BPoint(16, 16)}, false, 11},
    {"RightArrow", {BPoint(16, 11), BPoint(6, 6), BPoint(6, 16)}, false, 11},
    {"UpArrow", {BPoint(11, 6), BPoint(16, 16), BPoint(6, 16)}, true, 11},
    {"DownArrow", {BPoint(11, 16), BPoint(6, 6), BPoint(16, 6)}, true, 11},
    {"FractionalRightArrow", {BPoint(16.5f, 11.5f), BPoint(6.5f, 6.5f), BPoint(6.5f, 16.5f)}, false, 11.5f},
    {"FractionalUpArrow", {BPoint(11.5f, 6.5f), BPoint(16.5f, 16.5f), BPoint(6.5f, 16.5f)}, true, 11.5f},
    {"AxisBetweenRows", {BPoint(6, 11.5f), BPoint(16, 6), BPoint(16, 17)}, false, 11.5f},
    {"QuarterCorners", {BPoint(4.25f, 12), BPoint(20.75f, 5.5f), BPoint(20.75f, 18.5f)}, false, 12},
    {"Pentagon",
     {BPoint(12, 2.5f), BPoint(21.25f, 9.75f), BPoint(17.5f, 21), BPoint(6.5f, 21), BPoint(2.75f, 9.75f)},
     true,
     12},
    {"ThinWedge", {BPoint(2, 12), BPoint(40, 11.75f), BPoint(40, 12.25f)}, false, 12},
};

INSTANTIATE_TEST_SUITE_P(Table, PolygonMirror, ::testing::ValuesIn(kMirrorCases),
                         [](const auto& info) { return info.param.name; });

// Rotations by quarter turns about a centre whose coordinates' sum and difference are whole.
struct RotationCase {
  std::string name;
  Polygon points;
  BPoint centre;
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

// Takes an offset (dx, dy) from the centre to (-dy, dx). About (11, 11) the corner (16, 6) goes to
// (22 - 6, 0 + 16) = (16, 16).
BPoint Rotated(BPoint p, BPoint c) { return BPoint(c.x + c.y - p.y, c.y - c.x + p.x); }

class PolygonRotation : public PolygonFixture, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(PolygonRotation, QuarterTurnsPaintRotatedPixels) {
  const RotationCase& c = GetParam();
  // The same turn for pixels, in integers. Whole sum and difference make a centre land on a
  // centre: (11.5, 11.5) gives 23 and 0, so pixel (7, 10) goes to (13, 7).
  const int32 sum = int32(c.centre.x + c.centre.y), diff = int32(c.centre.y - c.centre.x);
  Polygon poly = c.points;
  // The first fill is the reference for the later turns. This checks that the painter agrees with
  // itself; whether the coverage is right is left to PolygonCoverage.
  PixelSet expected = Fill(poly);
  ASSERT_FALSE(expected.empty());
  for (int turn = 1; turn < 4; ++turn) {
    // Corners and expected pixels advance by one quarter turn per round, so after round two both
    // are half a turn from the start.
    for (BPoint& p : poly) p = Rotated(p, c.centre);
    PixelSet rotated;
    for (const auto& [x, y] : expected) rotated.emplace(sum - y, diff + x);
    expected = rotated;
    EXPECT_EQ(Fill(poly), expected) << "turn " << turn;
  }
}

// Both coordinates of a centre are whole or both are halves, which makes their sum and difference
// whole. A centre such as (11, 11.5) would turn pixel centres into points between pixels.
const RotationCase kRotationCases[] = {
    {"WholeArrow", {BPoint(6, 11), BPoint(16, 6), BPoint(16, 16)}, BPoint(11, 11)},
    {"FractionalArrow", {BPoint(16.5f, 11.5f), BPoint(6.5f, 6.5f), BPoint(6.5f, 16.5f)}, BPoint(11.5f, 11.5f)},
    {"NarrowArrow", {BPoint(8, 12), BPoint(17, 8.5f), BPoint(17, 15.5f)}, BPoint(12.5f, 12.5f)},
    {"ConcaveArrow",
     {BPoint(2.5f, 9.5f), BPoint(12.5f, 9.5f), BPoint(12.5f, 4.5f), BPoint(21.5f, 12), BPoint(12.5f, 19.5f),
      BPoint(12.5f, 14.5f), BPoint(2.5f, 14.5f)},
     BPoint(12, 12)},
};

INSTANTIATE_TEST_SUITE_P(Table, PolygonRotation, ::testing::ValuesIn(kRotationCases),
                         [](const auto& info) { return info.param.name; });

// A shape and pieces that tile it: together they must cover it exactly, shared edges included.
struct TilingCase {
  std::string name;
  Polygon whole;
  std::vector<Polygon> pieces;
};

void PrintTo(const TilingCase& c, std::ostream* os) { *os << c.name; }

class PolygonTiling : public PolygonFixture, public ::testing::WithParamInterface<TilingCase> {};

// Compares the union of the pieces with the whole. Pieces may paint the same pixel, since a centre
// on a shared edge belongs to both; what must not happen is a pixel that neither paints.
TEST_P(PolygonTiling, PiecesSharingEdgesLeaveNoSeam) {
  const TilingCase& c = GetParam();
  PixelSet together;
  for (const Polygon& piece : c.pieces) {
    // Fill wipes the frame for each piece, so the pixels are gathered in a set instead of building
    // up in the frame.
    const PixelSet painted = Fill(piece);
    together.insert(painted.begin(), painted.end());
  }
  EXPECT_EQ(together, Fill(c.whole));
}

// Corners in order around the shape, so consecutive entries are its edges and 0 to 2 and 1 to 3
// are its diagonals.
const BPoint kQuad[] = {BPoint(2.5f, 3.25f), BPoint(20.5f, 5.75f), BPoint(18.25f, 20.5f), BPoint(4.75f, 17.5f)};
// Has to stay inside kQuad, or the four fanned triangles would reach beyond it.
const BPoint kHub(11.5f, 11.25f);

// The pieces of a case must use exactly the same corner values along a shared edge. In the last
// case the cut runs from (13.75, 3) to (9.25, 23), so most rows meet it between two centres.
const TilingCase kTilingCases[] = {
    {"QuadAlongOneDiagonal",
     {kQuad[0], kQuad[1], kQuad[2], kQuad[3]},
     {{kQuad[0], kQuad[1], kQuad[2]}, {kQuad[0], kQuad[2], kQuad[3]}}},
    {"QuadAlongTheOther",
     {kQuad[0], kQuad[1], kQuad[2], kQuad[3]},
     {{kQuad[1], kQuad[2], kQuad[3]}, {kQuad[1], kQuad[3], kQuad[0]}}},
    {"QuadFannedFromInside",
     {kQuad[0], kQuad[1], kQuad[2], kQuad[3]},
     {{kHub, kQuad[0], kQuad[1]}, {kHub, kQuad[1], kQuad[2]}, {kHub, kQuad[2], kQuad[3]}, {kHub, kQuad[3], kQuad[0]}}},
    {"SquareCutBySteepLine",
     {BPoint(3, 3), BPoint(23, 3), BPoint(23, 23), BPoint(3, 23)},
     {{BPoint(3, 3), BPoint(13.75f, 3), BPoint(9.25f, 23), BPoint(3, 23)},
      {BPoint(13.75f, 3), BPoint(23, 3), BPoint(23, 23), BPoint(9.25f, 23)}}},
};

INSTANTIATE_TEST_SUITE_P(Table, PolygonTiling, ::testing::ValuesIn(kTilingCases),
                         [](const auto& info) { return info.param.name; });

// Whole corners, edges level, upright or at 45 degrees: the thin stroke's pixels are the fill's edge pixels.
struct EdgeCase {
  std::string name;
  Polygon points;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class PolygonEdges : public PolygonFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PolygonEdges, ThinStrokeIsTheFillsEdge) {
  const Polygon& poly = GetParam().points;
  const PixelSet fill = Fill(poly);
  PixelSet edge;
  for (const auto& [x, y] : fill) {
    // Keeps the filled pixels whose centre is exactly on an edge. With the slopes allowed here an
    // edge passes through a centre at every step, so the set has no breaks.
    if (OnBoundary(poly, x, y)) edge.emplace(x, y);
  }
  ASSERT_FALSE(edge.empty());
  EXPECT_EQ(Stroke(poly), edge);
}

// New shapes must keep to whole corners and these slopes. An edge falling one row in two columns
// meets a centre in every second column, so the expected edge would have holes.
INSTANTIATE_TEST_SUITE_P(
    Table, PolygonEdges,
    ::testing::Values(
        EdgeCase{"Rectangle", {BPoint(3, 4), BPoint(20, 4), BPoint(20, 15), BPoint(3, 15)}},
        EdgeCase{"LShape", {BPoint(2, 2), BPoint(12, 2), BPoint(12, 6), BPoint(6, 6), BPoint(6, 14), BPoint(2, 14)}},
        EdgeCase{"RightTriangle", {BPoint(2, 2), BPoint(14, 2), BPoint(2, 14)}},
        EdgeCase{"Diamond", {BPoint(12, 2), BPoint(22, 12), BPoint(12, 22), BPoint(2, 12)}},
        EdgeCase{"Octagon",
                 {BPoint(6, 2), BPoint(14, 2), BPoint(18, 6), BPoint(18, 14), BPoint(14, 18), BPoint(6, 18),
                  BPoint(2, 14), BPoint(2, 6)}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PolygonFixture, WholeCornerRectangleMatchesTheRectCalls) {
  // Rectangle edges are inclusive like polygon edges, so both ways paint columns 4 to 17 and rows
  // 5 to 12, 14 * 8 = 112 pixels when filled.
  const Polygon poly = {BPoint(4, 5), BPoint(17, 5), BPoint(17, 12), BPoint(4, 12)};
  const PixelSet fill = Fill(poly), stroke = Stroke(poly);
  frame_.Fill(kWhite);
  painter_.FillRect(BRect(4, 5, 17, 12));
  EXPECT_EQ(fill, Painted());
  frame_.Fill(kWhite);
  painter_.StrokeRect(BRect(4, 5, 17, 12));
  EXPECT_EQ(stroke, Painted());
}

TEST_F(PolygonFixture, ClipAndOriginCutTheSameCoverage) {
  const Polygon poly = {BPoint(6.5f, 1.5f), BPoint(30.25f, 12.5f), BPoint(9.75f, 28.5f)};
  Polygon moved = poly;
  // The oracle knows nothing of the origin, so it gets the corners already shifted, while the
  // painter gets the unshifted polygon and adds the offset itself.
  for (BPoint& p : moved) p += BPoint(7, 9);
  const PixelSet expected = Oracle(moved, frame_.Width(), frame_.Height());
  // The clip is in frame coordinates and stays put when the origin moves. The two rectangles meet
  // between rows 20 and 21 with different widths, so the allowed span changes part way down the
  // shape.
  const BRect clip[] = {BRect(0, 0, 63, 20), BRect(20, 21, 40, 63)};
  painter_.SetClip(clip);
  painter_.SetOrigin(BPoint(7, 9));
  const PixelSet painted = Fill(poly);
  PixelSet inClip;
  for (const auto& p : expected) {
    if (clip[0].Contains(BPoint(p.first, p.second)) || clip[1].Contains(BPoint(p.first, p.second))) inClip.insert(p);
  }
  // The clip may remove pixels but must not shift an edge: what remains is the full coverage cut
  // to the two rectangles.
  EXPECT_EQ(painted, inClip);
}

}  // namespace
}  // namespace zolt::testing
