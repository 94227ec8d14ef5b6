/*
 * Pairs the nth onset with the nth start, converts the onset's frame to device time and keeps the
 * difference in milliseconds.
 */
#include "DeviceClockOnsets.h"

#include <algorithm>

#include "midi/Mixer.h"

namespace {

constexpr bigtime_t kSettling = 1'000'000;

}  // namespace

double OnsetLateness::SpreadMs() const {
  if (late_ms.empty()) return 0;
  const auto [low, high] = std::minmax_element(late_ms.begin(), late_ms.end());
  return *high - *low;
}

std::optional<OnsetLateness> MeasureOnsets(const StereoCapture& capture, const TimingRecord& timing) {
  if (timing.Buffers() == 0) return std::nullopt;
  const std::vector<int64> onsets = capture.Onsets(0, capture.Peak(0) / 10, kOnsetGap);
  // Pairing goes by index, so a single missed or extra onset would shift the pairs after it.
  if (onsets.size() != timing.Starts().size()) return std::nullopt;
  OnsetLateness lateness;
  for (size_t i = 0; i < onsets.size(); ++i) {
    const auto stamp = double(timing.Starts()[i]);
    if (stamp < double(timing.FirstBufferTime() + kSettling)) continue;
    // Times are in microseconds, hence the 1e3; a negative result means the onset came early.
    lateness.late_ms.push_back((timing.TimeOfFrame(onsets[i]) - stamp - zolt::Mixer::kOutputLatency) / 1e3);
  }
  return lateness;
}
