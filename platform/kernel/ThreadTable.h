// ThreadTable: the process's threads by id. Hands out ids (positive, never reused), spawns
// threads, adopts threads made elsewhere when they ask for their own record, and forgets threads
// once joined. Any thread; one instance, which lives until the process ends so that threads still
// running during exit can use it.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "kernel/KernelThread.h"

namespace zolt {

class ThreadTable {
 public:
  [[nodiscard]] static ThreadTable& Instance();

  [[nodiscard]] thread_id Spawn(thread_func func, const char* name, int32 priority, void* data);
  // Test seam: Spawn calls it with the new id once the record is visible, before the OS thread
  // exists, so a test can hold a spawner there. nullptr: none.
  using SpawnHook = void (*)(thread_id id);
  static void SetSpawnHook(SpawnHook hook);
  // nullptr for an id that is not (or no longer) known.
  [[nodiscard]] std::shared_ptr<KernelThread> Find(thread_id id) const;
  [[nodiscard]] thread_id FindByName(const char* name) const;
  // The calling thread's record, adopting the thread if the kit has not met it yet.
  [[nodiscard]] KernelThread& Self();
  void Forget(thread_id id);
  // A thread ended with nobody waiting: its record is kept for a while for wait_for_thread.
  void NoteDetached(thread_id id);

 private:
  // Records of threads that ended unwaited and are kept for their exit values.
  static constexpr size_t kKeptEndedThreads = 256;
  // Status codes are positive errno values; ids start above them all, so that a status returned
  // in place of an id (by spawn_thread or find_thread) never names a thread.
  static constexpr thread_id kFirstId = 1000;

  std::shared_ptr<KernelThread> Register(std::string name, KernelThread::Origin origin, int32 priority);

  static inline std::atomic<SpawnHook> spawn_hook_{nullptr};

  mutable std::mutex mutex_;
  thread_id last_id_ = kFirstId - 1;                                      // guarded by mutex_
  std::unordered_map<thread_id, std::shared_ptr<KernelThread>> threads_;  // guarded by mutex_
  std::deque<thread_id> ended_unwaited_;                                  // guarded by mutex_
};

}  // namespace zolt
