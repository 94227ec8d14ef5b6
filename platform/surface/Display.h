// Display: the window system behind BWindow. A backend makes one Surface per
// window (a native window, or a headless stand-in), shows the frames the window
// draws, and reports input through the window's InputChannel.
// Backends: SDL2 (SdlDisplay: X11 or Wayland) and headless (HeadlessDisplay).
// Selection: whatever was installed (a test harness installs the headless one,
// backend/OpenDisplay.h the default one).
// Any thread may call these; backends marshal to the main thread as they need.
#pragma once

#include <memory>
#include <string>

#include "support/Rect.h"
#include "support/SupportDefs.h"
#include "surface/WindowDefs.h"

class BBitmap;

namespace zolt {

class Framebuffer;
class InputChannel;

struct SurfaceSpec {
  BRect frame;  // content area, screen coordinates (inclusive, so width = frame.Width() + 1)
  std::string title;
  window_look look = B_TITLED_WINDOW_LOOK;
  window_feel feel = B_NORMAL_WINDOW_FEEL;
  uint32 flags = 0;
};

// One native window. Called by its window's thread (or the thread building it).
class Surface {
 public:
  virtual ~Surface() = default;  // closes the native window; no input is reported after
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetFrame(BRect frame) = 0;  // content area, screen coordinates
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight) = 0;
  virtual void Activate() = 0;
  virtual void Minimize(bool minimize) = 0;
  // Copies the frame and shows it (asynchronously on SDL).
  virtual void Present(const Framebuffer& frame) = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  // Input goes to `input`; nullptr when the backend cannot make a window.
  virtual std::unique_ptr<Surface> CreateSurface(const SurfaceSpec& spec, std::shared_ptr<InputChannel> input) = 0;
  // Icon for every window made from now on, and the ones open (copied); nullptr clears it.
  virtual void SetWindowIcon(const BBitmap* icon) = 0;
  // Current pointer position in screen coordinates.
  virtual BPoint PointerOnScreen() = 0;
  // The main screen, in screen coordinates (inclusive).
  virtual BRect ScreenFrame() = 0;
};

// Installs the display (owned by the caller, who uninstalls it with nullptr
// before deleting it). Windows made before keep their surfaces.
void InstallDisplay(Display* display);
// The installed display, or nullptr.
Display* CurrentDisplay();

}  // namespace zolt
