// ZOLT_ASSERT: an invariant check that stays on in every build, tests included.
// It prints the condition, the function and the file, then aborts.
#pragma once

#include <cstdio>
#include <cstdlib>

#define ZOLT_ASSERT(condition)                                                                             \
  do {                                                                                                     \
    if (!(condition)) {                                                                                    \
      std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", __FILE__, __LINE__, __PRETTY_FUNCTION__, \
                   #condition);                                                                            \
      std::abort();                                                                                        \
    }                                                                                                      \
  } while (false)

// ZOLT_DEBUG_ASSERT: the same check in debug builds (every test build), and nothing in release
// builds, for checks too costly to keep on the way of every call.
#ifdef NDEBUG
#define ZOLT_DEBUG_ASSERT(condition) \
  do {                               \
  } while (false)
#else
#define ZOLT_DEBUG_ASSERT(condition) ZOLT_ASSERT(condition)
#endif
