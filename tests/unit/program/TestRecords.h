// Sample records made without a file, as the decoder would make them from a mono 16-bit one.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "app/SongTypes.h"

namespace zolt::testing {

// `frames` frames at `rate`, every sample `level`, named as the decoder names a file; the
// data block is the record's own, and the record is in no pool yet.
inline zoltsample* MakeMonoRecord(const char* name, float rate, int64 frames, int16 level) {
  auto* record = static_cast<zoltsample*>(calloc(1, sizeof(zoltsample)));
  snprintf(record->name, sizeof(record->name), "%10s", name);
  record->frames = frames;
  record->frame_rate = rate;
  record->sample_size = 2;
  record->channels = 1;
  record->format = 0x2;
  auto* data = static_cast<int16*>(calloc(static_cast<size_t>(frames), sizeof(int16)));
  for (int64 i = 0; i < frames; i++) data[i] = level;
  record->data = data;
  return record;
}

}  // namespace zolt::testing
