/*
 * Runs a message loop on a thread and dispatches under one recursive lock. A post copies the
 * message, tags it with a target token and queues it; Loop takes it out, locks, finds the live
 * handler by that token and dispatches. The constructor leaves the looper locked, and Run releases
 * that lock once the thread is up. Setting quitting_ ends the loop, and Quit settles who deletes
 * the object: the loop when called on its own thread, otherwise the caller. The queue has its own
 * mutex, so posting does not wait for a dispatch in progress.
 */
#include "app/Looper.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <unordered_map>

#include "app/AppDefs.h"
#include "app/HandlerRegistry.h"
#include "app/MainThread.h"
#include "app/Message.h"

namespace {

// Which looper runs on which thread, for LooperForThread.
struct ThreadTable {
  std::mutex mutex;
  std::unordered_map<thread_id, BLooper*> loopers;  // guarded by mutex
};

ThreadTable& threads() {
  // Never destroyed: looper threads may still finish deleting a looper after main() returns.
  static ThreadTable* const instance = std::make_unique<ThreadTable>().release();
  return *instance;
}

void SetLooperForThread(thread_id thread, BLooper* looper) {
  ThreadTable& t = threads();
  std::lock_guard<std::mutex> guard(t.mutex);
  if (looper != nullptr) {
    t.loopers[thread] = looper;
  } else {
    t.loopers.erase(thread);
  }
}

// A looper's thread may hold its lock while it waits for the main thread (to
// make a native window, say), so the main thread never just blocks on a
// looper's lock: it runs the queued main-thread tasks while it waits, in short
// slices since a task may come at any moment.
status_t LockServingMainThread(BLocker& lock, bigtime_t timeout) {
  constexpr bigtime_t kSlice = 2000;
  using Clock = std::chrono::steady_clock;
  const bool forever = timeout == B_INFINITE_TIMEOUT;
  const Clock::time_point deadline =
      forever ? Clock::time_point::max() : Clock::now() + std::chrono::microseconds(std::max<bigtime_t>(timeout, 0));
  // The first slice is 0, so a free lock is taken at once. With a timeout of 5000 and tasks that
  // take no time, the later tries wait 2000, 2000 and about 1000 microseconds before B_TIMED_OUT;
  // a timeout of 0 gives one try and runs no tasks.
  for (bigtime_t slice = 0;; slice = kSlice) {
    if (!forever) {
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
      slice = std::clamp<bigtime_t>(left, 0, slice);
    }
    if (lock.LockWithTimeout(slice) == B_OK) return B_OK;
    if (!forever && Clock::now() >= deadline) return B_TIMED_OUT;
    zolt::RunMainThreadTasks();
  }
}

}  // namespace

BLooper::BLooper(const char* name, int32, int32) : BHandler(name) {
  zolt::HandlerRegistry::MarkLooper(Token(), this);
  // Like the platform, a new looper is locked by its creator until Run().
  Lock();
  // The looper is its own first handler, at index 0, and RemoveHandler refuses to take it out.
  AddHandler(this);
}

BLooper::~BLooper() {
  zolt::HandlerRegistry::Remove(Token());
  if (thread_.joinable()) {
    if (std::this_thread::get_id() == thread_.get_id()) {
      // A thread cannot join itself; this is the path taken when Loop deletes the looper.
      thread_.detach();
    } else {
      StopLoop();
      ReleaseAllLocks();
      thread_.join();
    }
  }
  for (BHandler* handler : handlers_) {
    // These handlers belong to others; with looper_ cleared, their destructors will not call
    // RemoveHandler on a deleted looper.
    if (handler != this) handler->looper_ = nullptr;
  }
  looper_ = nullptr;
}

thread_id BLooper::Run() {
  if (loop_running_.exchange(true)) return thread_id_;
  std::promise<thread_id> started;
  std::future<thread_id> id = started.get_future();
  thread_ = std::thread([this, started = std::move(started)]() mutable {
    char name[16] = {};
    const char* full = Name() != nullptr ? Name() : "looper";
    // Linux thread names hold 15 characters plus the terminator, and pthread_setname_np rejects
    // longer ones, so the name is cut here.
    std::snprintf(name, sizeof(name), "%s", full);
    pthread_setname_np(pthread_self(), name);
    thread_id_ = find_thread(nullptr);
    SetLooperForThread(thread_id_, this);
    started.set_value(thread_id_);
    Loop();
  });
  // Waits until the thread has stored its id and entered the thread table. The id is kept in a
  // local because, once the lock below is released, the loop may quit and delete this looper.
  const thread_id thread = id.get();
  // The creator's lock from the constructor is handed over to the loop.
  if (lock_.IsLocked()) Unlock();
  return thread;
}

