// OpenDisplay: installs the default display, SDL, or headless when ZOLT_DISPLAY=headless.
#pragma once

#include "support/SupportDefs.h"

namespace zolt {

// Opens the default display unless one is installed. On failure prints
// "Zolt: cannot open a display (<reason>)" to standard error and returns an
// error; the program's main then exits with status 1.
[[nodiscard]] status_t OpenDisplay();

}  // namespace zolt
