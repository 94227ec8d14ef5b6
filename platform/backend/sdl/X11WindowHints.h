// X11WindowHints: what SDL2 does not do for an X11 window. Main thread only
// (SDL's X connection is used there). On other window systems these fall back
// to plain SDL, or do nothing where it has no such thing.
#pragma once

struct SDL_Window;

namespace zolt {

// SDL_ShowWindow, leaving the keyboard with the window that has it: the window
// manager is asked not to focus it (_NET_WM_USER_TIME 0), and where there is
// none (SDL then focuses every window it shows) the focus is handed back.
void ShowWithoutTakingFocus(SDL_Window* window);

// Before the window first shows: a modal dialog (_NET_WM_WINDOW_TYPE_DIALOG,
// _NET_WM_STATE_MODAL), which window managers keep above the window it is
// transient for.
void MarkModalDialog(SDL_Window* window);

// Puts the window on top of its siblings without asking for the keyboard
// (SDL_RaiseWindow also asks the window manager to activate it).
void RaiseWithoutFocus(SDL_Window* window);

}  // namespace zolt
