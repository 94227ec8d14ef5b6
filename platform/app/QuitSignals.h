// QuitSignals: SIGINT and SIGTERM as a request to quit. The handler only writes
// a byte to a pipe; the thread "app>signals" reads it and runs the quit action
// there, where locks, allocation and messages are allowed. A second signal ends
// the process at once, as if it were not caught, so that a quit that hangs can
// still be interrupted. A signal that the process was started ignoring (a
// script's background job, nohup) stays ignored. Process-wide: once caught,
// the signals stay caught.
#pragma once

#include <functional>

#include "support/SupportDefs.h"

namespace zolt {

// Any thread. Catches both signals from now on; the first to arrive runs
// `action` (which may be empty) on the signal thread. A later call replaces the
// action. Caught before SDL starts, the signals keep SDL's own handlers off.
// B_ERROR when the pipe or the thread cannot be made (the signals stay as they were).
[[nodiscard]] status_t CatchQuitSignals(std::function<void()> action);

// Whether SIGINT or SIGTERM has arrived since they were caught (any thread).
bool QuitSignalArrived();

}  // namespace zolt
