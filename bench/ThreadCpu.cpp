/*
 * Finds a thread by name among the kernel's task entries and reads its CPU time from there; the
 * process total comes from a clock.
 */
#include "bench/ThreadCpu.h"

#include <time.h>

#include <filesystem>
#include <fstream>

namespace zolt::bench {

int64 ThreadCpuNanos(const std::string& name) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string found;
    std::getline(comm, found);
    // The kernel keeps 15 characters of a thread's name.
    if (found != name.substr(0, 15)) continue;
    std::ifstream schedstat(task.path() / "schedstat");
    int64 nanos = -1;
    schedstat >> nanos;
    return nanos;
  }
  return -1;
}

int64 ProcessCpuNanos() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return int64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace zolt::bench
