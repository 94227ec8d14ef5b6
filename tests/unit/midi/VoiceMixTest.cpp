// What one voice mixes, against a plain model of the resampler: for every layout and mode, a
// pitch below and above the output rate, with and without a loop, each output frame is the
// read position's neighbours (clamped to the data) weighted the mode's way, times the gains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "media/MediaFormats.h"
#include "midi/Voice.h"

namespace zolt {
namespace {

constexpr int32 kRate = 44100;
constexpr int32 kFrames = 301;
// Long enough for an unlooped voice to end at the lowest pitch (301 / 0.7 is about 430 output
// frames) and for both loops to come round several times.
constexpr int32 kOutput = 1500;
constexpr int32 kBuffer = 37;  // odd, so that buffers split the runs between the data's ends anywhere
constexpr int32 kFirst = 3;    // the onset, inside the first buffer
// The gains differ, so exchanged channels would show even with mono data.
constexpr float kLeft = 0.75f;
constexpr float kRight = 0.5f;

// `raw_format` picks how RandomData encodes a sample and `bytes` how much of it is kept, so the
// two must agree.
struct Layout {
  const char* name;
  int16 bytes;
  uint32 raw_format;
  int16 channels;
};

// A loop runs from `start` up to but not including `end`; an `end` not above `start` means no
// loop.
struct Loop {
  const char* name;
  int32 start;
  int32 end;
};

// Random data in `layout`, and the value each sample stands for.
std::vector<uint8> RandomData(const Layout& layout, std::vector<double>* values) {
  std::vector<uint8> data;
  uint32 state = 2024;
  for (int32 i = 0; i < kFrames * layout.channels; ++i) {
    // The unsigned state wraps modulo 2^32, so every run gets the same data.
    state = state * 1664525u + 1013904223u;
    uint8 bytes[4] = {};
    switch (layout.raw_format) {
      case media_raw_audio_format::B_AUDIO_UCHAR:
        bytes[0] = uint8(state >> 24);
        // Unsigned bytes are centred on 128: 0 stands for -1.0, 128 for 0 and 255 for 127/128.
        values->push_back((bytes[0] - 128) / 128.0);
        break;
      case media_raw_audio_format::B_AUDIO_CHAR:
        bytes[0] = uint8(state >> 24);
        values->push_back(int8(bytes[0]) / 128.0);
        break;
      case media_raw_audio_format::B_AUDIO_SHORT: {
        const int16 v = int16(state >> 16);
        std::memcpy(bytes, &v, 2);
        values->push_back(v / 32768.0);
        break;
      }
      case media_raw_audio_format::B_AUDIO_INT: {
        const int32 v = int32(state);
        std::memcpy(bytes, &v, 4);
        values->push_back(v / 2147483648.0);
        break;
      }
      default: {
        // The shift leaves 24 significant bits, which a float holds exactly, so the value lies in
        // [-1, 1) without rounding.
        const float v = float(int32(state) >> 8) / 8388608.0f;
        std::memcpy(bytes, &v, 4);
        values->push_back(v);
      }
    }
    data.insert(data.end(), bytes, bytes + layout.bytes);
  }
  return data;
}

double Model(interpolation_mode mode, const std::vector<double>& values, int channels, int channel, int64 index,
             double t) {
  // Neighbours are clamped to the data and do not follow the loop: past frame 300 the last frame
  // repeats, while at frame 249 of the 40 to 250 loop the next neighbour is frame 250, not 40.
  auto at = [&](int64 i) { return values[size_t(std::clamp<int64>(i, 0, kFrames - 1) * channels + channel)]; };
  if (mode == B_DROP_SAMPLE) return at(index);
  // Any mode other than the two tested here, B_LINEAR_INTERPOLATION included, takes the cubic
  // below, which reads four frames from index - 1 to index + 2.
  if (mode == B_2_POINT_INTERPOLATION) return at(index) * (1 - t) + at(index + 1) * t;
  // Catmull-Rom: the tangent at each frame is half the difference of its neighbours.
  const double p0 = at(index), p1 = at(index + 1);
  const double m0 = (p1 - at(index - 1)) / 2, m1 = (at(index + 2) - p0) / 2;
  const double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * m1;
}

using VoiceMixCase = std::tuple<Layout, interpolation_mode, double, Loop>;

class VoiceMixTest : public ::testing::TestWithParam<VoiceMixCase> {};

// Mixes the voice buffer by buffer into one long output, then walks the same output with a
// separate read position and compares each frame with Model.
TEST_P(VoiceMixTest, EveryFrameIsTheModelsInterpolationOfTheData) {
  const auto& [layout, mode, pitch, loop] = GetParam();
  std::vector<double> values;
  const std::vector<uint8> data = RandomData(layout, &values);
  VoiceRequest request;
  request.data = data.data();
  request.frames = kFrames;
  request.layout = SampleLayoutFor(layout.bytes, layout.channels, layout.raw_format).value();
  request.pitch = pitch;
  request.loop_start = loop.start;
  request.loop_end = loop.end;
  request.gain_left = kLeft;
  request.gain_right = kRight;
  Voice voice;
  voice.Begin(request, kRate, 0);

  std::vector<float> mix(2 * kOutput, 0.0f);
  bool sounding = true;
  // Once Mix returns false the rest of `mix` keeps its initial zeros, which is what the model
  // expects after the end. The last buffer is short: 40 buffers of 37 make 1480 frames, leaving
  // 20.
  for (int32 done = 0; done < kOutput && sounding; done += kBuffer) {
    const int32 count = std::min(kBuffer, kOutput - done);
    sounding = voice.Mix(mix.data() + 2 * done, done == 0 ? kFirst : 0, count, mode, 1.0f);
  }
  // A looped voice must still sound after all the output, and one without a loop must have ended
  // by then.
  EXPECT_EQ(loop.end > loop.start, sounding);

  // The step is rounded once to 32.32 fixed point and then added as an integer, so no
  // floating-point error builds up: a ratio of 0.7 gives 3006477107.
  const uint64 step = uint64(std::llround(pitch / kRate * 4294967296.0));
  uint64 position = 0;  // 32.32 source frames
  int32 checked = 0;
  for (int32 i = 0; i < kOutput; ++i) {
    SCOPED_TRACE(i);
    double left = 0, right = 0;
    // Subtracting the loop's length keeps the fraction of the position: in the 40 to 250 loop,
    // 251.2 becomes 41.2. This must come before the frame is read, since `end` itself is not
    // played.
    while (loop.end > loop.start && position >= uint64(loop.end) << 32) {
      position -= uint64(loop.end - loop.start) << 32;
    }
    // Before the onset the position stays at 0, so output frame 3 plays source frame 0. Outside
    // the voice both expected values stay zero.
    if (i >= kFirst && position < uint64(kFrames) << 32) {
      const int64 index = int64(position >> 32);
      const double t = double(position & 0xffffffffu) / 4294967296.0;
      left = kLeft * Model(mode, values, layout.channels, 0, index, t);
      // Channel `channels - 1` is the right one of a stereo pair and the single one of mono data,
      // which thus feeds both sides.
      right = kRight * Model(mode, values, layout.channels, layout.channels - 1, index, t);
      position += step;
      ++checked;
    }
    ASSERT_NEAR(left, mix[2 * size_t(i)], 1e-6);
    ASSERT_NEAR(right, mix[2 * size_t(i) + 1], 1e-6);
  }
  // Makes sure that enough frames were compared against data and not only against silence: at
  // least 430, 219 or 91 for the three pitches, one pass through the data.
  EXPECT_GE(checked, int32(kFrames / (pitch / kRate)));
}

std::string CaseName(const ::testing::TestParamInfo<VoiceMixCase>& info) {
  const auto& [layout, mode, pitch, loop] = info.param;
  // Indexed by the mode's numeric value, so the order here must match the enumerators. The parts
  // together must make each name unique, as in u8_mono_drop_30870_once.
  const char* modes[] = {"drop", "two_point", "cubic"};
  return std::string(layout.name) + "_" + modes[mode] + "_" + std::to_string(std::lround(pitch)) + "_" + loop.name;
}

// Every combination runs: 6 layouts, 3 modes, 3 pitches and 3 loops make 162 cases.
INSTANTIATE_TEST_SUITE_P(
    Layouts, VoiceMixTest,
    ::testing::Combine(::testing::Values(Layout{"u8_mono", 1, media_raw_audio_format::B_AUDIO_UCHAR, 1},
                                         Layout{"s8_stereo", 1, media_raw_audio_format::B_AUDIO_CHAR, 2},
                                         Layout{"s16_mono", 2, media_raw_audio_format::B_AUDIO_SHORT, 1},
                                         Layout{"s16_stereo", 2, media_raw_audio_format::B_AUDIO_SHORT, 2},
                                         Layout{"s32_mono", 4, media_raw_audio_format::B_AUDIO_INT, 1},
                                         Layout{"f32_stereo", 4, media_raw_audio_format::B_AUDIO_FLOAT, 2}),
                       ::testing::Values(B_DROP_SAMPLE, B_2_POINT_INTERPOLATION, B_LINEAR_INTERPOLATION),
                       // Below and above the output rate; the last reads past several frames a step.
                       ::testing::Values(0.7 * kRate, 1.37 * kRate, 3.3 * kRate),
                       ::testing::Values(Loop{"once", 0, 0}, Loop{"whole_loop", 0, kFrames},
                                         Loop{"inner_loop", 40, 250})),
    CaseName);

}  // namespace
}  // namespace zolt
