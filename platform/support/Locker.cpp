/*
 * Builds a recursive lock from a mutex, a condition variable, an owner and a count. The mutex is
 * held only while these fields change, not while the caller owns the lock.
 */
#include "support/Locker.h"

#include <chrono>

BLocker::BLocker() : BLocker("some BLocker") {}

// Only the pointer is kept, so the name must outlive the locker.
BLocker::BLocker(const char* name) : name_(name) {}

BLocker::~BLocker() = default;

bool BLocker::Lock() { return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK; }

status_t BLocker::LockWithTimeout(bigtime_t timeout) {
  const auto self = std::this_thread::get_id();
  std::unique_lock<std::mutex> guard(mutex_);
  // The owner just goes one deeper and must call Unlock once for each successful lock.
  if (count_ > 0 && owner_ == self) {
    ++count_;
    return B_OK;
  }
  auto free_now = [this] { return count_ == 0; };
  if (timeout == B_INFINITE_TIMEOUT) {
    released_.wait(guard, free_now);
  } else if (!released_.wait_for(guard, std::chrono::microseconds(timeout < 0 ? 0 : timeout), free_now)) {
    return B_TIMED_OUT;
  }
  owner_ = self;
  count_ = 1;
  return B_OK;
}

void BLocker::Unlock() {
  std::lock_guard<std::mutex> guard(mutex_);
  // A call from a thread that does not hold the lock does nothing.
  if (count_ == 0 || owner_ != std::this_thread::get_id()) return;
  if (--count_ == 0) {
    owner_ = std::thread::id();
    released_.notify_one();
  }
}

bool BLocker::IsLocked() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return count_ > 0 && owner_ == std::this_thread::get_id();
}

int32 BLocker::CountLocks() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return count_;
}
