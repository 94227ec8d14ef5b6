#include "interface/SpanSet.h"

#include <algorithm>

namespace zolt {

const std::vector<Span>& SpanSet::Normalized() {
  std::sort(spans_.begin(), spans_.end(),
            [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
  size_t out = 0;
  for (size_t i = 0; i < spans_.size(); ++i) {
    if (out > 0 && spans_[out - 1].y == spans_[i].y && int64(spans_[i].x0) <= int64(spans_[out - 1].x1) + 1) {
      spans_[out - 1].x1 = std::max(spans_[out - 1].x1, spans_[i].x1);
    } else {
      spans_[out++] = spans_[i];
    }
  }
  spans_.resize(out);
  return spans_;
}

}  // namespace zolt
