// Kernel kit: threads and the clock.
//
// Threads are created suspended and run once resumed. suspend_thread and kill_thread act at the
// target's next safe point: inside snooze/snooze_until, or on entry to any other call of this
// header (system_time() included). A killed thread is unwound from that safe point by an exception
// private to the kit, so its destructors run; code that catches everything (catch (...)) must
// rethrow. A thread that never reaches a safe point cannot be suspended or killed, and one held
// at a safe point keeps whatever locks it holds: kit code that reads the time under a lock uses
// zolt::ActiveClock().Now() (kernel/Clock.h), which is no safe point.
//
// Ids are positive, above every status code (so that a status returned in place of an id never
// names a thread), and never reused. A thread's resources are freed when wait_for_thread or
// kill_thread joins it, or, for a thread that returned with nobody waiting, when it ends: its id
// then still gives its exit value to wait_for_thread, until a few hundred later threads have ended
// the same way; after that it gives B_BAD_THREAD_ID.
#pragma once

#include "support/SupportDefs.h"

typedef int32 (*thread_func)(void* data);

enum {
  B_LOW_PRIORITY = 5,
  B_NORMAL_PRIORITY = 10,
  B_DISPLAY_PRIORITY = 15,
  B_URGENT_DISPLAY_PRIORITY = 20,
  B_REAL_TIME_DISPLAY_PRIORITY = 100,
  B_URGENT_PRIORITY = 110,
  B_REAL_TIME_PRIORITY = 120
};

enum { B_SYSTEM_TIMEBASE = 0 };

// Longest thread name kept (the system shows the first 15 characters).
constexpr size_t B_OS_NAME_LENGTH = 32;

// Priorities of B_REAL_TIME_DISPLAY_PRIORITY and above run SCHED_FIFO where the system allows it,
// the default policy otherwise; lower ones run the default policy. Returns the id (> 0), or
// B_BAD_VALUE for a null func, B_NO_MORE_THREADS when no thread can be made.
thread_id spawn_thread(thread_func func, const char* name, int32 priority, void* data);
// Lets a suspended thread go on; a thread that is not suspended is left as it is (B_OK).
status_t resume_thread(thread_id id);
// Returns once the target is parked at a safe point (at once for oneself: parks until resumed).
status_t suspend_thread(thread_id id);
// Ends the target at its next safe point and joins it; a suspended target is ended too. Killing
// oneself does not return. B_NOT_ALLOWED for a thread this kit did not spawn.
status_t kill_thread(thread_id id);
// Joins the thread and gives what its function returned (B_INTERRUPTED if it was killed). A
// suspended thread is resumed first, as it could never end otherwise. B_NOT_ALLOWED for oneself or
// a thread not spawned here.
status_t wait_for_thread(thread_id id, status_t* exit_value);
// NULL: the calling thread, spawned or not. Otherwise a live spawned thread of that name, or
// B_NAME_NOT_FOUND.
thread_id find_thread(const char* name);

// Monotonic microseconds; follows the installed clock (see kernel/Clock.h).
bigtime_t system_time();
status_t snooze(bigtime_t microseconds);
// Sleeps until system_time() >= when. B_BAD_VALUE for a timebase other than B_SYSTEM_TIMEBASE.
status_t snooze_until(bigtime_t when, int timebase);
