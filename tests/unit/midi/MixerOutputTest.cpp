// What the synthesizer plays: gains and pan, resampling, data layouts, the limiter, the voice
// limit, loops and hooks, Stop, and GetAudio, all read frame by frame from a manual sink.
#include <cmath>
#include <cstring>
#include <limits>

#include "SynthFixture.h"
#include "media/MediaFormats.h"

namespace zolt::testing {
namespace {

constexpr int16 kHalf = 16384;  // 0.5 of full scale

// `count` frames of one channel, from frame `from` on.
std::vector<int16> Slice(const std::vector<int16>& channel, int64 from, size_t count) {
  // There is no bounds check, so the caller must have pulled at least `from` + `count` frames.
  return std::vector<int16>(channel.begin() + from, channel.begin() + from + int64(count));
}

struct ImpulseCase {
  double position;
  double volume;
  int16 left;
  int16 right;
};

class ImpulseTest : public SynthTest, public ::testing::WithParamInterface<ImpulseCase> {};

// The data is a single frame at the output rate, so exactly one output frame may differ from zero.
// Checking the frames on both sides of it catches an early or late onset as well as a sound that
// rings on.
TEST_P(ImpulseTest, GainAndPanGiveExactValuesOnTheOnsetFrameOnly) {
  const ImpulseCase c = GetParam();
  const int16 impulse[] = {kHalf};
  const int64 onset = OnsetFrame(clock_.Now());
  Play(player_, impulse, 1, 2, 1, kRate, c.volume, c.position);
  const Stereo out = Pull(4096);
  for (int64 i = 0; i < 4096; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(i == onset ? c.left : 0, out.left[i]);
    EXPECT_EQ(i == onset ? c.right : 0, out.right[i]);
  }
}

// The expected values follow the cosine and sine of an angle that goes from 0 at position -5 to
// pi/2 at 5, rounded to the nearest integer. Position 2.5 is 67.5 degrees: 16384 * 0.38268 = 6270
// on the left and 16384 * 0.92388 = 15137 on the right. At the centre both gains are 0.7071, which
// gives 11585.
INSTANTIATE_TEST_SUITE_P(Positions, ImpulseTest,
                         ::testing::Values(ImpulseCase{-5.0, 1.0, 16384, 0}, ImpulseCase{-5.0, 0.5, 8192, 0},
                                           ImpulseCase{0.0, 1.0, 11585, 11585}, ImpulseCase{0.0, 0.5, 5793, 5793},
                                           ImpulseCase{5.0, 1.0, 0, 16384}, ImpulseCase{5.0, 0.5, 0, 8192},
                                           ImpulseCase{2.5, 1.0, 6270, 15137}, ImpulseCase{2.5, 0.5, 3135, 7568},
                                           ImpulseCase{-9.0, 1.0, 16384, 0},  // clamped
                                           ImpulseCase{0.0, -1.0, 0, 0}));    // silent

struct ResampleCase {
  interpolation_mode mode;
  double pitch;
  int64 skip;                   // frames after the onset left unchecked
  std::vector<int16> expected;  // left channel from there on
};

class ResampleTest : public SynthTest, public ::testing::WithParamInterface<ResampleCase> {};

// The voice moves through its data by pitch / kRate frames for each output frame: 0.5 at 22050, 1
// at 44100 and 2 at 88200, where every second data frame is passed over. Trailing zeros in an
// expected list also check that the voice ends right after its last frame.
TEST_P(ResampleTest, PitchIsTheDataFrameRate) {
  const ResampleCase& c = GetParam();
  ASSERT_EQ(B_OK, synth_.SetInterpolation(c.mode));
  const int16 ramp[] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000};
  const int64 onset = OnsetFrame(clock_.Now());
  Play(player_, ramp, 8, 2, 1, c.pitch, 1.0, -5.0);
  const Stereo out = Pull(2048);
  EXPECT_EQ(c.expected, Slice(out.left, onset + c.skip, c.expected.size()));
  // These two pin the start itself. They matter most where `skip` is not 0, because the comparison
  // above then says nothing about the first frames.
  EXPECT_EQ(0, out.left[onset - 1]);
  EXPECT_NE(0, out.left[onset]);
}

// In the cubic row, skipping two output frames at half speed lands on data frame 1, so the list
// begins at 2000 and its next value, 2500, lies halfway to frame 2. Both interpolated lists stop
// before the data runs out, so they make no demand on how the last frames are interpolated.
INSTANTIATE_TEST_SUITE_P(
    Modes, ResampleTest,
    ::testing::Values(
        // Half the output rate repeats every frame twice, then the voice ends.
        ResampleCase{
            B_DROP_SAMPLE,
            22050,
            0,
            {1000, 1000, 2000, 2000, 3000, 3000, 4000, 4000, 5000, 5000, 6000, 6000, 7000, 7000, 8000, 8000, 0, 0}},
        ResampleCase{B_DROP_SAMPLE, 44100, 0, {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 0}},
        ResampleCase{B_DROP_SAMPLE, 88200, 0, {1000, 3000, 5000, 7000, 0}},
        // Between two frames, the line and the cubic both give the midpoint of a ramp (the
        // cubic from its second frame on: before the first it has no neighbour).
        ResampleCase{B_2_POINT_INTERPOLATION, 22050, 0, {1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000}},
        ResampleCase{B_LINEAR_INTERPOLATION, 22050, 2, {2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000}}));

TEST_F(SynthTest, CubicInterpolationFollowsACurveBetterThanTheLine) {
  // A slow sine at a quarter of the output rate: the midpoints of the cubic lie closer to the
  // true curve than those of a straight line.
  constexpr int kFrames = 64;
  int16 sine[kFrames];
  for (int i = 0; i < kFrames; ++i) sine[i] = int16(std::lround(8000 * std::sin(i * 0.3)));
  auto error_of = [&](interpolation_mode mode) {
    // EXPECT is used because a failed ASSERT returns without a value, which does not compile in a
    // lambda that returns a double.
    EXPECT_EQ(B_OK, synth_.SetInterpolation(mode));
    const int64 onset = OnsetFrame(clock_.Now());
    Play(player_, sine, kFrames, 2, 1, kRate / 2.0, 1.0, -5.0);
    const Stereo out = Pull(int32(onset + 2 * kFrames));
    double error = 0;
    // At half speed, output frame onset + 2 * i + 1 falls at data position i + 0.5, which is the
    // midpoint compared with the true sine. Four frames at each end are left out, since a cubic
    // lacks neighbours there.
    for (int i = 4; i < kFrames - 4; ++i) {
      const double truth = 8000 * std::sin((i + 0.5) * 0.3);
      error += std::fabs(out.left[onset + 2 * i + 1] - truth);
    }
    // The samples are indexed directly by onset, so the second run needs an output whose frames
    // count from zero again. Without closing it, the frames pulled by the first run would have to
    // be subtracted.
    synth_.Unload();
    EXPECT_EQ(B_OK, synth_.SetSamplingRate(kRate));
    return error;
  };
  const double line = error_of(B_2_POINT_INTERPOLATION);
  const double cubic = error_of(B_LINEAR_INTERPOLATION);
  // With steps of 0.3 radians, a straight line misses a midpoint by the factor 1 - cos(0.15),
  // about 0.011, or up to 90 at this amplitude. That is well above the rounding to whole samples,
  // so the comparison measures the interpolation.
  EXPECT_LT(cubic, line / 4);
}

// One signal, exactly representable in every layout (multiples of 1/128).
constexpr int kSignal[] = {-128, -64, -1, 0, 1, 32, 64, 127};
constexpr int kSignalFrames = int(std::size(kSignal));

struct LayoutCase {
  const char* name;
  int16 bytes;
  uint32 raw_format;
  int16 channels;
};

// Writes the signal as interleaved frames with the same value on each channel. The scaling is
// exact in each format: -128 becomes 0 as unsigned 8-bit, -32768 as 16-bit, the lowest int32 as
// 32-bit and -1.0 as float, so differences in the output cannot come from the encoding.
std::vector<uint8> Encode(const LayoutCase& c) {
  std::vector<uint8> data;
  for (int v : kSignal) {
    for (int channel = 0; channel < c.channels; ++channel) {
      uint8 bytes[4] = {};
      switch (c.raw_format) {
        case media_raw_audio_format::B_AUDIO_UCHAR: bytes[0] = uint8(v + 128); break;
        case media_raw_audio_format::B_AUDIO_CHAR: bytes[0] = uint8(int8(v)); break;
        case media_raw_audio_format::B_AUDIO_SHORT: {
          const int16 s = int16(v * 256);
          std::memcpy(bytes, &s, 2);
          break;
        }
        case media_raw_audio_format::B_AUDIO_INT: {
          // The product stays in range at both ends: -128 * 2^24 is exactly the lowest int32, and
          // 127 * 2^24 is still below the highest.
          const int32 s = int32(v) * (1 << 24);
          std::memcpy(bytes, &s, 4);
          break;
        }
        default: {
          const float f = float(v) / 128.0f;
          std::memcpy(bytes, &f, 4);
        }
      }
      // Each case fills `bytes` from the front, so taking the first c.bytes of the four keeps the
      // whole sample. The size in a LayoutCase must therefore agree with its format.
      data.insert(data.end(), bytes, bytes + c.bytes);
    }
  }
  return data;
}

class LayoutTest : public SynthTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  // Plays the data on a fresh output and cuts away the frames before the onset, so that two runs
  // can be compared from index 0. The four frames pulled beyond the signal reveal a layout that
  // reads past its end.
  Stereo PlayOnce(const std::vector<uint8>& data, int16 bytes, int16 channels, uint32 raw, int64* onset) {
    *onset = OnsetFrame(clock_.Now());
    // Position 1.5 gives the two sides different gains, neither of them zero, so swapped or
    // dropped channels would change the result.
    Play(player_, data.data(), kSignalFrames, bytes, channels, kRate, 1.0, 1.5, raw);
    Stereo out = Pull(int32(*onset + kSignalFrames + 4));
    out.left.erase(out.left.begin(), out.left.begin() + *onset);
    out.right.erase(out.right.begin(), out.right.begin() + *onset);
    synth_.Unload();
    EXPECT_EQ(B_OK, synth_.SetSamplingRate(kRate));
    return out;
  }
};

