// StereoCapture: what the audio device played, as SDL's disk driver writes it (interleaved
// signed 16-bit stereo frames in host order), with the measures the tool's tests take. Plain
// value; one thread.
#pragma once

#include <string>
#include <vector>

#include "support/SupportDefs.h"

class StereoCapture {
 public:
  // An empty capture when the file is missing.
  static StereoCapture Load(const std::string& path);

  int64 Frames() const { return static_cast<int64>(samples_.size() / 2); }
  // channel 0 = left, 1 = right.
  int32 Peak(int channel) const;
  // First frames of the sounds on a channel: frames above `threshold` that follow at least
  // `min_gap` frames at or below it (or the start).
  std::vector<int64> Onsets(int channel, int32 threshold, int64 min_gap) const;
  // Frames from the first to the last one above `threshold`, inclusive; 0 when none is.
  int64 SoundSpan(int channel, int32 threshold) const;

 private:
  int32 Level(int64 frame, int channel) const;

  std::vector<int16> samples_;
};
