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

void RealClock::Sleep(bigtime_t when, Parker& parker, Parker::Ticket ticket, Wake wake) {
  // Later deadlines would overflow steady_clock's nanoseconds; they are never reached anyway.
  constexpr bigtime_t kLatest = std::numeric_limits<bigtime_t>::max() / 1000 - 1;
  // Longer than the usual lateness of a wake-up, so that the spin takes it up.
  constexpr bigtime_t kSpinLead = 200;
  if (when >= kLatest) {
    parker.Wait(ticket);
    return;
  }
  const bigtime_t wake_at = wake == Wake::kOnTime ? when - kSpinLead : when;
  if (Now() < wake_at) {
    // steady_clock is CLOCK_MONOTONIC, so the deadline is the same instant as `wake_at`.
    using std::chrono::steady_clock;
    parker.WaitUntil(ticket, steady_clock::time_point(std::chrono::microseconds(wake_at)));
  }
  if (wake != Wake::kOnTime) return;
  while (Now() < when && parker.Take() == ticket) {
  }
}

namespace {
constinit RealClock real_clock;
}

RealClock& RealClock::Instance() { return real_clock; }

}  // namespace zolt
