// The song's plain records. They are allocated with malloc and released with free by
// the song's operations (ZoltSong); nothing here owns anything but zoltsample::data.
#pragma once

#include "support/SupportDefs.h"

inline constexpr int32 kStepCount = 16;

// One of the sixteen steps of a line.
struct step {
  uint8 on;     // 1: the player starts the line's sample here
  float level;  // volume factor of the step, 0.0 to 1.0
  float extra;  // reserved
};

// One decoded sound file of the pool, shared by the lines that point to it.
struct zoltsample {
  int32 linked;   // number of lines, over all patterns, whose sample this is
  char name[20];  // file name right-aligned to 10, cut to 19, NUL-terminated
  void* data;     // the interleaved frames as decoded; malloc'd, owned here
  int64 frames;
  float frame_rate;
  int32 sample_size;  // bytes of one sample of one channel: 1, 2 or 4
  int32 channels;
  uint32 format;  // the decoded raw-audio code; 4-byte int and float differ only here
};

// One track in one pattern.
struct line {
  uint8 enabled;   // 1: the track sounds in this pattern
  float rate;      // playback sampling rate, Hz
  float volume;    // 0.0 to 1.0
  float pan;       // -0.5 to 0.5
  int32 track_id;  // equal to the line's index in its pattern
  step steps[kStepCount];
  int32 sample_id;    // pool index of the sample when the line was given it
  uint8 link_sample;  // the five link flags: 1 = follows the master line
  uint8 link_rate;
  uint8 link_volume;
  uint8 link_pan;
  uint8 link_mute;
  uint8 master_sample;  // 0 once given a sample of its own while unlinked
  zoltsample* sample;   // never null
};

// Bytes of the data block of a record.
inline size_t SampleBytes(const zoltsample& record) {
  return static_cast<size_t>(record.frames) * static_cast<size_t>(record.sample_size) *
         static_cast<size_t>(record.channels);
}
