// Conversion of a computed level or value to int32 that never leaves the
// type's range: the controls' arithmetic can run far past it on odd input.
#pragma once

#include <cmath>
#include <limits>

#include "support/SupportDefs.h"

// Drops the fraction (towards zero); saturates at the ends; NaN gives 0.
inline int32 TruncateToInt32(double x) {
  if (std::isnan(x)) return 0;
  if (x <= double(std::numeric_limits<int32>::min())) return std::numeric_limits<int32>::min();
  if (x >= double(std::numeric_limits<int32>::max())) return std::numeric_limits<int32>::max();
  return int32(x);
}
