#include "app/Application.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "app/MainThread.h"
#include "app/Message.h"
#include "app/SingleLaunch.h"

BApplication* be_app = nullptr;
BMessenger be_app_messenger;

namespace zolt {
namespace {

std::atomic<bool> single_launch_enabled{true};
// How long the end of the application waits for windows that are quitting.
constexpr auto kWindowQuitTimeout = std::chrono::seconds(5);

struct WindowEntry {
  BLooper* window;
  BWindow* as_window;  // the same object, known as a window once it registers
  thread_id builder;   // the thread that noted it under construction
  bool reachable;      // registered: complete, and seen by everyone
};

struct WindowList {
  std::mutex mutex;
  std::condition_variable changed;   // a window unregistered, or a main-thread task came
  std::vector<WindowEntry> windows;  // guarded by mutex
  bool tasks_pending = false;        // guarded by mutex
};

WindowList& windows() {
  // Never destroyed: looper threads may still finish deleting a looper after main() returns.
  static WindowList* const instance = std::make_unique<WindowList>().release();
  return *instance;
}

bool SingleLaunchWanted() {
  const char* env = std::getenv("ZOLT_NO_SINGLE_LAUNCH");
  return single_launch_enabled && (env == nullptr || std::strcmp(env, "1") != 0);
}

}  // namespace

void NoteWindowUnderConstruction(BLooper* window) {
  if (window == nullptr) return;
  const thread_id builder = find_thread(nullptr);
  WindowList& w = windows();
  std::lock_guard<std::mutex> guard(w.mutex);
  w.windows.push_back(WindowEntry{window, nullptr, builder, false});
}

void RegisterWindow(BLooper* window, BWindow* asWindow) {
  if (window == nullptr) return;
  WindowList& w = windows();
  std::lock_guard<std::mutex> guard(w.mutex);
  const auto it =
      std::find_if(w.windows.begin(), w.windows.end(), [window](const WindowEntry& e) { return e.window == window; });
  if (it == w.windows.end()) {
    w.windows.push_back(WindowEntry{window, asWindow, -1, true});
  } else if (!it->reachable) {
    // Counted from now on, after the windows that were reachable before it.
    w.windows.erase(it);
    w.windows.push_back(WindowEntry{window, asWindow, -1, true});
  }
}

void UnregisterWindow(BLooper* window) {
  WindowList& w = windows();
  std::lock_guard<std::mutex> guard(w.mutex);
  std::erase_if(w.windows, [window](const WindowEntry& e) { return e.window == window; });
  w.changed.notify_all();
}

void PostToWindows(BMessage* message) {
  WindowList& w = windows();
  // Windows unregister under this lock, so none can go away while we post.
  std::lock_guard<std::mutex> guard(w.mutex);
  for (const WindowEntry& entry : w.windows) {
    if (!entry.reachable) continue;
    [[maybe_unused]] const status_t status = entry.window->PostMessage(message);
  }
}

void QuitAllWindows() {
  WindowList& w = windows();
  const thread_id self = find_thread(nullptr);
  // Ours to wait for: every reachable window, and those this thread is building (or built and
  // never showed), which only this thread knows to be complete.
  auto ours = [self](const WindowEntry& e) { return e.reachable || e.builder == self; };
  std::vector<BLooper*> idle;  // never ran: no thread of theirs can delete them
  {
    std::lock_guard<std::mutex> guard(w.mutex);
    BMessage quit(kQuitNowRequest);
    for (const WindowEntry& entry : w.windows) {
      if (!ours(entry)) continue;
      if (entry.window->Thread() < 0) {
        idle.push_back(entry.window);
      } else {
        [[maybe_unused]] const status_t status = entry.window->PostMessage(&quit);
      }
    }
  }
  for (BLooper* window : idle) {
    if (window->Lock()) window->Quit();
  }
  std::unique_lock<std::mutex> guard(w.mutex);
  w.changed.wait_for(guard, kWindowQuitTimeout, [&] { return std::none_of(w.windows.begin(), w.windows.end(), ours); });
}

void SetSingleLaunchEnabled(bool enabled) { single_launch_enabled = enabled; }

}  // namespace zolt

BApplication::BApplication(const char* signature) : BLooper(signature) { Init(signature); }

BApplication::BApplication(const char* signature, status_t* error) : BLooper(signature) {
  Init(signature);
  if (error != nullptr) *error = init_;
}

