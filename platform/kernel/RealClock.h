// RealClock: CLOCK_MONOTONIC in microseconds. Sleeps are condition-variable waits with an absolute
// steady_clock deadline, which glibc turns into a futex wait on an absolute CLOCK_MONOTONIC time:
// the same high-resolution timer as clock_nanosleep(TIMER_ABSTIME), yet an Unpark ends it at once.
// The system still wakes sleepers tens of microseconds late (more under load), so an on-time sleep
// wakes a little early and spins the rest, still watching for an Unpark: within a few
// microseconds, for under 200 µs of CPU per wake-up (bench_kernel). Stateless; any thread.
#pragma once

#include "kernel/Clock.h"

namespace zolt {

class RealClock final : public Clock {
 public:
  [[nodiscard]] bigtime_t Now() const override;
  void Sleep(bigtime_t when, Parker& parker, Parker::Ticket ticket, Wake wake) override;

  static RealClock& Instance();
};

}  // namespace zolt
