/*
 * Checks Subtract on lists of rects by comparing covered pixels rather than the rects themselves,
 * so the way a remainder is split up does not matter. The expected set is the region's pixels with
 * those in the hole erased. The result must cover exactly that set, with no pixel held twice.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "interface/RectRegion.h"

namespace zolt::testing {
namespace {

using Pixels = std::set<std::pair<int32, int32>>;

// Every pixel of the rects, failing on one held twice.
Pixels Disjoint(const std::vector<IRect>& rects) {
  // Edges are inclusive, so {0, 0, 3, 3} yields 16 pixels, and a rect whose right is less than its
  // left yields none.
  Pixels pixels;
  for (const IRect& r : rects) {
    for (int32 y = r.top; y <= r.bottom; ++y) {
      for (int32 x = r.left; x <= r.right; ++x) EXPECT_TRUE(pixels.emplace(x, y).second) << x << "," << y;
    }
  }
  return pixels;
}

struct SubtractCase {
  std::string name;
  std::vector<IRect> region;
  IRect hole;
};

class RectRegionSubtract : public ::testing::TestWithParam<SubtractCase> {};

TEST_P(RectRegionSubtract, LeavesTheRegionsPixelsOutsideTheHoleOnce) {
  const SubtractCase& c = GetParam();
  Pixels expected = Disjoint(c.region);
  std::erase_if(expected, [&](const auto& p) {
    return p.first >= c.hole.left && p.first <= c.hole.right && p.second >= c.hole.top && p.second <= c.hole.bottom;
  });
  std::vector<IRect> region = c.region;
  Subtract(region, c.hole);
  // An empty rect adds no pixels and would go unnoticed in the set comparison, so it is checked
  // for separately.
  for (const IRect& r : region) EXPECT_FALSE(r.Empty());
  EXPECT_EQ(Disjoint(region), expected);
}

// HoleInTheMiddle takes 3 x 3 pixels from 100 and must leave 91; EmptyHole has its right below its
// left and must remove nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectRegionSubtract,
    ::testing::Values(SubtractCase{"HoleInTheMiddle", {{0, 0, 9, 9}}, {3, 4, 5, 6}},
                      SubtractCase{"HoleCoversAll", {{2, 2, 5, 5}}, {0, 0, 9, 9}},
                      SubtractCase{"HoleOutside", {{0, 0, 4, 4}}, {6, 0, 9, 4}},
                      SubtractCase{"HoleTouchingAnEdge", {{0, 0, 9, 9}}, {9, 0, 12, 9}},
                      SubtractCase{"FullWidthBand", {{0, 0, 9, 9}}, {-5, 3, 20, 4}},
                      SubtractCase{"FullHeightBand", {{0, 0, 9, 9}}, {4, -1, 4, 10}},
                      SubtractCase{"OverACorner", {{0, 0, 9, 9}}, {7, 7, 15, 15}},
                      SubtractCase{"AcrossTwoPieces", {{0, 0, 9, 4}, {0, 5, 9, 9}, {20, 0, 25, 9}}, {5, 2, 22, 7}},
                      SubtractCase{"SinglePixels", {{3, 3, 3, 3}, {5, 3, 5, 3}}, {3, 3, 3, 3}},
                      SubtractCase{"EmptyHole", {{0, 0, 3, 3}}, {2, 2, 1, 1}},
                      SubtractCase{"EmptyRegion", {}, {0, 0, 3, 3}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zolt::testing
