// WindowInternals: the state behind a BWindow: its top view, framebuffer and
// painter, dirty region, native surface and input channel, pointer capture,
// focus, pulse timing and the drawing of updates. Used with the window locked
// (on its thread, or by a thread that locked it); `update_posted_` and the
// counters are atomics read by any thread. Owned by its BWindow.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "interface/InterfaceDefs.h"
#include "interface/Painter.h"
#include "interface/SyncMark.h"
#include "support/Rect.h"
#include "surface/Display.h"
#include "surface/Framebuffer.h"
#include "surface/InputChannel.h"

class BButton;
class BMenuBar;
class BMessage;
class BView;
class BWindow;

namespace zolt {

// Internal codes: redraw and present what is pending; mark the queue as
// handled up to here once it runs dry (int64 "n" becomes `synced`).
inline constexpr uint32 kUpdateRequest = 'zUPD';
inline constexpr uint32 kSyncRequest = 'zSYN';

class WindowInternals {
 public:
  WindowInternals(BWindow& window, BRect frame);
  ~WindowInternals();
  static WindowInternals& Of(BWindow& window);  // for the test harness

  BView* TopView() const { return top_.get(); }
  InputChannel& Input() { return *input_; }
  const std::shared_ptr<InputChannel>& SharedInput() const { return input_; }

  // Drawing.
  void AddDirty(BRect windowRect);
  void InvalidateAll();
  bool HasDirty() const { return !dirty_.empty(); }
  void Update();           // paints the dirty region, if shown and enabled
  void PresentIfNeeded();  // hands the framebuffer to the surface after drawing
  void FinishTurn();       // Update, again for what drawing invalidated, then present
  // Whether a frame's time has passed since the last FinishTurn.
  [[nodiscard]] bool TurnOverdue(bigtime_t now) const { return now - last_finished_ >= kFramePeriod; }
  DrawTarget* DirectTarget(BView* view);  // drawing outside an update
  void RequestUpdate();                   // from a thread other than the window's: post kUpdateRequest
  void UpdateDone() { update_posted_.store(false, std::memory_order_relaxed); }
  const Framebuffer& Frame() const { return framebuffer_; }

  // Geometry.
  void ApplyFrame(BRect frame, bool fromSurface);  // moves/resizes, lays out, notifies

  // App-modal windows (alerts): while one shows, the others take no presses or keys.
  bool IsAppModal() const { return feel == B_MODAL_APP_WINDOW_FEEL || feel == B_MODAL_ALL_WINDOW_FEEL; }
  void ModalShown(bool shown);  // this window is modal and was shown or hidden
  // A second launch activates the windows that may be the main one: not floating ones,
  // menus or alerts.
  bool TakesRelaunchActivation() const { return feel == B_NORMAL_WINDOW_FEEL && look != B_FLOATING_WINDOW_LOOK; }
  bool BlockedByModal() const;  // another app-modal window shows

  // Input routing.
  void DispatchPointer(BMessage* message);
  void DispatchKey(BMessage* message);
  void DispatchDrop(BMessage* message);
  void DispatchWheel(BMessage* message);
  void SetCapture(BView* view, uint32 options);
  void SetFocus(BView* view, bool focused);
  BView* Focus() const { return focus_; }
  BView* LastMouseView() const { return last_mouse_view_; }
  void ForgetView(BView* view);  // the view is leaving the window
  void ViewHidden(BView* view);
  void TellViewsActivated(bool active);

  // Pulse.
  void PulseViewsChanged();  // recounts the B_PULSE_NEEDED views, restarts the timer
  void DeliverPulse();
  // Any thread: time until the next pulse (B_INFINITE_TIMEOUT: none), and
  // whether one is due now (then it advances the timer).
  bigtime_t UntilPulse(bigtime_t now) const;
  bool TakeDuePulse(bigtime_t now);

  // Plain state, guarded by the window lock.
  std::string title;
  window_type type = B_TITLED_WINDOW;
  window_look look = B_TITLED_WINDOW_LOOK;
  window_feel feel = B_NORMAL_WINDOW_FEEL;
  uint32 flags = 0;
  BRect frame;                       // content area, screen coordinates
  std::atomic<int32> show_level{0};  // shown when > 0; IsHidden reads it from any thread
  bool active = false;
  bool activation_requested = false;  // asked the desktop, no answer yet
  bool started = false;               // the looper thread runs
  bool tearing_down = false;          // the destructor runs: nobody else uses the window any more
  int32 updates_disabled = 0;
  // Bigger than any screen, small enough that a framebuffer of it can be allocated.
  float min_w = 0, max_w = 8191, min_h = 0, max_h = 8191;
  float zoom_w = 8191, zoom_h = 8191;
  BRect unzoomed;
  bool zoomed = false;
  bigtime_t pulse_rate = 500000;
  BMenuBar* key_menu_bar = nullptr;
  BButton* default_button = nullptr;
  BView* default_button_view = nullptr;  // the same object as a view
  struct Shortcut {
    uint32 key;
    uint32 modifiers;
    std::unique_ptr<BMessage> message;
    BHandler* target;    // nullptr: the window
    int32 target_token;  // tells whether the target still lives
  };
  std::vector<Shortcut> shortcuts;
  std::unique_ptr<Surface> surface;

  // For tests: completed redraws and presents.
  std::atomic<int64> redraws{0};
  std::atomic<int64> presents{0};
  SyncMark synced;

 private:
  void PaintView(BView* view, const std::vector<BRect>& dirty);
  // The painter's clip less what the view's opaque children fill over anyway.
  std::vector<IRect> BackgroundClip(const BView& view, const std::vector<BRect>& clip) const;
  void CollectPulseViews(BView* view);
  void SendMoved(BView* view, BPoint windowWhere, uint32 transit, BMessage* message);
  bool NavigateFocus(bool forward);  // Tab: the next B_NAVIGABLE view takes the focus

  BWindow& window_;
  std::unique_ptr<BView> top_;
  Framebuffer framebuffer_;
  Painter painter_;
  std::vector<BRect> dirty_;  // window coordinates
  bool needs_present_ = false;
  // A display's frame: a busy window draws at least this often.
  static constexpr bigtime_t kFramePeriod = 16'666;
  bigtime_t last_finished_ = 0;  // system_time() of the last FinishTurn
  std::shared_ptr<InputChannel> input_;
  BView* capture_ = nullptr;
  uint32 capture_options_ = 0;
  BView* focus_ = nullptr;
  BView* last_mouse_view_ = nullptr;
  std::vector<BView*> pulse_views_;
  std::vector<BView*> pulse_walk_;  // DeliverPulse's copy of pulse_views_
  bool pulse_views_dirty_ = true;
  std::atomic<bool> update_posted_{false};
  std::atomic<bigtime_t> next_pulse_{0};
  std::atomic<bigtime_t> pulse_period_{0};  // 0: no pulse (hidden, or no view needs one)
  bool counted_modal_ = false;              // counted in the process's shown app-modal windows
};

}  // namespace zolt
