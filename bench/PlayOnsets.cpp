// Onsets end to end: zolt-play plays a short tone on every step of 140 bpm through SDL's disk
// driver, noting the system time at which it hands each buffer to the device; each onset in
// the capture is timed on that clock against its start's stamp plus the mixer's latency. The
// spread (latest minus earliest, after the device's first second) is the rhythm's jitter as
// a listener hears it. One run a repetition: the driver's pace and the machine's load differ
// from run to run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/Figures.h"
#include "tests/unit/tools/DeviceClockOnsets.h"
#include "tests/unit/tools/StereoCapture.h"
#include "tests/unit/tools/TimingRecord.h"
#include "tests/unit/tools/ToneFile.h"
#include "tests/unit/tools/ToolProcess.h"

namespace {

constexpr int kRuns = 8;
constexpr double kFramesPerMs = 44.1;

class Scratch {
 public:
  Scratch() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/zolt-play-bench-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
  }
  ~Scratch() {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  [[nodiscard]] const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
};

void PlayOnDiskDriver(benchmark::State& state) {
  Scratch scratch;
  const std::string tone = scratch.Dir() + "/tone.wav";
  const std::string capture = scratch.Dir() + "/device.raw";
  const std::string timing = scratch.Dir() + "/timing.txt";
  std::string error;
  if (scratch.Dir().empty() || !WriteTone(tone, {SF_FORMAT_PCM_16, 1, 0.02}, &error)) {
    state.SkipWithError(("cannot write the tone: " + error).c_str());
    return;
  }
  for (auto _ : state) {
    const ToolResult run = RunTool(ZOLT_PLAY_PATH, {tone, "--bpm", "140", "--steps", "32", "--timing", timing},
                                   {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", capture}}, scratch.Dir());
    if (run.exit_code != 0) {
      state.SkipWithError(("zolt-play failed: " + run.err).c_str());
      return;
    }
    const std::optional<OnsetLateness> lateness =
        MeasureOnsets(StereoCapture::Load(capture), TimingRecord::Load(timing));
    if (!lateness || lateness->late_ms.empty()) {
      state.SkipWithError("the capture does not hold one onset per start");
      return;
    }
    state.counters["spread_frames"] = lateness->SpreadMs() * kFramesPerMs;
  }
}
BENCHMARK(PlayOnDiskDriver)->Iterations(1)->Repetitions(kRuns)->Unit(benchmark::kSecond);

void Report(const zolt::bench::RunRecorder& recorder) {
  using zolt::bench::Goal;
  const std::vector<double> spreads = recorder.Counter("PlayOnDiskDriver/iterations:1", "spread_frames");
  zolt::bench::ReportFigure(
      {"disk driver: onset spread after the first second, each run", spreads, "frames", {}, Goal::ValueAtMost(44)});
  if (!spreads.empty()) {
    zolt::bench::ReportFigure({"disk driver: onset spread, worst of the runs",
                               {*std::max_element(spreads.begin(), spreads.end())},
                               "frames",
                               {},
                               Goal::ValueAtMost(44)});
  }
}

}  // namespace

int main(int argc, char** argv) { return zolt::bench::RunAndReport(argc, argv, Report); }
