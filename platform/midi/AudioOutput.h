// AudioOutput: the sink the synthesizer plays through, opened on first need. The default is an
// SDL device, with a null sink when no device opens; a sink installed by a test replaces both.
// Any thread: opening and closing are serialised by a mutex, and the open check on the way of
// every Start is a single atomic load. The exit hooks of the voices a close ends run after the
// mutex is released, so a hook may start a sound (which opens the output again). Owns the
// installed sink and the default one in use.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "backend/AudioSink.h"
#include "midi/Mixer.h"

namespace zolt {

class AudioOutput {
 public:
  explicit AudioOutput(Mixer& mixer) : mixer_(mixer) {}
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the output at `frame_rate` unless it is open at that rate already (another rate
  // closes it first, which ends every voice).
  [[nodiscard]] status_t EnsureOpen(int32 frame_rate);
  // Closes the sink and ends every voice.
  void Close();
  // Closes the sink in use; `sink` (nullptr: the default) serves from the next open.
  void Install(std::unique_ptr<AudioSink> sink);

 private:
  void CloseLocked(std::vector<ExitCall>& exits);
  [[nodiscard]] status_t OpenLocked(int32 frame_rate);

  Mixer& mixer_;
  std::atomic<int32> open_rate_{0};  // 0 while closed; written under lock_
  std::mutex lock_;
  std::unique_ptr<AudioSink> installed_;  // guarded by lock_
  std::unique_ptr<AudioSink> fallback_;   // guarded by lock_: the default sink while open
  AudioSink* open_sink_ = nullptr;        // guarded by lock_
};

}  // namespace zolt
