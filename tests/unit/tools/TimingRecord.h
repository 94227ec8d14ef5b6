// TimingRecord: what zolt-play --timing wrote: the stamps of its starts and the system time at
// which each buffer went to the device, which is the device's own clock. Plain value; one
// thread.
#pragma once

#include <string>
#include <vector>

#include "support/SupportDefs.h"

class TimingRecord {
 public:
  // An empty record (no starts, no buffers) when the file is missing or malformed.
  static TimingRecord Load(const std::string& path);

  [[nodiscard]] int32 Rate() const { return rate_; }
  [[nodiscard]] const std::vector<bigtime_t>& Starts() const { return starts_; }
  [[nodiscard]] size_t Buffers() const { return buffers_.size(); }
  [[nodiscard]] bigtime_t FirstBufferTime() const;
  // When the device played output frame `frame`: between the hand-overs of the buffers around
  // it, in proportion; past the last one, at the nominal rate. Needs a buffer.
  [[nodiscard]] double TimeOfFrame(int64 frame) const;

 private:
  struct Buffer {
    int64 frame;
    bigtime_t time;
  };

  int32 rate_ = 0;
  std::vector<bigtime_t> starts_;
  std::vector<Buffer> buffers_;
};
