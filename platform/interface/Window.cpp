/*
 * Runs a window as a message loop wrapped around a tree of views, with nearly all state held in
 * the internals object d_, among it the frame, the surface and the top view. Messages for the
 * window itself are sorted in DispatchMessage, which hands pointer, key, wheel, frame and pulse
 * work to d_; the looper gets the rest. Drawing is put off to the end of a turn, where
 * DispatchCompleted or QueueDrained calls FinishTurn. Geometry calls and frame messages meet in
 * ApplyFrame. The surface may be null when there is no display, so its users test it first.
 */
#include "interface/Window.h"

#include <algorithm>

#include "app/AppDefs.h"
#include "app/Application.h"
#include "app/Message.h"
#include "interface/View.h"
#include "interface/WindowInternals.h"
#include "interface/WindowLock.h"
#include "kernel/OS.h"
#include "surface/Display.h"

namespace {

// Types without a case of their own, B_UNTYPED_WINDOW among them, get the titled look.
window_look LookOf(window_type type) {
  switch (type) {
    case B_MODAL_WINDOW: return B_MODAL_WINDOW_LOOK;
    case B_DOCUMENT_WINDOW: return B_DOCUMENT_WINDOW_LOOK;
    case B_BORDERED_WINDOW: return B_BORDERED_WINDOW_LOOK;
    case B_FLOATING_WINDOW: return B_FLOATING_WINDOW_LOOK;
    default: return B_TITLED_WINDOW_LOOK;
  }
}

// Document and bordered windows differ from a titled one in look alone; their feel is the normal
// one.
window_feel FeelOf(window_type type) {
  switch (type) {
    case B_MODAL_WINDOW: return B_MODAL_APP_WINDOW_FEEL;
    case B_FLOATING_WINDOW: return B_FLOATING_APP_WINDOW_FEEL;
    default: return B_NORMAL_WINDOW_FEEL;
  }
}

// The title "Mixer" gives "w>Mixer"; a null title gives just "w>".
std::string LooperName(const char* title) { return std::string("w>") + (title != nullptr ? title : ""); }

}  // namespace

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32)
    : BLooper(LooperName(title).c_str(), B_DISPLAY_PRIORITY) {
  Init(frame, title, LookOf(type), FeelOf(type), flags, type);
}

// A window made from a look and a feel reports B_UNTYPED_WINDOW from Type(), even if the pair
// matches one of the named types.
BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags, uint32)
    : BLooper(LooperName(title).c_str(), B_DISPLAY_PRIORITY) {
  Init(frame, title, look, feel, flags, B_UNTYPED_WINDOW);
}

// The fields are filled in before the surface is created, because its spec is built from them.
// With no current display the surface stays null and the window still works as a looper with
// views.
void BWindow::Init(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags, window_type type) {
  d_ = std::make_unique<zolt::WindowInternals>(*this, frame);
  d_->title = title != nullptr ? title : "";
  d_->type = type;
  d_->look = look;
  d_->feel = feel;
  d_->flags = flags;
  d_->TopView()->AttachTo(this);
  if (zolt::Display* display = zolt::CurrentDisplay()) {
    d_->surface = display->CreateSurface(zolt::SurfaceSpec{frame, d_->title, look, feel, flags}, d_->SharedInput());
  }
  // Registered at the first Show: a subclass's constructor may still be running here.
  zolt::NoteWindowUnderConstruction(this);
}

// The order matters: input is cut off first, then the surface goes, then the views, and d_ last of
// these because every step before it goes through d_.
BWindow::~BWindow() {
  // From here HoldsWindowLock answers true, so the lock checks pass while the views are taken
  // apart without the lock.
  d_->tearing_down = true;
  // The surface was given this input object in Init, so the tie is cut before the surface is
  // destroyed.
  d_->Input().Detach();
  d_->surface.reset();
  BView* top = d_->TopView();
  // A view must be detached before it is deleted, and RemoveChild hands ownership back, hence the
  // delete. Asking for child 0 afresh each time holds no index or iterator across the detach
  // hooks, which may change the list.
  while (BView* child = top->ChildAt(0)) {
    top->RemoveChild(child);
    delete child;
  }
  top->DetachFrom();
  d_.reset();
  // Last, so that a window that counts as gone has let go of its views and surface.
  zolt::UnregisterWindow(this);
}

