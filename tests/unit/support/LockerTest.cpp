/*
 * Checks ownership of the lock with real threads: nesting by the owner, waiting by others and
 * unlocking by a non-owner. Each helper thread is joined before its effect is checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/Locker.h"

namespace {

TEST(BLocker, IsRecursiveForItsOwner) {
  BLocker locker;
  ASSERT_TRUE(locker.Lock());
  ASSERT_TRUE(locker.Lock());
  EXPECT_TRUE(locker.IsLocked());
  EXPECT_EQ(locker.CountLocks(), 2);
  locker.Unlock();
  EXPECT_TRUE(locker.IsLocked());
  locker.Unlock();
  EXPECT_FALSE(locker.IsLocked());
}

TEST(BLocker, OtherThreadsWaitOrTimeOut) {
  BLocker locker;
  ASSERT_TRUE(locker.Lock());
  std::atomic<status_t> timed{B_OK};
  std::thread([&] {
    timed = locker.LockWithTimeout(1000);
    // IsLocked answers for the calling thread: false here, although the main thread still holds
    // the lock.
    EXPECT_FALSE(locker.IsLocked());
  }).join();
  EXPECT_EQ(timed.load(), B_TIMED_OUT);

  std::atomic<bool> got{false};
  std::thread waiter([&] {
    got = locker.Lock();
    locker.Unlock();
  });
  // The waiter may reach Lock before or after this; either way it gets the lock and join returns.
  locker.Unlock();
  waiter.join();
  EXPECT_TRUE(got.load());
}

TEST(BLocker, UnlockByANonOwnerIsIgnored) {
  BLocker locker;
  ASSERT_TRUE(locker.Lock());
  std::thread([&] { locker.Unlock(); }).join();
  EXPECT_TRUE(locker.IsLocked());
  locker.Unlock();
}

}  // namespace
