/*
 * Turns what a benchmark run measured into tab-separated rows. RunAndReport drives it: the library
 * hands finished runs to the recorder, which files the time and counters of each repetition under
 * the benchmark's name, and the caller's report then looks them up and passes them to
 * ReportFigure. The maps fill while the benchmarks run, so lookups belong after that. A name the
 * command line left out yields an empty vector, and ReportFigure prints no row for it.
 */
#include "bench/Figures.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace zolt::bench {
namespace {

// Takes a copy because it sorts, which leaves the caller's repetitions in order. The list must not
// be empty: with no values, the even branch would index before the start.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double Spread(const std::vector<double>& values) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return *high - *low;
}

std::string GoalText(const Goal& goal) {
  if (goal.on == Goal::On::kNothing) return "-";
  char text[48];
  std::snprintf(text, sizeof(text), "%s %s %g", goal.on == Goal::On::kRatio ? "ratio" : "value",
                goal.at_most ? "<=" : ">=", goal.limit);
  return text;
}

// Every repetition of a benchmark files under one name: the one it was registered with.
std::string NameWithoutRepeats(std::string name) {
  // Cuts only the repeats part and keeps what follows: "MixVoices/2/iterations:1/repeats:5"
  // becomes "MixVoices/2/iterations:1", and a "/real_time" after it would stay. Lookups must use
  // the shortened name.
  const size_t repeats = name.find("/repeats:");
  if (repeats == std::string::npos) return name;
  const size_t end = name.find('/', repeats + 1);
  return name.erase(repeats, end == std::string::npos ? std::string::npos : end - repeats);
}

}  // namespace

void ReportFigure(const Figure& figure) {
  if (figure.values.empty()) return;
  const double value = Median(figure.values);
  const bool has_baseline = !figure.baselines.empty();
  const double baseline = has_baseline ? Median(figure.baselines) : 0.0;
  // A baseline median of zero is still printed, but gives no ratio, so nothing is divided by it.
  const bool has_ratio = has_baseline && baseline != 0.0;
  const double ratio = has_ratio ? value / baseline : 0.0;

  const char* met = "-";
  const Goal& goal = figure.goal;
  // A ratio goal without a usable baseline stays "-", neither met nor missed. With values of
  // median 3 and baselines of median 2, the ratio 1.5 meets a limit of 2.
  if (goal.on == Goal::On::kValue || (goal.on == Goal::On::kRatio && has_ratio)) {
    const double held = goal.on == Goal::On::kRatio ? ratio : value;
    met = (goal.at_most ? held <= goal.limit : held >= goal.limit) ? "yes" : "NO";
  }
  char baseline_text[32] = "-";
  char ratio_text[32] = "-";
  if (has_baseline) std::snprintf(baseline_text, sizeof(baseline_text), "%.4g", baseline);
  if (has_ratio) std::snprintf(ratio_text, sizeof(ratio_text), "%.3gx", ratio);
  std::printf("@figure\t%s\t%.4g\t%s\t%.3g\t%zu\t%s\t%s\t%s\t%s\n", figure.name.c_str(), value, figure.unit.c_str(),
              Spread(figure.values), figure.values.size(), baseline_text, ratio_text, GoalText(goal).c_str(), met);
  std::fflush(stdout);
}

// Colours only on a terminal: the table rows are read from a pipe.
RunRecorder::RunRecorder() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

void RunRecorder::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Aggregate runs (mean, median, deviation) are left out, since they would count as extra
    // repetitions; the check on iterations also protects the division below.
    if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
    const std::string name = NameWithoutRepeats(run.benchmark_name());
    // The accumulated time covers the whole repetition in seconds, whatever display unit the
    // benchmark chose: 2 s over 4 iterations files 0.5.
    seconds_[name].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
    for (const auto& [counter, value] : run.counters) counters_[name][counter].push_back(value.value);
  }
  ConsoleReporter::ReportRuns(runs);
}

std::vector<double> RunRecorder::Seconds(const std::string& name) const {
  const auto found = seconds_.find(name);
  return found == seconds_.end() ? std::vector<double>{} : found->second;
}

std::vector<double> RunRecorder::Counter(const std::string& name, const std::string& counter) const {
  const auto run = counters_.find(name);
  if (run == counters_.end()) return {};
  const auto found = run->second.find(counter);
  return found == run->second.end() ? std::vector<double>{} : found->second;
}

int RunAndReport(int argc, char** argv, const std::function<void(const RunRecorder&)>& report) {
  benchmark::Initialize(&argc, argv);
  RunRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  report(recorder);
  benchmark::Shutdown();
  return 0;
}

}  // namespace zolt::bench
