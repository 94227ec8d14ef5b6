/*
 * Chooses and creates the default display, then hands the bare pointer to InstallDisplay while a
 * static here keeps ownership.
 */
#include "backend/OpenDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "backend/headless/HeadlessDisplay.h"
#include "backend/sdl/SdlDisplay.h"
#include "surface/Display.h"

namespace zolt {

namespace {
// The display OpenDisplay made lives until exit.
std::unique_ptr<Display>& OwnedDisplay() {
  static std::unique_ptr<Display> display;
  return display;
}
std::mutex g_open_mutex;
}  // namespace

status_t OpenDisplay() {
  // Held across the check and the creation, so two threads calling at once cannot both open a
  // display.
  std::lock_guard lock(g_open_mutex);
  if (CurrentDisplay() != nullptr) return B_OK;
  const char* choice = std::getenv("ZOLT_DISPLAY");
  // Only the exact word "headless" selects it; any other value, or none, means SDL.
  if (choice != nullptr && std::strcmp(choice, "headless") == 0) {
    OwnedDisplay() = std::make_unique<HeadlessDisplay>();
  } else {
    std::string reason;
    OwnedDisplay() = SdlDisplay::Open(&reason);
    if (OwnedDisplay() == nullptr) {
      std::fprintf(stderr, "Zolt: cannot open a display (%s)\n", reason.c_str());
      return B_ERROR;
    }
  }
  InstallDisplay(OwnedDisplay().get());
  return B_OK;
}

}  // namespace zolt
