/*
 * Pins down what callers may rely on from the thread calls: ids, names, exit values, scheduling
 * policy and the errors for ids that cannot be used. A typical test spawns a small body, joins it
 * with wait_for_thread, then looks at the exit value or at what the body wrote through its data
 * pointer. The join must come before those reads, because it guarantees that the body has finished
 * writing, and it also keeps the test's local variables alive while the thread uses them. Bodies
 * that park forever are ended with kill_thread instead.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <array>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ThreadProbe.h"
#include "kernel/OS.h"

namespace zolt::testing {
namespace {

constexpr bigtime_t kAnHourOfMicroseconds = 3'600'000'000;

// Borrows period as the exit value, so a test must choose one that fits in an int32.
int32 ReturnPeriodBody(void* data) {
  auto& probe = *static_cast<ThreadProbe*>(data);
  probe.self = find_thread(nullptr);
  return static_cast<int32>(probe.period);
}

// Never returns, so whoever spawns it must kill it.
int32 ParkBody(void*) {
  for (;;) snooze(kAnHourOfMicroseconds);
}

TEST(SpawnThread, RefusesANullFunction) {
  EXPECT_EQ(spawn_thread(nullptr, "none", B_NORMAL_PRIORITY, nullptr), B_BAD_VALUE);
}

TEST(SpawnThread, GivesFreshPositiveIds) {
  ThreadProbe probe;
  thread_id last = 0;
  for (int i = 0; i < 5; ++i) {
    const thread_id id = spawn_thread(ReturnPeriodBody, "fresh", B_NORMAL_PRIORITY, &probe);
    // Each thread is joined before the next spawn, so a table that handed out freed ids again
    // would fail here. Starting last at 0 makes the first check require a positive id.
    ASSERT_GT(id, last) << "ids are never reused";
    ASSERT_EQ(wait_for_thread(id, nullptr), B_OK);
    last = id;
  }
}

TEST(SpawnThread, AStatusGivenInPlaceOfAnIdNamesNoThread) {
  // Enough live threads that small ids would all be taken.
  std::vector<thread_id> parked;
  for (int i = 0; i < 64; ++i) parked.push_back(spawn_thread(ParkBody, "parked", B_NORMAL_PRIORITY, nullptr));
  const thread_id failed_spawn = spawn_thread(nullptr, "none", B_NORMAL_PRIORITY, nullptr);
  const thread_id not_found = find_thread("no thread has this name");
  // Spawn and find return an id or an error status in the same integer. Two of these statuses come
  // from calls that just failed and two are constants; none may match one of the 64 live threads.
  for (thread_id bogus : {failed_spawn, not_found, thread_id(B_NO_MORE_THREADS), thread_id(B_BAD_THREAD_ID)}) {
    EXPECT_EQ(resume_thread(bogus), B_BAD_THREAD_ID) << bogus;
    EXPECT_EQ(suspend_thread(bogus), B_BAD_THREAD_ID) << bogus;
  }
  for (thread_id id : parked) EXPECT_EQ(kill_thread(id), B_OK);
}

class WaitForThreadTest : public ::testing::TestWithParam<int32> {};

TEST_P(WaitForThreadTest, GivesWhatTheFunctionReturned) {
  ThreadProbe probe;
  probe.period = GetParam();
  const thread_id id = spawn_thread(ReturnPeriodBody, "returns", B_NORMAL_PRIORITY, &probe);
  ASSERT_EQ(resume_thread(id), B_OK);
  // Differs from every value in the parameter list, so a wait that leaves it unwritten cannot
  // pass.
  status_t exit_value = 12345;
  EXPECT_EQ(wait_for_thread(id, &exit_value), B_OK);
  EXPECT_EQ(exit_value, GetParam());
  EXPECT_EQ(probe.self, id);
  EXPECT_EQ(wait_for_thread(id, &exit_value), B_BAD_THREAD_ID) << "joined once only";
}

// Negative values show that the exit value is kept apart from the status of the wait itself, which
// is B_OK in each case.
INSTANTIATE_TEST_SUITE_P(ExitValues, WaitForThreadTest, ::testing::Values(0, 42, -7, INT32_MIN));

TEST(WaitForThread, StartsAThreadThatWasNeverResumed) {
  ThreadProbe probe;
  probe.period = 9;
  // There is deliberately no resume: the wait has to start the thread itself, or it would never
  // return.
  const thread_id id = spawn_thread(ReturnPeriodBody, "unstarted", B_NORMAL_PRIORITY, &probe);
  status_t exit_value = 0;
  EXPECT_EQ(wait_for_thread(id, &exit_value), B_OK);
  EXPECT_EQ(exit_value, 9);
}

TEST(WaitForThread, StillGivesTheExitValueOfAThreadThatEndedUnwaited) {
  ThreadProbe probe;
  probe.period = 5;
  const thread_id id = spawn_thread(ReturnPeriodBody, "ends-alone", B_NORMAL_PRIORITY, &probe);
  ASSERT_EQ(resume_thread(id), B_OK);
  // The name stops being found once the thread has ended, which lets the test see the end without
  // joining. The record itself stays, so the wait below still gets the 5.
  ASSERT_TRUE(Eventually([] { return find_thread("ends-alone") == B_NAME_NOT_FOUND; }));
  EXPECT_EQ(resume_thread(id), B_BAD_THREAD_ID);
  EXPECT_EQ(suspend_thread(id), B_BAD_THREAD_ID);
  status_t exit_value = 0;
  EXPECT_EQ(wait_for_thread(id, &exit_value), B_OK);
  EXPECT_EQ(exit_value, 5);
}

TEST(WaitForThread, ForgetsThreadsEndedUnwaitedOnceManyMoreHaveEnded) {
  ThreadProbe probe;
  // Returns only when the name is gone, so threads end in the order they were spawned and the
  // lookup never meets two of them.
  const auto run_unwaited = [&] {
    const thread_id id = spawn_thread(ReturnPeriodBody, "unwaited", B_NORMAL_PRIORITY, &probe);
    EXPECT_EQ(resume_thread(id), B_OK);
    EXPECT_TRUE(Eventually([] { return find_thread("unwaited") == B_NAME_NOT_FOUND; }));
    return id;
  };
  const thread_id first = run_unwaited();
  thread_id last = first;
  // Exit values of unwaited threads are not kept for ever: 400 later endings must push out the
  // first, while the latest can still be joined.
  for (int i = 0; i < 400; ++i) last = run_unwaited();
  EXPECT_EQ(wait_for_thread(first, nullptr), B_BAD_THREAD_ID);
  EXPECT_EQ(wait_for_thread(last, nullptr), B_OK);
}

// The refusal becomes the exit value, which the spawning test reads with its own wait.
int32 WaitForSelfBody(void*) { return wait_for_thread(find_thread(nullptr), nullptr); }

TEST(WaitForThread, RefusesToWaitForOneself) {
  const thread_id id = spawn_thread(WaitForSelfBody, "wait-self", B_NORMAL_PRIORITY, nullptr);
  status_t exit_value = B_OK;
  ASSERT_EQ(wait_for_thread(id, &exit_value), B_OK);
  EXPECT_EQ(exit_value, B_NOT_ALLOWED);
}

TEST(WaitForThread, RefusesThreadsSpawnedElsewhere) {
  thread_id other = 0;
  // Asking for its own id gives even a std::thread an entry. The join makes other readable and
  // means that thread has exited before the checks below.
  std::thread([&] { other = find_thread(nullptr); }).join();
  const thread_id main_id = find_thread(nullptr);
  // The main thread is alive and known but was not made by spawn_thread, hence B_NOT_ALLOWED; the
  // exited thread is no longer known at all.
  EXPECT_EQ(wait_for_thread(main_id, nullptr), B_NOT_ALLOWED);
  EXPECT_EQ(kill_thread(main_id), B_NOT_ALLOWED);
  EXPECT_EQ(wait_for_thread(other, nullptr), B_BAD_THREAD_ID) << "forgotten when it exited";
}

// Each call with an id that names no thread.
class BadIdTest : public ::testing::TestWithParam<thread_id> {};

TEST_P(BadIdTest, EveryCallSaysBadThreadId) {
  const thread_id id = GetParam();
  EXPECT_EQ(resume_thread(id), B_BAD_THREAD_ID);
  EXPECT_EQ(suspend_thread(id), B_BAD_THREAD_ID);
  EXPECT_EQ(kill_thread(id), B_BAD_THREAD_ID);
  // A marker value: a failed wait must leave the caller's variable untouched.
  status_t exit_value = 77;
  EXPECT_EQ(wait_for_thread(id, &exit_value), B_BAD_THREAD_ID);
  EXPECT_EQ(exit_value, 77);
}

INSTANTIATE_TEST_SUITE_P(Ids, BadIdTest, ::testing::Values(0, -1, INT32_MIN, INT32_MAX, 99'999'999));

TEST(BadId, AJoinedThreadsIdIsBad) {
  ThreadProbe probe;
  const thread_id id = spawn_thread(ReturnPeriodBody, "joined", B_NORMAL_PRIORITY, &probe);
  // Joining removes the record, unlike ending unwaited, so all four calls must now fail, including
  // a second wait.
  ASSERT_EQ(wait_for_thread(id, nullptr), B_OK);
  EXPECT_EQ(resume_thread(id), B_BAD_THREAD_ID);
  EXPECT_EQ(suspend_thread(id), B_BAD_THREAD_ID);
  EXPECT_EQ(kill_thread(id), B_BAD_THREAD_ID);
  EXPECT_EQ(wait_for_thread(id, nullptr), B_BAD_THREAD_ID);
}

TEST(FindThread, NullGivesASpawnedThreadItsOwnId) {
  ThreadProbe probe;
  const thread_id id = spawn_thread(ReturnPeriodBody, "self", B_NORMAL_PRIORITY, &probe);
  ASSERT_EQ(wait_for_thread(id, nullptr), B_OK);
  EXPECT_EQ(probe.self, id);
}

TEST(FindThread, NullGivesEveryOtherThreadAStableIdOfItsOwn) {
  const thread_id main_id = find_thread(nullptr);
  EXPECT_GT(main_id, 0);
  EXPECT_EQ(find_thread(nullptr), main_id);
  std::array<thread_id, 2> other{};
  // Both lookups run on the same new thread, to show that the second returns the id given by the
  // first.
  std::thread([&] { other = {find_thread(nullptr), find_thread(nullptr)}; }).join();
  EXPECT_GT(other[0], 0);
  EXPECT_EQ(other[1], other[0]);
  EXPECT_NE(other[0], main_id);
}

TEST(FindThread, ByNameFindsALiveSpawnedThread) {
  const thread_id id = spawn_thread(ParkBody, "find-me-by-name", B_NORMAL_PRIORITY, nullptr);
  EXPECT_EQ(find_thread("find-me-by-name"), id);
  EXPECT_EQ(find_thread("find-me-not"), B_NAME_NOT_FOUND);
  EXPECT_EQ(kill_thread(id), B_OK);
  // No polling is needed, because kill_thread returns only after the thread has been joined.
  EXPECT_EQ(find_thread("find-me-by-name"), B_NAME_NOT_FOUND);
}

struct NameCase {
  const char* given;
  const char* seen_by_the_system;
};

class ThreadNameTest : public ::testing::TestWithParam<NameCase> {};

int32 ReportOsNameBody(void* data) {
  // Linux limits a thread name to 16 bytes, 15 characters and the terminator, so data must point
  // to at least that much room.
  pthread_getname_np(pthread_self(), static_cast<char*>(data), 16);
  return B_OK;
}

TEST_P(ThreadNameTest, TheSystemSeesTheFirstFifteenCharacters) {
  std::array<char, 16> seen{};
  const thread_id id = spawn_thread(ReportOsNameBody, GetParam().given, B_NORMAL_PRIORITY, seen.data());
  ASSERT_EQ(wait_for_thread(id, nullptr), B_OK);
  EXPECT_STREQ(seen.data(), GetParam().seen_by_the_system);
}

// The second name is exactly 15 characters and passes whole; the third is cut right after "long".
INSTANTIATE_TEST_SUITE_P(Names, ThreadNameTest,
                         ::testing::Values(NameCase{"ZoltPlayer", "ZoltPlayer"},
                                           NameCase{"exactly15chars!", "exactly15chars!"},
                                           NameCase{"a name far longer than fifteen", "a name far long"}));

int32 ReportPolicyBody(void* data) {
  sched_param param{};
  // Only the policy is passed back, through the int that data points to; param is there because
  // the call requires it.
  pthread_getschedparam(pthread_self(), static_cast<int*>(data), &param);
  return B_OK;
}

// Whether this process may switch a thread to SCHED_FIFO.
bool RealTimeAllowed() {
  bool allowed = false;
  // Tried on a throwaway thread, so the test's own thread keeps its policy whatever the answer.
  std::thread([&] {
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    allowed = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
  }).join();
  return allowed;
}

// real_time says whether the priority should lead to SCHED_FIFO when the process is allowed to use
// it.
struct PriorityCase {
  int32 priority;
  bool real_time;
};

class PriorityTest : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(PriorityTest, RealTimePrioritiesRunFifoWhereAllowed) {
  // Starts as a value that is neither expected policy, so a body that failed to report cannot
  // pass.
  int policy = -1;
  const thread_id id = spawn_thread(ReportPolicyBody, "policy", GetParam().priority, &policy);
  ASSERT_GT(id, 0);
  ASSERT_EQ(wait_for_thread(id, nullptr), B_OK);
  // Where SCHED_FIFO is not allowed, the spawn must still succeed and the thread must run under
  // SCHED_OTHER, so the test holds with or without the privilege.
  EXPECT_EQ(policy, GetParam().real_time && RealTimeAllowed() ? SCHED_FIFO : SCHED_OTHER);
}

// The switch of policy lies between the urgent display and the real-time display priority, so both
// sides of that boundary are covered.
INSTANTIATE_TEST_SUITE_P(Priorities, PriorityTest,
                         ::testing::Values(PriorityCase{B_LOW_PRIORITY, false}, PriorityCase{B_NORMAL_PRIORITY, false},
                                           PriorityCase{B_URGENT_DISPLAY_PRIORITY, false},
                                           PriorityCase{B_REAL_TIME_DISPLAY_PRIORITY, true},
                                           PriorityCase{B_REAL_TIME_PRIORITY, true}));

}  // namespace
}  // namespace zolt::testing
