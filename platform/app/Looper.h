// BLooper: a handler with its own thread and a FIFO queue of messages, which it
// dispatches one at a time with itself locked (a recursive BLocker). Any thread
// may post or lock; hooks run on the looper's thread. Owns its queued messages
// and its thread; the handlers added to it stay owned by whoever made them.
// Quit deletes the looper.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Handler.h"
#include "kernel/OS.h"
#include "support/Locker.h"

class BMessage;

class BLooper : public BHandler {
 public:
  explicit BLooper(const char* name = nullptr, int32 priority = B_NORMAL_PRIORITY, int32 portCapacity = 200);
  ~BLooper() override;

  virtual thread_id Run();  // starts the looper's own thread, named after the looper
  // The caller holds the lock. From another thread: ends the loop and joins it;
  // from the looper's own thread: ends after this dispatch. Deletes the looper.
  virtual void Quit();
  virtual bool QuitRequested();  // default true
  // Default: B_QUIT_REQUESTED asks QuitRequested() and then quits; anything
  // else goes to handler->MessageReceived.
  virtual void DispatchMessage(BMessage* message, BHandler* handler);
  void MessageReceived(BMessage* message) override;

  // Every form posts a copy. A message for a handler names it by token.
  status_t PostMessage(uint32 command);
  status_t PostMessage(BMessage* message);  // to the preferred handler (default: the looper)
  status_t PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo = nullptr);

  bool Lock();
  void Unlock();
  bool IsLocked() const;  // by the calling thread
  status_t LockWithTimeout(bigtime_t timeout);
  thread_id LockingThread() const;
  int32 CountLocks() const;

  void AddHandler(BHandler* handler);
  bool RemoveHandler(BHandler* handler);
  int32 CountHandlers() const;
  BHandler* HandlerAt(int32 index) const;
  BHandler* PreferredHandler() const;
  void SetPreferredHandler(BHandler* handler);

  BMessage* CurrentMessage() const;  // valid during the dispatch
  BMessage* DetachCurrentMessage();  // the caller then owns it
  thread_id Thread() const;          // find_thread(NULL) of the looper thread
  static BLooper* LooperForThread(thread_id thread);

 protected:
  // Called after every dispatched message, still locked (windows redraw here).
  virtual void DispatchCompleted();
  // Whether more messages wait in the queue (any thread).
  [[nodiscard]] bool MessagesWaiting() const;
  // Called locked when the queue is empty, before waiting (windows flush here).
  virtual void QueueDrained();
  // Called unlocked at the start of every turn of the loop.
  virtual void BeginTurn();
  // Runs the loop on the calling thread; returns when the looper quits.
  void RunLoopOnCallingThread();
  // Waits until a message is queued, WakeUp is called, or the timeout passes.
  virtual void WaitForMessages(bigtime_t timeout);
  virtual void WakeUp();  // makes WaitForMessages return (any thread)
  // Asks the loop to end after the current turn; does not delete or join.
  void StopLoop();
  // For the application: every post also wakes the installed event pump.
  void SetWakesEventPump();

 private:
  friend class BMessenger;
  friend class BApplication;  // waits for quitting windows at its end

  // Posts a copy for the handler of that token (-1: the preferred handler).
  [[nodiscard]] status_t PostToToken(const BMessage* message, int32 token);
  [[nodiscard]] status_t Enqueue(std::unique_ptr<BMessage> message);
  std::unique_ptr<BMessage> Dequeue();
  void Loop();
  void DispatchOne(std::unique_ptr<BMessage> message);
  void ReleaseAllLocks();

  BLocker lock_;
  std::atomic<thread_id> locking_thread_{-1};

  mutable std::mutex queue_mutex_;
  std::condition_variable queue_changed_;
  std::deque<std::unique_ptr<BMessage>> queue_;  // guarded by queue_mutex_
  bool wake_pending_ = false;                    // guarded by queue_mutex_

  bool wakes_event_pump_ = false;  // set before the first post
  std::atomic<bool> quitting_{false};
  std::atomic<bool> loop_running_{false};
  std::atomic<bool> delete_on_exit_{false};  // set when Quit was called on the looper thread
  std::atomic<thread_id> thread_id_{-1};
  std::thread thread_;

  // Guarded by lock_.
  std::vector<BHandler*> handlers_;
  BHandler* preferred_ = nullptr;
  std::unique_ptr<BMessage> current_;
};
