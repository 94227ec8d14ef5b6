// BLocker: a recursive lock that knows which thread holds it, so that kits can
// check "caller holds the lock" in debug builds. Any thread may use it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/SupportDefs.h"

class BLocker {
 public:
  BLocker();
  explicit BLocker(const char* name);
  ~BLocker();

  bool Lock();
  status_t LockWithTimeout(bigtime_t timeout);  // B_INFINITE_TIMEOUT waits for ever
  void Unlock();

  // True when the calling thread holds the lock.
  bool IsLocked() const;
  int32 CountLocks() const;
  const char* Name() const { return name_; }

 private:
  const char* name_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::thread::id owner_;  // guarded by mutex_
  int32 count_ = 0;        // guarded by mutex_
};

// Holds a BLocker for a scope.
class BAutolock {
 public:
  explicit BAutolock(BLocker* locker) : locker_(locker), locked_(locker != nullptr && locker->Lock()) {}
  explicit BAutolock(BLocker& locker) : BAutolock(&locker) {}
  ~BAutolock() {
    if (locked_) locker_->Unlock();
  }
  BAutolock(const BAutolock&) = delete;
  BAutolock& operator=(const BAutolock&) = delete;
  bool IsLocked() const { return locked_; }

 private:
  BLocker* locker_;
  bool locked_;
};

constexpr bigtime_t B_INFINITE_TIMEOUT = INT64_MAX;
