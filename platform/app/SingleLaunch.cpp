/*
 * Decides by binding a per-user, per-executable socket address whether this process is the first
 * instance. Claim either keeps the listening socket in a new object or connects to the instance
 * that holds the address. Listen then starts a thread that runs Serve, which turns each accepted
 * connection into one callback. The destructor stops that thread through the eventfd before it
 * closes the descriptors.
 */
#include "app/SingleLaunch.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zolt {
namespace {

// Shortens a path of any length to 64 bits, so that the name fits into sun_path.
uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The abstract address of this executable's instance for this user.
bool MakeAddress(sockaddr_un* address, socklen_t* length) {
  char exe[PATH_MAX];
  if (realpath("/proc/self/exe", exe) == nullptr) return false;
  std::memset(address, 0, sizeof(*address));
  address->sun_family = AF_UNIX;
  // The zeroed first byte of sun_path marks an abstract name, so the text starts at the second.
  // Such a name has no terminator and its length counts: for uid 1000 the text has 33 characters,
  // and the length is the offset of sun_path plus 34.
  const int written = std::snprintf(address->sun_path + 1, sizeof(address->sun_path) - 1, "zolt-launch-%u-%016llx",
                                    static_cast<unsigned>(getuid()), static_cast<unsigned long long>(Fnv1a(exe)));
  *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<size_t>(written));
  return true;
}

}  // namespace

SingleLaunch::Outcome SingleLaunch::Claim(std::unique_ptr<SingleLaunch>* out) {
  sockaddr_un address;
  socklen_t length = 0;
  if (!MakeAddress(&address, &length)) return Outcome::kUnavailable;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Outcome::kUnavailable;
  // The bind settles a race between two starts, since the kernel gives the address to one socket
  // only.
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(fd, 8) == 0) {
    const int stopFd = eventfd(0, EFD_CLOEXEC);
    if (stopFd < 0) {
      close(fd);
      return Outcome::kUnavailable;
    }
    out->reset(new SingleLaunch(fd, stopFd));
    return Outcome::kFirst;
  }
  // Read before close, which may overwrite errno.
  const bool inUse = errno == EADDRINUSE;
  close(fd);
  if (!inUse) return Outcome::kUnavailable;
  // The connection itself is the request: the running instance comes to the front.
  const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (client < 0) return Outcome::kUnavailable;
  const bool told = connect(client, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  close(client);
  return told ? Outcome::kHandedOver : Outcome::kUnavailable;
}

SingleLaunch::SingleLaunch(int listenFd, int stopFd) : listen_fd_(listenFd), stop_fd_(stopFd) {}

SingleLaunch::~SingleLaunch() {
  if (thread_.joinable()) {
    const uint64_t one = 1;
    // Makes stop_fd_ readable and so wakes the poll in Serve. The join must come before the
    // closes, or Serve could poll descriptors that are already closed.
    [[maybe_unused]] const ssize_t n = write(stop_fd_, &one, sizeof(one));
    thread_.join();
  }
  close(listen_fd_);
  close(stop_fd_);
}

void SingleLaunch::Listen(std::function<void()> onRelaunch) {
  thread_ = std::thread([this, onRelaunch = std::move(onRelaunch)] {
    pthread_setname_np(pthread_self(), "app>relaunch");
    Serve(onRelaunch);
  });
}

void SingleLaunch::Serve(const std::function<void()>& onRelaunch) {
  pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Tested before the listening socket, so a stop wins over a connection waiting at the same
    // moment.
    if (fds[1].revents != 0) return;
    // A socket in error stays "ready" for ever: stop serving rather than spin.
    if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    const int client = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) continue;
      return;
    }
    close(client);
    onRelaunch();
  }
}

}  // namespace zolt
