// ToneFile: writes the sound file that the tool's tests and benchmarks play: a 440 Hz sine in
// the first channel, the others silent. Any thread.
#pragma once

#include <sndfile.h>

#include <string>

constexpr double kToneAmplitude = 0.5;

struct ToneFile {
  int subformat = SF_FORMAT_PCM_16;
  int channels = 1;
  double seconds = 0.05;
};

// At 44100 Hz, of kToneAmplitude. False when it cannot be written, with libsndfile's reason in
// `error`.
bool WriteTone(const std::string& path, const ToneFile& tone, std::string* error);
