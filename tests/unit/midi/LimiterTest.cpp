/*
 * Sweeps the limiter's curve at several thresholds, then tries thresholds out of range and inputs
 * that are not finite. The threshold sets the knee at 1 - 1/threshold, so 8 gives 0.875: up to
 * there the input must come back unchanged, and above it the curve bends towards 1.
 */
#include "midi/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zolt {
namespace {

class LimiterCurveTest : public ::testing::TestWithParam<int16> {};

TEST_P(LimiterCurveTest, LinearBelowTheKneeThenRisingSmoothlyTowardsFullScale) {
  const Limiter limiter(GetParam());
  const float knee = 1.0f - 1.0f / float(GetParam());
  float previous = 0.0f;
  for (float x = 0.0f; x <= 40.0f; x += 0.001f) {
    const float y = limiter.Apply(x);
    ASSERT_LE(y, 1.0f) << x;
    ASSERT_GE(y, previous) << x;                  // never falls as the mix grows
    ASSERT_LE(y - previous, 0.0011f) << x;        // no jump, slope at most 1
    ASSERT_FLOAT_EQ(-y, limiter.Apply(-x)) << x;  // symmetric
    if (x <= knee) {
      ASSERT_EQ(x, y);
    }
    previous = y;
  }
  EXPECT_GT(limiter.Apply(32.0f), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, LimiterCurveTest, ::testing::Values(1, 2, 8, 32));

TEST(LimiterTest, ThresholdsOutsideTheRangeAreClampedAndNaNIsSilence) {
  // Both probes lie above the knee of the clamped threshold (0 for 1, 0.96875 for 32), where the
  // curve depends on the threshold.
  EXPECT_EQ(Limiter(1).Apply(0.5f), Limiter(-4).Apply(0.5f));
  EXPECT_EQ(Limiter(32).Apply(0.99f), Limiter(1000).Apply(0.99f));
  EXPECT_EQ(0.0f, Limiter(8).Apply(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_LE(Limiter(8).Apply(std::numeric_limits<float>::infinity()), 1.0f);
}

}  // namespace
}  // namespace zolt
