// The player thread on the real clock with 32 sounding lines: how close the step period
// comes to secs, how late the steps wake, and what one step's work costs.
#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "app/Globals.h"
#include "bench/Figures.h"
#include "app/PlayerPause.h"
#include "app/Shared.h"
#include "app/ZoltPlayer.h"
#include "backend/headless/NullAudioSink.h"
#include "midi/Mixer.h"
#include "midi/SampleStartObserver.h"
#include "midi/Synth.h"

namespace {

constexpr int32 kLines = 32;

class NoControls : public PlayerControls {
 public:
  void SetLabel(PlayerButton, const char*) override {}
  void SetEnabled(PlayerButton, bool) override {}
  void SetStatus(const char*) override {}
};

// A player whose thread runs at the given priority (120 asks for SCHED_FIFO), on a song
// of 32 lines that it fills.
class BenchPlayer : public ZoltPlayer {
 public:
  BenchPlayer(ZoltSong& song, PlayerControls& controls, int32 priority)
      : ZoltPlayer(song, controls), priority_(priority) {
    for (int32 k = 0; k < kLines; k++) {
      auto* record = static_cast<zoltsample*>(calloc(1, sizeof(zoltsample)));
      record->frames = 256;
      record->frame_rate = 44100.0f;
      record->sample_size = 2;
      record->channels = 1;
      record->format = 0x2;
      record->data = calloc(256, 2);
      const int32 id = song.AddSample(record);
      PlayerPause pause(*this);
      if (song.AppendTrackLines(pause, record, id) != B_OK) std::abort();
      for (step& s : ZoltSong::LineAt(song.current, k)->steps) s.on = 1;
    }
  }
  ~BenchPlayer() override {
    Stop();
    if (player_thread != 0) kill_thread(player_thread);
    player_thread = 0;
  }

 protected:
  thread_id SpawnPlayer(thread_func entry, void* player) override {
    return spawn_thread(entry, "ZoltPlayer", priority_, player);
  }

 private:
  int32 priority_;
};

// Stamps of the first and the last start of every step, in blocks taken before playback.
struct StepStamps {
  std::vector<bigtime_t> first;
  std::vector<bigtime_t> last;
  std::atomic<int64> starts{0};
  std::atomic<int> policy{-1};

