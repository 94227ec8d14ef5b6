/*
 * Keeps the shared thread records in one map under one mutex. Spawn registers a record and then
 * launches it with the lock released, while Self makes a record for a thread that has none and
 * leaves its removal to a thread-local guard. Records leave through Forget, or when NoteDetached
 * pushes them off the end of its queue.
 */
#include "kernel/ThreadTable.h"

#include <cstring>
#include <limits>
#include <string>

#include "support/Debug.h"

namespace zolt {

namespace {

// Forgets an adopted thread when it exits.
class AdoptedThreadGuard {
 public:
  // Runs at thread exit. The guard's own reference keeps the record alive through all three steps,
  // and the raw Current pointer is cleared before that reference goes. A guard that never held a
  // record does nothing.
  ~AdoptedThreadGuard() {
    if (!thread_) return;
    thread_->MarkEnded();
    KernelThread::SetCurrent(nullptr);
    ThreadTable::Instance().Forget(thread_->Id());
  }
  void Hold(std::shared_ptr<KernelThread> thread) { thread_ = std::move(thread); }

 private:
  std::shared_ptr<KernelThread> thread_;
};

thread_local AdoptedThreadGuard adopted;

// Keeps at most 31 bytes of a name. Spawn and FindByName both cut this way, so a 40-character name
// still finds the thread spawned under it.
std::string KeptName(const char* name) {
  if (name == nullptr) return {};
  return std::string(name, strnlen(name, B_OS_NAME_LENGTH - 1));
}

}  // namespace

ThreadTable& ThreadTable::Instance() {
  // Never destroyed: threads that outlive main() still look themselves up.
  static ThreadTable* const table = std::make_unique<ThreadTable>().release();
  return *table;
}

std::shared_ptr<KernelThread> ThreadTable::Register(std::string name, KernelThread::Origin origin, int32 priority) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Refuses once the ids run out, since one more increment would overflow and ids must never
  // repeat.
  if (last_id_ == std::numeric_limits<thread_id>::max()) return nullptr;
  const thread_id id = ++last_id_;
  auto thread = std::make_shared<KernelThread>(id, std::move(name), origin, priority);
  threads_.emplace(id, thread);
  return thread;
}

thread_id ThreadTable::Spawn(thread_func func, const char* name, int32 priority, void* data) {
  if (func == nullptr) return B_BAD_VALUE;
  const std::shared_ptr<KernelThread> thread = Register(KeptName(name), KernelThread::Origin::kSpawned, priority);
  if (!thread) return B_NO_MORE_THREADS;
  if (const SpawnHook hook = spawn_hook_.load(std::memory_order_acquire)) hook(thread->Id());
  if (const status_t status = KernelThread::Launch(thread, func, data); status != B_OK) {
    // Takes back the record registered above, so the id of a thread that never started is not
    // found again.
    Forget(thread->Id());
    return status;
  }
  return thread->Id();
}

void ThreadTable::SetSpawnHook(SpawnHook hook) { spawn_hook_.store(hook, std::memory_order_release); }

std::shared_ptr<KernelThread> ThreadTable::Find(thread_id id) const {
  std::lock_guard<std::mutex> guard(mutex_);
  const auto it = threads_.find(id);
  return it == threads_.end() ? nullptr : it->second;
}

thread_id ThreadTable::FindByName(const char* name) const {
  const std::string wanted = KeptName(name);
  std::lock_guard<std::mutex> guard(mutex_);
  thread_id found = B_NAME_NOT_FOUND;
  for (const auto& [id, thread] : threads_) {
    // The oldest match wins, so that the answer does not depend on the map's order.
    if (thread->Spawned() && thread->Name() == wanted && !thread->Finished() &&
        (found == B_NAME_NOT_FOUND || id < found)) {
      found = id;
    }
  }
  return found;
}

KernelThread& ThreadTable::Self() {
  if (KernelThread* self = KernelThread::Current()) return *self;
  char os_name[16] = {};
  pthread_getname_np(pthread_self(), os_name, sizeof(os_name));
  std::shared_ptr<KernelThread> thread = Register(os_name, KernelThread::Origin::kAdopted, B_NORMAL_PRIORITY);
  ZOLT_ASSERT(thread != nullptr);  // ids run out only after two billion threads
  KernelThread::SetCurrent(thread.get());
  // The move empties `thread`, so the result is read back through Current, which points at the
  // same record.
  adopted.Hold(std::move(thread));
  return *KernelThread::Current();
}

void ThreadTable::Forget(thread_id id) {
  std::lock_guard<std::mutex> guard(mutex_);
  threads_.erase(id);
}

void ThreadTable::NoteDetached(thread_id id) {
  std::lock_guard<std::mutex> guard(mutex_);
  ended_unwaited_.push_back(id);
  // The 257th entry pushes out the oldest. An id that was already forgotten may still be queued;
  // erasing it again does nothing, and as ids are not reused it cannot hit another thread.
  if (ended_unwaited_.size() > kKeptEndedThreads) {
    threads_.erase(ended_unwaited_.front());
    ended_unwaited_.pop_front();
  }
}

}  // namespace zolt
