// Mixer throughput: output frames rendered per second of CPU, as a multiple of real time
// (x_realtime; the goal is 200x or more at 32 voices), for 1, 8 and 32 looping voices.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "midi/Mixer.h"

namespace {

constexpr int32 kRate = 44100;
constexpr int32 kBuffer = 512;

std::vector<int16> Noise(int32 frames, int16 channels) {
  std::vector<int16> data(size_t(frames) * size_t(channels));
  uint32 state = 12345;
  for (int16& v : data) {
    state = state * 1664525u + 1013904223u;
    v = int16(state >> 16);
  }
  return data;
}

void MixVoices(benchmark::State& state) {
  const int voices = int(state.range(0));
  const auto mode = interpolation_mode(state.range(1));
  const auto channels = int16(state.range(2));
  const std::vector<int16> data = Noise(kRate, channels);
  auto mixer = std::make_unique<zolt::Mixer>();
  mixer->Restart(kRate);
  mixer->SetInterpolation(mode);
  mixer->SetVoiceLimit(int16(voices));
  const int32 slot = mixer->Players().Acquire();
  for (int v = 0; v < voices; ++v) {
    zolt::VoiceRequest request;
    request.data = reinterpret_cast<const uint8*>(data.data());
    request.frames = kRate;
    request.layout = zolt::SampleLayoutFor(2, channels, 0).value();
    request.pitch = kRate * (0.8 + 0.01 * v);  // every voice at its own rate
    request.loop_end = kRate;
    zolt::PanGains(0.5, v % 11 - 5, &request.gain_left, &request.gain_right);
    request.player = mixer->Players().BeginVoice(slot);
    if (!mixer->Submit(request)) state.SkipWithError("queue full");
  }
  std::vector<int16> out(2 * kBuffer);
  bigtime_t time = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    mixer->Render(out.data(), kBuffer, time);
    time += bigtime_t(kBuffer) * 1'000'000 / kRate;
    benchmark::DoNotOptimize(out.data());
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  const double audio_seconds = double(state.iterations()) * kBuffer / kRate;
  state.counters["x_realtime"] = audio_seconds / spent.count();
}

BENCHMARK(MixVoices)
    ->ArgNames({"voices", "mode", "channels"})
    ->Args({1, B_DROP_SAMPLE, 1})
    ->Args({8, B_DROP_SAMPLE, 1})
    ->Args({32, B_DROP_SAMPLE, 1})
    ->Args({32, B_DROP_SAMPLE, 2})
    ->Args({32, B_2_POINT_INTERPOLATION, 1})
    ->Args({32, B_LINEAR_INTERPOLATION, 1});

}  // namespace

BENCHMARK_MAIN();