  void Size(int64 steps) {
    first.assign(static_cast<size_t>(steps), 0);
    last.assign(static_cast<size_t>(steps), 0);
  }
  static void Observe(const zolt::SampleStart& start, void* context) {
    auto* self = static_cast<StepStamps*>(context);
    const int64 n = self->starts.fetch_add(1, std::memory_order_relaxed);
    if (n == 0) self->policy.store(sched_getscheduler(0), std::memory_order_relaxed);
    const auto index = static_cast<size_t>(n / kLines);
    if (index >= self->first.size()) return;
    if (n % kLines == 0) self->first[index] = start.stamp;
    if (n % kLines == kLines - 1) self->last[index] = start.stamp;
  }
};

// Args: bpm, priority, steps.
void BM_StepPeriod(benchmark::State& state) {
  const int32 tempo = static_cast<int32>(state.range(0));
  const int64 steps = state.range(2);
  for (auto _ : state) {
    NoControls controls;
    ZoltSong song;
    BenchPlayer player(song, controls, static_cast<int32>(state.range(1)));
    StepStamps stamps;
    stamps.Size(steps + 1);
    zolt::SetSampleStartObserver(&StepStamps::Observe, &stamps);
    bpm = tempo;
    if (player.Start(0) != B_OK) std::abort();
    while (stamps.starts.load(std::memory_order_relaxed) < (steps + 1) * kLines)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    player.Stop();
    zolt::SetSampleStartObserver(nullptr, nullptr);

    const double period = 15000000.0 / tempo;
    std::vector<double> late;
    for (size_t k = 1; k < stamps.first.size(); k++)
      late.push_back(static_cast<double>(stamps.first[k] - stamps.first[k - 1]) -
                     static_cast<double>(15000000 / tempo));
    const double mean = static_cast<double>(stamps.first.back() - stamps.first.front()) / steps;
    std::sort(late.begin(), late.end());
    state.counters["secs_us"] = static_cast<double>(15000000 / tempo);
    state.counters["mean_period_us"] = mean;
    state.counters["period_error_pct"] = 100.0 * (mean - period) / period;
    state.counters["p99_late_us"] = late[static_cast<size_t>(0.99 * static_cast<double>(late.size() - 1))];
    state.counters["max_late_us"] = late.back();
    state.counters["fifo"] = stamps.policy.load() == SCHED_FIFO ? 1 : 0;
  }
}
BENCHMARK(BM_StepPeriod)
    ->ArgNames({"bpm", "prio", "steps"})
    ->Args({140, B_REAL_TIME_PRIORITY, 32})
    ->Args({300, B_REAL_TIME_PRIORITY, 64})
    ->Args({140, B_NORMAL_PRIORITY, 32})
    ->Args({300, B_NORMAL_PRIORITY, 64})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One step's work over 32 lines with their 32 starts: the span from a step's first start to
// its last, times 32/31. The steps come 2 ms apart, so that the null sink's buffers (every
// 11.6 ms) take every start: with secs at 0 the queue fills and nearly every start is
// dropped, which times the discard path. accepted_ratio shows that none was.
void BM_StepCost(benchmark::State& state) {
  constexpr bigtime_t kPeriod = 2'000;
  constexpr int64 kWarmSteps = 10;
  constexpr int64 kSteps = 200;
  for (auto _ : state) {
    zolt::InstallAudioSink(std::make_unique<zolt::NullAudioSink>());
    NoControls controls;
    ZoltSong song;
    // Normal priority, as the program's thread runs without the rights to real time.
    BenchPlayer player(song, controls, B_NORMAL_PRIORITY);
    StepStamps stamps;
    stamps.Size(kWarmSteps + kSteps);
    const zolt::MixerCounters before = zolt::SharedSynth().Counters();
    zolt::SetSampleStartObserver(&StepStamps::Observe, &stamps);
    if (player.Start(0) != B_OK) std::abort();
    StoreShared(secs, kPeriod);
    while (stamps.starts.load(std::memory_order_relaxed) < (kWarmSteps + kSteps) * kLines)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    player.Stop();
    zolt::SetSampleStartObserver(nullptr, nullptr);
    const zolt::MixerCounters after = zolt::SharedSynth().Counters();
    zolt::InstallAudioSink(nullptr);

    std::vector<double> work;
    for (size_t k = kWarmSteps; k < stamps.first.size(); k++)
      work.push_back(static_cast<double>(stamps.last[k] - stamps.first[k]) * kLines / (kLines - 1));
    std::sort(work.begin(), work.end());
    const auto accepted = static_cast<double>(after.accepted_starts - before.accepted_starts);
    const auto dropped = static_cast<double>(after.dropped_starts - before.dropped_starts);
    state.counters["step_us"] = work[work.size() / 2];
    state.counters["p90_step_us"] = work[work.size() * 9 / 10];
    state.counters["accepted_ratio"] = accepted / (accepted + dropped);
  }
}
BENCHMARK(BM_StepCost)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return zolt::bench::RunAndReport(argc, argv, [&](const zolt::bench::RunRecorder& recorder) {
    zolt::bench::ReportFigure({"step of 32 accepted starts",
                               recorder.Counter("BM_StepCost/iterations:1", "step_us"),
                               "us",
                               {},
                               zolt::bench::Goal::ValueAtMost(10)});
    zolt::bench::ReportFigure({"starts accepted in the step-cost run",
                               recorder.Counter("BM_StepCost/iterations:1", "accepted_ratio"),
                               "",
                               {},
                               zolt::bench::Goal::ValueAtLeast(1)});
  });
}
