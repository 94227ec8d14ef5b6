// The benchmark table: every benchmark reports its figures through ReportFigure, one
// machine-readable line each ("@figure" and tab-separated fields), which scripts/bench
// gathers into one table with the baseline, the ratio and the goal of every figure.
// RunRecorder keeps what each run measured (every repetition) for those reports.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zolt::bench {

// What a figure is held against: its value, or its ratio to the baseline.
struct Goal {
  enum class On { kNothing, kValue, kRatio };
  On on = On::kNothing;
  bool at_most = true;
  double limit = 0.0;

  static Goal None() { return {}; }
  static Goal ValueAtMost(double limit) { return {On::kValue, true, limit}; }
  static Goal ValueAtLeast(double limit) { return {On::kValue, false, limit}; }
  static Goal RatioAtMost(double limit) { return {On::kRatio, true, limit}; }
  static Goal RatioAtLeast(double limit) { return {On::kRatio, false, limit}; }
};

struct Figure {
  std::string name;
  std::vector<double> values;  // one per repetition; the median is the figure
  std::string unit;
  std::vector<double> baselines;  // measured in the same run; empty when there is none
  Goal goal;
};

// Prints the figure's row: median of the values, spread (max - min) of the repetitions,
// baseline median, ratio of the medians, the goal and whether it is met.
void ReportFigure(const Figure& figure);

// A console reporter that also keeps, for every benchmark run and repetition, the real
// time per iteration and the user counters.
class RunRecorder : public benchmark::ConsoleReporter {
 public:
  RunRecorder();
  void ReportRuns(const std::vector<Run>& runs) override;

  // Seconds per iteration of every repetition of the benchmark of that name.
  [[nodiscard]] std::vector<double> Seconds(const std::string& name) const;
  // Values of one counter over the repetitions; empty when it was never reported.
  [[nodiscard]] std::vector<double> Counter(const std::string& name, const std::string& counter) const;

 private:
  std::map<std::string, std::vector<double>> seconds_;
  std::map<std::string, std::map<std::string, std::vector<double>>> counters_;
};

// A benchmark program's main: runs the benchmarks its command line selects, then hands what
// they measured to `report`, which reports the figures.
int RunAndReport(int argc, char** argv, const std::function<void(const RunRecorder&)>& report);

}  // namespace zolt::bench
