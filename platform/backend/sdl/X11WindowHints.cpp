#include "backend/sdl/X11WindowHints.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zolt {

void ShowWithoutTakingFocus(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    SDL_ShowWindow(window);
    return;
  }
  Display* display = info.info.x11.display;
  const Window shown = info.info.x11.window;
  const Atom user_time = XInternAtom(display, "_NET_WM_USER_TIME", False);
  const long never = 0;  // format 32 properties are longs in Xlib
  XChangeProperty(display, shown, user_time, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&never), 1);
  Window before = None, now = None;
  int revert = RevertToNone;
  XGetInputFocus(display, &before, &revert);
  SDL_ShowWindow(window);
  XGetInputFocus(display, &now, &revert);
  if (now == shown && before != None && before != PointerRoot && before != shown) {
    XSetInputFocus(display, before, revert, CurrentTime);
    XFlush(display);
  }
}

}  // namespace zolt
