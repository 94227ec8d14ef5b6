// OutputRing: the latest stretch of the mixer's output, for GetAudio. One writer (the thread that
// renders), any number of readers on other threads; neither side waits for the other.
//
// Frames are stored as atomics, so a read racing the writer is never a data race; the write
// counters work as a sequence lock: a reader re-checks after copying whether the writer may
// have reached the cells it copied, and copies again if so (plain moves on x86).
#pragma once

#include <array>
#include <atomic>

#include "support/SupportDefs.h"

namespace zolt {

class OutputRing {
 public:
  static constexpr int32 kCapacity = 8192;  // frames kept
  static constexpr int32 kReadable = 4096;  // the most frames a read returns
  static constexpr int32 kChunk = 1024;     // frames published at a time

  // Writer only.
  void Write(const int16* interleaved, int32 frames);
  // Any thread: copies the latest min(max, kReadable) frames, oldest first, and returns how many.
  // Before anything was written, those are silence.
  int32 Read(int16* left, int16* right, int32 max) const;

 private:
  void WriteChunk(const int16* interleaved, int32 frames);

  std::array<std::atomic<uint32>, kCapacity> cells_{};  // left in the low half, right in the high
  std::atomic<uint64> published_{0};                    // frames written and readable
  std::atomic<uint64> claimed_{0};                      // frames the writer may be writing
};

}  // namespace zolt
