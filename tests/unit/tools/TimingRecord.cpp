/*
 * Parses the log into a rate, start stamps and buffers, then maps output frames to times through
 * those buffers. Loading is all or nothing: one bad line, or no positive rate, gives an empty
 * record.
 */
#include "TimingRecord.h"

#include <algorithm>
#include <fstream>
#include <sstream>

TimingRecord TimingRecord::Load(const std::string& path) {
  TimingRecord record;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    bool ok = true;
    if (kind == "rate") {
      ok = static_cast<bool>(fields >> record.rate_);
    } else if (kind == "start") {
      bigtime_t stamp = 0;
      ok = static_cast<bool>(fields >> stamp);
      record.starts_.push_back(stamp);
    } else if (kind == "buffer") {
      Buffer buffer{};
      ok = static_cast<bool>(fields >> buffer.frame >> buffer.time);
      // Frames must strictly increase: TimeOfFrame searches them by bisection and divides by the
      // difference of two neighbours.
      ok = ok && (record.buffers_.empty() || buffer.frame > record.buffers_.back().frame);
      record.buffers_.push_back(buffer);
    } else {
      // A blank line ends up here too, as its kind is empty.
      ok = false;
    }
    if (!ok) return TimingRecord{};
  }
  if (record.rate_ <= 0) return TimingRecord{};
  return record;
}

bigtime_t TimingRecord::FirstBufferTime() const { return buffers_.front().time; }

double TimingRecord::TimeOfFrame(int64 frame) const {
  const auto after =
      std::upper_bound(buffers_.begin(), buffers_.end(), frame, [](int64 f, const Buffer& b) { return f < b.frame; });
  const Buffer& at = after == buffers_.begin() ? *after : *(after - 1);
  // Outside the buffers only one neighbour exists, so the nominal rate takes over; before the
  // first one the difference is negative and the time runs backwards.
  if (after == buffers_.end() || after == buffers_.begin()) {
    return double(at.time) + double(frame - at.frame) * 1e6 / rate_;
  }
  // With buffers at frame 0, time 1000 and frame 512, time 12000, frame 256 gives 1000 + 256 *
  // 11000 / 512 = 6500.
  return double(at.time) + double(frame - at.frame) * double(after->time - at.time) / double(after->frame - at.frame);
}