void BLooper::RunLoopOnCallingThread() {
  loop_running_ = true;
  thread_id_ = find_thread(nullptr);
  SetLooperForThread(thread_id_, this);
  ReleaseAllLocks();
  Loop();
}

void BLooper::Loop() {
  while (!quitting_) {
    BeginTurn();
    std::unique_ptr<BMessage> message = Dequeue();
    if (message == nullptr) {
      Lock();
      if (!quitting_) QueueDrained();
      Unlock();
      if (!quitting_) WaitForMessages(B_INFINITE_TIMEOUT);
      continue;
    }
    Lock();
    // If Quit came while this thread waited for the lock, the message already taken from the queue
    // is dropped.
    if (!quitting_) DispatchOne(std::move(message));
    Unlock();
  }
  SetLooperForThread(thread_id_, nullptr);
  loop_running_ = false;
  if (delete_on_exit_) {
    ReleaseAllLocks();
    // Must stay last, since no member exists after it.
    delete this;
  }
}

void BLooper::DispatchOne(std::unique_ptr<BMessage> message) {
  BHandler* handler = nullptr;
  const int32 token = message->target_token_;
  if (token < 0) {
    handler = preferred_ != nullptr ? preferred_ : this;
  } else {
    // The pointer is used after With returns, so it stays valid only if handlers are deleted with
    // their looper locked, as this one is here.
    zolt::HandlerRegistry::With(token, [&](BHandler* h, BLooper*) {
      if (h != nullptr && h->Looper() == this) handler = h;
    });
  }
  if (handler == nullptr) return;  // gone, or moved to another looper
  current_ = std::move(message);
  DispatchMessage(current_.get(), handler);
  current_.reset();
  // BLooper::Quit called from within the dispatch only sets flags, so the object is still alive
  // here.
  if (!quitting_) DispatchCompleted();
}

void BLooper::Quit() {
  if (!loop_running_) {
    ReleaseAllLocks();
    delete this;
    return;
  }
  if (find_thread(nullptr) == thread_id_) {
    // Deleting now would pull the object from under the running dispatch; Loop does it after its
    // last turn.
    delete_on_exit_ = true;
    StopLoop();
    return;
  }
  StopLoop();
  // The loop may need the lock to finish its turn, so joining with it held would deadlock.
  ReleaseAllLocks();
  if (thread_.joinable()) thread_.join();
  delete this;
}

bool BLooper::QuitRequested() { return true; }

void BLooper::DispatchMessage(BMessage* message, BHandler* handler) {
  if (message->what == B_QUIT_REQUESTED && handler == this) {
    if (QuitRequested()) Quit();
    return;
  }
  if (message->what == zolt::kQuitNowRequest && handler == this) {
    Quit();
    return;
  }
  handler->MessageReceived(message);
}

void BLooper::MessageReceived(BMessage* message) { BHandler::MessageReceived(message); }

status_t BLooper::PostMessage(uint32 command) {
  BMessage message(command);
  return PostMessage(&message);
}

status_t BLooper::PostMessage(BMessage* message) { return PostMessage(message, nullptr); }

status_t BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler*) {
  if (message == nullptr) return B_BAD_VALUE;
  if (handler != nullptr && handler->Looper() != this) return B_MISMATCHED_VALUES;
  // -1 leaves the choice to DispatchOne, so a preferred handler set after the post still gets the
  // message.
  return PostToToken(message, handler != nullptr ? handler->Token() : -1);
}

status_t BLooper::PostToToken(const BMessage* message, int32 token) {
  auto copy = std::make_unique<BMessage>(*message);
  copy->target_token_ = token;
  return Enqueue(std::move(copy));
}

status_t BLooper::Enqueue(std::unique_ptr<BMessage> message) {
  if (quitting_) return B_BAD_PORT_ID;
  const bool wakePump = wakes_event_pump_;
  {
    // Once the message is visible the looper may handle it, quit and be
    // deleted, so nothing of this is touched after the lock is released.
    std::lock_guard<std::mutex> guard(queue_mutex_);
    queue_.push_back(std::move(message));
    wake_pending_ = true;
    queue_changed_.notify_all();
  }
  if (wakePump) {
    if (zolt::EventPump* pump = zolt::InstalledEventPump(); pump != nullptr) pump->Wake();
  }
  return B_OK;
}

std::unique_ptr<BMessage> BLooper::Dequeue() {
  std::lock_guard<std::mutex> guard(queue_mutex_);
  if (queue_.empty()) return nullptr;
  std::unique_ptr<BMessage> message = std::move(queue_.front());
  queue_.pop_front();
  return message;
}

bool BLooper::MessagesWaiting() const {
  std::lock_guard<std::mutex> guard(queue_mutex_);
  return !queue_.empty();
}

