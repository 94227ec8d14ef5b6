// Limiter: the soft clip that keeps the summed mix inside full scale. Plain value; any thread.
//
// With threshold t (clamped to 1 .. 32), the knee is k = 1 - 1/t. A mix level x (1.0 = one
// full-scale voice) passes unchanged while |x| <= k; above the knee it bends towards full scale:
//     y = sign(x) * (k + (1 - k) * tanh((|x| - k) / (1 - k)))
// The curve is continuous with slope 1 at the knee and approaches 1.0 without passing it, so any
// sum of voices converts to int16 without wrapping (NaN, from float data, becomes silence). t = 1 is a plain tanh; t =
// 8 keeps the mix linear up to 0.875 (-1.2 dBFS).
#pragma once

#include <algorithm>
#include <cmath>

#include "support/SupportDefs.h"

namespace zolt {

class Limiter {
 public:
  explicit Limiter(int16 threshold = 8) { SetThreshold(threshold); }

  void SetThreshold(int16 threshold) {
    const float t = float(std::clamp<int16>(threshold, 1, 32));
    knee_ = 1.0f - 1.0f / t;
    range_ = 1.0f - knee_;
  }

  [[nodiscard]] float Apply(float x) const {
    const float magnitude = std::fabs(x);
    if (magnitude <= knee_) return x;
    if (std::isnan(x)) return 0.0f;
    const float bent = knee_ + range_ * std::tanh((magnitude - knee_) / range_);
    return std::copysign(bent, x);
  }

 private:
  float knee_ = 0.875f;
  float range_ = 0.125f;
};

}  // namespace zolt
