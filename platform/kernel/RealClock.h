// RealClock: CLOCK_MONOTONIC in microseconds. Sleeps are condition-variable waits with an absolute
// steady_clock deadline, which glibc turns into a futex wait on an absolute CLOCK_MONOTONIC time:
// the same high-resolution timer as clock_nanosleep(TIMER_ABSTIME), yet an Unpark ends it at once.
// Stateless; any thread.
#pragma once

#include "kernel/Clock.h"

namespace zolt {

class RealClock final : public Clock {
 public:
  [[nodiscard]] bigtime_t Now() const override;
  void Sleep(bigtime_t when, Parker& parker, Parker::Ticket ticket) override;

  static RealClock& Instance();
};

}  // namespace zolt
