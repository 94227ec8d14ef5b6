// BWindow: a looper with its own thread (started by the first Show) that owns a
// tree of views and draws them into its own framebuffer, which the display
// backend presents. Its Frame() is the content area in screen coordinates.
// Methods other than Lock/Unlock/PostMessage/Quit need the window locked (debug
// builds check the ones interface/WindowLock.h lists); hooks
// run on the window's thread with the window locked. Owns its views, its
// framebuffer and its native surface; deletes itself on Quit.
//
// Sections: construction | showing | geometry | views | activation | pulse |
// updates | conversion | internals.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "app/Looper.h"
#include "interface/InterfaceDefs.h"
#include "support/Point.h"
#include "support/Rect.h"

class BBitmap;
class BButton;
class BWindow;
class BMenuBar;
class BView;

namespace zolt {
class WindowInternals;
bool HoldsWindowLock(const BWindow* window);
}  // namespace zolt

class BWindow : public BLooper {
 public:
  BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace = B_CURRENT_WORKSPACE);
  BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
          uint32 workspace = B_CURRENT_WORKSPACE);
  ~BWindow() override;

  // Looper.
  void Quit() override;           // closes the native window, then quits the looper (deletes this)
  bool QuitRequested() override;  // default true
  void DispatchMessage(BMessage* message, BHandler* handler) override;
  void MessageReceived(BMessage* message) override;
  thread_id Run() override;  // started by the first Show; no need to call it

  // Showing. Show and Hide nest: a window shows when Show calls exceed Hide calls.
  virtual void Show();
  virtual void Hide();
  bool IsHidden() const;
  virtual void Minimize(bool minimize);

  // Geometry.
  BRect Frame() const;   // content area, screen coordinates
  BRect Bounds() const;  // (0, 0, width, height)
  void MoveTo(BPoint where);
  void MoveTo(float x, float y);
  void MoveBy(float dx, float dy);
  void ResizeTo(float width, float height);
  void ResizeBy(float dw, float dh);
  void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight);
  void GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight) const;
  void SetZoomLimits(float maxWidth, float maxHeight);
  void Zoom();  // toggles between the zoom limits (or the screen) and the size of before
  virtual void Zoom(BPoint origin, float width, float height);
  virtual void FrameMoved(BPoint newPosition);
  virtual void FrameResized(float newWidth, float newHeight);

  void SetTitle(const char* title);
  const char* Title() const;
  window_type Type() const;
  window_look Look() const;
  window_feel Feel() const;
  uint32 Flags() const;
  status_t SetLook(window_look look);
  status_t SetFeel(window_feel feel);
  status_t SetFlags(uint32 flags);
  uint32 Workspaces() const;

  // Views. The window's own top view spans the bounds and follows them.
  void AddChild(BView* child, BView* before = nullptr);
  bool RemoveChild(BView* child);
  int32 CountChildren() const;
  BView* ChildAt(int32 index) const;
  BView* FindView(const char* name) const;
  BView* FindView(BPoint point) const;  // the topmost visible view under a window point
  BView* CurrentFocus() const;
  BView* LastMouseMovedView() const;
  BMenuBar* KeyMenuBar() const;
  void SetKeyMenuBar(BMenuBar* bar);
  // Enter goes to the default button as a KeyDown when no view has the focus.
  // (A template so that the button's view part is found where BButton is known.)
  template <typename Button = BButton>
  void SetDefaultButton(Button* button) {
    SetDefaultButtonView(button, button);
  }
  void SetDefaultButton(std::nullptr_t) { SetDefaultButtonView(nullptr, nullptr); }
  BButton* DefaultButton() const;
  // The command key and exactly `modifiers` (Shift, Option) with `key` post the message.
  void AddShortcut(uint32 key, uint32 modifiers, BMessage* message);  // takes the message
  void AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target);
  void RemoveShortcut(uint32 key, uint32 modifiers);

  // Activation. A normal window activates itself on kActivateWindowRequest (a
  // floating one, a menu or an alert does not). A click on an inactive window
  // both activates it (the desktop does that) and reaches the view under the
  // pointer, B_WILL_ACCEPT_FIRST_CLICK or not.
  void Activate(bool active = true);
  bool IsActive() const;
  virtual void WindowActivated(bool active);

  // Pulse: B_PULSE_NEEDED views get Pulse() at this period while the window
  // shows, timed by the window's own loop (no thread of its own, no busy wait).
  // Periods below 20 000 us are raised to it: at most 50 pulses a second.
  void SetPulseRate(bigtime_t rate);
  bigtime_t PulseRate() const;

  // Updates.
  void UpdateIfNeeded();  // redraws the dirty region now (window thread)
  bool NeedsUpdate() const;
  void DisableUpdates();
  void EnableUpdates();
  void Flush() const;
  void Sync() const;

  // Conversion between window and screen coordinates.
  void ConvertToScreen(BPoint* p) const;
  BPoint ConvertToScreen(BPoint p) const;
  void ConvertFromScreen(BPoint* p) const;
  BPoint ConvertFromScreen(BPoint p) const;
  void ConvertToScreen(BRect* r) const;
  BRect ConvertToScreen(BRect r) const;
  void ConvertFromScreen(BRect* r) const;
  BRect ConvertFromScreen(BRect r) const;

 protected:
  void DispatchCompleted() override;
  void QueueDrained() override;
  void BeginTurn() override;
  void WaitForMessages(bigtime_t timeout) override;

 private:
  friend class BView;
  friend class zolt::WindowInternals;
  friend bool zolt::HoldsWindowLock(const BWindow* window);

  void SetDefaultButtonView(BButton* button, BView* view);
  void Init(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags, window_type type);

  std::unique_ptr<zolt::WindowInternals> d_;
};

namespace zolt {
// Icon that every native window shows (copied); nullptr: none. Any thread.
void SetDefaultWindowIcon(const BBitmap* icon);
}  // namespace zolt
