// AlertAnswers: answers the program's alerts in tests. While one lives, every
// BAlert::Go is recorded (title, text, button labels, kind) and, when an answer
// was pushed, gets the oldest one at once: the alert never shows and Go
// returns that index. Without an answer the alert shows as usual, so a test can
// press its buttons. One at a time; any thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#include "interface/Alert.h"

namespace zolt::testing {

class AlertAnswers {
 public:
  struct Shown {
    AlertContent alert;
    int32 answer;  // the index given, or -1 when the alert showed
  };

  AlertAnswers();   // installs itself
  ~AlertAnswers();  // uninstalls; alerts show as usual again
  AlertAnswers(const AlertAnswers&) = delete;
  AlertAnswers& operator=(const AlertAnswers&) = delete;

  void Push(int32 index);             // answers the next alert
  size_t Pending() const;             // answers not used yet
  std::vector<Shown> Alerts() const;  // every alert seen, oldest first
  // True once `count` alerts were seen (false after 30 real seconds).
  [[nodiscard]] bool WaitForAlerts(size_t count) const;

 private:
  static int32 Answer(const AlertContent& alert, void* self);

  mutable std::mutex mutex_;
  mutable std::condition_variable seen_cv_;
  std::deque<int32> answers_;  // guarded by mutex_
  std::vector<Shown> seen_;    // guarded by mutex_
};

}  // namespace zolt::testing
