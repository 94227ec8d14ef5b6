// SyncMark: how far a window's queue has been handled, for a test harness that waits for it.
// The window thread marks; a waiter wakes at once rather than at its next poll, so that what
// a harness times is the window's work and not its own polling.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "support/SupportDefs.h"

namespace zolt {

class SyncMark {
 public:
  void Mark(int64 n) {
    {
      std::lock_guard lock(mutex_);
      handled_ = n;
    }
    changed_.notify_all();
  }

  // False once `deadline` passes before the queue is handled up to `n`.
  bool WaitFor(int64 n, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&] { return handled_ >= n; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int64 handled_ = 0;  // guarded by mutex_
};

}  // namespace zolt
