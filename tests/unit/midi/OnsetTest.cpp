// Onsets land on the frame of their stamp plus the output latency, whatever the buffer sizes:
// the player's step times at three tempos are rendered through fixed and varying buffers.
#include <algorithm>

#include "SynthFixture.h"

namespace zolt::testing {
namespace {

struct OnsetCase {
  const char* name;
  bigtime_t step_period;
  std::vector<int32> buffer_sizes;  // used in turn
};

class OnsetTest : public SynthTest, public ::testing::WithParamInterface<OnsetCase> {};

TEST_P(OnsetTest, EveryOnsetFallsOnItsStampFrame) {
  const OnsetCase& c = GetParam();
  constexpr int kSteps = 24;
  const int16 impulse[] = {16384};
  std::vector<bigtime_t> stamps;
  for (int k = 0; k < kSteps; ++k) stamps.push_back(clock_.Now() + 3'000 + k * c.step_period);
  const int64 total = OnsetFrame(stamps.back()) + 4096;

  // A buffer is pulled at its due time, or, when it is longer than the latency, as late as
  // every start that lands in it allows: the start made at a time equal to a pull goes first.
  std::vector<int16> left;
  size_t next_start = 0;
  size_t next_size = 0;
  while (int64(left.size()) < total) {
    const int64 first = sink_->FramesPulled();
    const int32 size = c.buffer_sizes[next_size++ % c.buffer_sizes.size()];
    const bigtime_t pull_time =
        std::max(sink_->TimeOfFrame(first), sink_->TimeOfFrame(first + size) - Mixer::kOutputLatency);
    while (next_start < stamps.size() && stamps[next_start] <= pull_time) {
      clock_.AdvanceTo(stamps[next_start++]);
      Play(player_, impulse, 1, 2, 1, kRate, 1.0, -5.0);
    }
    clock_.AdvanceTo(std::max(clock_.Now(), pull_time));
    const std::vector<int16> buffer = sink_->Pull(size);
    for (size_t i = 0; i < buffer.size(); i += 2) left.push_back(buffer[i]);
  }

  std::vector<int64> onsets;
  for (size_t i = 0; i < left.size(); ++i) {
    if (left[i] != 0) onsets.push_back(int64(i));
  }
  ASSERT_EQ(stamps.size(), onsets.size());
  for (size_t k = 0; k < stamps.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_LE(std::abs(onsets[k] - OnsetFrame(stamps[k])), 1);
    EXPECT_EQ(16384, left[size_t(onsets[k])]);
  }
  EXPECT_EQ(0u, Counter(&MixerCounters::late_onsets));
}

const std::vector<int32> kVarying = {256, 17, 1024, 333, 1, 700, 64, 1000, 511, 2};

INSTANTIATE_TEST_SUITE_P(
    Tempos, OnsetTest,
    ::testing::Values(OnsetCase{"bpm20_fixed256", 750000, {256}}, OnsetCase{"bpm20_fixed1024", 750000, {1024}},
                      OnsetCase{"bpm20_varying", 750000, kVarying}, OnsetCase{"bpm140_fixed256", 107142, {256}},
                      OnsetCase{"bpm140_fixed1024", 107142, {1024}}, OnsetCase{"bpm140_varying", 107142, kVarying},
                      OnsetCase{"bpm300_fixed256", 50000, {256}}, OnsetCase{"bpm300_fixed1024", 50000, {1024}},
                      OnsetCase{"bpm300_varying", 50000, kVarying}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SynthTest, AStartWhoseFrameWasAlreadyRenderedPlaysAtTheNextBuffer) {
  Pull(4096);
  // Stamped so that its frame (1764) lies in the buffer already pulled.
  clock_.AdvanceTo(sink_->StartTime() + 20'000);
  const int16 impulse[] = {16384};
  Play(player_, impulse, 1, 2, 1, kRate, 1.0, -5.0);
  const Stereo out = Pull(512);
  EXPECT_EQ(16384, out.left[0]);
  EXPECT_EQ(1u, Counter(&MixerCounters::late_onsets));
}

TEST_F(SynthTest, AStartWaitsInTheMixerUntilItsFrameComes) {
  const int16 impulse[] = {16384};
  const int64 onset = OnsetFrame(clock_.Now());
  Play(player_, impulse, 1, 2, 1, kRate, 1.0, -5.0);
  // Buffers of one frame: the start is taken by the first and sounds only in its own.
  const Stereo out = Pull(int32(onset + 2), 1);
  for (int64 i = 0; i < onset + 2; ++i) EXPECT_EQ(i == onset ? 16384 : 0, out.left[i]) << i;
  EXPECT_EQ(0u, Counter(&MixerCounters::late_onsets));
}

}  // namespace
}  // namespace zolt::testing
