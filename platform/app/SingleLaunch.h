// SingleLaunch: one running instance per executable and user. The first
// instance listens on a Unix socket in the abstract namespace named after the
// uid and the executable's real path; a later start connects to it instead.
// Made on the main thread; the listening thread "app>relaunch" calls back on
// every later start. Owns the socket and that thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace zolt {

class SingleLaunch {
 public:
  enum class Outcome { kFirst, kHandedOver, kUnavailable };
  // kFirst: *out listens and this process is the running instance.
  // kHandedOver: another instance runs and has been told; this one should exit.
  // kUnavailable: no socket could be made; run without single launch.
  static Outcome Claim(std::unique_ptr<SingleLaunch>* out);
  ~SingleLaunch();
  SingleLaunch(const SingleLaunch&) = delete;
  SingleLaunch& operator=(const SingleLaunch&) = delete;

  void Listen(std::function<void()> onRelaunch);  // starts the listening thread

 private:
  SingleLaunch(int listenFd, int stopFd);
  void Serve(const std::function<void()>& onRelaunch);

  const int listen_fd_;
  const int stop_fd_;  // eventfd that ends Serve
  std::thread thread_;
};

}  // namespace zolt
