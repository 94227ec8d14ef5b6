/*
 * Pulls audio on a thread of its own and discards it. Open starts Run; Close sets stopping_, wakes
 * the thread and joins it, after which Open may be called again.
 */
#include "backend/headless/NullAudioSink.h"

#include <pthread.h>

#include <chrono>

#include "kernel/OS.h"

namespace zolt {

NullAudioSink::~NullAudioSink() { Close(); }

status_t NullAudioSink::Open(int32 frameRate, AudioSource* source) {
  if (thread_.joinable()) return B_BUSY;
  if (source == nullptr || frameRate <= 0) return B_BAD_VALUE;
  // Two samples per frame, so 1024 values for 512 frames.
  buffer_.assign(2 * size_t(kBufferFrames), 0);
  {
    std::lock_guard guard(lock_);
    stopping_ = false;
  }
  thread_ = std::thread([this, frameRate, source] { Run(frameRate, source); });
  return B_OK;
}

void NullAudioSink::Close() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void NullAudioSink::Run(int32 frameRate, AudioSource* source) {
  pthread_setname_np(pthread_self(), "audio");
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  int64 frames = 0;
  std::unique_lock guard(lock_);
  while (!stopping_) {
    // Rendering runs unlocked, so Close can set stopping_ meanwhile.
    guard.unlock();
    source->Render(buffer_.data(), kBufferFrames, system_time());
    frames += kBufferFrames;
    guard.lock();
    // Paced from the start, so the rounding of one period never adds up.
    const auto due = start + std::chrono::microseconds(frames * 1'000'000 / frameRate);
    // At 48000 frames per second the first two deadlines are 10666 and 21333 microseconds after
    // the start; a late buffer shortens the next wait.
    wake_.wait_until(guard, due, [this] { return stopping_; });
  }
}

}  // namespace zolt
