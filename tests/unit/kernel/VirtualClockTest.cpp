/*
 * Checks that a live VirtualClock replaces the time behind system_time() and snooze_until(), and
 * that real time returns when it is destroyed. The tests start threads that sleep until a virtual
 * time, wait with WaitForSleepers until they are asleep, then move the clock and compare the times
 * the threads recorded. That wait has to come before the move, or a thread might begin its sleep
 * after the time has already changed. Shared records must outlive the threads that write to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "ThreadProbe.h"
#include "kernel/OS.h"
#include "testing/VirtualClock.h"

namespace zolt::testing {
namespace {

// Must equal the time at which a default-constructed VirtualClock starts, here one second in
// microseconds. It is not 0, so a recorded time of 0 can mean "not woken yet".
constexpr bigtime_t kStart = 1'000'000;

TEST(VirtualClock, SystemTimeFollowsItAndNeverGoesBack) {
  VirtualClock clock;
  EXPECT_EQ(system_time(), kStart);
  clock.AdvanceBy(250);
  EXPECT_EQ(system_time(), kStart + 250);
  clock.AdvanceTo(kStart + 1'000);
  EXPECT_EQ(clock.Now(), kStart + 1'000);
  // A target in the past and a negative step are both ignored, so the time stays at kStart +
  // 1'000.
  clock.AdvanceTo(kStart);
  clock.AdvanceBy(-5);
  EXPECT_EQ(system_time(), kStart + 1'000);
}

TEST(VirtualClock, TheRealClockIsBackOnceItGoes) {
  { VirtualClock clock(7); }
  // The monotonic clock is read first, so the later system_time() cannot be smaller. Both count
  // microseconds after the division by 1000.
  timespec before;
  clock_gettime(CLOCK_MONOTONIC, &before);
  const bigtime_t now = system_time();
  EXPECT_GE(now, bigtime_t(before.tv_sec) * 1'000'000 + before.tv_nsec / 1000);
}

TEST(VirtualClock, WaitForSleepersGivesUpWhenNobodySleeps) {
  VirtualClock clock;
  EXPECT_FALSE(clock.WaitForSleepers(1));
  // INT64_MAX stands for "no sleeper", so RunUntilNextSleep has to fail without moving the time
  // there.
  EXPECT_EQ(clock.NextWakeTime(), INT64_MAX);
  EXPECT_FALSE(clock.RunUntilNextSleep(1));
  EXPECT_EQ(clock.Now(), kStart) << "nothing to run to";
}

// A thread that sleeps once until a fixed time and records when it woke.
struct Wakeup {
  bigtime_t when = 0;
  // Stays 0 until the thread wakes. It is atomic because the tests also read it while the thread
  // may still be asleep.
  std::atomic<bigtime_t> woke_at{0};
};

int32 SleepOnceBody(void* data) {
  auto& wakeup = *static_cast<Wakeup*>(data);
  snooze_until(wakeup.when, B_SYSTEM_TIMEBASE);
  wakeup.woke_at = system_time();
  return B_OK;
}

// Starts one SleepOnceBody thread per offset after kStart, in the order given.
void StartSleepers(std::span<const bigtime_t> offsets, std::vector<std::unique_ptr<Wakeup>>* wakeups,
                   std::vector<thread_id>* ids) {
  for (bigtime_t offset : offsets) {
    // Each record is allocated on its own, because the threads keep raw pointers to them and
    // growing the vector would move records stored directly in it.
    wakeups->push_back(std::make_unique<Wakeup>());
    wakeups->back()->when = kStart + offset;
    ids->push_back(spawn_thread(SleepOnceBody, "once", B_NORMAL_PRIORITY, wakeups->back().get()));
    // A failed ASSERT leaves just this helper, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(resume_thread(ids->back()), B_OK);
  }
}

struct AdvanceCase {
  const char* name;
  bigtime_t advance_to;  // after kStart
  int woken;             // how many of the sleepers below (earliest first) are due by then
};

class AdvanceToTest : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(AdvanceToTest, WakesExactlyTheDueSleepers) {
  VirtualClock clock;
  // Spawned out of order, so that the order of falling asleep is not the order of waking.
  const bigtime_t offsets[] = {300, 100, 200};
  std::vector<std::unique_ptr<Wakeup>> wakeups;
  std::vector<thread_id> ids;
  ASSERT_NO_FATAL_FAILURE(StartSleepers(offsets, &wakeups, &ids));
  ASSERT_TRUE(clock.WaitForSleepers(3));
  EXPECT_EQ(clock.NextWakeTime(), kStart + 100);

  const AdvanceCase& c = GetParam();
  clock.AdvanceTo(kStart + c.advance_to);
  for (size_t i = 0; i < wakeups.size(); ++i) {
    const bool due = wakeups[i]->when <= kStart + c.advance_to;
    if (due) {
      ASSERT_EQ(wait_for_thread(ids[i], nullptr), B_OK);
      // Sleepers see the time the clock jumped to, not their own deadline: advancing by 250 wakes
      // those due at 100 and 200, and both record kStart + 250.
      EXPECT_EQ(wakeups[i]->woke_at, kStart + c.advance_to);
    }
  }
  EXPECT_TRUE(clock.WaitForSleepers(3 - c.woken));
  for (size_t i = 0; i < wakeups.size(); ++i) {
    if (wakeups[i]->when > kStart + c.advance_to) {
      EXPECT_EQ(wakeups[i]->woke_at, 0) << "woke before its time: " << wakeups[i]->when;
      // The records are destroyed before the clock at the end of the test, so a thread left asleep
      // could wake and write into freed memory.
      EXPECT_EQ(kill_thread(ids[i]), B_OK);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Advances, AdvanceToTest,
                         ::testing::Values(AdvanceCase{"before_any", 99, 0}, AdvanceCase{"exactly_the_first", 100, 1},
                                           AdvanceCase{"between", 250, 2}, AdvanceCase{"past_all", 10'000, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VirtualClock, AdvancingToEachNextWakeTimeWakesTheSleepersOneByOneInTimeOrder) {
  VirtualClock clock;
  const bigtime_t offsets[] = {300, 100, 200, 150};
  std::vector<std::unique_ptr<Wakeup>> wakeups;
  std::vector<thread_id> ids;
  ASSERT_NO_FATAL_FAILURE(StartSleepers(offsets, &wakeups, &ids));
  ASSERT_TRUE(clock.WaitForSleepers(4));
  for (bigtime_t offset : {100, 150, 200, 300}) {
    ASSERT_EQ(clock.NextWakeTime(), kStart + offset);
    clock.AdvanceTo(kStart + offset);
    for (size_t i = 0; i < ids.size(); ++i) {
      if (wakeups[i]->when == kStart + offset) {
        ASSERT_EQ(wait_for_thread(ids[i], nullptr), B_OK);
        EXPECT_EQ(wakeups[i]->woke_at, kStart + offset);
      } else if (wakeups[i]->when > kStart + offset) {
        EXPECT_EQ(wakeups[i]->woke_at, 0) << "woke before its time: " << wakeups[i]->when;
      }
    }
  }
  EXPECT_EQ(clock.NextWakeTime(), INT64_MAX);
}

// Like the step player: work, then sleep a period from the end of the work.
struct Periodic {
  bigtime_t period = 107'142;
  int steps = 6;
  std::mutex mutex;
  std::vector<bigtime_t> wakes;  // guarded by mutex
};

int32 PeriodicBody(void* data) {
  auto& periodic = *static_cast<Periodic*>(data);
  for (int step = 0; step < periodic.steps; ++step) {
    // Virtual time stands still during the work, so the wakes fall on exact multiples: kStart +
    // 107'142, then kStart + 214'284.
    snooze_until(system_time() + periodic.period, B_SYSTEM_TIMEBASE);
    std::lock_guard<std::mutex> guard(periodic.mutex);
    periodic.wakes.push_back(system_time());
  }
  return B_OK;
}

TEST(VirtualClock, RunUntilNextSleepStepsAPeriodicThreadExactly) {
  VirtualClock clock;
  Periodic periodic;
  const thread_id id = spawn_thread(PeriodicBody, "ZoltPlayer", B_REAL_TIME_PRIORITY, &periodic);
  ASSERT_EQ(resume_thread(id), B_OK);
  ASSERT_TRUE(clock.WaitForSleepers(1));
  // RunUntilNextSleep(1) needs the thread to fall asleep again. That happens after five of the six
  // wakes, so the last one is left to AdvanceTo.
  for (int step = 0; step < periodic.steps - 1; ++step) ASSERT_TRUE(clock.RunUntilNextSleep(1));
  clock.AdvanceTo(clock.NextWakeTime());  // the last step, after which the thread ends
  ASSERT_EQ(wait_for_thread(id, nullptr), B_OK);
  EXPECT_EQ(clock.NextWakeTime(), INT64_MAX);

  std::vector<bigtime_t> expected;
  for (int step = 1; step <= periodic.steps; ++step) expected.push_back(kStart + step * periodic.period);
  std::lock_guard<std::mutex> guard(periodic.mutex);
  EXPECT_EQ(periodic.wakes, expected);
}

TEST(VirtualClock, ASleeperThatWasNotSpawnedCanBeSuspendedButNotKilled) {
  VirtualClock clock;
  std::atomic<thread_id> id{0};
  std::atomic<int64> woke{0};
  std::thread sleeper([&] {
    id = find_thread(nullptr);
    snooze_until(kStart + 500, B_SYSTEM_TIMEBASE);
    woke = 1;
  });
  ASSERT_TRUE(clock.WaitForSleepers(1));
  EXPECT_EQ(kill_thread(id), B_NOT_ALLOWED);
  // The deadline passes while the thread is suspended. It must stay stopped until resume_thread,
  // although its sleep is over.
  ASSERT_EQ(suspend_thread(id), B_OK);
  clock.AdvanceTo(kStart + 500);
  EXPECT_TRUE(StaysAt(woke, 0));
  ASSERT_EQ(resume_thread(id), B_OK);
  sleeper.join();
  EXPECT_EQ(woke, 1);
}

TEST(VirtualClock, ItsSleepersGoOnWithTheRealClockWhenItGoes) {
  auto clock = std::make_unique<VirtualClock>();
  Wakeup wakeup;
  // This is 2'000'000 in virtual time. Once the clock is gone, the same number is measured against
  // the real clock.
  wakeup.when = kStart + 1'000'000;
  const thread_id id = spawn_thread(SleepOnceBody, "outlives-clock", B_NORMAL_PRIORITY, &wakeup);
  ASSERT_EQ(resume_thread(id), B_OK);
  ASSERT_TRUE(clock->WaitForSleepers(1));
  clock.reset();
  EXPECT_EQ(wait_for_thread(id, nullptr), B_OK);
  EXPECT_GT(wakeup.woke_at, wakeup.when) << "the real clock is far past a virtual second";
}

}  // namespace
}  // namespace zolt::testing
