// SyncMark: how far a window's queue has been handled, for a test harness that waits for it.
// A sync request counts as handled once the queue has run dry after it: whatever the messages
// before it posted to the same window in turn (a click's selection, the rows it tells) has
// been handled and drawn too. The window thread marks; a waiter wakes at once rather than at
// its next poll, so that what a harness times is the window's work and not its own polling.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "support/SupportDefs.h"

namespace zolt {

class SyncMark {
 public:
  // Window thread: sync request `n` came up in the queue.
  void Seen(int64 n) { seen_ = n; }

  // Window thread: the queue ran dry, every turn drawn.
  void Drained() {
    if (seen_ == marked_) return;
    marked_ = seen_;
    {
      std::lock_guard lock(mutex_);
      handled_ = marked_;
    }
    changed_.notify_all();
  }

  // False once `deadline` passes before the queue is handled up to `n`.
  bool WaitFor(int64 n, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&] { return handled_ >= n; });
  }

 private:
  int64 seen_ = 0;    // window thread only
  int64 marked_ = 0;  // window thread only
  std::mutex mutex_;
  std::condition_variable changed_;
  int64 handled_ = 0;  // guarded by mutex_
};

}  // namespace zolt
