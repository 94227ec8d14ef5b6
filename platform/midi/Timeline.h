// Timeline: maps system_time() to output frames for the mixer. The sink reports the time of each
// buffer it pulls; a TimelineFit turns those reports into a straight line that filters the
// callbacks' jitter and follows the device's true rate, and starts again at a stall, a step of
// the clock or a new output. Reset and Report belong to the renderer (they never block and
// never allocate); the line is published as two copies under a version count, so any thread
// reads it without a lock and never waits for the renderer, which never waits for a reader.
#pragma once

#include <array>
#include <atomic>

#include "midi/TimelineFit.h"
#include "support/SupportDefs.h"

namespace zolt {

// Test seam: called by the renderer while one copy of the line is half written.
using TimelinePublishHook = void (*)();

class Timeline {
 public:
  Timeline();

  // Renderer only.
  void Reset(int32 frameRate);
  // The buffer that starts at output frame `frame` was pulled at `time`.
  void Report(int64 frame, bigtime_t time);
  // Times the fit started again since Reset.
  [[nodiscard]] int32 Resyncs() const { return fit_.Resyncs(); }

  // Any thread.
  [[nodiscard]] TimelineLine Line() const;
  // The output frame that plays at `time`, rounded to the nearest frame.
  [[nodiscard]] int64 FrameAt(bigtime_t time) const;
  // The time of output frame `frame` on the line, rounded down.
  [[nodiscard]] bigtime_t TimeOf(int64 frame) const;

  void SetPublishHook(TimelinePublishHook hook) { hook_.store(hook, std::memory_order_release); }

 private:
  struct Copy {
    std::atomic<int64> frame0{0};
    std::atomic<double> time0{0};
    std::atomic<double> us_per_frame{0};
  };

  void Publish(const TimelineLine& line);
  void Write(Copy& copy, const TimelineLine& line);

  TimelineFit fit_;  // renderer only
  // Odd while copies_[0] may be being written, even while copies_[1] may: readers take the
  // other one, and read again if the count moved meanwhile.
  std::atomic<uint32> version_{0};
  std::array<Copy, 2> copies_;
  std::atomic<TimelinePublishHook> hook_{nullptr};
};

}  // namespace zolt
