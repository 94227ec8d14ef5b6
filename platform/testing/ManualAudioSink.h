// ManualAudioSink: an output for tests that renders only when pulled, one buffer of any size at
// a time. Frame n of an open output is due at start + n * 1e6 / rate microseconds (rounded
// down), start being system_time() at Open: with a virtual clock the buffer times are exact.
// Implements: Open, Close, Pull. Any thread; Pull and Close exclude each other, so a Close
// returns once no Pull renders. Install it with zolt::InstallAudioSink and keep a plain pointer.
#pragma once

#include <mutex>
#include <vector>

#include "backend/AudioSink.h"

namespace zolt::testing {

class ManualAudioSink final : public zolt::AudioSink {
 public:
  [[nodiscard]] status_t Open(int32 frameRate, zolt::AudioSource* source) override;
  void Close() override;
  [[nodiscard]] const char* Name() const override { return "manual"; }

  // Renders the next `frames` frames, interleaved left/right; empty while closed.
  std::vector<int16> Pull(int32 frames);
  [[nodiscard]] bool IsOpen() const;
  [[nodiscard]] bigtime_t StartTime() const;
  [[nodiscard]] int64 FramesPulled() const;
  // When frame `frame` of the current output is due.
  [[nodiscard]] bigtime_t TimeOfFrame(int64 frame) const;

 private:
  mutable std::mutex lock_;
  zolt::AudioSource* source_ = nullptr;  // guarded by lock_; nullptr while closed
  int32 rate_ = 0;                       // guarded by lock_
  bigtime_t start_ = 0;                  // guarded by lock_
  int64 frames_ = 0;                     // guarded by lock_
};

}  // namespace zolt::testing
