/*
 * Hooks itself into the alert code and serves pushed answers first in, first out, recording each
 * alert it is asked about. An answer of -1 means none was pushed.
 */
#include "testing/AlertAnswers.h"

#include <chrono>

namespace zolt::testing {

AlertAnswers::AlertAnswers() { SetAlertHook(&AlertAnswers::Answer, this); }

AlertAnswers::~AlertAnswers() { SetAlertHook(nullptr, nullptr); }

void AlertAnswers::Push(int32 index) {
  std::lock_guard lock(mutex_);
  answers_.push_back(index);
}

size_t AlertAnswers::Pending() const {
  std::lock_guard lock(mutex_);
  return answers_.size();
}

std::vector<AlertAnswers::Shown> AlertAnswers::Alerts() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

bool AlertAnswers::WaitForAlerts(size_t count) const {
  std::unique_lock lock(mutex_);
  return seen_cv_.wait_for(lock, std::chrono::seconds(30), [&] { return seen_.size() >= count; });
}

int32 AlertAnswers::Answer(const AlertContent& alert, void* self) {
  auto* answers = static_cast<AlertAnswers*>(self);
  int32 answer = -1;
  {
    std::lock_guard lock(answers->mutex_);
    if (!answers->answers_.empty()) {
      answer = answers->answers_.front();
      answers->answers_.pop_front();
    }
    // Recorded under the same lock that took the answer, so concurrent alerts are listed in the
    // order they used up answers.
    answers->seen_.push_back(Shown{alert, answer});
  }
  // Notified after unlocking, so a woken waiter can take the mutex at once.
  answers->seen_cv_.notify_all();
  return answer;
}

}  // namespace zolt::testing
