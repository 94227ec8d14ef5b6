/*
 * Computes the whole tone in memory, then writes it with one libsndfile call.
 */
#include "ToneFile.h"

#include <cmath>
#include <numbers>
#include <vector>

bool WriteTone(const std::string& path, const ToneFile& tone, std::string* error) {
  constexpr int kRate = 44100;
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = tone.channels;
  info.format = SF_FORMAT_WAV | tone.subformat;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    *error = sf_strerror(nullptr);
    return false;
  }
  const auto frames = static_cast<sf_count_t>(tone.seconds * kRate);
  // Samples are interleaved and start at zero, and the loop sets only the first of each frame:
  // with 2 channels, frame 3 sets sample 6 and leaves 7 silent.
  std::vector<double> samples(static_cast<size_t>(frames * tone.channels), 0.0);
  for (sf_count_t f = 0; f < frames; ++f) {
    samples[static_cast<size_t>(f * tone.channels)] =
        kToneAmplitude * std::sin(2.0 * std::numbers::pi * 440.0 * double(f) / kRate);
  }
  const bool written = sf_writef_double(file, samples.data(), frames) == frames;
  // The reason belongs to the open handle, so it is fetched before sf_close.
  if (!written) *error = sf_strerror(file);
  sf_close(file);
  return written;
}
