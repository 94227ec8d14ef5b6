// X11WindowHints: what SDL2 does not do for an X11 window. Main thread only
// (SDL's X connection is used there). On other window systems these fall back
// to plain SDL.
#pragma once

struct SDL_Window;

namespace zolt {

// SDL_ShowWindow, leaving the keyboard with the window that has it: the window
// manager is asked not to focus it (_NET_WM_USER_TIME 0), and where there is
// none (SDL then focuses every window it shows) the focus is handed back.
void ShowWithoutTakingFocus(SDL_Window* window);

}  // namespace zolt
