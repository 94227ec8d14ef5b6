// Kernel timing: the cost of system_time() against a bare clock_gettime, and how late
// snooze_until wakes on the real clock against clock_nanosleep(TIMER_ABSTIME), both measured the
// way the step player sleeps (from a spawned thread, one period after the current time).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "bench/Figures.h"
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

// The lateness of snooze_until against clock_nanosleep for every period and priority run.
void ReportLateness(const zolt::bench::RunRecorder& recorder) {
  for (const std::string args : {"/period_us:107142/wakes:20/priority:120", "/period_us:50000/wakes:20/priority:120",
                                 "/period_us:107142/wakes:20/priority:10", "/period_us:50000/wakes:20/priority:10"}) {
    const std::string run = args + "/iterations:1/real_time";
    zolt::bench::ReportFigure(
        {"snooze_until mean lateness" + args, recorder.Counter("WakeLateness<Sleeper::kSnoozeUntil>" + run, "mean_us"),
         "us", recorder.Counter("WakeLateness<Sleeper::kClockNanosleep>" + run, "mean_us"), zolt::bench::Goal::None()});
  }
}

}  // namespace

int main(int argc, char** argv) {
  return zolt::bench::RunAndReport(argc, argv, [&](const zolt::bench::RunRecorder& recorder) {
    zolt::bench::ReportFigure({"system_time", recorder.Seconds("SystemTime"), "s", recorder.Seconds("ClockGettime"),
                               zolt::bench::Goal::None()});
    zolt::bench::ReportFigure({"system_time at a safe point", recorder.Seconds("SystemTimeAtASafePoint"), "s",
                               recorder.Seconds("ClockGettime"), zolt::bench::Goal::None()});
    ReportLateness(recorder);
  });
}