TEST_P(LayoutTest, EveryLayoutPlaysTheSameSignalIdentically) {
  const LayoutCase c = GetParam();
  int64 onset = 0;
  const LayoutCase reference_case{"s16", 2, media_raw_audio_format::B_AUDIO_SHORT, 1};
  // The reference passes raw format 0 and leaves the layout to be told from the sample size, while
  // the compared run names its format.
  const Stereo reference = PlayOnce(Encode(reference_case), 2, 1, 0, &onset);
  // Guards against two silent outputs passing as equal. The first signal value is -128, so its
  // frame cannot be zero unless nothing was played.
  ASSERT_NE(0, reference.left[0]);
  const Stereo out = PlayOnce(Encode(c), c.bytes, c.channels, c.raw_format, &onset);
  EXPECT_EQ(reference.left, out.left);
  EXPECT_EQ(reference.right, out.right);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(LayoutCase{"u8_mono", 1, media_raw_audio_format::B_AUDIO_UCHAR, 1},
                                           LayoutCase{"u8_stereo", 1, media_raw_audio_format::B_AUDIO_UCHAR, 2},
                                           LayoutCase{"s8_mono", 1, media_raw_audio_format::B_AUDIO_CHAR, 1},
                                           LayoutCase{"s16_stereo", 2, media_raw_audio_format::B_AUDIO_SHORT, 2},
                                           LayoutCase{"s32_mono", 4, media_raw_audio_format::B_AUDIO_INT, 1},
                                           LayoutCase{"s32_stereo", 4, media_raw_audio_format::B_AUDIO_INT, 2},
                                           LayoutCase{"f32_mono", 4, media_raw_audio_format::B_AUDIO_FLOAT, 1},
                                           LayoutCase{"f32_stereo", 4, media_raw_audio_format::B_AUDIO_FLOAT, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two sounds start at the same clock time and are panned hard to opposite sides, so one pull
// shows each on its own. The unsigned 192 is (192 - 128) / 128 = 0.5, which gives 16384, and 2^29
// / 2^31 = 0.25 gives 8192.
TEST_F(SynthTest, RawFormatZeroTellsLayoutsApartBySize) {
  // By size, 1 byte is unsigned: 128 is silence, 255 is almost full scale.
  const uint8 u8[] = {128, 192};
  const int64 onset = OnsetFrame(clock_.Now());
  Play(player_, u8, 2, 1, 1, kRate, 1.0, -5.0);
  // By size, 4 bytes are signed 32-bit.
  const int32 s32[] = {int32(1) << 29};
  Play(player_, s32, 1, 4, 1, kRate, 1.0, 5.0);
  const Stereo out = Pull(2048);
  EXPECT_EQ(0, out.left[onset]);
  EXPECT_EQ(kHalf, out.left[onset + 1]);
  EXPECT_EQ(8192, out.right[onset]);
}

TEST_F(SynthTest, StereoDataTakesTheSameBalanceOnEachChannel) {
  // Left channel +0.5, right channel -0.25: full left keeps only the left channel, and the
  // centre scales each channel by cos(pi/4).
  const int16 frame[] = {kHalf, -8192};
  int64 onset = OnsetFrame(clock_.Now());
  Play(player_, frame, 1, 2, 2, kRate, 1.0, -5.0);
  Stereo out = Pull(2048);
  EXPECT_EQ(kHalf, out.left[onset]);
  EXPECT_EQ(0, out.right[onset]);
  const int64 pulled = sink_->FramesPulled();
  // The second sound goes on the same open output. Moving the clock to the first frame not yet
  // pulled keeps its onset out of the buffers already rendered.
  clock_.AdvanceTo(sink_->TimeOfFrame(pulled));
  onset = OnsetFrame(clock_.Now());
  Play(player_, frame, 1, 2, 2, kRate, 1.0, 0.0);
  out = Pull(2048);
  // OnsetFrame counts from the start of the output, but `out` holds just the latest pull, so the
  // earlier frames are subtracted.
  EXPECT_EQ(11585, out.left[onset - pulled]);
  EXPECT_EQ(-5793, out.right[onset - pulled]);
}

struct BadStart {
  const char* name;
  bool null_data;
  int32 frames;
  int16 bytes;
  int16 channels;
  double pitch;
  uint32 raw_format;
};

class BadStartTest : public SynthTest, public ::testing::WithParamInterface<BadStart> {};

// The data is loud and panned to the centre, so a start that was wrongly accepted would be heard
// on the left channel. The rejection must show in the counter, because Start's result is not used
// to report it here.
TEST_P(BadStartTest, IsIgnoredAndCounted) {
  const BadStart c = GetParam();
  const int32 data[8] = {1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30};
  player_.Start(c.null_data ? nullptr : const_cast<int32*>(data), c.frames, c.bytes, c.channels, c.pitch, 0, 0, 1.0,
                0.0, 7, nullptr, &HookRecord::OnExit, c.raw_format);
  EXPECT_FALSE(player_.IsPlaying());
  const Stereo out = Pull(4096);
  for (int16 v : out.left) ASSERT_EQ(0, v);
  EXPECT_EQ(1u, Counter(&MixerCounters::rejected_starts));
  EXPECT_TRUE(HookRecord::Exits().empty());  // never accepted, so never ended
}

// Each row departs from a valid start in one respect, so a failure points to a single check. In
// the row with the float format, the size is valid by itself and the fault lies in the
// combination.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadStartTest,
    ::testing::Values(BadStart{"null_data", true, 4, 2, 1, 44100, 0}, BadStart{"no_frames", false, 0, 2, 1, 44100, 0},
                      BadStart{"negative_frames", false, -3, 2, 1, 44100, 0},
                      BadStart{"three_bytes", false, 4, 3, 1, 44100, 0},
                      BadStart{"three_channels", false, 2, 2, 3, 44100, 0},
                      BadStart{"no_channels", false, 2, 2, 0, 44100, 0}, BadStart{"zero_pitch", false, 4, 2, 1, 0, 0},
                      BadStart{"nan_pitch", false, 4, 2, 1, std::numeric_limits<double>::quiet_NaN(), 0},
                      BadStart{"infinite_pitch", false, 4, 2, 1, std::numeric_limits<double>::infinity(), 0},
                      BadStart{"float_of_two_bytes", false, 4, 2, 1, 44100, 0x24},
                      BadStart{"unknown_format", false, 4, 2, 1, 44100, 0x99}),
    [](const auto& info) { return std::string(info.param.name); });

class LimiterMixTest : public SynthTest, public ::testing::WithParamInterface<int16> {};

TEST_P(LimiterMixTest, ThirtyTwoFullScaleVoicesStayInsideInt16WithoutWrapping) {
  // The 64 voices below need the limit raised from its default of 32, or the oldest would be ended
  // and the left side would no longer cancel.
  ASSERT_EQ(B_OK, synth_.SetVoiceLimits(0, 64, GetParam()));
  std::vector<int16> high(512, 32767);
  // -32767 is the exact negative of the high level, so equal numbers of both sum to zero. With
  // -32768 a remainder would be left.
  std::vector<int16> low(512, -32767);
  const int64 onset = OnsetFrame(clock_.Now());
  for (int v = 0; v < 32; ++v) {
    // The 512 samples are 256 stereo frames here, while the mono voices below last 512 frames. The
    // checks therefore cover the 256 frames in which both groups sound.
    Play(player_, (v % 2 == 0 ? high : low).data(), 256, 2, 2, kRate, 1.0, -5.0);
  }
  BSamples other;
  for (int v = 0; v < 32; ++v) Play(other, high.data(), 512, 2, 1, kRate, 1.0, 5.0);
  const Stereo out = Pull(4096);
  // Left: 16 positive and 16 negative voices cancel out. Right: 32 positive voices at 32 times
  // full scale come out just below full scale, never negative.
  for (int64 i = onset; i < onset + 256; ++i) {
    ASSERT_EQ(0, out.left[i]) << i;
    ASSERT_GT(out.right[i], 32000) << i;
  }
  EXPECT_EQ(0u, Counter(&MixerCounters::stolen_voices));
}

INSTANTIATE_TEST_SUITE_P(Thresholds, LimiterMixTest, ::testing::Values(1, 8, 32));

TEST_F(SynthTest, LevelsBelowTheKneePassUnchangedAndTheSumIsBentSoftly) {
  // Two voices of 0.4 sum to 0.8, under the knee of threshold 8 (0.875); four sum to 1.6 and
  // are bent to 0.875 + 0.125 * tanh(0.725 / 0.125).
  const int16 level[] = {13107};  // 0.4
  const int64 onset = OnsetFrame(clock_.Now());
  for (int v = 0; v < 2; ++v) Play(player_, level, 1, 2, 1, kRate, 1.0, -5.0);
  BSamples other;
  for (int v = 0; v < 4; ++v) Play(other, level, 1, 2, 1, kRate, 1.0, 5.0);
  const Stereo out = Pull(2048);
  EXPECT_EQ(26214, out.left[onset]);
  const double bent = 0.875 + 0.125 * std::tanh((4 * 13107 / 32768.0 - 0.875) / 0.125);
  // The expected value is about 32767.9, above the largest int16, so the output can be at best
  // 32767. The tolerance of 1 covers this.
  EXPECT_NEAR(bent * 32768, out.right[onset], 1.0);
}

class VoiceLimitTest : public SynthTest, public ::testing::WithParamInterface<int16> {};

// Starts limit + 1 voices numbered in order of age, so cookie 0 is the one that has to go. The
// tones last 4096 frames and just 256 are pulled, so an exit can only come from the limit and not
// from a sound reaching its end.
TEST_P(VoiceLimitTest, OneVoiceTooManyEndsTheOldest) {
  const int16 limit = GetParam();
  ASSERT_EQ(B_OK, synth_.SetVoiceLimits(0, limit, 8));
  std::vector<int16> tone(4096, 1000);
  for (int32 v = 0; v <= limit; ++v) {
    player_.Start(tone.data(), 4096, 2, 1, kRate, 0, 0, 0.01, 0.0, v, nullptr, &HookRecord::OnExit);
    clock_.AdvanceBy(100);  // each a little later
  }
  Pull(256);
  EXPECT_EQ(std::vector<int32>{0}, HookRecord::Exits());
  EXPECT_EQ(1u, Counter(&MixerCounters::stolen_voices));
  EXPECT_TRUE(player_.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Limits, VoiceLimitTest, ::testing::Values(1, 4, 32));

// 91 microseconds at 44100 frames per second is 4.01 frames, so the second tone begins on the
// fifth frame of the first. Where they overlap the levels add to 8000, and each still plays its
// full eight frames.
TEST_F(SynthTest, ANewSoundNeverCutsOneThatSounds) {
  const int16 tone[] = {4000, 4000, 4000, 4000, 4000, 4000, 4000, 4000};
  const int64 onset = OnsetFrame(clock_.Now());
  Play(player_, tone, 8, 2, 1, kRate, 1.0, -5.0);
  clock_.AdvanceBy(91);  // four frames later
  Play(player_, tone, 8, 2, 1, kRate, 1.0, -5.0);
  const Stereo out = Pull(2048);
  const std::vector<int16> expected = {4000, 4000, 4000, 4000, 8000, 8000, 8000, 8000, 4000, 4000, 4000, 4000, 0};
  EXPECT_EQ(expected, Slice(out.left, onset, expected.size()));
}

TEST_F(SynthTest, LoopPlaysWhileTheHookSaysSoThenRunsToTheEnd) {
  const int16 data[] = {1000, 2000, 3000, 4000};
  // The hook agrees twice and refuses the third time. The loop covers frames 1 and 2, its end at 3
  // being exclusive, so 2000 and 3000 are heard three times before 4000. The refusal counts as a
  // call too, which is why three are expected.
  HookRecord::AllowLoops(2);
  const int64 onset = OnsetFrame(clock_.Now());
  player_.Start(const_cast<int16*>(data), 4, 2, 1, kRate, 1, 3, 1.0, -5.0, 42, &HookRecord::OnLoop,
                &HookRecord::OnExit);
  const Stereo out = Pull(2048);
  const std::vector<int16> expected = {1000, 2000, 3000, 2000, 3000, 2000, 3000, 4000, 0};
  EXPECT_EQ(expected, Slice(out.left, onset, expected.size()));
  EXPECT_EQ(3, HookRecord::Loops());
  EXPECT_EQ(std::vector<int32>{42}, HookRecord::Exits());
  EXPECT_FALSE(player_.IsPlaying());
}

TEST_F(SynthTest, LoopWithoutHookRunsUntilStopped) {
  const int16 data[] = {1000, 2000};
  const int64 onset = OnsetFrame(clock_.Now());
  player_.Start(const_cast<int16*>(data), 2, 2, 1, kRate, 0, 2, 1.0, -5.0, 5, nullptr, &HookRecord::OnExit);
  Stereo out = Pull(8192);
  for (int64 i = onset; i < 8192; ++i) ASSERT_EQ((i - onset) % 2 == 0 ? 1000 : 2000, out.left[i]);
  EXPECT_TRUE(player_.IsPlaying());
  // IsPlaying must turn false as soon as Stop returns, without waiting for the next pull. The
  // frames after it are silent from the first one, so no tail of the loop is left.
  player_.Stop();
  EXPECT_FALSE(player_.IsPlaying());
  out = Pull(512);
  for (int16 v : out.left) ASSERT_EQ(0, v);
  EXPECT_EQ(std::vector<int32>{5}, HookRecord::Exits());
}

TEST_F(SynthTest, StopEndsOnlyThatPlayersVoices) {
  const int16 data[] = {kHalf, kHalf};
  BSamples other;
  player_.Start(const_cast<int16*>(data), 2, 2, 1, kRate, 0, 2, 1.0, -5.0, 1, nullptr, &HookRecord::OnExit);
  other.Start(const_cast<int16*>(data), 2, 2, 1, kRate, 0, 2, 1.0, 5.0, 2, nullptr, &HookRecord::OnExit);
  Stereo out = Pull(2048);
  // Shows that both loops are sounding before the stop. Without this, silence on the left
  // afterwards would prove nothing.
  EXPECT_EQ(kHalf, out.left.back());
  EXPECT_EQ(kHalf, out.right.back());
  player_.Stop();
  out = Pull(512);
  for (int16 v : out.left) ASSERT_EQ(0, v);
  for (int16 v : out.right) ASSERT_EQ(kHalf, v);
  EXPECT_FALSE(player_.IsPlaying());
  EXPECT_TRUE(other.IsPlaying());
  EXPECT_EQ(std::vector<int32>{1}, HookRecord::Exits());
}

// The player's volume multiplies the volume of the start: 16384 * 0.5 * 1.0 = 8192. It is set
// before the start, so a change while a voice sounds is not covered.
TEST_F(SynthTest, PlayerVolumeScalesItsVoices) {
  const int16 impulse[] = {kHalf};
  player_.SetVolume(0.5);
  EXPECT_DOUBLE_EQ(0.5, player_.Volume());
  const int64 onset = OnsetFrame(clock_.Now());
  Play(player_, impulse, 1, 2, 1, kRate, 1.0, -5.0);
  EXPECT_EQ(8192, Pull(2048).left[onset]);
}

TEST_F(SynthTest, DestroyingAPlayerEndsItsVoices) {
  const int16 data[] = {kHalf, kHalf};
  {
    BSamples gone;
    gone.Start(const_cast<int16*>(data), 2, 2, 1, kRate, 0, 2, 1.0, -5.0, 3, nullptr, &HookRecord::OnExit);
    // The pull gets the endless loop going before the player leaves its scope. The destructor then
    // has a live voice to end, and its exit hook must still run once.
    Pull(2048);
  }
  const Stereo out = Pull(512);
  for (int16 v : out.left) ASSERT_EQ(0, v);
  EXPECT_EQ(std::vector<int32>{3}, HookRecord::Exits());
}

TEST_F(SynthTest, GetAudioReturnsTheLatestOutput) {
  std::vector<int16> ramp(3000);
  // The ramp rises by 10 on each frame, so a result shifted by even one frame would differ. The
  // largest value is 29990, which fits in an int16.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16(i * 10);
  Play(player_, ramp.data(), int32(ramp.size()), 2, 1, kRate, 1.0, -5.0);
  // Buffers of 300 frames do not divide 1024, so the result has to be put together from several of
  // them, starting inside one.
  const Stereo out = Pull(3000, 300);
  std::vector<int16> left(1024, 7);
  // The sound is panned full left, so the right side is silent. The filling of 7 shows that
  // GetAudio writes those zeros and does not just leave the array alone.
  std::vector<int16> right(1024, 7);
  ASSERT_EQ(1024, synth_.GetAudio(left.data(), right.data(), 1024));
  EXPECT_EQ(Slice(out.left, 3000 - 1024, 1024), left);
  EXPECT_EQ(Slice(out.right, 3000 - 1024, 1024), right);
}

// Nothing is played or pulled first, so the returned count does not depend on output being there.
// A request above 4096 is cut to that, while zero, a negative count or a null left array gives 0.
TEST_F(SynthTest, GetAudioCountsAreBounded) {
  std::vector<int16> left(8192);
  std::vector<int16> right(8192);
  EXPECT_EQ(4096, synth_.GetAudio(left.data(), right.data(), 8192));
  EXPECT_EQ(1, synth_.GetAudio(left.data(), right.data(), 1));
  EXPECT_EQ(0, synth_.GetAudio(left.data(), right.data(), 0));
  EXPECT_EQ(0, synth_.GetAudio(left.data(), right.data(), -5));
  EXPECT_EQ(0, synth_.GetAudio(nullptr, right.data(), 1024));
}

TEST_F(SynthTest, SettingsAreCheckedAndKept) {
  EXPECT_EQ(B_BAD_VALUE, synth_.SetVoiceLimits(0, 0, 8));
  EXPECT_EQ(B_BAD_VALUE, synth_.SetVoiceLimits(0, 65, 8));
  EXPECT_EQ(B_BAD_VALUE, synth_.SetVoiceLimits(-1, 32, 8));
  EXPECT_EQ(B_BAD_VALUE, synth_.SetVoiceLimits(0, 32, 0));
  EXPECT_EQ(B_BAD_VALUE, synth_.SetInterpolation(interpolation_mode(7)));
  EXPECT_EQ(B_BAD_VALUE, synth_.SetSamplingRate(100));
  // The rejected calls must leave the settings as they were. Had one been applied even in part,
  // the limit would read 0 or 65 here, or the threshold 0.
  EXPECT_EQ(32, synth_.MaxSampleVoices());
  EXPECT_EQ(8, synth_.LimiterThreshhold());
  EXPECT_EQ(B_OK, synth_.SetVoiceLimits(4, 16, 3));
  EXPECT_EQ(4, synth_.MaxSynthVoices());
  EXPECT_EQ(16, synth_.MaxSampleVoices());
  EXPECT_EQ(3, synth_.LimiterThreshhold());
  EXPECT_EQ(B_OK, synth_.SetInterpolation(B_2_POINT_INTERPOLATION));
  EXPECT_EQ(B_2_POINT_INTERPOLATION, synth_.Interpolation());
  EXPECT_EQ(kRate, synth_.SamplingRate());
}

TEST_F(SynthTest, UnloadEndsEveryVoiceAndTheNextStartOpensTheOutputAgain) {
  const int16 data[] = {kHalf, kHalf};
  player_.Start(const_cast<int16*>(data), 2, 2, 1, kRate, 0, 2, 1.0, -5.0, 9, nullptr, &HookRecord::OnExit);
  Pull(2048);
  synth_.Unload();
  EXPECT_FALSE(sink_->IsOpen());
  // The exit hook has run by the time Unload returns, since no pull follows that could deliver it.
  EXPECT_EQ(std::vector<int32>{9}, HookRecord::Exits());
  EXPECT_FALSE(player_.IsPlaying());
  const int16 impulse[] = {kHalf};
  Play(player_, impulse, 1, 2, 1, kRate, 1.0, -5.0);
  ASSERT_TRUE(sink_->IsOpen());
  // The onset is used without subtracting the 2048 frames pulled earlier, because the output
  // opened by this start counts its frames from zero.
  EXPECT_EQ(kHalf, Pull(2048).left[OnsetFrame(clock_.Now())]);
}

TEST_F(SynthTest, ADifferentSamplingRateReopensAndPlaysAtThatRate) {
  ASSERT_EQ(B_OK, synth_.SetSamplingRate(22050));
  EXPECT_EQ(22050, synth_.SamplingRate());
  const int16 ramp[] = {1000, 2000};
  const bigtime_t stamp = clock_.Now();
  Play(player_, ramp, 2, 2, 1, 22050, 1.0, -5.0);
  const Stereo out = Pull(1024);
  // The onset is worked out by hand at the new rate, with half a million added to round to the
  // nearest frame. For a stamp equal to the start time and a latency of 20000 microseconds,
  // (441000000 + 500000) / 1000000 gives frame 441. StartTime is read after Play, when the output
  // is sure to be open.
  const int64 onset = ((stamp + Mixer::kOutputLatency - sink_->StartTime()) * 22050 + 500'000) / 1'000'000;
  // Data and output both run at 22050, so the ramp comes out one to one, with silence on either
  // side.
  EXPECT_EQ(std::vector<int16>({0, 1000, 2000, 0}), Slice(out.left, onset - 1, 4));
  ASSERT_EQ(B_OK, synth_.SetSamplingRate(kRate));
}

}  // namespace
}  // namespace zolt::testing
