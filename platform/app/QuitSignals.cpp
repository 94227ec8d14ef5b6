#include "app/QuitSignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "support/Errors.h"

namespace zolt {
namespace {

// What the handler touches: a lock-free counter and a descriptor, nothing else.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> g_arrivals{0};
std::atomic<int> g_pipe_write{-1};

struct SignalThread {
  std::mutex mutex;
  std::function<void()> action;  // guarded by mutex
  bool started = false;          // guarded by mutex
};

SignalThread& signal_thread() {
  // Never destroyed: a signal may come while the process is ending.
  static SignalThread* const instance = std::make_unique<SignalThread>().release();
  return *instance;
}

extern "C" void OnQuitSignal(int signal_number) {
  const int saved_errno = errno;
  if (g_arrivals.fetch_add(1) > 0) {
    // Blocked until this handler returns, then taken the default way: the process ends.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
  } else {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe_write.load(), &byte, 1);
  }
  errno = saved_errno;
}

// The first signal's byte, then the action; later signals never reach here.
void ServeFirstSignal(int read_fd) {
  pthread_setname_np(pthread_self(), "app>signals");
  char byte = 0;
  ssize_t got = 0;
  do {
    got = ::read(read_fd, &byte, 1);
  } while (got < 0 && errno == EINTR);
  ::close(read_fd);
  if (got != 1) return;
  std::function<void()> action;
  {
    SignalThread& t = signal_thread();
    std::lock_guard lock(t.mutex);
    action = t.action;
  }
  if (action) action();
}

status_t StartSignalThread() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return B_ERROR;
  try {
    std::thread(ServeFirstSignal, fds[0]).detach();
  } catch (const std::system_error&) {
    ::close(fds[0]);
    ::close(fds[1]);
    return B_ERROR;
  }
  g_pipe_write.store(fds[1]);
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal_number : {SIGINT, SIGTERM}) {
    struct sigaction before {};
    // One that the process was started ignoring (a script's background job) stays ignored.
    if (::sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal_number, &action, nullptr);
  }
  return B_OK;
}

}  // namespace

status_t CatchQuitSignals(std::function<void()> action) {
  SignalThread& t = signal_thread();
  std::lock_guard lock(t.mutex);
  if (!t.started) {
    if (const status_t status = StartSignalThread(); status != B_OK) return status;
    t.started = true;
  }
  t.action = std::move(action);
  return B_OK;
}

bool QuitSignalArrived() { return g_arrivals.load() > 0; }

}  // namespace zolt
