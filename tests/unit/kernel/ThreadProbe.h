// Helpers for the kernel tests: a record shared with a spawned thread, thread bodies that report
// through it, and a bounded wait for another thread's progress.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "kernel/OS.h"

namespace zolt::testing {

// What a thread body reports. Every field is written by the body and read by the test.
struct ThreadProbe {
  std::atomic<int64> count{0};
  std::atomic<bool> started{false};
  std::atomic<bool> unwound{false};  // set by a destructor on the body's stack
  std::atomic<thread_id> self{0};
  bigtime_t period = 1'000;  // set before the thread starts
};

// Marks the probe when the body's stack unwinds, whether it returns or is killed.
class UnwindMark {
 public:
  explicit UnwindMark(ThreadProbe& probe) : probe_(probe) { probe_.started = true; }
  ~UnwindMark() { probe_.unwound = true; }
  UnwindMark(const UnwindMark&) = delete;
  UnwindMark& operator=(const UnwindMark&) = delete;

 private:
  ThreadProbe& probe_;
};

// Counts as fast as it can, passing a safe point every thousand counts: a suspend that returned
// before the thread parked would see the count still move.
inline int32 SpinBody(void* data) {
  auto& probe = *static_cast<ThreadProbe*>(data);
  UnwindMark mark(probe);
  for (;;) {
    system_time();
    for (int i = 0; i < 1000; ++i) probe.count.fetch_add(1, std::memory_order_relaxed);
  }
}

// Sleeps a period, counts a wake-up, and again, the way the step player does.
inline int32 SleeperBody(void* data) {
  auto& probe = *static_cast<ThreadProbe*>(data);
  UnwindMark mark(probe);
  for (;;) {
    snooze_until(system_time() + probe.period, B_SYSTEM_TIMEBASE);
    probe.count.fetch_add(1, std::memory_order_relaxed);
  }
}

// Waits (real time, generously bounded) for something another thread does.
template <typename Predicate>
bool Eventually(Predicate predicate) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// Gives a held thread every chance to move, then reports whether the counter stayed put.
inline bool StaysAt(const std::atomic<int64>& count, int64 value) {
  for (int i = 0; i < 20'000; ++i) {
    if (count.load(std::memory_order_relaxed) != value) return false;
    std::this_thread::yield();
  }
  return count.load(std::memory_order_relaxed) == value;
}

}  // namespace zolt::testing
