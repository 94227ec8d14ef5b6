// An X client with the display back end's error handlers: it makes a request the server
// refuses, says "alive" once past it, then keeps asking the server until it goes away.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

#include "backend/sdl/X11ErrorHandlers.h"

int main() {
  alarm(30);  // never outlive a failed test
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "probe: no display\n");
    return 2;
  }
  zolt::InstallX11ErrorHandlers();
  // A window of no client's: the server answers BadWindow, which Xlib's default handler
  // would end the process for.
  XMapWindow(display, 0x1fffffff);
  XSync(display, False);
  std::printf("alive\n");
  std::fflush(stdout);
  for (;;) {
    XNoOp(display);
    XSync(display, False);
    usleep(20'000);
  }
}
