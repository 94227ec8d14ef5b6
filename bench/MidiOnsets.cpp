// Onset accuracy: steps at 140 bpm rendered through 512-frame buffers whose reported times
// jitter or drift like a real device's. The error of an onset is its frame minus the frame the
// device plays at its stamp plus the latency, in frames. Counters: mean and largest error, the
// spread (largest minus smallest: the rhythm's jitter; a constant offset is inaudible), and the
// share of onsets on the exact frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "midi/Mixer.h"

namespace {

constexpr int32 kRate = 44100;
constexpr int32 kBuffer = 512;
constexpr bigtime_t kStep = 107142;
constexpr int kSteps = 400;

// The frame that a device whose clock runs `drift_ppm` fast against system time plays at `when`.
int64 PlayedFrame(bigtime_t when, double drift_ppm) {
  return std::llround(double(when) / (1.0 + drift_ppm * 1e-6) * kRate / 1e6);
}

void OnsetError(benchmark::State& state) {
  const bigtime_t jitter = state.range(0);     // µs, uniform either way
  const double drift_ppm = double(state.range(1));
  const int16 impulse[] = {16384};
  std::vector<double> errors;
  for (auto _ : state) {
    auto mixer = std::make_unique<zolt::Mixer>();
    mixer->Restart(kRate);
    const int32 slot = mixer->Players().Acquire();
    std::mt19937 random(1);
    std::uniform_int_distribution<bigtime_t> noise(-jitter, jitter);
    std::vector<int16> out(2 * kBuffer);
    int next = 0;
    errors.clear();
    const bigtime_t last_onset = kSteps * kStep + zolt::Mixer::kOutputLatency;
    for (int64 frame = 0; next < kSteps || frame < PlayedFrame(last_onset, drift_ppm) + kBuffer;
         frame += kBuffer) {
      const double ideal = double(frame) * 1e6 / kRate;
      const auto time = bigtime_t(ideal * (1.0 + drift_ppm * 1e-6)) + noise(random);
      // Starts made before this pull, as a player thread would have.
      while (next < kSteps && next * kStep + kStep / 2 <= time) {
        zolt::VoiceRequest request;
        request.data = reinterpret_cast<const uint8*>(impulse);
        request.frames = 1;
        request.layout = zolt::SampleLayoutFor(2, 1, 0).value();
        request.pitch = kRate;
        zolt::PanGains(1.0, -5.0, &request.gain_left, &request.gain_right);
        request.onset_time = next * kStep + kStep / 2 + zolt::Mixer::kOutputLatency;
        request.player = mixer->Players().BeginVoice(slot);
        benchmark::DoNotOptimize(mixer->Submit(request));
        ++next;
      }
      mixer->Render(out.data(), kBuffer, time);
      for (int32 i = 0; i < kBuffer; ++i) {
        if (out[2 * size_t(i)] == 0) continue;
        const int k = int(errors.size());
        const bigtime_t onset = k * kStep + kStep / 2 + zolt::Mixer::kOutputLatency;
        errors.push_back(double(frame + i - PlayedFrame(onset, drift_ppm)));
      }
    }
  }
  double sum = 0;
  double largest = 0;
  double low = 0;
  double high = 0;
  int exact = 0;
  for (size_t i = 0; i < errors.size(); ++i) {
    const double e = errors[i];
    sum += std::fabs(e);
    largest = std::max(largest, std::fabs(e));
    low = i == 0 ? e : std::min(low, e);
    high = i == 0 ? e : std::max(high, e);
    exact += e == 0;
  }
  const double n = errors.empty() ? 1.0 : double(errors.size());
  state.counters["onsets"] = double(errors.size());
  state.counters["mean_err_frames"] = sum / n;
  state.counters["max_err_frames"] = largest;
  state.counters["spread_frames"] = high - low;
  state.counters["exact_ratio"] = exact / n;
}

BENCHMARK(OnsetError)
    ->ArgNames({"jitter_us", "drift_ppm"})
    ->Args({0, 0})
    ->Args({1500, 0})
    ->Args({5000, 0})
    ->Args({0, 500})
    ->Args({1500, 500})
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
