/*
 * Sets X11 properties, stacking order and input focus on SDL windows. Each function first gets the
 * display and window from X11Handles, and shows the window through plain SDL or returns when the
 * window system is not X11. Xlib buffers requests, so a function that ends with one flushes it to
 * the server.
 */
#include "backend/sdl/X11WindowHints.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zolt {

namespace {

// The window's X11 handles, or false on another window system.
bool X11Handles(SDL_Window* window, Display** display, Window* x_window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads this version to know which layout of info the caller was built with,
  // so it must be set first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *x_window = info.info.x11.window;
  return true;
}

}  // namespace

void ShowWithoutTakingFocus(SDL_Window* window) {
  Display* display = nullptr;
  Window shown = None;
  if (!X11Handles(window, &display, &shown)) {
    SDL_ShowWindow(window);
    return;
  }
  const Atom user_time = XInternAtom(display, "_NET_WM_USER_TIME", False);
  const long never = 0;  // format 32 properties are longs in Xlib
  // Written before SDL_ShowWindow, because a window manager reads the property when the window is
  // mapped.
  XChangeProperty(display, shown, user_time, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&never), 1);
  Window before = None, now = None;
  int revert = RevertToNone;
  XGetInputFocus(display, &before, &revert);
  SDL_ShowWindow(window);
  XGetInputFocus(display, &now, &revert);
  // The focus goes back only if the new window really took it and another window held it before.
  // None and PointerRoot are special focus values, not windows to return to.
  if (now == shown && before != None && before != PointerRoot && before != shown) {
    XSetInputFocus(display, before, revert, CurrentTime);
    XFlush(display);
  }
}

void MarkModalDialog(SDL_Window* window) {
  Display* display = nullptr;
  Window dialog = None;
  if (!X11Handles(window, &display, &dialog)) return;
  const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialog_type = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display, dialog, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog_type), 1);
  // Added to the states SDL wrote as it made the window; a window manager reads them as it maps.
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
  XChangeProperty(display, dialog, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<const unsigned char*>(&modal),
                  1);
  XFlush(display);
}

void RaiseWithoutFocus(SDL_Window* window) {
  Display* display = nullptr;
  Window raised = None;
  if (!X11Handles(window, &display, &raised)) return;
  XRaiseWindow(display, raised);
  XFlush(display);
}

}  // namespace zolt
