// Records every BSamples::Start call, on whichever thread it is made, with its stamp.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "midi/SampleStartObserver.h"

class StartRecorder {
 public:
  StartRecorder() { zolt::SetSampleStartObserver(&StartRecorder::Record, this); }
  ~StartRecorder() { zolt::SetSampleStartObserver(nullptr, nullptr); }
  StartRecorder(const StartRecorder&) = delete;
  StartRecorder& operator=(const StartRecorder&) = delete;

  std::vector<zolt::SampleStart> Starts() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return starts_;
  }
  // Called on the starting thread right after a start is recorded.
  void OnStart(std::function<void(const zolt::SampleStart&)> hook) {
    std::lock_guard<std::mutex> guard(mutex_);
    hook_ = std::move(hook);
  }

 private:
  static void Record(const zolt::SampleStart& start, void* context) {
    auto* self = static_cast<StartRecorder*>(context);
    std::function<void(const zolt::SampleStart&)> hook;
    {
      std::lock_guard<std::mutex> guard(self->mutex_);
      self->starts_.push_back(start);
      hook = self->hook_;
    }
    if (hook) hook(start);
  }

  mutable std::mutex mutex_;
  std::vector<zolt::SampleStart> starts_;
  std::function<void(const zolt::SampleStart&)> hook_;
};
