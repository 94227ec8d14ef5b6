#include "kernel/RealClock.h"

#include <time.h>

#include <chrono>
#include <limits>

namespace zolt {

bigtime_t RealClock::Now() const {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return bigtime_t(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

void RealClock::Sleep(bigtime_t when, Parker& parker, Parker::Ticket ticket) {
  // Later deadlines would overflow steady_clock's nanoseconds; they are never reached anyway.
  constexpr bigtime_t kLatest = std::numeric_limits<bigtime_t>::max() / 1000 - 1;
  if (when >= kLatest) {
    parker.Wait(ticket);
    return;
  }
  // steady_clock is CLOCK_MONOTONIC, so the deadline is the same instant as `when`.
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::time_point(std::chrono::microseconds(when));
  parker.WaitUntil(ticket, deadline);
}

namespace {
constinit RealClock real_clock;
}

RealClock& RealClock::Instance() { return real_clock; }

}  // namespace zolt
