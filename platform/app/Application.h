// BApplication (be_app): the process's application looper, run by Run() on the
// main thread, where it also runs the main-thread tasks and the display's event
// pump. Construct one, on the main thread; Quit from any thread ends Run().
// Keeps the list of windows (those registered, counted and listed, and those
// still under construction, which nobody else sees) and, unless disabled, makes a second
// start of the same executable hand over to the running one and exit 0.
// Run returns only once the windows that were quitting when the loop ended are
// gone (at most a few seconds later).
#pragma once

#include <memory>
#include <string>

#include "app/AppDefs.h"
#include "app/Looper.h"
#include "app/Messenger.h"
#include "app/Roster.h"

class BWindow;

namespace zolt {
class SingleLaunch;
}

class BApplication : public BLooper {
 public:
  explicit BApplication(const char* signature);
  BApplication(const char* signature, status_t* error);
  ~BApplication() override;

  thread_id Run() override;       // on the calling thread; returns when the application quits
  void Quit() override;           // any thread; ends Run() but does not delete the application
  bool QuitRequested() override;  // default true
  // B_SILENT_RELAUNCH sends zolt::kActivateWindowRequest to every registered window.
  void DispatchMessage(BMessage* message, BHandler* handler) override;

  status_t InitCheck() const;
  status_t GetAppInfo(app_info* info) const;
  const char* Signature() const;
  int32 CountWindows() const;
  BWindow* WindowAt(int32 index) const;

 protected:
  void BeginTurn() override;
  void WaitForMessages(bigtime_t timeout) override;
  void WakeUp() override;

 private:
  void Init(const char* signature);
  void AwaitQuittingWindows();  // main thread, after the loop

  std::string signature_;
  status_t init_ = B_OK;
  thread_id constructing_thread_ = -1;  // the main thread, known before Run() starts
  std::unique_ptr<zolt::SingleLaunch> single_launch_;
};

extern BApplication* be_app;
extern BMessenger be_app_messenger;

namespace zolt {
// A window's constructor notes it; only QuitAllWindows on the thread that built it sees it
// then, since nobody else can tell when a subclass's constructor is over.
void NoteWindowUnderConstruction(BLooper* window);
// Makes a window reachable (counted, listed, posted to, quit by QuitAllWindows): a window
// registers when its looper starts, at its first Show, complete. Its destructor unregisters it.
// asWindow is the same object as a BWindow, what WindowAt gives; a bare looper leaves it null.
void RegisterWindow(BLooper* window, BWindow* asWindow = nullptr);
void UnregisterWindow(BLooper* window);
// Posts a copy of message to every registered window.
void PostToWindows(BMessage* message);
// Quits every registered window, and those the calling thread built and never
// showed, and waits (a few seconds at most) until they are gone. No running window is locked from outside, since it may
// be deleting itself: each is told to quit on its own thread. For harnesses that end.
void QuitAllWindows();
// Off: a second start runs as its own application (tests; also ZOLT_NO_SINGLE_LAUNCH=1).
void SetSingleLaunchEnabled(bool enabled);
}  // namespace zolt
