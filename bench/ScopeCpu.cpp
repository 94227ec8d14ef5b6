// The oscilloscope window's CPU share over seconds of its real loop on the headless display,
// with 8 looping voices sounding and with silence, against the whole process's CPU in the same
// run (which includes the audio thread that renders the voices at a device's pace).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/Figures.h"
#include "bench/ThreadCpu.h"
#include "interface/WindowInternals.h"
#include "midi/Samples.h"
#include "midi/Synth.h"
#include "testing/HeadlessApp.h"
#include "testing/ManualAudioSink.h"
#include "windows/ScopioWindow.h"

namespace {

constexpr int32 kRate = 44100;
constexpr int32 kBuffer = 256;

// A manual output rendered by an "audio" thread on a device's schedule: 256 frames every
// 5.8 ms.
class DeviceLikeAudio {
 public:
  // The raw pointer is taken before the sink is moved away, and the thread starts last, when the
  // sink is installed and the rate is set.
  DeviceLikeAudio() {
    auto sink = std::make_unique<zolt::testing::ManualAudioSink>();
    sink_ = sink.get();
    zolt::InstallAudioSink(std::move(sink));
    if (zolt::SharedSynth().SetSamplingRate(kRate) != B_OK) std::abort();
    thread_ = std::thread([this] {
      // Integer division drops the fraction: 256 * 1000000 / 44100 gives 5804 microseconds.
      const auto period = std::chrono::microseconds(kBuffer * 1'000'000LL / kRate);
      auto next = std::chrono::steady_clock::now();
      while (!done_.load(std::memory_order_relaxed)) {
        (void)sink_->Pull(kBuffer);
        // The next deadline counts from the previous one and not from now, so a late wake-up does
        // not shift the schedule; overdue pulls follow at once until it has caught up.
        next += period;
        std::this_thread::sleep_until(next);
      }
    });
  }
  // The thread must be joined before the sink is replaced, because it calls Pull through sink_
  // until it ends.
  ~DeviceLikeAudio() {
    done_.store(true, std::memory_order_relaxed);
    thread_.join();
    zolt::SharedSynth().Unload();
    zolt::InstallAudioSink(nullptr);
  }

 private:
  // Not owned: ownership went to InstallAudioSink.
  zolt::testing::ManualAudioSink* sink_ = nullptr;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Args: voices, seconds.
void BM_ScopeCpu(benchmark::State& state) {
  const int32 voices = int32(state.range(0));
  const auto measured = std::chrono::seconds(state.range(1));
  for (auto _ : state) {
    zolt::testing::HeadlessApp app;
    DeviceLikeAudio audio;
    // One second of a tone per voice, looped, each at its own pitch.
    std::vector<int16> tone(kRate);
    // A step of 0.0627 radians at 44100 samples a second is about 440 Hz.
    for (size_t k = 0; k < tone.size(); k++) tone[k] = int16(12000.0 * std::sin(double(k) * 0.0627));
    // Declared after the tone and the audio, so the players are destroyed before both.
    std::vector<std::unique_ptr<BSamples>> players;
    for (int32 v = 0; v < voices; v++) {
      players.push_back(std::make_unique<BSamples>());
      // The rate rises by a tenth per voice: voice 0 plays at 44100 and voice 7 at 74970.
      players.back()->Start(tone.data(), int32(tone.size()), 2, 1, kRate * (1.0 + 0.1 * v), 0, int32(tone.size()), 0.5,
                            0.0, 0, nullptr, nullptr);
    }
    auto* scope = new ScopioWindow(&zolt::SharedSynth(), nullptr);
    scope->Show();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past the first pictures

    // Must match the name the window's thread runs under, or the lookup gives -1.
    const std::string thread_name = std::string("w>") + "Scopio 0.2";
    zolt::WindowInternals& d = zolt::WindowInternals::Of(*scope);
    const int64 scope_from = zolt::bench::ThreadCpuNanos(thread_name);
    const int64 process_from = zolt::bench::ProcessCpuNanos();
    const int64 pictures_from = d.redraws.load();
    const auto wall_from = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(measured);
    // The sleep can last longer than asked, so the shares are divided by the time that really
    // passed.
    const double wall = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - wall_from).count();
    const int64 scope_to = zolt::bench::ThreadCpuNanos(thread_name);
    const int64 process_to = zolt::bench::ProcessCpuNanos();
    const int64 pictures_to = d.redraws.load();
    // SkipWithError marks the run as failed but does not leave this body, so the clean-up below
    // still happens.
    if (scope_from < 0 || scope_to < 0) state.SkipWithError("no scope thread found");

    // Both are nanoseconds: 0.2 s of CPU over 10 s of wall time gives 2. The process figure adds
    // up its threads and can pass 100.
    state.counters["scope_pct"] = 100.0 * double(scope_to - scope_from) / wall;
    state.counters["process_pct"] = 100.0 * double(process_to - process_from) / wall;
    state.counters["pictures_per_s"] = double(pictures_to - pictures_from) * 1e9 / wall;
    for (auto& player : players) player->Stop();
  }
}
// The argument names, their values and the iteration count all become part of the run's name,
// which Report spells out in full; change them together.
BENCHMARK(BM_ScopeCpu)
    ->ArgNames({"voices", "seconds"})
    ->Args({8, 10})
    ->Args({0, 10})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void Report(const zolt::bench::RunRecorder& recorder) {
  struct Row {
    const char* figure;
    const char* run;
    double goal_pct;
  };
  for (const Row& row : {Row{"scope CPU, 8 voices playing", "BM_ScopeCpu/voices:8/seconds:10/iterations:1", 2.0},
                         Row{"scope CPU, idle", "BM_ScopeCpu/voices:0/seconds:10/iterations:1", 0.5}}) {
    zolt::bench::ReportFigure({row.figure, recorder.Counter(row.run, "scope_pct"), "% of a core",
                               recorder.Counter(row.run, "process_pct"), zolt::bench::Goal::ValueAtMost(row.goal_pct)});
  }
}

}  // namespace

int main(int argc, char** argv) { return zolt::bench::RunAndReport(argc, argv, Report); }
