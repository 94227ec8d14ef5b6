// The whole program idle on the headless display: the main window and its two companions
// shown, nothing playing, over seconds of their real loops. Twice: before any sound (the
// output still closed) and after one (the output open, rendering silence at a device's pace).
// The baseline, in the same run, is the application with no window at all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/AppDefs.h"
#include "app/Application.h"
#include "app/Zolt.h"
#include "backend/headless/NullAudioSink.h"
#include "bench/Figures.h"
#include "bench/ThreadCpu.h"
#include "midi/Samples.h"
#include "midi/Synth.h"
#include "testing/HeadlessApp.h"

namespace {

enum class Scene { kNoWindow, kIdle, kIdleAfterASound };

// Ends the windows as the user does: the main window's close box, which quits the others.
void CloseProgram(Zolt* window) {
  window->PostMessage(B_QUIT_REQUESTED);
  (void)zolt::testing::HeadlessApp::WindowsGone();
}

// Args: scene, seconds.
void BM_ProgramIdle(benchmark::State& state) {
  const Scene scene = Scene(state.range(0));
  const auto measured = std::chrono::seconds(state.range(1));
  for (auto _ : state) {
    zolt::testing::HeadlessApp app;
    be_synth = &zolt::SharedSynth();
    zolt::InstallAudioSink(std::make_unique<zolt::NullAudioSink>());
    Zolt* window = nullptr;
    if (scene != Scene::kNoWindow) {
      window = new Zolt;
      window->Show();
    }
    std::vector<int16> click(441, 8000);
    BSamples player;
    if (scene == Scene::kIdleAfterASound) {
      player.Start(click.data(), int32(click.size()), 2, 1, 44100.0, 0, 0, 1.0, 0.0, 0, nullptr, nullptr);
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));  // past the first pictures and the sound

    const int64 from = zolt::bench::ProcessCpuNanos();
    const auto wall_from = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(measured);
    const double wall = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - wall_from).count();
    state.counters["process_pct"] = 100.0 * double(zolt::bench::ProcessCpuNanos() - from) / wall;

    player.Stop();
    if (window != nullptr) CloseProgram(window);
    zolt::SharedSynth().Unload();
    zolt::InstallAudioSink(nullptr);
  }
}
BENCHMARK(BM_ProgramIdle)
    ->ArgNames({"scene", "seconds"})
    ->Args({int(Scene::kNoWindow), 10})
    ->Args({int(Scene::kIdle), 10})
    ->Args({int(Scene::kIdleAfterASound), 10})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void Report(const zolt::bench::RunRecorder& recorder) {
  const auto pct = [&](Scene scene) {
    return recorder.Counter("BM_ProgramIdle/scene:" + std::to_string(int(scene)) + "/seconds:10/iterations:1",
                            "process_pct");
  };
  zolt::bench::ReportFigure({"program CPU, three windows idle", pct(Scene::kIdle), "% of a core", pct(Scene::kNoWindow),
                             zolt::bench::Goal::ValueAtMost(0.5)});
  zolt::bench::ReportFigure({"program CPU, idle after a sound", pct(Scene::kIdleAfterASound), "% of a core",
                             pct(Scene::kNoWindow), zolt::bench::Goal::ValueAtMost(0.5)});
}

}  // namespace

int main(int argc, char** argv) { return zolt::bench::RunAndReport(argc, argv, Report); }