void BApplication::Init(const char* signature) {
  signature_ = signature != nullptr ? signature : "";
  if (signature == nullptr || *signature == '\0') init_ = B_BAD_VALUE;
  zolt::MarkMainThread();
  constructing_thread_ = find_thread(nullptr);
  SetWakesEventPump();
  if (zolt::SingleLaunchWanted()) {
    const auto outcome = zolt::SingleLaunch::Claim(&single_launch_);
    // The running instance has been told to come to the front: this start is over.
    if (outcome == zolt::SingleLaunch::Outcome::kHandedOver) std::exit(0);
  }
  be_app = this;
  be_app_messenger = BMessenger(this);
  if (single_launch_ != nullptr) {
    single_launch_->Listen([] { [[maybe_unused]] const status_t s = be_app_messenger.SendMessage(B_SILENT_RELAUNCH); });
  }
}

BApplication::~BApplication() {
  single_launch_.reset();
  be_app_messenger = BMessenger();
  be_app = nullptr;
}

thread_id BApplication::Run() {
  zolt::SetMainLoopWaker([this] { WakeUp(); });
  RunLoopOnCallingThread();
  AwaitQuittingWindows();
  zolt::SetMainLoopWaker(nullptr);
  return Thread();
}

void BApplication::AwaitQuittingWindows() {
  zolt::WindowList& w = zolt::windows();
  // A window that quit on its own thread may still need the main thread to
  // close its native window, so tasks keep running here while we wait.
  zolt::SetMainLoopWaker([&w] {
    std::lock_guard<std::mutex> guard(w.mutex);
    w.tasks_pending = true;
    w.changed.notify_all();
  });
  zolt::RunMainThreadTasks();
  // Only windows already quitting are waited for, and not for ever: one stuck
  // in a hook must not keep the process from ending.
  const auto deadline = std::chrono::steady_clock::now() + zolt::kWindowQuitTimeout;
  auto anyQuitting = [&w] {
    return std::any_of(w.windows.begin(), w.windows.end(),
                       [](const zolt::WindowEntry& e) { return e.window->quitting_.load(); });
  };
  std::unique_lock<std::mutex> guard(w.mutex);
  while (anyQuitting()) {
    if (!w.changed.wait_until(guard, deadline, [&] { return w.tasks_pending || !anyQuitting(); })) break;
    w.tasks_pending = false;
    guard.unlock();
    zolt::RunMainThreadTasks();
    guard.lock();
  }
}

void BApplication::Quit() { StopLoop(); }

bool BApplication::QuitRequested() { return true; }

void BApplication::DispatchMessage(BMessage* message, BHandler* handler) {
  if (message->what == B_SILENT_RELAUNCH && handler == this) {
    BMessage activate(zolt::kActivateWindowRequest);
    zolt::PostToWindows(&activate);
    return;
  }
  BLooper::DispatchMessage(message, handler);
}

void BApplication::BeginTurn() { zolt::RunMainThreadTasks(); }

void BApplication::WaitForMessages(bigtime_t timeout) {
  if (zolt::EventPump* pump = zolt::InstalledEventPump(); pump != nullptr) {
    pump->WaitAndDispatch(timeout);
  } else {
    BLooper::WaitForMessages(timeout);
  }
}

void BApplication::WakeUp() {
  BLooper::WakeUp();
  if (zolt::EventPump* pump = zolt::InstalledEventPump(); pump != nullptr) pump->Wake();
}

status_t BApplication::InitCheck() const { return init_; }

const char* BApplication::Signature() const { return signature_.c_str(); }

status_t BApplication::GetAppInfo(app_info* info) const {
  if (info == nullptr) return B_BAD_VALUE;
  char exe[PATH_MAX];
  if (realpath("/proc/self/exe", exe) == nullptr) return errno != 0 ? errno : B_ENTRY_NOT_FOUND;
  if (const status_t status = get_ref_for_path(exe, &info->ref); status != B_OK) return status;
  info->thread = Thread() > 0 ? Thread() : constructing_thread_;
  info->team = getpid();
  info->port = -1;
  info->flags = B_SINGLE_LAUNCH;
  std::memset(info->signature, 0, sizeof(info->signature));
  std::strncpy(info->signature, signature_.c_str(), sizeof(info->signature) - 1);
  return B_OK;
}

int32 BApplication::CountWindows() const {
  zolt::WindowList& w = zolt::windows();
  std::lock_guard<std::mutex> guard(w.mutex);
  return static_cast<int32>(
      std::count_if(w.windows.begin(), w.windows.end(), [](const zolt::WindowEntry& e) { return e.reachable; }));
}

BWindow* BApplication::WindowAt(int32 index) const {
  zolt::WindowList& w = zolt::windows();
  std::lock_guard<std::mutex> guard(w.mutex);
  for (const zolt::WindowEntry& entry : w.windows) {
    if (entry.reachable && index-- == 0) return entry.as_window;
  }
  return nullptr;
}
