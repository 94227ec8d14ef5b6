// NullAudioSink: the output when no device opens. Its own thread ("audio") pulls a buffer from
// the source every buffer period of real time and throws the frames away, so the program runs
// silently at the right pace and GetAudio still moves. Implements: Open, Close. Reports
// system_time() as each buffer's time; paces itself on the real monotonic clock.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "backend/AudioSink.h"

namespace zolt {

class NullAudioSink final : public AudioSink {
 public:
  static constexpr int32 kBufferFrames = 512;

  NullAudioSink() = default;
  ~NullAudioSink() override;
  NullAudioSink(const NullAudioSink&) = delete;
  NullAudioSink& operator=(const NullAudioSink&) = delete;

  [[nodiscard]] status_t Open(int32 frameRate, AudioSource* source) override;
  void Close() override;
  [[nodiscard]] const char* Name() const override { return "null"; }

 private:
  void Run(int32 frameRate, AudioSource* source);

  std::thread thread_;
  std::vector<int16> buffer_;  // the audio thread's while it runs
  std::mutex lock_;
  std::condition_variable wake_;
  bool stopping_ = false;  // guarded by lock_
};

}  // namespace zolt