namespace zolt {
// A null window counts as held, since a view that is not attached has no lock to hold.
bool HoldsWindowLock(const BWindow* window) {
  return window == nullptr || window->d_->tearing_down || window->IsLocked();
}

void SetDefaultWindowIcon(const BBitmap* icon) {
  if (Display* display = CurrentDisplay()) display->SetWindowIcon(icon);
}
}  // namespace zolt

// --- looper ---
void BWindow::Quit() {
  // The native window disappears before the looper shuts down. BLooper::Quit may delete this
  // object, so no member may be touched after it.
  if (d_->surface != nullptr) d_->surface->Hide();
  BLooper::Quit();
}

bool BWindow::QuitRequested() { return true; }

thread_id BWindow::Run() {
  // Set here and not in Show, so that a Show after a direct call to Run takes the lock and does
  // not start the loop twice.
  d_->started = true;
  // Before the loop runs: it may delete the window at once, after which it must not register.
  zolt::RegisterWindow(this, this);
  return BLooper::Run();
}

// A case that returns has consumed the message; one that breaks passes it on to the looper.
// Messages aimed at another handler, such as a view, skip the switch entirely.
void BWindow::DispatchMessage(BMessage* message, BHandler* handler) {
  if (handler != this) {
    BLooper::DispatchMessage(message, handler);
    return;
  }
  switch (message->what) {
    case zolt::kUpdateRequest: d_->UpdateDone(); return;
    case zolt::kSyncRequest: {
      int64 n = 0;
      // A sync request without its number is dropped silently.
      if (message->FindInt64("n", &n) == B_OK) d_->synced.Seen(n);
      return;
    }
    case B_MOUSE_DOWN:
    case B_MOUSE_UP:
    case B_MOUSE_MOVED: d_->DispatchPointer(message); return;
    case B_KEY_DOWN:
    case B_KEY_UP: d_->DispatchKey(message); return;
    case B_MOUSE_WHEEL_CHANGED: d_->DispatchWheel(message); return;
    case B_WINDOW_ACTIVATED: {
      const bool active = message->FindBool("active");
      // Cleared even when the state turns out unchanged, so that a later Activate can ask the
      // desktop again.
      d_->activation_requested = false;
      if (active == d_->active) return;
      // Stored before the hooks run, so IsActive() already gives the new state inside them. The
      // views hear of the change before the window does.
      d_->active = active;
      d_->TellViewsActivated(active);
      WindowActivated(active);
      return;
    }
    case zolt::kFrameChanged: {
      BRect frame;
      // Passes true where MoveTo and ResizeTo pass false: this is how ApplyFrame tells a frame
      // that arrived by message from one set by a call.
      if (message->FindRect("frame", &frame) == B_OK) d_->ApplyFrame(frame, true);
      return;
    }
    case zolt::kActivateWindowRequest:
      // A second launch: the user wants to see the program, whatever was asked before. Only
      // its normal windows take the keyboard; floating ones come along above the main window
      // as its transients, and activating them would leave one of them active, not it.
      if (!d_->TakesRelaunchActivation()) return;
      // A request still pending would make Activate return early. A window that is already active
      // is still left alone.
      d_->activation_requested = false;
      Activate();
      return;
    case B_PULSE: d_->DeliverPulse(); return;
    case B_SIMPLE_DATA:
      // Only a drop that carries a screen position field is routed to a view here; other
      // B_SIMPLE_DATA takes the looper's usual path.
      if (message->HasField(zolt::kDropScreenField)) {
        d_->DispatchDrop(message);
        return;
      }
      break;
    default: break;
  }
  BLooper::DispatchMessage(message, handler);
}

void BWindow::MessageReceived(BMessage* message) { BLooper::MessageReceived(message); }

// A turn with more messages waiting leaves the drawing to the last of them, so that a burst
// (a dropped file's row, then its knobs' and its selection's messages) draws and presents
// once; a window kept busy still draws at the display's pace.
void BWindow::DispatchCompleted() {
  if (MessagesWaiting() && !d_->TurnOverdue(system_time())) return;
  d_->FinishTurn();
}

void BWindow::QueueDrained() {
  // Finishing comes before Drained, so the turn's work is done by the time the empty queue is
  // recorded.
  d_->FinishTurn();
  d_->synced.Drained();
}

void BWindow::BeginTurn() {
  // The pulse is posted, not delivered on the spot, so it takes its place in the queue and reaches
  // DeliverPulse through DispatchMessage.
  if (d_->TakeDuePulse(system_time())) (void)PostMessage(B_PULSE);
}

