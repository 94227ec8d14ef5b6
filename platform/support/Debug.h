// ZOLT_ASSERT: an invariant check that stays on in every build, tests included.
// It prints the condition, the function and the file, then aborts.
#pragma once

#include <cstdio>
#include <cstdlib>

#define ZOLT_ASSERT(condition)                                                        \
  do {                                                                                \
    if (!(condition)) {                                                               \
      std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", __FILE__, __LINE__, \
                   __PRETTY_FUNCTION__, #condition);                                  \
      std::abort();                                                                   \
    }                                                                                 \
  } while (false)
