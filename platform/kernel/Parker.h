// Parker: the spot where one thread blocks, in a sleep or while suspended. The owning thread takes
// a Ticket, re-checks what it waits for, then waits; any thread may Unpark it, which ends a wait
// on any ticket taken before. Owned by the thread's kernel record.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "support/SupportDefs.h"

namespace zolt {

class Parker {
 public:
  using Ticket = uint64;

  [[nodiscard]] Ticket Take() const;
  void Wait(Ticket ticket);
  // Returns when unparked after `ticket` or at the deadline, whichever comes first.
  void WaitUntil(Ticket ticket, std::chrono::steady_clock::time_point deadline);
  void Unpark();

 private:
  mutable std::mutex mutex_;
  std::condition_variable unparked_;
  Ticket epoch_ = 0;  // guarded by mutex_
};

}  // namespace zolt
