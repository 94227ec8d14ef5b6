/*
 * Holds the process-wide clock pointer; release and acquire ordering lets any thread see an
 * installed clock fully built.
 */
#include "kernel/Clock.h"

#include <atomic>

#include "kernel/RealClock.h"

namespace zolt {

namespace {
std::atomic<Clock*> installed{nullptr};
}

void InstallClock(Clock* clock) { installed.store(clock, std::memory_order_release); }

Clock& ActiveClock() {
  Clock* clock = installed.load(std::memory_order_acquire);
  return clock != nullptr ? *clock : RealClock::Instance();
}

}  // namespace zolt
