/*
 * Maps frame numbers to times and back along a straight line at the nominal rate through one
 * anchor point. The first Report after a Reset sets that anchor and later ones may shift it, so
 * both conversions mean something only once a report has come in.
 */
#include "bench/BaselineTimeline.h"

#include <cstdlib>

namespace zolt::bench {

namespace {

constexpr int64 kMicroseconds = 1'000'000;
constexpr bigtime_t kPullDivisor = 16;  // fraction of a drift corrected per buffer

// Rounds down rather than toward zero, so frames before the anchor convert like those after it:
// FloorDiv(-1, 4) is -1, where plain division gives 0.
int64 FloorDiv(int64 a, int64 b) {
  const int64 q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

void BaselineTimeline::Reset(int32 frame_rate) {
  rate_ = frame_rate;
  anchored_ = false;
}

void BaselineTimeline::Report(int64 frame, bigtime_t time) {
  if (!anchored_) {
    anchored_ = true;
    anchor_frame_ = frame;
    anchor_time_ = time;
    return;
  }
  const bigtime_t error = time - TimeOf(frame);
  if (std::llabs(error) > kResync) {
    anchor_frame_ = frame;
    anchor_time_ = time;
  } else if (std::llabs(error) > kTolerance) {
    anchor_time_ += error / kPullDivisor;
  }
}

int64 BaselineTimeline::FrameAt(bigtime_t time) const {
  // Adding half a second's microseconds rounds to the nearest frame, which undoes the rounding
  // down in TimeOf: at 44100, frame 1 is 22 µs, and 22 µs is frame 1 again.
  return anchor_frame_ + FloorDiv((time - anchor_time_) * rate_ + kMicroseconds / 2, kMicroseconds);
}

bigtime_t BaselineTimeline::TimeOf(int64 frame) const {
  return anchor_time_ + FloorDiv((frame - anchor_frame_) * kMicroseconds, rate_);
}

}  // namespace zolt::bench
