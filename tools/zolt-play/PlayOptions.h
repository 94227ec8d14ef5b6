// PlayOptions: what zolt-play was asked to do, read from its command line. Plain value.
#pragma once

#include "support/SupportDefs.h"

struct PlayOptions {
  const char* file = nullptr;
  bool sequence = false;  // --bpm or --steps: one start per step instead of a single one
  int32 bpm = 140;
  int32 steps = 16;
  double pan = 0.0;  // stereo position, -5 (left) .. 5 (right)
  double volume = 1.0;
  const char* timing = nullptr;  // --timing: where to write the times of starts and buffers
};

// B_OK with *options filled, or B_BAD_VALUE for a command line to answer with the usage.
[[nodiscard]] status_t ParsePlayOptions(int argc, char** argv, PlayOptions* options);

extern const char* const kPlayUsage;
