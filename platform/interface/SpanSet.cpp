/*
 * Sorts the runs and merges them in place, so the returned reference shows the set's own storage
 * until it next changes.
 */
#include "interface/SpanSet.h"

#include <algorithm>

namespace zolt {

const std::vector<Span>& SpanSet::Normalized() {
  const auto before = [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; };
  // Lines and most shapes hand their runs over in order already.
  if (!std::is_sorted(spans_.begin(), spans_.end(), before)) std::sort(spans_.begin(), spans_.end(), before);
  size_t out = 0;
  for (size_t i = 0; i < spans_.size(); ++i) {
    // Touching runs join too: 0 to 4 and 5 to 9 become 0 to 9. The int64 keeps + 1 from
    // overflowing.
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
