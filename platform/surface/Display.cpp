/*
 * Holds one process-wide display pointer; its release store and acquire load let readers see what
 * was written before installing.
 */
#include "surface/Display.h"

#include <atomic>

namespace zolt {

namespace {
std::atomic<Display*> g_display{nullptr};
}  // namespace

void InstallDisplay(Display* display) { g_display.store(display, std::memory_order_release); }

Display* CurrentDisplay() { return g_display.load(std::memory_order_acquire); }

}  // namespace zolt
