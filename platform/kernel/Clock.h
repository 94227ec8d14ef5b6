// Clock: the time source behind system_time, snooze and snooze_until. The real monotonic clock
// serves unless a test installs another (testing/VirtualClock.h). Implementations are called from
// any thread and keep no per-caller state beyond the sleep in progress.
#pragma once

#include "kernel/Parker.h"
#include "support/SupportDefs.h"

namespace zolt {

// How close to its time a sleep must end: kOnTime costs a little CPU on the real clock.
enum class Wake { kLoose, kOnTime };

class Clock {
 public:
  [[nodiscard]] virtual bigtime_t Now() const = 0;
  // Blocks the caller until Now() >= when, or until `parker` is unparked after `ticket` was taken
  // (that is how suspend and kill requests reach a sleeper). Early returns are allowed: the
  // kernel checks its requests and the time again and calls back.
  virtual void Sleep(bigtime_t when, Parker& parker, Parker::Ticket ticket, Wake wake) = 0;

 protected:
  // Clocks are never deleted through this interface; a trivial destructor keeps the real clock
  // usable by threads that still run while the process exits.
  ~Clock() = default;
};

// nullptr restores the real clock. A clock must outlive every call into it: once uninstalled, it
// wakes its sleepers (which then go on with the clock now installed) and waits until they have
// left it before it goes.
void InstallClock(Clock* clock);
[[nodiscard]] Clock& ActiveClock();

}  // namespace zolt
