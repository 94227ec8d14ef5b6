#include "midi/Timeline.h"

#include <cmath>

namespace zolt {

Timeline::Timeline() { Reset(44100); }

void Timeline::Reset(int32 frameRate) {
  fit_.Reset(frameRate);
  Publish(fit_.Line());
}

void Timeline::Report(int64 frame, bigtime_t time) {
  fit_.Report(frame, time);
  Publish(fit_.Line());
}

void Timeline::Publish(const TimelineLine& line) {
  const uint32 version = version_.load(std::memory_order_relaxed);
  version_.store(version + 1, std::memory_order_relaxed);
  Write(copies_[0], line);
  version_.store(version + 2, std::memory_order_release);
  Write(copies_[1], line);
}

// Release stores and acquire loads of the fields instead of fences: a reader that sees any
// field of a newer write also sees the version that the write follows, so it tries again.
void Timeline::Write(Copy& copy, const TimelineLine& line) {
  copy.frame0.store(line.frame0, std::memory_order_release);
  if (const TimelinePublishHook hook = hook_.load(std::memory_order_acquire)) hook();
  copy.time0.store(line.time0, std::memory_order_release);
  copy.us_per_frame.store(line.us_per_frame, std::memory_order_release);
}

TimelineLine Timeline::Line() const {
  for (;;) {
    const uint32 version = version_.load(std::memory_order_acquire);
    const Copy& copy = copies_[version & 1];
    TimelineLine line{copy.frame0.load(std::memory_order_acquire), copy.time0.load(std::memory_order_acquire),
                      copy.us_per_frame.load(std::memory_order_acquire)};
    if (version_.load(std::memory_order_relaxed) == version) return line;
  }
}

int64 Timeline::FrameAt(bigtime_t time) const { return std::llround(Line().FrameAt(time)); }

bigtime_t Timeline::TimeOf(int64 frame) const { return bigtime_t(std::floor(Line().TimeOf(frame))); }

}  // namespace zolt
