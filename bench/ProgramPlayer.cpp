// The player thread on the real clock with 32 sounding lines: how close the step period
// comes to secs, how late the steps wake, and what one step's work costs.
#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/Globals.h"
#include "app/PlayerPause.h"
#include "app/Shared.h"
#include "app/ZoltPlayer.h"
#include "midi/SampleStartObserver.h"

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

// Stamps of the first start of every step, in a block taken before playback.
struct StepStamps {
  std::vector<bigtime_t> first;
  std::atomic<int64> starts{0};
  std::atomic<int> policy{-1};

  static void Observe(const zolt::SampleStart& start, void* context) {
    auto* self = static_cast<StepStamps*>(context);
    const int64 n = self->starts.fetch_add(1, std::memory_order_relaxed);
    if (n == 0) self->policy.store(sched_getscheduler(0), std::memory_order_relaxed);
    const int64 index = n / kLines;
    if (n % kLines == 0 && index < static_cast<int64>(self->first.size()))
      self->first[static_cast<size_t>(index)] = start.stamp;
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
    stamps.first.assign(static_cast<size_t>(steps) + 1, 0);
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
      late.push_back(static_cast<double>(stamps.first[k] - stamps.first[k - 1]) - static_cast<double>(15000000 / tempo));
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

// With secs at 0 the thread runs its steps back to back: the time per step is the walk
// over 32 lines with their 32 starts, plus the clock read and a wait that returns at once.
void BM_StepCost(benchmark::State& state) {
  for (auto _ : state) {
    NoControls controls;
    ZoltSong song;
    // Normal priority: a real-time thread that never waits would crowd its core.
    BenchPlayer player(song, controls, B_NORMAL_PRIORITY);
    StepStamps stamps;
    zolt::SetSampleStartObserver(&StepStamps::Observe, &stamps);
    if (player.Start(0) != B_OK) std::abort();
    StoreShared(secs, 0);
    while (stamps.starts.load(std::memory_order_relaxed) < kLines * 2)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int64 from = stamps.starts.load(std::memory_order_relaxed);
    const auto begin = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int64 to = stamps.starts.load(std::memory_order_relaxed);
    const auto end = std::chrono::steady_clock::now();
    player.Stop();
    zolt::SetSampleStartObserver(nullptr, nullptr);
    const double us = std::chrono::duration<double, std::micro>(end - begin).count();
    state.counters["step_us"] = us / (static_cast<double>(to - from) / kLines);
  }
}
BENCHMARK(BM_StepCost)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
