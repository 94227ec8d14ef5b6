/*
 * Keeps time in an atomic that only AdvanceTo changes, and parks sleeping threads until that time
 * reaches their wake time. A sleeper enters itself in a list under the mutex; AdvanceTo removes
 * the due entries and unparks their threads. The condition variable reports changes of that list
 * to the test thread and to the destructor.
 */
#include "testing/VirtualClock.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace zolt::testing {

namespace {
constexpr auto kSleeperTimeout = std::chrono::seconds(5);
}

VirtualClock::VirtualClock(bigtime_t start) : now_(start) { zolt::InstallClock(this); }

VirtualClock::~VirtualClock() {
  // Uninstalled first, so that new sleeps go to the real clock. Threads already inside Sleep still
  // use the mutex and condition variable, hence the wait for inside_ to reach 0.
  zolt::InstallClock(nullptr);
  std::unique_lock<std::mutex> lock(mutex_);
  closing_ = true;
  for (Sleeper* sleeper : sleepers_) WakeLocked(*sleeper);
  sleepers_.clear();
  changed_.wait(lock, [this] { return inside_ == 0; });
}

bigtime_t VirtualClock::Now() const { return now_.load(std::memory_order_acquire); }

void VirtualClock::Sleep(bigtime_t when, zolt::Parker& parker, zolt::Parker::Ticket ticket, zolt::Wake) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Checked under the lock that AdvanceTo holds, so an advance cannot slip in unseen.
  if (closing_ || Now() >= when) return;
  Sleeper me{when, next_order_++, &parker, false};
  sleepers_.push_back(&me);
  ++inside_;
  changed_.notify_all();
  // Released while parked, since AdvanceTo needs the mutex to wake this thread.
  lock.unlock();
  parker.Wait(ticket);
  lock.lock();
  // Whoever set woken has also taken the entry off the list; otherwise it must go now, before this
  // stack frame ends.
  if (!me.woken) std::erase(sleepers_, &me);  // a suspend or kill request, not the time
  --inside_;
  changed_.notify_all();
}

void VirtualClock::WakeLocked(Sleeper& sleeper) {
  sleeper.woken = true;
  sleeper.parker->Unpark();
}

void VirtualClock::AdvanceTo(bigtime_t t) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (t > Now()) now_.store(t, std::memory_order_release);
  const bigtime_t now = Now();
  std::vector<Sleeper*> due;
  std::erase_if(sleepers_, [&](Sleeper* sleeper) {
    if (sleeper->when > now) return false;
    due.push_back(sleeper);
    return true;
  });
  // Wake times 500, 300 and 500 with orders 1, 2 and 3 wake as orders 2, 1, 3.
  std::sort(due.begin(), due.end(), [](const Sleeper* a, const Sleeper* b) {
    return a->when != b->when ? a->when < b->when : a->order < b->order;
  });
  for (Sleeper* sleeper : due) WakeLocked(*sleeper);
  changed_.notify_all();
}

void VirtualClock::AdvanceBy(bigtime_t d) {
  if (d <= 0) return;
  const bigtime_t now = Now();
  // Compares before adding, so a huge step stops at the largest time instead of overflowing.
  AdvanceTo(d > std::numeric_limits<bigtime_t>::max() - now ? std::numeric_limits<bigtime_t>::max() : now + d);
}

bool VirtualClock::WaitForSleepers(int count) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, kSleeperTimeout, [&] { return std::ssize(sleepers_) >= count; });
}

bigtime_t VirtualClock::NextWakeTime() const {
  std::lock_guard<std::mutex> guard(mutex_);
  bigtime_t next = std::numeric_limits<bigtime_t>::max();
  for (const Sleeper* sleeper : sleepers_) next = std::min(next, sleeper->when);
  return next;
}

bool VirtualClock::RunUntilNextSleep(int count) {
  const bigtime_t next = NextWakeTime();
  if (next == std::numeric_limits<bigtime_t>::max()) return false;
  AdvanceTo(next);
  return WaitForSleepers(count);
}

}  // namespace zolt::testing
