/*
 * Counts unparks in an epoch and waits until it differs from the ticket, so an Unpark between Take
 * and Wait is not lost: ticket 4 against epoch 5 returns at once.
 */
#include "kernel/Parker.h"

namespace zolt {

Parker::Ticket Parker::Take() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return epoch_;
}

void Parker::Wait(Ticket ticket) {
  std::unique_lock<std::mutex> guard(mutex_);
  unparked_.wait(guard, [&] { return epoch_ != ticket; });
}

void Parker::WaitUntil(Ticket ticket, std::chrono::steady_clock::time_point deadline) {
  std::unique_lock<std::mutex> guard(mutex_);
  unparked_.wait_until(guard, deadline, [&] { return epoch_ != ticket; });
}

void Parker::Unpark() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    ++epoch_;
  }
  unparked_.notify_one();
}

}  // namespace zolt