// Shortens the wait so that the loop wakes for the next pulse. With an infinite timeout and a
// pulse due in 20 000 us it waits 20 000; with a timeout of 5 000 it keeps 5 000. The infinite
// value is tested by name on both sides, so it is not compared as a duration.
void BWindow::WaitForMessages(bigtime_t timeout) {
  const bigtime_t until_pulse = d_->UntilPulse(system_time());
  if (until_pulse != B_INFINITE_TIMEOUT && (timeout == B_INFINITE_TIMEOUT || until_pulse < timeout)) {
    timeout = until_pulse;
  }
  if (timeout == 0) return;
  BLooper::WaitForMessages(timeout);
}

// --- showing ---
void BWindow::Show() {
  // Kept in a local because Run sets started. The first Show works without the lock, as the loop
  // is not running yet; later ones may come from other threads and take it.
  const bool first_run = !d_->started;
  if (!first_run) Lock();
  // Only the step from 0 to 1 shows the window. After a Hide too many the level is -1, and the
  // next Show merely brings it back to 0, still hidden.
  if (++d_->show_level == 1) {
    d_->ModalShown(true);
    if (d_->surface != nullptr) d_->surface->Show();
    d_->InvalidateAll();
    d_->PulseViewsChanged();
  }
  if (first_run) {
    // Comes last because the loop may delete the window as soon as it runs; nothing after this
    // touches a member.
    Run();
  } else {
    Unlock();
  }
}

void BWindow::Hide() {
  Lock();
  // Show, Show, Hide leaves the level at 1 and the window visible; the second Hide reaches 0 and
  // hides it.
  if (--d_->show_level == 0) {
    d_->ModalShown(false);
    if (d_->surface != nullptr) d_->surface->Hide();
    d_->PulseViewsChanged();
  }
  Unlock();
}

// Tests for zero or less because surplus Hide calls take the level below zero.
bool BWindow::IsHidden() const { return d_->show_level <= 0; }

void BWindow::Minimize(bool minimize) {
  if (d_->surface != nullptr) d_->surface->Minimize(minimize);
}

// --- geometry ---
BRect BWindow::Frame() const { return d_->frame; }
// A frame of (100, 50, 400, 250) gives (0, 0, 300, 200).
BRect BWindow::Bounds() const { return BRect(0, 0, d_->frame.Width(), d_->frame.Height()); }
void BWindow::MoveTo(BPoint where) {
  ZOLT_ASSERT_WINDOW_LOCKED(this);
  // OffsetToCopy places the left-top at an absolute point and keeps the size.
  d_->ApplyFrame(d_->frame.OffsetToCopy(where.x, where.y), false);
}
void BWindow::MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
void BWindow::MoveBy(float dx, float dy) { MoveTo(d_->frame.left + dx, d_->frame.top + dy); }
void BWindow::ResizeTo(float width, float height) {
  ZOLT_ASSERT_WINDOW_LOCKED(this);
  const BRect f = d_->frame;
  // The left-top corner stays fixed; the right and bottom edges move.
  d_->ApplyFrame(BRect(f.left, f.top, f.left + width, f.top + height), false);
}
void BWindow::ResizeBy(float dw, float dh) { ResizeTo(d_->frame.Width() + dw, d_->frame.Height() + dh); }

void BWindow::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight) {
  ZOLT_ASSERT_WINDOW_LOCKED(this);
  d_->min_w = minWidth;
  // The minimum wins a conflict: limits of 200 and 100 give a maximum of 200.
  d_->max_w = std::max(minWidth, maxWidth);
  d_->min_h = minHeight;
  d_->max_h = std::max(minHeight, maxHeight);
  if (d_->surface != nullptr) d_->surface->SetSizeLimits(d_->min_w, d_->max_w, d_->min_h, d_->max_h);
  // Sends the present size through ApplyFrame once more, now with the new limits in place.
  ResizeTo(d_->frame.Width(), d_->frame.Height());
}

void BWindow::GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight) const {
  // Callers may pass null for the limits they do not want.
  if (minWidth != nullptr) *minWidth = d_->min_w;
  if (maxWidth != nullptr) *maxWidth = d_->max_w;
  if (minHeight != nullptr) *minHeight = d_->min_h;
  if (maxHeight != nullptr) *maxHeight = d_->max_h;
}

void BWindow::SetZoomLimits(float maxWidth, float maxHeight) {
  d_->zoom_w = maxWidth;
  d_->zoom_h = maxHeight;
}

