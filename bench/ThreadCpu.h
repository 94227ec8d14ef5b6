// CPU time read from the kernel's accounting: the whole process, and one of its threads by
// name. Any thread.
#pragma once

#include <string>

#include "support/SupportDefs.h"

namespace zolt::bench {

// Nanoseconds on a CPU of the process's thread of that name (its first 15 characters); -1
// when there is none.
int64 ThreadCpuNanos(const std::string& name);
// Nanoseconds on a CPU of every thread of the process, those that ended included.
int64 ProcessCpuNanos();

}  // namespace zolt::bench
