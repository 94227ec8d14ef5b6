#include "testing/ManualAudioSink.h"

#include "kernel/Clock.h"

namespace zolt::testing {

status_t ManualAudioSink::Open(int32 frameRate, zolt::AudioSource* source) {
  if (source == nullptr || frameRate <= 0) return B_BAD_VALUE;
  std::lock_guard guard(lock_);
  if (source_ != nullptr) return B_BUSY;
  // The clock itself, not system_time(): that is a safe point, where a player thread killed
  // while it opens the output would leave this sink open with no one to close it.
  start_ = ActiveClock().Now();
  source_ = source;
  rate_ = frameRate;
  frames_ = 0;
  return B_OK;
}

void ManualAudioSink::Close() {
  std::lock_guard guard(lock_);
  source_ = nullptr;
}

std::vector<int16> ManualAudioSink::Pull(int32 frames) {
  std::lock_guard guard(lock_);
  if (source_ == nullptr || frames <= 0) return {};
  std::vector<int16> buffer(2 * size_t(frames));
  const bigtime_t due = start_ + frames_ * 1'000'000 / rate_;
  source_->Render(buffer.data(), frames, due);
  frames_ += frames;
  return buffer;
}

bool ManualAudioSink::IsOpen() const {
  std::lock_guard guard(lock_);
  return source_ != nullptr;
}

bigtime_t ManualAudioSink::StartTime() const {
  std::lock_guard guard(lock_);
  return start_;
}

int64 ManualAudioSink::FramesPulled() const {
  std::lock_guard guard(lock_);
  return frames_;
}

bigtime_t ManualAudioSink::TimeOfFrame(int64 frame) const {
  std::lock_guard guard(lock_);
  return rate_ > 0 ? start_ + frame * 1'000'000 / rate_ : start_;
}

}  // namespace zolt::testing
