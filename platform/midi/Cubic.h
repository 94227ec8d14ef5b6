// Cubic: the Catmull-Rom curve that the best interpolation mode fits through four frames, for a
// float or a vector of floats (one lane per output frame), so that every kernel shares the same
// arithmetic in the same order and renders the same samples.
#pragma once

namespace zolt {

// Evaluated between a and b, at t in [0, 1).
template <typename T>
[[nodiscard]] inline T Cubic(T before, T a, T b, T after, T t) {
  const T c1 = 0.5f * (b - before);
  const T c2 = before - 2.5f * a + 2.0f * b - 0.5f * after;
  const T c3 = 0.5f * (after - before) + 1.5f * (a - b);
  return ((c3 * t + c2) * t + c1) * t + a;
}

}  // namespace zolt
