// A test seam: an observer that sees every BSamples::Start call, with its arguments and stamp,
// synchronously on the caller's thread. Set it while no Start runs.
#pragma once

#include "support/SupportDefs.h"

namespace zolt {

struct SampleStart {
  const void* data;
  int32 frames;
  int16 bytes_per_sample;
  int16 channels;
  double pitch;
  double volume;
  double stereo_position;
  uint32 raw_format;
  bigtime_t stamp;
};

// nullptr removes it.
void SetSampleStartObserver(void (*observer)(const SampleStart&, void* context), void* context);

// Behind the API: BSamples::Start reports through this.
void NotifySampleStart(const SampleStart& start);

}  // namespace zolt
