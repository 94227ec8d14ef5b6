// Onset accuracy: a step every 107 ms (140 bpm) rendered through 512-frame buffers whose
// reported times jitter, drift or stall like a real device's, 20 seeds a case. An onset's error
// is the frame it lands on minus the frame the device plays at its stamp plus the latency. The
// fitted timeline plays through the mixer itself; the timeline Zolt had before
// (BaselineTimeline) is measured on the same reports by the mixer's placement rule. The sink
// opens a second before the first start, as the synthesizer's opens before the first Play.
// Figures of each case, in frames: the spread (largest minus smallest error: the rhythm's
// jitter; a constant offset is inaudible) of the worst seed, the fitted line's own spread
// before the onset and the device's frame are rounded to whole frames (which alone can put
// two frames between onsets whose line moved by a fraction of one), the mean offset, the
// largest error, and the onsets misplaced by more than a millisecond against the run's median
// (all of them, the most in one run, and those that sound early).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/BaselineTimeline.h"
#include "bench/Figures.h"
#include "midi/Mixer.h"

namespace {

constexpr int32 kRate = 44100;
constexpr int32 kBuffer = 512;
constexpr bigtime_t kStep = 107142;
constexpr int kSteps = 400;
constexpr uint32 kSeeds = 20;
constexpr bigtime_t kOpen = 1'000'000;  // when the sink opens
constexpr bigtime_t kFirstStart = kOpen + 1'000'000;
constexpr bigtime_t kStallAfter = kOpen + 20'000'000;  // a stall begins within a step of it
constexpr double kMisplaced = kRate / 1000.0;          // a millisecond
constexpr bigtime_t kLastOnset = kFirstStart + kSteps * kStep + zolt::Mixer::kOutputLatency;

struct DeviceCase {
  const char* name;
  double jitter_us;    // callbacks come up to this early or late, uniformly
  double ppm;          // how fast the device's clock runs against system time
  double stall_us;     // output lost after kStallAfter: the device plays silence that long
  double goal;         // most spread, frames; 0: none
  double late_us = 0;  // one callback after kStallAfter this late, with nothing lost
  // Callbacks come only late, by this on average (exponentially), as a real device's do.
  double late_mean_us = 0;
};

const DeviceCase kCases[] = {
    {"exact reports", 0, 0, 0, 1},
    {"jitter 1.5 ms", 1500, 0, 0, 1},
    {"jitter 3 ms", 3000, 0, 0, 2},
    {"500 ppm fast", 0, 500, 0, 2},
    {"500 ppm slow", 0, -500, 0, 2},
    {"jitter 1.5 ms + 500 ppm", 1500, 500, 0, 0},
    {"4 % fast (disk driver)", 50, 40'000, 0, 0},
    {"100 ms stall", 0, 0, 100'000, 0},
    {"100 ms stall + jitter 1.5 ms", 1500, 0, 100'000, 0},
    {"one callback 60 ms late, nothing lost", 0, 0, 0, 0, 60'000},
    {"late-only jitter, 2 ms mean", 0, 0, 0, 0, 0, 2000},
    {"late-only jitter, 1 ms mean + 100 ppm slow", 0, -100, 0, 0, 0, 1000},
};

double StampOf(int step) { return double(kFirstStart + step * kStep); }
bigtime_t OnsetOf(int step) { return kFirstStart + step * kStep + zolt::Mixer::kOutputLatency; }

// The device's clock, and the times its sink reports for each buffer, from one seed.
class Device {
 public:
  Device(const DeviceCase& c, uint32 seed) : case_(c) {
    std::mt19937 random(seed);
    // Anywhere against the steps, so that the onsets due while the stall is found are met.
    stall_at_ = double(kStallAfter) + std::uniform_real_distribution<double>(0, kStep)(random);
    std::uniform_real_distribution<double> noise(-c.jitter_us, c.jitter_us);
    std::exponential_distribution<double> lateness(c.late_mean_us > 0 ? 1.0 / c.late_mean_us : 1.0);
    for (int64 buffer = 0; Plays(buffer * kBuffer) < double(kLastOnset) + 100'000; ++buffer) {
      const double jitter = c.jitter_us > 0 ? noise(random) : c.late_mean_us > 0 ? lateness(random) : 0.0;
      const double played = Plays(buffer * kBuffer);
      const bool late = !reports_.empty() && played >= stall_at_ && Plays((buffer - 1) * kBuffer) < stall_at_;
      reports_.push_back(bigtime_t(std::llround(played + jitter + (late ? c.late_us : 0.0))));
    }
  }

  [[nodiscard]] const std::vector<bigtime_t>& Reports() const { return reports_; }

  // The frame the device plays at `time`, before rounding; none while it is silent in a stall.
  [[nodiscard]] std::optional<double> ExactFrameAt(bigtime_t time) const {
    double t = double(time);
    if (case_.stall_us > 0 && t >= stall_at_) {
      if (t < stall_at_ + case_.stall_us) return std::nullopt;
      t -= case_.stall_us;
    }
    return (t - double(kOpen)) * (1.0 + case_.ppm * 1e-6) * kRate / 1e6;
  }
  [[nodiscard]] std::optional<int64> FrameAt(bigtime_t time) const {
    const std::optional<double> frame = ExactFrameAt(time);
    if (!frame) return std::nullopt;
    return std::llround(*frame);
  }

 private:
  [[nodiscard]] double Plays(int64 frame) const {
    const double time = double(kOpen) + double(frame) * 1e6 / kRate / (1.0 + case_.ppm * 1e-6);
    return case_.stall_us > 0 && time >= stall_at_ ? time + case_.stall_us : time;
  }

  DeviceCase case_;
  double stall_at_ = 0;
  std::vector<bigtime_t> reports_;
};

// Where each onset lands (-1: never), by the mixer's rule: an onset goes in the first buffer
// whose end lies past its frame on the timeline, at the start of that buffer if it is late.
// With `line_frames`, also the frame the line put each onset at, before rounding.
template <typename TimelineType>
std::vector<int64> PlaceOnsets(TimelineType& timeline, const std::vector<bigtime_t>& reports,
                               std::vector<double>* line_frames = nullptr) {
  std::vector<int64> placed(kSteps, -1);
  if (line_frames != nullptr) line_frames->assign(kSteps, 0.0);
  timeline.Reset(kRate);
  int submitted = 0;
  int next = 0;
  for (size_t k = 0; k < reports.size() && next < kSteps; ++k) {
    const int64 frame = int64(k) * kBuffer;
    timeline.Report(frame, reports[k]);
    while (submitted < kSteps && StampOf(submitted) <= double(reports[k])) ++submitted;
    while (next < submitted) {
      const int64 onset = timeline.FrameAt(OnsetOf(next));
      if (onset >= frame + kBuffer) break;
      if constexpr (requires { timeline.Line(); }) {
        if (line_frames != nullptr) {
          (*line_frames)[size_t(next)] = timeline.Line().FrameAt(OnsetOf(next));
        }
      }
      placed[size_t(next++)] = std::max(onset, frame);
    }
  }
  return placed;
}

// The same through the mixer, read back from the rendered impulses.
std::vector<int64> MixOnsets(const std::vector<bigtime_t>& reports) {
  const int16 impulse[] = {16384};
  auto mixer = std::make_unique<zolt::Mixer>();
  mixer->Restart(kRate);
  const int32 slot = mixer->Players().Acquire();
  std::vector<int16> out(2 * kBuffer);
  std::vector<int64> placed;
  int submitted = 0;
  for (size_t k = 0; k < reports.size() && placed.size() < size_t(kSteps); ++k) {
    while (submitted < kSteps && StampOf(submitted) <= double(reports[k])) {
      zolt::VoiceRequest request;
      request.data = reinterpret_cast<const uint8*>(impulse);
      request.frames = 1;
      request.layout = zolt::SampleLayoutFor(2, 1, 0).value();
      request.pitch = kRate;
      zolt::PanGains(1.0, -5.0, &request.gain_left, &request.gain_right);
      request.onset_time = OnsetOf(submitted);
      request.player = mixer->Players().BeginVoice(slot);
      if (!mixer->Submit(request)) return {};
      ++submitted;
    }
    mixer->Render(out.data(), kBuffer, reports[k]);
    for (int32 i = 0; i < kBuffer; ++i) {
      if (out[2 * size_t(i)] != 0) placed.push_back(int64(k) * kBuffer + i);
    }
  }
  placed.resize(kSteps, -1);
  return placed;
}

struct RunFigures {
  double spread = 0;
  double offset = 0;
  double worst = 0;
  int misplaced = 0;
  int early = 0;  // misplaced onsets that sound early
  int unplaced = 0;
};

RunFigures Measure(const std::vector<int64>& placed, const Device& device) {
  std::vector<double> errors;
  RunFigures run;
  for (int step = 0; step < kSteps; ++step) {
    const std::optional<int64> truth = device.FrameAt(OnsetOf(step));
    if (!truth) continue;  // due while the device was silent: no frame plays then
    if (placed[size_t(step)] < 0) {
      ++run.unplaced;
      continue;
    }
    errors.push_back(double(placed[size_t(step)] - *truth));
  }
  if (errors.empty()) return run;
  const auto [low, high] = std::minmax_element(errors.begin(), errors.end());
  run.spread = *high - *low;
  double sum = 0;
  for (const double e : errors) {
    sum += e;
    run.worst = std::max(run.worst, std::fabs(e));
  }
  run.offset = sum / double(errors.size());
  std::vector<double> sorted = errors;
  std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
  const double median = sorted[sorted.size() / 2];
  for (const double e : errors) {
    run.misplaced += std::fabs(e - median) > kMisplaced;
    run.early += e - median < -kMisplaced;
  }
  return run;
}

// How far the line's own error moves over the placed onsets (frames, neither it nor the
// device's frame rounded): the spread less the rounding of both to whole frames.
double LineSpread(const std::vector<double>& line_frames, const std::vector<int64>& placed, const Device& device) {
  double low = 0;
  double high = 0;
  bool any = false;
  for (int step = 0; step < kSteps; ++step) {
    const std::optional<double> truth = device.ExactFrameAt(OnsetOf(step));
    if (!truth || placed[size_t(step)] < 0) continue;
    const double error = line_frames[size_t(step)] - *truth;
    low = any ? std::min(low, error) : error;
    high = any ? std::max(high, error) : error;
    any = true;
  }
  return high - low;
}

// Over the seeds: the worst spread, the mean offset, the largest error, all misplaced onsets
// and the most in one run, and the misplaced ones that sound early.
struct CaseFigures {
  std::vector<double> spreads;
  double offset = 0;
  double worst = 0;
  int misplaced = 0;
  int most_misplaced = 0;
  int early = 0;
  int unplaced = 0;

  void Add(const RunFigures& run) {
    spreads.push_back(run.spread);
    offset += run.offset / kSeeds;
    worst = std::max(worst, run.worst);
    misplaced += run.misplaced;
    most_misplaced = std::max(most_misplaced, run.misplaced);
    early += run.early;
    unplaced += run.unplaced;
  }
  void Publish(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "_spread"] = *std::max_element(spreads.begin(), spreads.end());
    state.counters[prefix + "_offset"] = offset;
    state.counters[prefix + "_worst"] = worst;
    state.counters[prefix + "_misplaced"] = misplaced;
    state.counters[prefix + "_most_misplaced"] = most_misplaced;
    state.counters[prefix + "_early"] = early;
    state.counters[prefix + "_unplaced"] = unplaced;
  }
};

void OnsetError(benchmark::State& state) {
  const DeviceCase& c = kCases[state.range(0)];
  state.SetLabel(c.name);
  for (auto _ : state) {
    CaseFigures fitted;
    CaseFigures baseline;
    int mismatches = 0;
    double line_spread = 0;
    for (uint32 seed = 1; seed <= kSeeds; ++seed) {
      const Device device(c, seed);
      const std::vector<int64> mixed = MixOnsets(device.Reports());
      zolt::Timeline timeline;
      std::vector<double> line_frames;
      // The placement rule stands in for the mixer only if it agrees with it.
      mismatches += mixed != PlaceOnsets(timeline, device.Reports(), &line_frames);
      line_spread = std::max(line_spread, LineSpread(line_frames, mixed, device));
      fitted.Add(Measure(mixed, device));
      zolt::bench::BaselineTimeline old;
      baseline.Add(Measure(PlaceOnsets(old, device.Reports()), device));
    }
    fitted.Publish(state, "fitted");
    baseline.Publish(state, "baseline");
    state.counters["rule_mismatches"] = mismatches;
    state.counters["fitted_line_spread"] = line_spread;
  }
}

BENCHMARK(OnsetError)->DenseRange(0, int(std::size(kCases)) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the audio thread pays for one buffer's report once the fit's window is full.
void TimelineReport(benchmark::State& state) {
  const Device device(kCases[1], 1);
  const std::vector<bigtime_t>& reports = device.Reports();
  zolt::Timeline timeline;
  timeline.Reset(kRate);
  const size_t warm = zolt::TimelineFit::kWindow;
  for (size_t k = 0; k < warm; ++k) timeline.Report(int64(k) * kBuffer, reports[k]);
  size_t k = warm;
  for (auto _ : state) {
    timeline.Report(int64(k) * kBuffer, reports[k]);
    if (++k == reports.size()) state.SkipWithError("out of reports");
  }
}
BENCHMARK(TimelineReport)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void Report(const zolt::bench::RunRecorder& recorder) {
  using zolt::bench::Goal;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const DeviceCase& c = kCases[i];
    const std::string run = "OnsetError/" + std::to_string(i) + "/iterations:1";
    auto figure = [&](const char* what, const std::string& counter, Goal goal, const char* unit = "frames") {
      zolt::bench::ReportFigure({std::string(c.name) + ": " + what, recorder.Counter(run, "fitted_" + counter), unit,
                                 recorder.Counter(run, "baseline_" + counter), goal});
    };
    figure("spread, worst of 20 seeds", "spread", c.goal > 0 ? Goal::ValueAtMost(c.goal) : Goal::None());
    zolt::bench::ReportFigure({std::string(c.name) + ": line's spread before rounding",
                               recorder.Counter(run, "fitted_line_spread"),
                               "frames",
                               {},
                               Goal::None()});
    figure("mean offset", "offset", Goal::None());
    figure("largest error", "worst", Goal::None());
    figure("onsets misplaced > 1 ms, all seeds", "misplaced", Goal::None(), "onsets");
    // The first report after a stall cannot be told from a lone late callback, which must
    // leave the line alone: the onset due as the device comes back may go one buffer late.
    figure("onsets misplaced > 1 ms, most in one run", "most_misplaced", Goal::ValueAtMost(c.stall_us > 0 ? 1 : 0),
           "onsets");
    figure("onsets misplaced > 1 ms early", "early", Goal::ValueAtMost(0), "onsets");
  }
  zolt::bench::ReportFigure({"timeline report, full window",
                             recorder.Seconds("TimelineReport/iterations:1000"),
                             "s",
                             {},
                             Goal::ValueAtMost(100e-6)});
}

}  // namespace

int main(int argc, char** argv) { return zolt::bench::RunAndReport(argc, argv, Report); }