// Both directions go through the virtual Zoom below, so an override sees each of them. Zooming
// back restores the saved position as well as the size, so a move made while zoomed is undone.
void BWindow::Zoom() {
  if (d_->zoomed) {
    d_->zoomed = false;
    Zoom(d_->unzoomed.LeftTop(), d_->unzoomed.Width(), d_->unzoomed.Height());
    return;
  }
  d_->unzoomed = d_->frame;
  d_->zoomed = true;
  // The size limits cap the zoom limits: a zoom width of 800 with a maximum width of 640 gives
  // 640.
  Zoom(d_->frame.LeftTop(), std::min(d_->zoom_w, d_->max_w), std::min(d_->zoom_h, d_->max_h));
}

void BWindow::Zoom(BPoint origin, float width, float height) {
  MoveTo(origin);
  ResizeTo(width, height);
}

void BWindow::FrameMoved(BPoint) {}
void BWindow::FrameResized(float, float) {}

// The same title again reaches no surface: a native window's title is set on the main thread.
void BWindow::SetTitle(const char* title) {
  ZOLT_ASSERT_WINDOW_LOCKED(this);
  // A null title equals an empty one, so setting null on an untitled window returns early.
  const char* text = title != nullptr ? title : "";
  if (d_->title == text) return;
  d_->title = text;
  SetName(LooperName(title).c_str());
  if (d_->surface != nullptr) d_->surface->SetTitle(d_->title);
}

const char* BWindow::Title() const { return d_->title.c_str(); }
window_type BWindow::Type() const { return d_->type; }
window_look BWindow::Look() const { return d_->look; }
window_feel BWindow::Feel() const { return d_->feel; }
uint32 BWindow::Flags() const { return d_->flags; }
status_t BWindow::SetLook(window_look look) {
  d_->look = look;
  return B_OK;
}
status_t BWindow::SetFeel(window_feel feel) {
  d_->feel = feel;
  return B_OK;
}
status_t BWindow::SetFlags(uint32 flags) {
  d_->flags = flags;
  return B_OK;
}
uint32 BWindow::Workspaces() const { return B_CURRENT_WORKSPACE; }

// --- views ---
void BWindow::AddChild(BView* child, BView* before) {
  ZOLT_ASSERT_WINDOW_LOCKED(this);
  d_->TopView()->AddChild(child, before);
}
bool BWindow::RemoveChild(BView* child) {
  ZOLT_ASSERT_WINDOW_LOCKED(this);
  return d_->TopView()->RemoveChild(child);
}
int32 BWindow::CountChildren() const { return d_->TopView()->CountChildren(); }
BView* BWindow::ChildAt(int32 index) const { return d_->TopView()->ChildAt(index); }

BView* BWindow::FindView(const char* name) const {
  BView* top = d_->TopView();
  // Starts from the top view's children, so the window's own top view is not a candidate even if
  // its name matches.
  for (int32 i = 0; i < top->CountChildren(); i++) {
    if (BView* found = top->ChildAt(i)->FindView(name)) return found;
  }
  return nullptr;
}

BView* BWindow::FindView(BPoint point) const {
  // Later children lie on top, so the search runs from the last one back.
  BView* view = d_->TopView();
  // The point is in the top view's coordinates at first and is converted at each level down. For a
  // child at (10, 20) that is not scrolled, (15, 25) becomes (5, 5).
  BPoint local = point;
  for (;;) {
    BView* hit = nullptr;
    for (int32 i = view->CountChildren() - 1; i >= 0; i--) {
      BView* child = view->ChildAt(i);
      // Skipping a hidden child skips its whole subtree, so the view's own flag is enough and no
      // ancestor need be asked.
      if (!child->hidden_ && child->Frame().Contains(local)) {
        hit = child;
        break;
      }
    }
    // With no child under the point the search ends here. A point that hits no child of the window
    // yields the top view, not null.
    if (hit == nullptr) return view;
    local = hit->ConvertFromParent(local);
    view = hit;
  }
}

BView* BWindow::CurrentFocus() const { return d_->Focus(); }
BView* BWindow::LastMouseMovedView() const { return d_->LastMouseView(); }
BMenuBar* BWindow::KeyMenuBar() const { return d_->key_menu_bar; }
void BWindow::SetKeyMenuBar(BMenuBar* bar) { d_->key_menu_bar = bar; }
void BWindow::SetDefaultButtonView(BButton* button, BView* view) {
  d_->default_button = button;
  d_->default_button_view = view;
}
BButton* BWindow::DefaultButton() const { return d_->default_button; }

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message) {
  AddShortcut(key, modifiers, message, this);
}