void BLooper::WaitForMessages(bigtime_t timeout) {
  std::unique_lock<std::mutex> guard(queue_mutex_);
  // wake_pending_ remembers a wake that came between Dequeue and this wait, so it is not lost. A
  // post made during a dispatch leaves it set too; the next wait then returns at once and the loop
  // makes one extra empty turn.
  auto ready = [this] { return !queue_.empty() || wake_pending_ || quitting_; };
  if (timeout == B_INFINITE_TIMEOUT) {
    queue_changed_.wait(guard, ready);
  } else {
    queue_changed_.wait_for(guard, std::chrono::microseconds(std::max<bigtime_t>(timeout, 0)), ready);
  }
  wake_pending_ = false;
}

void BLooper::WakeUp() {
  std::lock_guard<std::mutex> guard(queue_mutex_);
  wake_pending_ = true;
  queue_changed_.notify_all();
}

void BLooper::SetWakesEventPump() { wakes_event_pump_ = true; }

void BLooper::StopLoop() {
  quitting_ = true;
  // quitting_ is set without queue_mutex_; WakeUp takes that mutex and sets wake_pending_, so a
  // loop about to wait cannot miss the change.
  WakeUp();
}

void BLooper::DispatchCompleted() {}

void BLooper::QueueDrained() {}

void BLooper::BeginTurn() {}

bool BLooper::Lock() { return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK; }

status_t BLooper::LockWithTimeout(bigtime_t timeout) {
  // Asked before locking: a kernel call is where a killed thread unwinds, and
  // one that unwound from here holding the lock would hold it for ever.
  const thread_id self = find_thread(nullptr);
  // A thread that already holds the recursive lock gets it again without waiting, so only a first
  // lock on the main thread has to serve tasks.
  const bool serveMain = !lock_.IsLocked() && zolt::MainLoopRunning() && zolt::IsMainThread();
  const status_t status = serveMain ? LockServingMainThread(lock_, timeout) : lock_.LockWithTimeout(timeout);
  if (status == B_OK) locking_thread_ = self;
  return status;
}

void BLooper::Unlock() {
  if (!lock_.IsLocked()) return;
  // Cleared while the lock is still held; afterwards it could overwrite the id of the next holder.
  if (lock_.CountLocks() == 1) locking_thread_ = -1;
  lock_.Unlock();
}

void BLooper::ReleaseAllLocks() {
  while (lock_.IsLocked()) Unlock();
}

bool BLooper::IsLocked() const { return lock_.IsLocked(); }

thread_id BLooper::LockingThread() const { return locking_thread_; }

int32 BLooper::CountLocks() const { return lock_.CountLocks(); }

void BLooper::AddHandler(BHandler* handler) {
  if (handler == nullptr || handler->Looper() == this) return;
  if (BLooper* previous = handler->Looper(); previous != nullptr) previous->RemoveHandler(handler);
  handler->looper_ = this;
  // A next handler set by the caller is kept; otherwise unhandled messages go on to the looper.
  if (handler != this && handler->NextHandler() == nullptr) handler->SetNextHandler(this);
  handlers_.push_back(handler);
}

bool BLooper::RemoveHandler(BHandler* handler) {
  if (handler == nullptr || handler == this) return false;
  const auto it = std::find(handlers_.begin(), handlers_.end(), handler);
  if (it == handlers_.end()) return false;
  handlers_.erase(it);
  handler->looper_ = nullptr;
  if (handler->NextHandler() == this) handler->SetNextHandler(nullptr);
  if (preferred_ == handler) preferred_ = nullptr;
  return true;
}

int32 BLooper::CountHandlers() const { return static_cast<int32>(handlers_.size()); }

BHandler* BLooper::HandlerAt(int32 index) const {
  if (index < 0 || static_cast<size_t>(index) >= handlers_.size()) return nullptr;
  return handlers_[static_cast<size_t>(index)];
}

BHandler* BLooper::PreferredHandler() const { return preferred_; }

void BLooper::SetPreferredHandler(BHandler* handler) {
  // A handler of another looper counts as none, so messages without a target go to the looper
  // itself.
  preferred_ = handler != nullptr && handler->Looper() == this ? handler : nullptr;
}

BMessage* BLooper::CurrentMessage() const { return current_.get(); }

// CurrentMessage returns null for the rest of the dispatch after this.
BMessage* BLooper::DetachCurrentMessage() { return current_.release(); }

thread_id BLooper::Thread() const { return thread_id_; }

BLooper* BLooper::LooperForThread(thread_id thread) {
  ThreadTable& t = threads();
  std::lock_guard<std::mutex> guard(t.mutex);
  const auto it = t.loopers.find(thread);
  return it != t.loopers.end() ? it->second : nullptr;
}
