/*
 * Loads raw samples into one interleaved vector, then scans a channel frame by frame against a
 * threshold. On an empty capture the peak and span are 0 and the onset list is empty.
 */
#include "StereoCapture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

StereoCapture StereoCapture::Load(const std::string& path) {
  StereoCapture capture;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return capture;
  const auto bytes = static_cast<size_t>(in.tellg());
  // Rounds down to whole 4-byte frames: 10 bytes give 2 frames, or 4 samples, and the last 2 bytes
  // are dropped.
  capture.samples_.resize(bytes / (2 * sizeof(int16)) * 2);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(capture.samples_.data()),
          static_cast<std::streamsize>(capture.samples_.size() * sizeof(int16)));
  return capture;
}

int32 StereoCapture::Level(int64 frame, int channel) const {
  // Level can be 32768, for a sample of -32768, which int16 could not hold.
  return std::abs(static_cast<int32>(samples_[static_cast<size_t>(2 * frame + channel)]));
}

int32 StereoCapture::Peak(int channel) const {
  int32 peak = 0;
  for (int64 f = 0; f < Frames(); ++f) peak = std::max(peak, Level(f, channel));
  return peak;
}

std::vector<int64> StereoCapture::Onsets(int channel, int32 threshold, int64 min_gap) const {
  std::vector<int64> onsets;
  // Lets a loud frame 0 count as an onset: 0 - (-min_gap - 1) is min_gap + 1.
  int64 last_loud = -min_gap - 1;
  for (int64 f = 0; f < Frames(); ++f) {
    if (Level(f, channel) <= threshold) continue;
    // The gap runs from the latest loud frame, not the latest onset: with min_gap 220 and loud
    // frames 100, 300 and 521, the onsets are 100 and 521.
    if (f - last_loud > min_gap) onsets.push_back(f);
    last_loud = f;
  }
  return onsets;
}

int64 StereoCapture::SoundSpan(int channel, int32 threshold) const {
  int64 first = -1;
  int64 last = -1;
  for (int64 f = 0; f < Frames(); ++f) {
    if (Level(f, channel) <= threshold) continue;
    if (first < 0) first = f;
    last = f;
  }
  return first < 0 ? 0 : last - first + 1;
}
