/*
 * Hands closures from other threads to one main thread through a mutex-guarded queue in a
 * process-wide state object. A caller queues a task, copies the waker under the lock and calls it
 * after unlocking; the main loop then swaps the queue out and runs the batch. RunOnMainThread adds
 * a wait on a condition variable that the task itself signals. Setting an empty waker ends this
 * cycle by draining the queue.
 */
#include "app/MainThread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace zolt {
namespace {

struct MainState {
  std::mutex mutex;
  std::condition_variable task_done;
  std::deque<std::function<void()>> tasks;  // guarded by mutex
  std::function<void()> waker;              // guarded by mutex; set while the loop runs
  std::thread::id main;                     // guarded by mutex
  bool has_main = false;                    // guarded by mutex
  std::atomic<EventPump*> pump{nullptr};
};

MainState& state() {
  // Never destroyed: looper threads may still finish deleting a looper after main() returns.
  static MainState* const instance = std::make_unique<MainState>().release();
  return *instance;
}

}  // namespace

bool IsMainThread() {
  MainState& s = state();
  std::lock_guard<std::mutex> guard(s.mutex);
  // With no thread marked yet, the first caller claims the role and gets true.
  if (!s.has_main) {
    s.main = std::this_thread::get_id();
    s.has_main = true;
  }
  return s.main == std::this_thread::get_id();
}

void MarkMainThread() {
  MainState& s = state();
  std::lock_guard<std::mutex> guard(s.mutex);
  s.main = std::this_thread::get_id();
  s.has_main = true;
}

void RunOnMainThread(const std::function<void()>& fn) {
  if (IsMainThread()) {
    fn();
    return;
  }
  MainState& s = state();
  std::unique_lock<std::mutex> guard(s.mutex);
  if (!s.waker) {
    // fn may call back into this queue, so the non-recursive mutex must be free before it runs.
    guard.unlock();
    fn();
    return;
  }
  bool done = false;
  // Capturing locals by reference works because this frame stays blocked until done is set under
  // the same mutex.
  s.tasks.emplace_back([&fn, &done, &s] {
    fn();
    std::lock_guard<std::mutex> doneGuard(s.mutex);
    done = true;
    s.task_done.notify_all();
  });
  const std::function<void()> waker = s.waker;
  guard.unlock();
  waker();
  guard.lock();
  s.task_done.wait(guard, [&done] { return done; });
}

void PostToMainThread(std::function<void()> fn) {
  MainState& s = state();
  std::function<void()> waker;
  {
    std::lock_guard<std::mutex> guard(s.mutex);
    s.tasks.push_back(std::move(fn));
    waker = s.waker;
  }
  if (waker) waker();
}

void RunMainThreadTasks() {
  MainState& s = state();
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> guard(s.mutex);
    // Tasks posted while the batch runs land in the emptied queue and wait for the next call.
    batch.swap(s.tasks);
  }
  for (std::function<void()>& task : batch) task();
}

bool MainLoopRunning() {
  MainState& s = state();
  std::lock_guard<std::mutex> guard(s.mutex);
  return static_cast<bool>(s.waker);
}

void SetMainLoopWaker(std::function<void()> waker) {
  MainState& s = state();
  const bool stopping = !waker;
  {
    std::lock_guard<std::mutex> guard(s.mutex);
    s.waker = std::move(waker);
  }
  // Nobody may be left waiting on a loop that has ended.
  if (stopping) RunMainThreadTasks();
}

void InstallEventPump(EventPump* pump) {
  MainState& s = state();
  s.pump = pump;
  std::function<void()> waker;
  {
    std::lock_guard<std::mutex> guard(s.mutex);
    waker = s.waker;
  }
  if (waker) waker();
}

EventPump* InstalledEventPump() { return state().pump; }

}  // namespace zolt
