/*
 * Checks the time calls against the real clock: system_time must follow the monotonic clock, and
 * the snooze calls must neither return early nor trip over past, negative or far-off times. Simple
 * cases sleep on the test's own thread. The others spawn a body that reports through its exit
 * value or a ThreadProbe, so that priorities and kills can be tested too.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <limits>

#include "ThreadProbe.h"
#include "kernel/OS.h"

namespace zolt::testing {
namespace {

bigtime_t Monotonic() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Nanoseconds are rounded down: 2 s and 1,999 ns give 2,000,001 microseconds.
  return bigtime_t(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

TEST(SystemTime, IsTheMonotonicClockInMicroseconds) {
  // Readings taken on both sides bracket system_time, so the test needs no tolerance.
  const bigtime_t before = Monotonic();
  const bigtime_t now = system_time();
  const bigtime_t after = Monotonic();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST(SnoozeUntil, ATimeAlreadyPastReturnsAtOnce) {
  EXPECT_EQ(snooze_until(system_time() - 1'000'000, B_SYSTEM_TIMEBASE), B_OK);
  // Subtracting the current time from the smallest value would overflow, so this deadline must be
  // recognised as past without that step.
  EXPECT_EQ(snooze_until(std::numeric_limits<bigtime_t>::min(), B_SYSTEM_TIMEBASE), B_OK);
}

class BadTimebaseTest : public ::testing::TestWithParam<int> {};

TEST_P(BadTimebaseTest, IsRefused) { EXPECT_EQ(snooze_until(system_time() + 3'600'000'000, GetParam()), B_BAD_VALUE); }

INSTANTIATE_TEST_SUITE_P(Timebases, BadTimebaseTest, ::testing::Values(1, -1, 42));

class SnoozeTest : public ::testing::TestWithParam<bigtime_t> {};

TEST_P(SnoozeTest, SleepsAtLeastTheTimeAsked) {
  const bigtime_t asked = GetParam();
  const bigtime_t before = system_time();
  EXPECT_EQ(snooze(asked), B_OK);
  EXPECT_GE(system_time() - before, asked);
}

INSTANTIATE_TEST_SUITE_P(Durations, SnoozeTest, ::testing::Values(-5, 0, 1, 2'000));

int32 SleepThenCheckBody(void* data) {
  // The deadline is fixed once and checked again after the sleep, so waking even one microsecond
  // early gives B_ERROR.
  const bigtime_t when = system_time() + static_cast<ThreadProbe*>(data)->period;
  const status_t status = snooze_until(when, B_SYSTEM_TIMEBASE);
  return status == B_OK && system_time() >= when ? B_OK : B_ERROR;
}

class RealClockWakeTest : public ::testing::TestWithParam<int32> {};

// Real-time threads wake early and spin to their time; no thread may return before it.
TEST_P(RealClockWakeTest, NeverBeforeTheTime) {
  ThreadProbe probe;
  probe.period = 3'000;
  for (int round = 0; round < 20; ++round) {
    const thread_id id = spawn_thread(SleepThenCheckBody, "wake-check", GetParam(), &probe);
    ASSERT_EQ(resume_thread(id), B_OK);
    status_t result = B_ERROR;
    ASSERT_EQ(wait_for_thread(id, &result), B_OK);
    EXPECT_EQ(result, B_OK) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Priorities, RealClockWakeTest, ::testing::Values(B_NORMAL_PRIORITY, B_REAL_TIME_PRIORITY));

int32 SleepForeverBody(void* data) {
  auto& probe = *static_cast<ThreadProbe*>(data);
  UnwindMark mark(probe);
  // Here period is an absolute time, not a length of sleep as in SleeperBody.
  snooze_until(probe.period, B_SYSTEM_TIMEBASE);
  probe.count = 1;
  return B_OK;
}

class SleepForeverTest : public ::testing::TestWithParam<bigtime_t> {};

TEST_P(SleepForeverTest, StillEndsOnKill) {
  ThreadProbe probe;
  probe.period = GetParam();
  const thread_id id = spawn_thread(SleepForeverBody, "forever", B_NORMAL_PRIORITY, &probe);
  ASSERT_EQ(resume_thread(id), B_OK);
  ASSERT_TRUE(Eventually([&] { return probe.started.load(); }));
  EXPECT_EQ(suspend_thread(id), B_OK);
  EXPECT_EQ(kill_thread(id), B_OK);
  EXPECT_TRUE(probe.unwound);
  EXPECT_EQ(probe.count, 0);
}

// The largest value overflows 64 bits when turned into nanoseconds; a thousandth of it is the
// largest that still fits. The last, 2^50 microseconds, is about 35 years.
INSTANTIATE_TEST_SUITE_P(FarTimes, SleepForeverTest,
                         ::testing::Values(std::numeric_limits<bigtime_t>::max(),
                                           std::numeric_limits<bigtime_t>::max() / 1000, bigtime_t(1) << 50));

}  // namespace
}  // namespace zolt::testing
