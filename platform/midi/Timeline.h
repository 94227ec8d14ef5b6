// Timeline: maps system_time() to output frames for the mixer. The sink reports the time of each
// buffer it pulls; the timeline keeps a straight line through those reports, so onsets land on
// exact frames whatever the buffer sizes. Reports within kTolerance of the line leave it alone
// (callback jitter); a steady drift beyond it pulls the line slowly; a jump beyond kResync
// (a stalled or restarted device) moves it at once. Audio thread only.
#pragma once

#include "support/SupportDefs.h"

namespace zolt {

class Timeline {
 public:
  static constexpr bigtime_t kTolerance = 2'000;
  static constexpr bigtime_t kResync = 50'000;

  void Reset(int32 frameRate);
  // The buffer that starts at output frame `frame` was pulled at `time`.
  void Report(int64 frame, bigtime_t time);
  // The output frame that plays at `time`, rounded to the nearest frame.
  [[nodiscard]] int64 FrameAt(bigtime_t time) const;
  // The time of output frame `frame` on the line, rounded down.
  [[nodiscard]] bigtime_t TimeOf(int64 frame) const;

 private:
  int32 rate_ = 44100;
  bool anchored_ = false;
  int64 anchor_frame_ = 0;
  bigtime_t anchor_time_ = 0;
};

}  // namespace zolt
