// TimingLog: for --timing, the system time of every start zolt-play makes and of every buffer
// the device was handed, written out as text once playback is over, so that a capture of the
// output can be timed against the device's own clock:
//   rate 44100
//   start <stamp µs>          one per start, in order
//   buffer <frame> <time µs>  one per buffer, in order
// Starts come from the thread that makes them, buffers from the sink once it has closed.
#pragma once

#include <vector>

#include "backend/sdl/SdlAudioSink.h"
#include "midi/SampleStartObserver.h"

class TimingLog {
 public:
  // Observes every start while it lives.
  TimingLog();
  ~TimingLog();
  TimingLog(const TimingLog&) = delete;
  TimingLog& operator=(const TimingLog&) = delete;

  void AddBuffers(const std::vector<zolt::HandedBuffer>& buffers);
  [[nodiscard]] status_t Write(const char* path, int32 frame_rate) const;

 private:
  static void NoteStart(const zolt::SampleStart& start, void* log);

  std::vector<bigtime_t> starts_;
  std::vector<zolt::HandedBuffer> buffers_;
};
