// zolt_wm_close: asks a window to close as a window manager's close box does,
// with a WM_DELETE_WINDOW ClientMessage (there is no window manager under a
// bare Xvfb, so it is sent straight to the window).
// Usage: zolt_wm_close WINDOW_ID (decimal or 0x hex, as xdotool prints it)
// Exit: 0 sent, 1 usage or no display, 2 the window does not take the protocol.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
    return 1;
  }
  const Window window = Window(std::strtoul(argv[1], nullptr, 0));
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "zolt_wm_close: cannot open the X display\n");
    return 1;
  }
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
  Atom* list = nullptr;
  int count = 0;
  bool takes = false;
  if (XGetWMProtocols(d, window, &list, &count) != 0) {
    for (int i = 0; i < count; i++) takes = takes || list[i] == del;
    XFree(list);
  }
  if (!takes) {
    std::fprintf(stderr, "zolt_wm_close: window 0x%lx does not take WM_DELETE_WINDOW\n", window);
    XCloseDisplay(d);
    return 2;
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(del);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &e);
  XCloseDisplay(d);
  return 0;
}
