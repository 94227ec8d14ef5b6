/*
 * Holds the process-wide current display. OpenDisplay makes one from ZOLT_DISPLAY unless one is
 * installed already, keeps ownership in a function-local static and publishes the bare pointer
 * through InstallDisplay.
 */
#include "backend/Display.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "backend/headless/HeadlessDisplay.h"
#include "backend/sdl/SdlDisplay.h"
#include "interface/Window.h"

namespace zolt {

namespace {
std::atomic<Display*> g_display{nullptr};

// The display OpenDisplay made lives until exit.
std::unique_ptr<Display>& OwnedDisplay() {
  static std::unique_ptr<Display> display;
  return display;
}
std::mutex g_open_mutex;
}  // namespace

// Takes no ownership. The release store pairs with the acquire load in CurrentDisplay, so a thread
// that sees the pointer also sees the constructed object.
void InstallDisplay(Display* display) { g_display.store(display, std::memory_order_release); }

Display* CurrentDisplay() { return g_display.load(std::memory_order_acquire); }

status_t OpenDisplay() {
  std::lock_guard lock(g_open_mutex);
  if (CurrentDisplay() != nullptr) return B_OK;
  const char* choice = std::getenv("ZOLT_DISPLAY");
  if (choice != nullptr && std::strcmp(choice, "headless") == 0) {
    OwnedDisplay() = std::make_unique<HeadlessDisplay>();
  } else {
    std::string reason;
    OwnedDisplay() = SdlDisplay::Open(&reason);
    // Nothing is installed on this path, so a later call tries again.
    if (OwnedDisplay() == nullptr) {
      std::fprintf(stderr, "Zolt: cannot open a display (%s)\n", reason.c_str());
      return B_ERROR;
    }
  }
  InstallDisplay(OwnedDisplay().get());
  return B_OK;
}

void SetDefaultWindowIcon(const BBitmap* icon) {
  // Without a display the icon is dropped, not remembered.
  if (Display* display = CurrentDisplay()) display->SetWindowIcon(icon);
}

}  // namespace zolt
