// SdlDisplay: windows through SDL2 (X11 or Wayland). It is also the main
// thread's EventPump: SDL events are read on the main thread and turned into
// each window's input; every SDL video call runs there (queued with
// PostToMainThread, or RunOnMainThread where an answer is needed).
// Implements: native windows (titled, floating as utility windows transient for
// the main window, out of the task bar and not focused when shown; modal as
// dialogs transient for the main window; both raised back above the main window
// whenever it is shown or raised; borderless menus taking the keyboard when
// shown; resizable or not), show/hide/move/resize/title/size limits/raise/minimise, frames presented
// through the window's own surface (again on expose and resize), mouse, wheel,
// keys and text, focus, close box, file drops (one message per gesture, at the
// global pointer position), the window icon, SIGINT and SIGTERM as the main
// window's close box, X protocol errors logged and ignored, a lost X connection
// ending the process at once. Refuses SDL's drivers that show nothing unless the user
// names one in SDL_VIDEODRIVER. Not implemented: window feels beyond floating and modal,
// workspaces, outline resizing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MainThread.h"
#include "surface/Display.h"

namespace zolt {

struct SdlWindowState;

class SdlDisplay : public Display, public EventPump {
 public:
  // Initialises SDL video on the main thread and installs the event pump;
  // nullptr with the reason when no display is reachable.
  static std::unique_ptr<SdlDisplay> Open(std::string* reason);
  ~SdlDisplay() override;

  std::unique_ptr<Surface> CreateSurface(const SurfaceSpec& spec, std::shared_ptr<InputChannel> input) override;
  void SetWindowIcon(const BBitmap* icon) override;
  BPoint PointerOnScreen() override;
  BRect ScreenFrame() override;

  void WaitAndDispatch(bigtime_t timeout) override;
  void Wake() override;

  // Main thread. Puts the floating windows, then the modal ones, that show back
  // above the main window, leaving the keyboard where it is.
  void RaiseTiedWindows() const;

 private:
  SdlDisplay() = default;
  void Handle(const void* event);                               // an SDL_Event
  std::shared_ptr<SdlWindowState> Find(uint32 windowId) const;  // an open window's state
  // The first normal window still open: the one floating windows stay above.
  std::shared_ptr<SdlWindowState> MainWindow() const;
  void TieToMainWindow() const;  // makes every floating and modal window transient for the main one (again)
  // A request from outside (a signal, the session) goes the way of the main window's close box.
  void CloseMainWindow();
  void ApplyIcon(SdlWindowState& state) const;

  uint32 wake_event_ = 0;
  // Main thread only. Weak: the surfaces own the states and may outlive the display.
  std::map<uint32, std::weak_ptr<SdlWindowState>> windows_;
  uint32 buttons_ = 0;
  std::vector<std::string> drop_paths_;
  uint32 drop_window_ = 0;
  std::vector<uint32> icon_pixels_;
  int icon_width_ = 0, icon_height_ = 0;
};

}  // namespace zolt
