// SpanSet: the pixels one drawing operation covers, as horizontal runs in
// framebuffer coordinates. Normalising merges overlaps, so a pixel is painted
// once even when a shape's parts overlap (alpha blending stays exact).
// A plain value; one thread at a time.
#pragma once

#include <vector>

#include "support/SupportDefs.h"

namespace zolt {

struct Span {
  int32 y;
  int32 x0;  // inclusive
  int32 x1;  // inclusive
};

class SpanSet {
 public:
  void Add(int32 y, int32 x0, int32 x1) {
    if (x0 <= x1) spans_.push_back(Span{y, x0, x1});
  }
  void AddPixel(int32 x, int32 y) { spans_.push_back(Span{y, x, x}); }
  bool Empty() const { return spans_.empty(); }
  void Clear() { spans_.clear(); }  // keeps the storage for the next shape

  // Sorted by row then x, overlapping and touching runs merged.
  const std::vector<Span>& Normalized();

 private:
  std::vector<Span> spans_;
};

}  // namespace zolt
