/*
 * Turns the C-style thread calls into work on KernelThread records found in the ThreadTable. The
 * lookups hand back a shared_ptr, so a record stays valid for the call even if another thread
 * forgets its id meanwhile. Sleeps are absolute: snooze turns its span into a deadline, and
 * snooze_until loops on the caller's own parker until the active clock reaches it.
 */
#include "kernel/OS.h"

#include <limits>

#include "kernel/Clock.h"
#include "kernel/ThreadTable.h"

using zolt::KernelThread;
using zolt::ThreadTable;

namespace {

// Every call is a safe point for a spawned (or adopted) caller.
void SafePoint() {
  // A thread without a record has no id that a request could have named, so it is passed over here
  // rather than adopted.
  if (KernelThread* self = KernelThread::Current()) self->SafePoint();
}

}  // namespace

thread_id spawn_thread(thread_func func, const char* name, int32 priority, void* data) {
  SafePoint();
  return ThreadTable::Instance().Spawn(func, name, priority, data);
}

status_t resume_thread(thread_id id) {
  SafePoint();
  const auto thread = ThreadTable::Instance().Find(id);
  return thread ? thread->Resume() : B_BAD_THREAD_ID;
}

status_t suspend_thread(thread_id id) {
  SafePoint();
  const auto thread = ThreadTable::Instance().Find(id);
  return thread ? thread->Suspend() : B_BAD_THREAD_ID;
}

status_t kill_thread(thread_id id) {
  SafePoint();
  ThreadTable& table = ThreadTable::Instance();
  const auto thread = table.Find(id);
  if (!thread) return B_BAD_THREAD_ID;
  const status_t status = thread->Kill();
  // Only a successful kill drops the record; after a refusal the id must still be found.
  if (status == B_OK) table.Forget(id);
  return status;
}

status_t wait_for_thread(thread_id id, status_t* exit_value) {
  SafePoint();
  ThreadTable& table = ThreadTable::Instance();
  const auto thread = table.Find(id);
  if (!thread) return B_BAD_THREAD_ID;
  const status_t status = thread->Join(exit_value);
  if (status == B_OK) table.Forget(id);
  return status;
}

thread_id find_thread(const char* name) {
  SafePoint();
  if (name == nullptr) return ThreadTable::Instance().Self().Id();
  return ThreadTable::Instance().FindByName(name);
}

bigtime_t system_time() {
  SafePoint();
  return zolt::ActiveClock().Now();
}

status_t snooze(bigtime_t microseconds) {
  const bigtime_t now = system_time();
  // Comparing with the room left avoids overflow in the sum: too long a span saturates to the
  // largest deadline. A negative span gives a deadline already past, so the sleep ends at its
  // first check.
  const bigtime_t most = std::numeric_limits<bigtime_t>::max() - now;
  return snooze_until(microseconds > most ? std::numeric_limits<bigtime_t>::max() : now + microseconds,
                      B_SYSTEM_TIMEBASE);
}

status_t snooze_until(bigtime_t when, int timebase) {
  if (timebase != B_SYSTEM_TIMEBASE) return B_BAD_VALUE;
  KernelThread& self = ThreadTable::Instance().Self();
  zolt::Parker& parker = self.SleepParker();
  for (;;) {
    // Taken before the checks, so that a request or a wake-up arriving after them ends the sleep.
    const zolt::Parker::Ticket ticket = parker.Take();
    // Comes before the time check, so even a sleep whose deadline has passed honours a pending
    // request before returning.
    self.SafePoint();
    zolt::Clock& clock = zolt::ActiveClock();
    if (clock.Now() >= when) return B_OK;
    clock.Sleep(when, parker, ticket, self.WakesOnTime() ? zolt::Wake::kOnTime : zolt::Wake::kLoose);
  }
}
