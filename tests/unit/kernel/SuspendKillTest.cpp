/*
 * Checks what suspend_thread, resume_thread and kill_thread do to a thread, whether called from
 * outside or by the thread on itself. Each test spawns a body that reports through a ThreadProbe,
 * brings it to a known state by waiting on the probe or the virtual clock, then acts on it and
 * reads the counters. That wait must come before the suspend or kill, or the call could meet the
 * thread in another state. Bodies that loop forever are ended by kill_thread, which also joins
 * them, so no thread outlives the probe it writes to.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ThreadProbe.h"
#include "kernel/OS.h"
#include "testing/VirtualClock.h"

namespace zolt::testing {
namespace {

constexpr bigtime_t kAnHour = 3'600'000'000;

TEST(SuspendThread, ASpawnedThreadWaitsForItsFirstResume) {
  ThreadProbe probe;
  const thread_id id = spawn_thread(SpinBody, "spin", B_NORMAL_PRIORITY, &probe);
  ASSERT_GT(id, 0);
  // SpinBody sets started through its UnwindMark before it counts, so checking both fields also
  // catches a body that was entered but has not counted yet.
  EXPECT_TRUE(StaysAt(probe.count, 0));
  EXPECT_FALSE(probe.started);
  ASSERT_EQ(resume_thread(id), B_OK);
  EXPECT_TRUE(Eventually([&] { return probe.count > 0; }));
  EXPECT_EQ(kill_thread(id), B_OK);
}

TEST(SuspendThread, HoldsARunningThreadUntilResumed) {
  ThreadProbe probe;
  const thread_id id = spawn_thread(SpinBody, "spin", B_NORMAL_PRIORITY, &probe);
  ASSERT_EQ(resume_thread(id), B_OK);
  for (int round = 0; round < 3; ++round) {
    const int64 before = probe.count;
    // Progress has to be seen afresh in each round: from the second round on it proves that the
    // previous resume really let the thread go.
    ASSERT_TRUE(Eventually([&] { return probe.count > before; }));
    ASSERT_EQ(suspend_thread(id), B_OK);
    // Read after suspend_thread has returned, so any later change means the thread was not yet
    // held at that point.
    const int64 held = probe.count;
    EXPECT_TRUE(StaysAt(probe.count, held)) << "round " << round;
    ASSERT_EQ(resume_thread(id), B_OK);
  }
  EXPECT_EQ(kill_thread(id), B_OK);
}

TEST(SuspendThread, HoldsASleeperEvenWhenItsTimeComes) {
  VirtualClock clock;
  ThreadProbe probe;
  probe.period = 1'000;
  const thread_id id = spawn_thread(SleeperBody, "sleeper", B_REAL_TIME_PRIORITY, &probe);
  ASSERT_EQ(resume_thread(id), B_OK);
  // Without this wait the suspend could come before the thread's first sleep, and the check of the
  // wake time would prove nothing.
  ASSERT_TRUE(clock.WaitForSleepers(1));

  ASSERT_EQ(suspend_thread(id), B_OK);
  EXPECT_EQ(clock.NextWakeTime(), INT64_MAX) << "a suspended thread is not asleep on the clock";
  // With a period of 1,000 this moves the clock on by 10,000 microseconds, far past the sleeper's
  // wake time.
  clock.AdvanceBy(10 * probe.period);
  EXPECT_TRUE(StaysAt(probe.count, 0));

  ASSERT_EQ(resume_thread(id), B_OK);
  // Its time has passed while it was held: it wakes once, then sleeps a full period from now.
  ASSERT_TRUE(clock.WaitForSleepers(1));
  // One wake-up, not ten: SleeperBody works out each wake time from the current time, so missed
  // periods are not made up.
  EXPECT_EQ(probe.count, 1);
  EXPECT_EQ(clock.NextWakeTime(), clock.Now() + probe.period);
  EXPECT_EQ(kill_thread(id), B_OK);
}

TEST(SuspendThread, InterruptsASleepOnTheRealClock) {
  ThreadProbe probe;
  probe.period = kAnHour;
  const thread_id id = spawn_thread(SleeperBody, "sleeper", B_NORMAL_PRIORITY, &probe);
  ASSERT_EQ(resume_thread(id), B_OK);
  ASSERT_TRUE(Eventually([&] { return probe.started.load(); }));
  EXPECT_EQ(suspend_thread(id), B_OK);  // would wait an hour if the sleep ignored it
  EXPECT_EQ(resume_thread(id), B_OK);
  // SleeperBody counts as soon as snooze_until returns, so zero means the interrupted sleep was
  // not taken for a finished one.
  EXPECT_EQ(probe.count, 0);
  EXPECT_EQ(kill_thread(id), B_OK);
}

int32 SuspendSelfBody(void* data) {
  auto& probe = *static_cast<ThreadProbe*>(data);
  probe.started = true;
  // Returns only once another thread resumes this one, so the count set below marks the resume.
  // The status travels back to the test as the exit value.
  const status_t status = suspend_thread(find_thread(nullptr));
  probe.count = 1;
  return status;
}

TEST(SuspendThread, OfOneselfParksUntilResumed) {
  ThreadProbe probe;
  const thread_id id = spawn_thread(SuspendSelfBody, "self-suspend", B_NORMAL_PRIORITY, &probe);
  ASSERT_EQ(resume_thread(id), B_OK);
  ASSERT_TRUE(Eventually([&] { return probe.started.load(); }));
  EXPECT_TRUE(StaysAt(probe.count, 0));
  // A resume that comes before the thread has parked changes nothing, so repeat it.
  EXPECT_TRUE(Eventually([&] {
    resume_thread(id);
    return probe.count == 1;
  }));
  status_t exit_value = B_ERROR;
  EXPECT_EQ(wait_for_thread(id, &exit_value), B_OK);
  EXPECT_EQ(exit_value, B_OK);
}

int32 KillSelfBody(void* data) {
  auto& probe = *static_cast<ThreadProbe*>(data);
  // Lives on the stack of the thread that is about to kill itself; its destructor shows that the
  // kill unwinds the stack.
  UnwindMark mark(probe);
  kill_thread(find_thread(nullptr));
  probe.count = 1;  // never reached
  return B_OK;
}

TEST(KillThread, OfOneselfEndsTheThread) {
  ThreadProbe probe;
  const thread_id id = spawn_thread(KillSelfBody, "self-kill", B_NORMAL_PRIORITY, &probe);
  ASSERT_EQ(resume_thread(id), B_OK);
  status_t exit_value = B_OK;
  // A thread that kills itself cannot join itself, so its record stays for this wait, which
  // reports B_INTERRUPTED. After a kill by another thread the id is already gone.
  EXPECT_EQ(wait_for_thread(id, &exit_value), B_OK);
  EXPECT_EQ(exit_value, B_INTERRUPTED);
  EXPECT_TRUE(probe.unwound);
  EXPECT_EQ(probe.count, 0);
}

// How the target is found when kill_thread comes.
enum class Before { kNeverResumed, kRunning, kSuspendedRunning, kSleeping, kSuspendedSleeping };

// The name is both the spawned thread's name and the test's suffix, so it may hold only letters,
// digits and underscores.
struct KillCase {
  const char* name;
  Before before;
  bool virtual_clock;
};

class KillThreadTest : public ::testing::TestWithParam<KillCase> {
 protected:
  std::optional<VirtualClock> clock_;
  ThreadProbe probe_;
};

TEST_P(KillThreadTest, EndsTheTargetUnwindingItsStack) {
  const KillCase& c = GetParam();
  // The clock has to be in place before the spawn, so that the body goes by virtual time from its
  // first call.
  if (c.virtual_clock) clock_.emplace();
  const bool sleeps = c.before == Before::kSleeping || c.before == Before::kSuspendedSleeping;
  // Long enough that no sleeper on the real clock wakes by itself during the test; SpinBody
  // ignores it.
  probe_.period = kAnHour;
  const thread_id id = spawn_thread(sleeps ? SleeperBody : SpinBody, c.name, B_NORMAL_PRIORITY, &probe_);
  ASSERT_GT(id, 0);
  if (c.before != Before::kNeverResumed) {
    ASSERT_EQ(resume_thread(id), B_OK);
    if (sleeps) {
      // The virtual clock can tell when the thread is asleep. On the real clock the nearest sign
      // is started, which is set just before the sleep begins.
      ASSERT_TRUE(c.virtual_clock ? clock_->WaitForSleepers(1) : Eventually([&] { return probe_.started.load(); }));
    } else {
      ASSERT_TRUE(Eventually([&] { return probe_.count > 0; }));
    }
  }
  if (c.before == Before::kSuspendedRunning || c.before == Before::kSuspendedSleeping) {
    ASSERT_EQ(suspend_thread(id), B_OK);
  }

  EXPECT_EQ(kill_thread(id), B_OK);
  // Joined: the body's destructors have run by now (a body never started has none).
  EXPECT_EQ(probe_.unwound.load(), c.before != Before::kNeverResumed);
  // A killed sleeper must leave snooze_until by unwinding, since a normal return would be counted.
  if (sleeps) {
    EXPECT_EQ(probe_.count, 0);
  }
  // INT64_MAX means nobody is due to wake: the killed sleeper must not leave its entry on the
  // clock.
  if (c.virtual_clock) {
    EXPECT_EQ(clock_->NextWakeTime(), INT64_MAX);
  }
  EXPECT_EQ(kill_thread(id), B_BAD_THREAD_ID);
  EXPECT_EQ(wait_for_thread(id, nullptr), B_BAD_THREAD_ID);
}

INSTANTIATE_TEST_SUITE_P(Targets, KillThreadTest,
                         ::testing::Values(KillCase{"never_resumed", Before::kNeverResumed, false},
                                           KillCase{"running", Before::kRunning, false},
                                           KillCase{"suspended_running", Before::kSuspendedRunning, false},
                                           KillCase{"sleeping_real", Before::kSleeping, false},
                                           KillCase{"sleeping_virtual", Before::kSleeping, true},
                                           KillCase{"suspended_sleeping_real", Before::kSuspendedSleeping, false},
                                           KillCase{"suspended_sleeping_virtual", Before::kSuspendedSleeping, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolt::testing
