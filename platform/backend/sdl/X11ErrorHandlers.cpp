#include "backend/sdl/X11ErrorHandlers.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace zolt {

namespace {

// A storm of errors says no more after this many.
constexpr int kErrorsShown = 10;
std::atomic<int> g_errors_seen{0};

int OnProtocolError(Display* display, XErrorEvent* error) {
  const int seen = g_errors_seen.fetch_add(1, std::memory_order_relaxed);
  if (seen >= kErrorsShown) return 0;
  char text[160] = {};
  XGetErrorText(display, error->error_code, text, sizeof(text));
  std::fprintf(stderr, "Zolt: X error ignored: %s (request %d.%d on 0x%lx)%s\n", text, int(error->request_code),
               int(error->minor_code), error->resourceid,
               seen + 1 == kErrorsShown ? "; further ones are not shown" : "");
  return 0;
}

int OnConnectionLost(Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : nullptr;
  std::fprintf(stderr, "Zolt: lost the connection to the display %s\n", name != nullptr ? name : "");
  // Without the server nothing closes cleanly, and Xlib may not be called again: any
  // cleanup would only meet this handler once more, or wait for a thread that does.
  _exit(1);
}

}  // namespace

void InstallX11ErrorHandlers() {
  XSetErrorHandler(OnProtocolError);
  XSetIOErrorHandler(OnConnectionLost);
}

}  // namespace zolt
