// Mixer throughput: output frames rendered per second of CPU, as a multiple of real time
// (x_realtime; the goal is 200x or more at 32 voices), for 1, 8 and 32 looping voices. Each
// repetition also sums the same sample data for the same voices by a plain loop (drop-sample
// reads, gains, no limiter, no queue) and prints its own ratio of the two, so that a slow or
// noisy machine shows as such rather than as a slow mixer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "midi/Mixer.h"

namespace {

constexpr int32 kRate = 44100;
constexpr int32 kBuffer = 512;
constexpr int32 kBuffers = 2000;  // 23 s of output a repetition

struct MixCase {
  int voices;
  interpolation_mode mode;
  int16 channels;
  const char* name;
};

// The position in this table is the benchmark's argument and so part of its run name, which Report
// rebuilds from the same index.
const MixCase kCases[] = {
    {1, B_DROP_SAMPLE, 1, "1 voice, drop-sample, mono"},
    {8, B_DROP_SAMPLE, 1, "8 voices, drop-sample, mono"},
    {32, B_DROP_SAMPLE, 1, "32 voices, drop-sample, mono"},
    {32, B_DROP_SAMPLE, 2, "32 voices, drop-sample, stereo"},
    {32, B_2_POINT_INTERPOLATION, 1, "32 voices, 2-point, mono"},
    {32, B_LINEAR_INTERPOLATION, 1, "32 voices, linear, mono"},
};

// A generator with a fixed seed, so every repetition mixes identical data. The upper 16 bits are
// used because the low bits of such a generator repeat after short cycles.
std::vector<int16> Noise(int32 frames, int16 channels) {
  std::vector<int16> data(size_t(frames) * size_t(channels));
  uint32 state = 12345;
  for (int16& v : data) {
    state = state * 1664525u + 1013904223u;
    v = int16(state >> 16);
  }
  return data;
}

// Every voice at its own rate and place in the stereo field.
double PitchOf(int v) { return kRate * (0.8 + 0.01 * v); }
// Steps from -5 to 5 and starts over every 11 voices: voice 0 gets -5, voice 10 gets 5 and voice
// 11 gets -5 again.
double PanOf(int v) { return v % 11 - 5; }

// Audio length divided by time spent: 2000 buffers of 512 frames last about 23.2 s, so rendering
// them in 0.1 s gives about 232.
double RealtimeMultiple(std::chrono::steady_clock::duration spent) {
  return double(kBuffers) * kBuffer / kRate / std::chrono::duration<double>(spent).count();
}

// Setting up and submitting the voices happens before the clock starts, so only Render is timed. A
// refused request returns 0, which no finished run can give, and MixVoices takes it as the failure
// mark.
double MixerRealtime(const MixCase& c, const std::vector<int16>& data) {
  auto mixer = std::make_unique<zolt::Mixer>();
  mixer->Restart(kRate);
  mixer->SetInterpolation(c.mode);
  mixer->SetVoiceLimit(int16(c.voices));
  const int32 slot = mixer->Players().Acquire();
  for (int v = 0; v < c.voices; ++v) {
    zolt::VoiceRequest request;
    request.data = reinterpret_cast<const uint8*>(data.data());
    // Length and loop end both equal the frame count that MixVoices asks of Noise. Every voice
    // loops over that one second, so none runs out during the 23 s.
    request.frames = kRate;
    request.layout = zolt::SampleLayoutFor(2, c.channels, 0).value();
    request.pitch = PitchOf(v);
    request.loop_end = kRate;
    zolt::PanGains(0.5, PanOf(v), &request.gain_left, &request.gain_right);
    request.player = mixer->Players().BeginVoice(slot);
    if (!mixer->Submit(request)) return 0;
  }
  std::vector<int16> out(2 * kBuffer);
  bigtime_t time = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int32 b = 0; b < kBuffers; ++b) {
    mixer->Render(out.data(), kBuffer, time);
    // Multiplying before dividing keeps the precision: each buffer advances the time by 11609 µs,
    // where dividing first would give 22 µs a frame and 11264.
    time += bigtime_t(kBuffer) * 1'000'000 / kRate;
    benchmark::DoNotOptimize(out.data());
  }
  return RealtimeMultiple(std::chrono::steady_clock::now() - start);
}

