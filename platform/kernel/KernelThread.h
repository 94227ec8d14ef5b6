// KernelThread: the kit's record of one thread, spawned by it or adopted (a thread made elsewhere
// that asked for its own id). It carries the suspend and kill requests, which the thread itself
// honours at its safe points, the parker its sleeps block on, and the thread's end: exit value and
// who joins or detaches it. Requests come from any thread; SafePoint only from the thread itself.
// Shared between the thread table and the running thread.
#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "kernel/OS.h"
#include "kernel/Parker.h"

namespace zolt {

class KernelThread {
 public:
  enum class Origin { kSpawned, kAdopted };

  KernelThread(thread_id id, std::string name, Origin origin, int32 priority = B_NORMAL_PRIORITY);
  KernelThread(const KernelThread&) = delete;
  KernelThread& operator=(const KernelThread&) = delete;

  // The calling thread's record, or nullptr if the kit has not met it yet.
  [[nodiscard]] static KernelThread* Current();
  static void SetCurrent(KernelThread* thread);

  // Starts the OS thread of a spawned record, parked until resumed. B_NO_MORE_THREADS on failure,
  // after which the record counts as ended and waits on it give B_BAD_THREAD_ID.
  [[nodiscard]] static status_t Launch(const std::shared_ptr<KernelThread>& thread, thread_func func, void* data);

  [[nodiscard]] thread_id Id() const { return id_; }
  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] bool Spawned() const { return origin_ == Origin::kSpawned; }
  // Real-time threads (the step player) need their sleeps to end on time.
  [[nodiscard]] bool WakesOnTime() const { return priority_ >= B_REAL_TIME_DISPLAY_PRIORITY; }
  [[nodiscard]] int32 Priority() const { return priority_; }
  [[nodiscard]] bool Finished() const;
  [[nodiscard]] Parker& SleepParker() { return parker_; }

  // Called by the thread itself: parks while a suspend is pending, unwinds on a kill.
  void SafePoint() {
    if (requests_.load(std::memory_order_acquire) != 0) HonourRequests();
  }

  [[nodiscard]] status_t Suspend();
  [[nodiscard]] status_t Resume();
  [[nodiscard]] status_t Kill();
  // Waits for the end of a spawned thread (resuming it if suspended) and gives its exit value.
  [[nodiscard]] status_t Join(status_t* exit_value);
  // An adopted thread is going away.
  void MarkEnded();

 private:
  enum Request : uint32 { kSuspendRequest = 1, kKillRequest = 2 };
  enum class Reaping { kNobody, kJoinClaimed, kJoined, kDetached };
  // The record is visible before its OS thread exists: joins wait for the launch's outcome.
  enum class Launching { kPending, kLaunched, kFailed };

  static void* Main(void* start);
  status_t RunBody(thread_func func, void* data);
  // Returns true when nobody has claimed the join, so the thread detaches itself.
  bool End(status_t exit_value);
  void HonourRequests();
  void Request(uint32 bits);
  bool IsSelf() const { return Current() == this; }

  const thread_id id_;
  const std::string name_;
  const Origin origin_;
  const int32 priority_;
  Parker parker_;
  std::atomic<uint32> requests_{0};  // mirror of the flags below, for the lock-free check

  mutable std::mutex mutex_;
  std::condition_variable changed_;            // parked_, finished_, reaping_ or a request changed
  bool suspend_requested_ = false;             // guarded by mutex_
  bool kill_requested_ = false;                // guarded by mutex_
  bool parked_ = false;                        // guarded by mutex_
  bool finished_ = false;                      // guarded by mutex_
  status_t exit_value_ = B_OK;                 // guarded by mutex_
  Reaping reaping_ = Reaping::kNobody;         // guarded by mutex_
  Launching launching_ = Launching::kPending;  // guarded by mutex_; spawned threads only
  pthread_t handle_{};                         // guarded by mutex_; set once launched
};

}  // namespace zolt