// Takes ownership of the message. A null message returns before the removal, so an existing
// shortcut on that key stays.
void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target) {
  ZOLT_ASSERT_WINDOW_LOCKED(this);
  if (message == nullptr) return;
  // Keeps at most one entry for a key and modifier pair; the new one replaces the old.
  RemoveShortcut(key, modifiers);
  // The window as target is stored as null with token -1; another handler is stored together with
  // its token.
  if (target == this) target = nullptr;
  d_->shortcuts.push_back(zolt::WindowInternals::Shortcut{key, modifiers | B_COMMAND_KEY,
                                                          std::unique_ptr<BMessage>(message), target,
                                                          target != nullptr ? target->Token() : -1});
}

void BWindow::RemoveShortcut(uint32 key, uint32 modifiers) {
  ZOLT_ASSERT_WINDOW_LOCKED(this);
  // The command key is added just as AddShortcut adds it, so a caller may include or omit it in
  // either call.
  std::erase_if(d_->shortcuts,
                [&](const auto& s) { return s.key == key && s.modifiers == (modifiers | B_COMMAND_KEY); });
}

// --- activation ---
void BWindow::Activate(bool active) {
  // Asking again before the desktop answers (or when it never does, as with
  // no window manager) would only make windows jump.
  if (!active || d_->active || d_->activation_requested || d_->surface == nullptr) return;
  // Stays set until a B_WINDOW_ACTIVATED message or a relaunch request clears it; repeated calls
  // in between do nothing.
  d_->activation_requested = true;
  d_->surface->Activate();
}

bool BWindow::IsActive() const { return d_->active; }

void BWindow::WindowActivated(bool) {}

// --- pulse ---
void BWindow::SetPulseRate(bigtime_t rate) {
  ZOLT_ASSERT_WINDOW_LOCKED(this);
  d_->pulse_rate = rate;
  d_->PulseViewsChanged();
  // The loop may be asleep on a timeout worked out from the old rate; waking it makes
  // WaitForMessages compute a new one.
  WakeUp();
}

bigtime_t BWindow::PulseRate() const { return d_->pulse_rate; }

// --- updates ---
void BWindow::UpdateIfNeeded() {
  // Does nothing when called from another thread, even one that holds the lock.
  if (find_thread(nullptr) == Thread()) d_->FinishTurn();
}

bool BWindow::NeedsUpdate() const { return d_->HasDirty(); }
void BWindow::DisableUpdates() { d_->updates_disabled++; }
void BWindow::EnableUpdates() {
  // Calls nest: after two DisableUpdates the second EnableUpdates requests the update. A surplus
  // EnableUpdates is ignored and cannot drive the count negative.
  if (d_->updates_disabled > 0 && --d_->updates_disabled == 0) d_->RequestUpdate();
}
void BWindow::Flush() const { d_->PresentIfNeeded(); }
// Does the same as Flush: it presents what is drawn and does not redraw the dirty region.
void BWindow::Sync() const { d_->PresentIfNeeded(); }

// --- conversion ---
void BWindow::ConvertToScreen(BPoint* p) const { *p = ConvertToScreen(*p); }
// With the frame's left-top at (100, 50), the window point (5, 5) is (105, 55) on screen.
BPoint BWindow::ConvertToScreen(BPoint p) const { return p + d_->frame.LeftTop(); }
void BWindow::ConvertFromScreen(BPoint* p) const { *p = ConvertFromScreen(*p); }
BPoint BWindow::ConvertFromScreen(BPoint p) const { return p - d_->frame.LeftTop(); }
void BWindow::ConvertToScreen(BRect* r) const { *r = ConvertToScreen(*r); }
// OffsetByCopy shifts by a distance, unlike the OffsetToCopy used in MoveTo, so the rectangle
// keeps its place within the window.
BRect BWindow::ConvertToScreen(BRect r) const { return r.OffsetByCopy(d_->frame.left, d_->frame.top); }
void BWindow::ConvertFromScreen(BRect* r) const { *r = ConvertFromScreen(*r); }
BRect BWindow::ConvertFromScreen(BRect r) const { return r.OffsetByCopy(-d_->frame.left, -d_->frame.top); }
