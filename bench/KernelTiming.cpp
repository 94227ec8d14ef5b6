// Kernel timing: the cost of system_time() against a bare clock_gettime, and how late
// snooze_until wakes on the real clock against clock_nanosleep(TIMER_ABSTIME), both measured the
// way the step player sleeps (from a spawned thread, one period after the current time).
// Prints the ratios at the end.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "kernel/OS.h"

namespace {

bigtime_t Monotonic() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return bigtime_t(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

void ClockGettime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Monotonic());
}
BENCHMARK(ClockGettime);

void SystemTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(system_time());
}
BENCHMARK(SystemTime);

// With a kernel record, as in a spawned thread: every call checks for a pending request.
void SystemTimeAtASafePoint(benchmark::State& state) {
  benchmark::DoNotOptimize(find_thread(nullptr));
  for (auto _ : state) benchmark::DoNotOptimize(system_time());
}
BENCHMARK(SystemTimeAtASafePoint);

enum class Sleeper { kSnoozeUntil, kClockNanosleep };

struct LatenessRun {
  Sleeper sleeper;
  bigtime_t period;
  int wakes;
  std::vector<bigtime_t> lateness;  // written by the sleeping thread, read after it is joined
};

int32 MeasureLateness(void* data) {
  auto& run = *static_cast<LatenessRun*>(data);
  for (int i = 0; i < run.wakes; ++i) {
    const bigtime_t when = system_time() + run.period;
    if (run.sleeper == Sleeper::kSnoozeUntil) {
      snooze_until(when, B_SYSTEM_TIMEBASE);
    } else {
      const timespec deadline{time_t(when / 1'000'000), long(when % 1'000'000) * 1000};
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) != 0) {
      }
    }
    run.lateness.push_back(Monotonic() - when);
  }
  return B_OK;
}

// Args: period in µs, wake-ups, priority.
template <Sleeper kSleeper>
void WakeLateness(benchmark::State& state) {
  LatenessRun run{kSleeper, state.range(0), int(state.range(1)), {}};
  run.lateness.reserve(run.wakes);
  for (auto _ : state) {
    const thread_id id = spawn_thread(MeasureLateness, "lateness", int32(state.range(2)), &run);
    if (id < 0 || resume_thread(id) != B_OK || wait_for_thread(id, nullptr) != B_OK) {
      state.SkipWithError("no thread");
      return;
    }
  }
  std::sort(run.lateness.begin(), run.lateness.end());
  const double mean = std::accumulate(run.lateness.begin(), run.lateness.end(), 0.0) / run.lateness.size();
  state.counters["mean_us"] = mean;
  state.counters["p99_us"] = double(run.lateness[run.lateness.size() * 99 / 100]);
  state.counters["max_us"] = double(run.lateness.back());
}

void LatenessArgs(benchmark::internal::Benchmark* b) {
  // The player's periods at 140 and 300 bpm, few wake-ups; then short periods, many wake-ups.
  for (int priority : {int(B_REAL_TIME_PRIORITY), int(B_NORMAL_PRIORITY)}) {
    b->Args({107'142, 20, priority})->Args({50'000, 20, priority});
    b->Args({5'000, 200, priority})->Args({1'000, 500, priority});
  }
  b->ArgNames({"period_us", "wakes", "priority"})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK_TEMPLATE(WakeLateness, Sleeper::kSnoozeUntil)->Apply(LatenessArgs);
BENCHMARK_TEMPLATE(WakeLateness, Sleeper::kClockNanosleep)->Apply(LatenessArgs);

// Keeps each run's figures for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const std::string name = run.benchmark_name();
      seconds_[name] = run.real_accumulated_time / double(run.iterations);
      if (const auto it = run.counters.find("mean_us"); it != run.counters.end()) mean_us_[name] = it->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    Ratio("system_time / clock_gettime", seconds_, "SystemTime", "ClockGettime");
    Ratio("system_time at a safe point / clock_gettime", seconds_, "SystemTimeAtASafePoint", "ClockGettime");
    for (const auto& [name, mean] : mean_us_) {
      const std::string prefix = "WakeLateness<Sleeper::kSnoozeUntil>";
      if (name.rfind(prefix, 0) != 0) continue;
      const std::string args = name.substr(prefix.size());
      const auto base = mean_us_.find("WakeLateness<Sleeper::kClockNanosleep>" + args);
      if (base == mean_us_.end()) continue;
      std::printf("mean lateness%s: snooze_until %.1f us, clock_nanosleep %.1f us\n", args.c_str(), mean,
                  base->second);
    }
  }

 private:
  static void Ratio(const char* label, const std::map<std::string, double>& figures, const std::string& over,
                    const std::string& under) {
    const auto a = figures.find(over);
    const auto b = figures.find(under);
    if (a == figures.end() || b == figures.end() || b->second <= 0) return;
    std::printf("ratio %s: %.2fx\n", label, a->second / b->second);
  }

  std::map<std::string, double> seconds_;
  std::map<std::string, double> mean_us_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
