// The main thread's task queue: the display backend must run on the thread
// that runs BApplication::Run, so other threads hand it work here. The
// application's loop runs the queued tasks between its messages, and waits in
// the installed EventPump (the display's event source) when there is one.
#pragma once

#include <functional>

#include "support/SupportDefs.h"

namespace zolt {

// The thread that constructed BApplication (or first called this).
bool IsMainThread();
// Runs fn inline on the main thread, or while the application's loop is not
// running; otherwise queues it and waits until it has run.
void RunOnMainThread(const std::function<void()>& fn);
// Queues fn for the main thread and returns at once; tasks run in posting order.
void PostToMainThread(std::function<void()> fn);

// The display backend's event source. A Wake that comes before
// WaitAndDispatch makes the next WaitAndDispatch return promptly.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void WaitAndDispatch(bigtime_t timeout) = 0;  // main thread: wait up to timeout, dispatch events
  virtual void Wake() = 0;                              // any thread
};
void InstallEventPump(EventPump* pump);  // nullptr: none (headless tests)

// Behind the API, for BApplication's loop.
EventPump* InstalledEventPump();
void MarkMainThread();      // the calling thread becomes the main thread
void RunMainThreadTasks();  // main thread: runs every task queued so far
bool MainLoopRunning();     // a waker is set: queued tasks wait for the loop
// While a waker is set, queued tasks call it; nullptr (at the loop's end) runs
// the tasks still queued and makes RunOnMainThread inline again.
void SetMainLoopWaker(std::function<void()> waker);

}  // namespace zolt
