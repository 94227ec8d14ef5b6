// DeviceClockOnsets: how late each onset of a capture sounded against the stamp of its start
// plus the mixer's latency, timed on the device's own clock (the system time at which the
// sink handed each buffer over). Onsets whose start came within the device's first second
// are left out: the timeline is still settling then. Any thread.
#pragma once

#include <optional>
#include <vector>

#include "StereoCapture.h"
#include "TimingRecord.h"

// Frames between sounds before a loud frame counts as a new onset: far more than the quiet
// frames around a sine's zero crossings.
constexpr int64 kOnsetGap = 44100 * 5 / 1000;

struct OnsetLateness {
  std::vector<double> late_ms;            // one per measured onset, in order
  [[nodiscard]] double SpreadMs() const;  // largest minus smallest
};

// None when the capture does not hold one onset per start.
std::optional<OnsetLateness> MeasureOnsets(const StereoCapture& capture, const TimingRecord& timing);
