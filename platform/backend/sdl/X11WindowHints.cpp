#include "backend/sdl/X11WindowHints.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zolt {

void AskNotToBeFocusedOnMap(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom user_time = XInternAtom(display, "_NET_WM_USER_TIME", False);
  // Format 32 properties are longs in Xlib.
  const long never = 0;
  XChangeProperty(display, info.info.x11.window, user_time, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&never), 1);
}

}  // namespace zolt
