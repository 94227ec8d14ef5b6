// For a test case that runs in a child process of its own (a death test),
// since what it changes is the whole process's: signal handlers, SDL's video.
// The child ends with _Exit: 0 when all went as expected, else 1 with the reason.
#pragma once

#include <gmock/gmock.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zolt::child_case {

[[noreturn]] inline void Fail(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::_Exit(1);
}

// SIGINT and SIGTERM as a start from a terminal has them, whatever ran the test.
inline void DefaultQuitSignals() {
  ::signal(SIGINT, SIG_DFL);
  ::signal(SIGTERM, SIG_DFL);
}

// _Exit comes before a sanitizer could change the status: its report is read instead.
inline auto NoSanitizerReport() { return ::testing::Not(::testing::HasSubstr("Sanitizer")); }

}  // namespace zolt::child_case
