#include "kernel/KernelThread.h"

#include <sched.h>
#include <sys/prctl.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "kernel/ThreadTable.h"

namespace zolt {

namespace {

// Thrown at a safe point of a killed thread and caught only by KernelThread::RunBody.
struct ThreadKilled {};

thread_local KernelThread* current = nullptr;

struct StartArgs {
  std::shared_ptr<KernelThread> thread;
  thread_func func;
  void* data;
};

void SetOsName(pthread_t handle, const std::string& name) {
  if (name.empty()) return;
  char os_name[16] = {};  // the system's limit, terminator included
  name.copy(os_name, sizeof(os_name) - 1);
  pthread_setname_np(handle, os_name);
}

// Runs on the new thread: policies and timer slack only apply to the calling thread.
void ApplyPriority(int32 priority) {
  if (priority < B_REAL_TIME_DISPLAY_PRIORITY) return;
  // Without real-time scheduling the default 50 µs timer slack would show in every wake-up.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  const int lowest = sched_get_priority_min(SCHED_FIFO);
  const int highest = sched_get_priority_max(SCHED_FIFO);
  sched_param param{};
  param.sched_priority = std::clamp(lowest + (priority - B_REAL_TIME_DISPLAY_PRIORITY), lowest, highest);
  // Refused without the privilege: the thread keeps the default policy.
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

}  // namespace

KernelThread::KernelThread(thread_id id, std::string name, Origin origin, int32 priority)
    : id_(id),
      name_(std::move(name)),
      origin_(origin),
      priority_(priority),
      requests_(origin == Origin::kSpawned ? uint32(kSuspendRequest) : 0U),
      suspend_requested_(origin == Origin::kSpawned) {}

KernelThread* KernelThread::Current() { return current; }

void KernelThread::SetCurrent(KernelThread* thread) { current = thread; }

status_t KernelThread::Launch(const std::shared_ptr<KernelThread>& thread, thread_func func, void* data) {
  auto args = std::make_unique<StartArgs>(StartArgs{thread, func, data});
  // Held so that the new thread cannot see handle_ before it is set.
  std::lock_guard<std::mutex> guard(thread->mutex_);
  pthread_t handle;
  const bool created = pthread_create(&handle, nullptr, &KernelThread::Main, args.get()) == 0;
  if (created) {
    args.release();  // NOLINT: the new thread owns it now
    thread->launching_ = Launching::kLaunched;
    thread->handle_ = handle;
    SetOsName(handle, thread->name_);
  } else {
    thread->launching_ = Launching::kFailed;
    thread->finished_ = true;
    thread->reaping_ = Reaping::kDetached;  // nothing to join
  }
  thread->changed_.notify_all();
  return created ? B_OK : B_NO_MORE_THREADS;
}

void* KernelThread::Main(void* start) {
  std::unique_ptr<StartArgs> args(static_cast<StartArgs*>(start));
  const std::shared_ptr<KernelThread> self = std::move(args->thread);
  SetCurrent(self.get());
  ApplyPriority(self->Priority());
  const status_t exit_value = self->RunBody(args->func, args->data);
  SetCurrent(nullptr);
  if (self->End(exit_value)) {
    pthread_detach(pthread_self());
    ThreadTable::Instance().NoteDetached(self->Id());
  }
  return nullptr;
}

status_t KernelThread::RunBody(thread_func func, void* data) {
  try {
    SafePoint();  // created suspended: waits here for the first resume
    return func(data);
  } catch (const ThreadKilled&) {
    return B_INTERRUPTED;
  }
}

bool KernelThread::End(status_t exit_value) {
  std::lock_guard<std::mutex> guard(mutex_);
  finished_ = true;
  exit_value_ = exit_value;
  const bool detach = reaping_ == Reaping::kNobody;
  if (detach) reaping_ = Reaping::kDetached;
  changed_.notify_all();
  return detach;
}

void KernelThread::MarkEnded() {
  std::lock_guard<std::mutex> guard(mutex_);
  finished_ = true;
  changed_.notify_all();
}

bool KernelThread::Finished() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return finished_;
}

void KernelThread::HonourRequests() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (suspend_requested_ && !kill_requested_) {
    parked_ = true;
    changed_.notify_all();
    changed_.wait(lock);
  }
  parked_ = false;
  // A second throw while the first unwinds (a destructor reading the clock) would terminate.
  if (kill_requested_ && std::uncaught_exceptions() == 0) {
    lock.unlock();
    throw ThreadKilled{};
  }
}

void KernelThread::Request(uint32 bits) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if ((bits & kSuspendRequest) != 0) suspend_requested_ = true;
    if ((bits & kKillRequest) != 0) kill_requested_ = true;
    requests_.fetch_or(bits, std::memory_order_release);
    changed_.notify_all();
  }
  parker_.Unpark();  // a sleeper leaves its sleep to honour the request
}

status_t KernelThread::Suspend() {
  if (Finished()) return B_BAD_THREAD_ID;
  Request(kSuspendRequest);
  if (IsSelf()) {
    HonourRequests();
    return B_OK;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return parked_ || finished_ || !suspend_requested_; });
  return B_OK;
}

status_t KernelThread::Resume() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (finished_) return B_BAD_THREAD_ID;
  suspend_requested_ = false;
  requests_.fetch_and(~uint32(kSuspendRequest), std::memory_order_release);
  changed_.notify_all();
  return B_OK;
}

status_t KernelThread::Kill() {
  if (!Spawned()) return B_NOT_ALLOWED;
  if (Finished()) return B_BAD_THREAD_ID;
  Request(kKillRequest);
  if (IsSelf()) {
    HonourRequests();  // unwinds, unless this runs inside a destructor during unwinding
    return B_OK;
  }
  return Join(nullptr);
}

status_t KernelThread::Join(status_t* exit_value) {
  if (!Spawned() || IsSelf()) return B_NOT_ALLOWED;
  std::unique_lock<std::mutex> lock(mutex_);
  // A wait that found the id while the spawner was still starting the thread has no handle yet.
  changed_.wait(lock, [this] { return launching_ != Launching::kPending; });
  if (launching_ == Launching::kFailed) return B_BAD_THREAD_ID;
  if (suspend_requested_ && !finished_) {
    // A suspended thread could never end.
    suspend_requested_ = false;
    requests_.fetch_and(~uint32(kSuspendRequest), std::memory_order_release);
    changed_.notify_all();
  }
  while (reaping_ != Reaping::kJoined && reaping_ != Reaping::kDetached) {
    if (reaping_ == Reaping::kNobody) {
      reaping_ = Reaping::kJoinClaimed;
      const pthread_t handle = handle_;
      lock.unlock();
      pthread_join(handle, nullptr);
      lock.lock();
      reaping_ = Reaping::kJoined;
      changed_.notify_all();
    } else {
      changed_.wait(lock);  // another caller is joining it
    }
  }
  if (exit_value != nullptr) *exit_value = exit_value_;
  return B_OK;
}

}  // namespace zolt
