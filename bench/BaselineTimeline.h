// BaselineTimeline: the audio timeline Zolt had before its lines were fitted, kept for the
// onset benchmark to measure against in the same run. It anchors on the first report and
// moves only for an error beyond kTolerance (by a sixteenth of it per buffer) or beyond kResync
// (onto the report at once); it never learns the device's rate. One thread.
#pragma once

#include "support/SupportDefs.h"

namespace zolt::bench {

class BaselineTimeline {
 public:
  static constexpr bigtime_t kTolerance = 2'000;
  static constexpr bigtime_t kResync = 50'000;

  void Reset(int32 frame_rate);
  void Report(int64 frame, bigtime_t time);
  [[nodiscard]] int64 FrameAt(bigtime_t time) const;
  [[nodiscard]] bigtime_t TimeOf(int64 frame) const;

 private:
  int32 rate_ = 44100;
  bool anchored_ = false;
  int64 anchor_frame_ = 0;
  bigtime_t anchor_time_ = 0;
};

}  // namespace zolt::bench