// The same voices over the same data, summed the plainest way.
double PlainLoopRealtime(const MixCase& c, const std::vector<int16>& data) {
  struct PlainVoice {
    uint64 position = 0;  // 32.32 frames
    uint64 step = 0;
    float left = 0;
    float right = 0;
  };
  std::vector<PlainVoice> voices(size_t(c.voices));
  for (int v = 0; v < c.voices; ++v) {
    // Scales the rate ratio by 2 to the 32nd, so the upper half of the step counts whole frames
    // and the lower half the fraction. Voice 0, at ratio 0.8, steps by 3435973837.
    voices[size_t(v)].step = uint64(std::llround(PitchOf(v) / kRate * 4294967296.0));
    zolt::PanGains(0.5, PanOf(v), &voices[size_t(v)].left, &voices[size_t(v)].right);
  }
  const uint64 end = uint64(kRate) << 32;
  std::vector<float> mix(2 * kBuffer);
  std::vector<int16> out(2 * kBuffer);
  const auto start = std::chrono::steady_clock::now();
  for (int32 b = 0; b < kBuffers; ++b) {
    std::fill(mix.begin(), mix.end(), 0.0f);
    for (PlainVoice& voice : voices) {
      for (int32 i = 0; i < kBuffer; ++i) {
        const size_t frame = size_t(voice.position >> 32) * size_t(c.channels);
        const float l = float(data[frame]) * (1.0f / 32768.0f);
        const float r = c.channels == 2 ? float(data[frame + 1]) * (1.0f / 32768.0f) : l;
        mix[2 * size_t(i)] += l * voice.left;
        mix[2 * size_t(i) + 1] += r * voice.right;
        voice.position += voice.step;
        // Subtracting the end, rather than setting zero, keeps the fraction and so the pitch. One
        // subtraction is enough because the fastest of 32 voices moves only 1.11 frames a step,
        // and the position is back in range before the next read.
        if (voice.position >= end) voice.position -= end;
      }
    }
    for (size_t i = 0; i < mix.size(); ++i) {
      // Voices can add up past full scale, so the sum is clamped before it is narrowed: 1.5
      // becomes 49152 and is held at 32767 instead of wrapping to a negative sample.
      out[i] = int16(std::clamp<long>(std::lrint(mix[i] * 32768.0f), -32768, 32767));
    }
    benchmark::DoNotOptimize(out.data());
  }
  return RealtimeMultiple(std::chrono::steady_clock::now() - start);
}

// Mixer and plain loop run back to back on the same data within one iteration, so a slow spell of
// the machine tends to hit both and the ratio moves less than either figure.
void MixVoices(benchmark::State& state) {
  const MixCase& c = kCases[state.range(0)];
  state.SetLabel(c.name);
  const std::vector<int16> data = Noise(kRate, c.channels);
  for (auto _ : state) {
    const double mixer = MixerRealtime(c, data);
    const double plain = PlainLoopRealtime(c, data);
    if (mixer == 0) state.SkipWithError("queue full");
    state.counters["x_realtime"] = mixer;
    state.counters["plain_x_realtime"] = plain;
    state.counters["ratio"] = mixer / plain;
  }
}

// DenseRange includes its upper end, hence the minus one. The single iteration matters twice: each
// pass overwrites the counters, and "/iterations:1" becomes part of the name that Report looks up.
BENCHMARK(MixVoices)
    ->DenseRange(0, int(std::size(kCases)) - 1)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

void Report(const zolt::bench::RunRecorder& recorder) {
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const MixCase& c = kCases[i];
    const std::string run = "MixVoices/" + std::to_string(i) + "/iterations:1";
    const std::vector<double> ratios = recorder.Counter(run, "ratio");
    std::printf("%s: mixer / plain loop, every repetition:", c.name);
    for (const double ratio : ratios) std::printf(" %.3f", ratio);
    std::printf("\n");
    // These are multiples of real time, so higher is better and the goal is a lower bound on the
    // value. The baseline is the plain loop's multiple, and a ratio above 1 means the mixer was
    // the faster of the two.
    zolt::bench::ReportFigure({std::string(c.name) + ": x_realtime", recorder.Counter(run, "x_realtime"), "x",
                               recorder.Counter(run, "plain_x_realtime"),
                               c.voices == 32 ? zolt::bench::Goal::ValueAtLeast(200) : zolt::bench::Goal::None()});
  }
}

}  // namespace

int main(int argc, char** argv) { return zolt::bench::RunAndReport(argc, argv, Report); }
