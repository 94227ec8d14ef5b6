// X11WindowHints: what SDL2 does not say to an X11 window manager. Main thread
// only (SDL's X connection is used there). On other window systems: no effect.
#pragma once

struct SDL_Window;

namespace zolt {

// Asks the window manager not to give the keyboard to the window when it is
// next mapped (_NET_WM_USER_TIME 0); call before each SDL_ShowWindow.
void AskNotToBeFocusedOnMap(SDL_Window* window);

}  // namespace zolt
