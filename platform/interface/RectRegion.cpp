/*
 * Does set arithmetic on rectangles with inclusive edges: Subtract cuts every rectangle of a
 * region against the hole, using Intersection, and rebuilds the list from the pieces that survive.
 */
#include "interface/RectRegion.h"

#include <algorithm>

namespace zolt {

IRect Intersection(IRect a, IRect b) {
  return IRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
}

void Subtract(std::vector<IRect>& region, IRect hole) {
  if (hole.Empty()) return;
  std::vector<IRect> left;
  // A hole strictly inside one rectangle turns it into four, a net gain of three.
  left.reserve(region.size() + 3);
  for (const IRect& r : region) {
    const IRect cut = Intersection(r, hole);
    if (cut.Empty()) {
      left.push_back(r);
      continue;
    }
    // The full-width bands above and below the cut, then what lies beside it.
    const IRect pieces[] = {{r.left, r.top, r.right, cut.top - 1},
                            {r.left, cut.bottom + 1, r.right, r.bottom},
                            {r.left, cut.top, cut.left - 1, cut.bottom},
                            {cut.right + 1, cut.top, r.right, cut.bottom}};
    for (const IRect& p : pieces) {
      if (!p.Empty()) left.push_back(p);
    }
  }
  region.swap(left);
}

}  // namespace zolt
