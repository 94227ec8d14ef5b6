// Sound files written for the tests with libsndfile, in a scratch directory of their own.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "unit/media/ScratchDir.h"

using zolt::testing::ScratchDir;

// Writes `frames` frames of interleaved ints, full scale being the int32 range. Returns false when libsndfile refuses.
inline bool WriteSound(const std::string& path, int format, int channels, int frames, int rate,
                       const std::vector<int>& samples) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  sf_count_t written;
  if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT) {
    // libsndfile stores ints into float files unscaled; full scale there is 1.0.
    std::vector<float> scaled(samples.begin(), samples.end());
    for (float& v : scaled) v /= 2147483648.0f;
    written = sf_writef_float(file, scaled.data(), frames);
  } else {
    written = sf_writef_int(file, samples.data(), frames);
  }
  sf_close(file);
  return written == frames;
}

// A ramp of distinct values that survive 8-bit storage: k << 24 wraps within int8.
inline std::vector<int> Ramp(int count) {
  std::vector<int> samples(count);
  for (int k = 0; k < count; k++) samples[k] = ((k % 200) - 100) * (1 << 24);
  return samples;
}

// Rewrites the total sample count of a FLAC file's STREAMINFO, which follows the 4-byte
// marker and the 4-byte block header: its low 36 bits end at byte 25. 0 states no length.
inline void ForgeFlacFrameCount(const std::string& path, uint64_t frames) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  char bytes[26];
  file.read(bytes, sizeof(bytes));
  bytes[21] = static_cast<char>((bytes[21] & 0xF0) | ((frames >> 32) & 0x0F));
  for (int k = 0; k < 4; k++) bytes[22 + k] = static_cast<char>(frames >> (24 - 8 * k));
  file.seekp(0);
  file.write(bytes, sizeof(bytes));
}
