// A wait or a kill that finds a thread while its spawner is still starting it: the record is
// visible before the OS thread exists, and the join must wait for that thread, never report one
// that has not run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <thread>

#include "ThreadProbe.h"
#include "kernel/OS.h"
#include "kernel/ThreadTable.h"

namespace zolt::testing {
namespace {

constexpr int32 kExitValue = 42;

int32 ReturnExitValue(void* data) {
  static_cast<ThreadProbe*>(data)->started = true;
  return kExitValue;
}

// Holds every spawner inside spawn_thread, between the record becoming visible and the start of
// its OS thread, until Release.
class SpawnerHold {
 public:
  SpawnerHold() {
    instance_ = this;
    ThreadTable::SetSpawnHook(&SpawnerHold::Hook);
  }
  ~SpawnerHold() {
    Release();
    ThreadTable::SetSpawnHook(nullptr);
    instance_ = nullptr;
  }
  // The id of the held spawn.
  thread_id WaitForSpawner() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_ != 0; });
    return held_;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  static void Hook(thread_id id) { instance_->Hold(id); }
  void Hold(thread_id id) {
    std::unique_lock lock(mutex_);
    held_ = id;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
  }

  static inline SpawnerHold* instance_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  thread_id held_ = 0;     // guarded by mutex_
  bool released_ = false;  // guarded by mutex_
};

struct EarlyCase {
  const char* name;
  bool kill;
};

std::ostream& operator<<(std::ostream& out, const EarlyCase& c) { return out << c.name; }

class EarlyJoinTest : public ::testing::TestWithParam<EarlyCase> {};

TEST_P(EarlyJoinTest, WaitsForTheThreadTheSpawnerIsStillStarting) {
  const EarlyCase& c = GetParam();
  ThreadProbe probe;
  thread_id spawned = 0;
  std::thread spawner;
  {
    SpawnerHold hold;
    spawner = std::thread([&] { spawned = spawn_thread(ReturnExitValue, "early", B_NORMAL_PRIORITY, &probe); });
    const thread_id id = hold.WaitForSpawner();
    // The release comes later than the join's start in any run that matters: a join that
    // returned without waiting would already have answered.
    std::atomic<bool> released{false};
    std::thread releaser([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      released.store(true);
      hold.Release();
    });
    status_t exit_value = -1;
    if (c.kill) {
      EXPECT_EQ(kill_thread(id), B_OK);
      EXPECT_TRUE(released.load()) << "the kill returned before the thread existed";
      EXPECT_FALSE(probe.started.load()) << "killed before its first resume";
      EXPECT_EQ(wait_for_thread(id, &exit_value), B_BAD_THREAD_ID) << "a killed thread is joined and forgotten";
    } else {
      EXPECT_EQ(wait_for_thread(id, &exit_value), B_OK);
      EXPECT_TRUE(released.load()) << "the wait returned before the thread existed";
      EXPECT_EQ(exit_value, kExitValue);
      EXPECT_TRUE(probe.started.load());
    }
    releaser.join();
  }
  spawner.join();
  EXPECT_GT(spawned, 0);
  EXPECT_EQ(resume_thread(spawned), B_BAD_THREAD_ID) << "the thread was joined: its id is gone";
}

INSTANTIATE_TEST_SUITE_P(Calls, EarlyJoinTest, ::testing::Values(EarlyCase{"wait", false}, EarlyCase{"kill", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Spawns while another thread grabs each new thread by name and waits for it: every wait that
// succeeds gives the value the thread returned.
TEST(EarlyJoin, StressOfSpawnsRacingWaitsByName) {
  constexpr int kSpawns = 3000;
  std::atomic<bool> done{false};
  std::atomic<int> wrong{0};
  std::atomic<int> grabbed{0};
  ThreadProbe probe;
  std::thread grabber([&] {
    while (!done.load()) {
      const thread_id id = find_thread("raced");
      if (id < 0) continue;
      status_t exit_value = -1;
      if (wait_for_thread(id, &exit_value) != B_OK) continue;
      grabbed.fetch_add(1);
      if (exit_value != kExitValue) wrong.fetch_add(1);
    }
  });
  for (int i = 0; i < kSpawns; ++i) {
    const thread_id id = spawn_thread(ReturnExitValue, "raced", B_NORMAL_PRIORITY, &probe);
    ASSERT_GT(id, 0);
    status_t exit_value = -1;
    // The grabber may have joined it first; then the id is gone.
    if (wait_for_thread(id, &exit_value) == B_OK && exit_value != kExitValue) wrong.fetch_add(1);
  }
  done.store(true);
  grabber.join();
  EXPECT_EQ(wrong.load(), 0) << "of " << grabbed.load() << " threads grabbed early";
}

}  // namespace
}  // namespace zolt::testing
