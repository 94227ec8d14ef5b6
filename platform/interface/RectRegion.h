// Rectangle regions: a set of pixels held as disjoint inclusive rectangles, in
// framebuffer coordinates, as a painter's clip holds them. Plain values; any thread.
#pragma once

#include <vector>

#include "interface/Rasterizer.h"

namespace zolt {

IRect Intersection(IRect a, IRect b);

// Takes the pixels of hole out of region; the pieces left stay disjoint.
void Subtract(std::vector<IRect>& region, IRect hole);

}  // namespace zolt
