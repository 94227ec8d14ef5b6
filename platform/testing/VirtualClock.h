// VirtualClock: a clock that moves only when the test moves it, so timing is checked exactly and
// without sleeping. Installed for its lifetime (the real clock is back once it is destroyed). The
// test thread drives it; any thread may sleep on it through snooze/snooze_until, and such a sleeper
// can still be suspended and killed. It tracks the sleepers, which it does not own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "kernel/Clock.h"

namespace zolt::testing {

class VirtualClock final : public zolt::Clock {
 public:
  explicit VirtualClock(bigtime_t start = 1'000'000);
  // Lets any sleepers go on with the real clock and waits until they have left.
  ~VirtualClock();
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  [[nodiscard]] bigtime_t Now() const override;
  void Sleep(bigtime_t when, zolt::Parker& parker, zolt::Parker::Ticket ticket, zolt::Wake wake) override;

  // Never goes back. Wakes the sleepers whose time has come, earliest first; once it returns they
  // no longer count as sleepers.
  void AdvanceTo(bigtime_t t);
  void AdvanceBy(bigtime_t d);
  // Really blocks (up to a few real seconds, then false) until at least `count` threads sleep here.
  [[nodiscard]] bool WaitForSleepers(int count = 1);
  // Earliest wake time of the sleepers, INT64_MAX if none.
  [[nodiscard]] bigtime_t NextWakeTime() const;
  // AdvanceTo(NextWakeTime()), then WaitForSleepers(count): one period of a periodic thread.
  // False when nobody sleeps or the sleepers do not come back in time.
  [[nodiscard]] bool RunUntilNextSleep(int count = 1);

 private:
  struct Sleeper {
    bigtime_t when;
    uint64 order;  // ties at one time wake in the order they fell asleep
    zolt::Parker* parker;
    bool woken;
  };

  void WakeLocked(Sleeper& sleeper);

  std::atomic<bigtime_t> now_;  // written under mutex_, read without it
  mutable std::mutex mutex_;
  std::condition_variable changed_;  // the sleepers or the threads inside Sleep changed
  std::vector<Sleeper*> sleepers_;   // guarded by mutex_; each lives on its sleeper's stack
  uint64 next_order_ = 0;            // guarded by mutex_
  int inside_ = 0;                   // guarded by mutex_: threads in Sleep, asleep or leaving
  bool closing_ = false;             // guarded by mutex_
};

}  // namespace zolt::testing
