/*
 * Routes a window's messages to its views and brings what they draw to the screen. Invalidated
 * areas gather in a dirty list; FinishTurn paints them down the view tree into the framebuffer,
 * then hands that to the surface. Pointer, key, wheel and drop messages go to a target picked from
 * capture, focus, shortcuts or the view under the pointer. Those picks rest on raw view pointers,
 * so ForgetView has to run when a view leaves. View hooks can call back in here and change this
 * state, which is why several methods update it before they call one.
 */
#include "interface/WindowInternals.h"

#include <algorithm>
#include <cmath>

#include "app/AppDefs.h"
#include "app/HandlerRegistry.h"
#include "app/Message.h"
#include "app/Messenger.h"
#include "interface/MessageDelivery.h"
#include "interface/RectRegion.h"
#include "interface/View.h"
#include "interface/Window.h"
#include "kernel/OS.h"

namespace zolt {

namespace {
// More separate dirty rectangles than this merge into their bounding box.
constexpr size_t kMaxDirtyRects = 16;
// The pulse period floor: 50 Hz keeps meters smooth without spinning.
constexpr bigtime_t kMinPulseRate = 20000;

// App-modal windows shown now, in the whole process.
std::atomic<int32> g_shown_modals{0};

// Rectangles include both edges, so an extent of 99 covers 100 pixels: 99 + 1.5 truncates to 100.
// An invalid rectangle's negative extent gives 0.
int32 PixelSize(float extent) { return std::max(0, int32(extent + 1.5f)); }

// The window's own top view: spans the bounds, the platform's panel colour.
class RootView : public BView {
 public:
  explicit RootView(BRect bounds) : BView(bounds, "zolt:top", B_FOLLOW_ALL, 0) {
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
  }
};
}  // namespace

WindowInternals::WindowInternals(BWindow& window, BRect windowFrame)
    : frame(windowFrame),
      window_(window),
      top_(std::make_unique<RootView>(BRect(0, 0, windowFrame.Width(), windowFrame.Height()))),
      framebuffer_(PixelSize(windowFrame.Width()), PixelSize(windowFrame.Height())),
      painter_(framebuffer_),
      input_(std::make_shared<InputChannel>(BMessenger(&window))) {}

WindowInternals::~WindowInternals() {
  input_->Detach();
  // A modal window deleted while shown must leave the process-wide count, or the other windows
  // would stay blocked.
  ModalShown(false);
}

void WindowInternals::ModalShown(bool shown) {
  // Repeated calls count once. The feel is tested only when showing, so a window whose feel
  // changed while it was shown is still taken off the count.
  if (shown == counted_modal_ || (shown && !IsAppModal())) return;
  counted_modal_ = shown;
  g_shown_modals.fetch_add(shown ? 1 : -1, std::memory_order_relaxed);
}

bool WindowInternals::BlockedByModal() const {
  // A window that is itself counted is not blocked, so two stacked modal windows both take input.
  return !counted_modal_ && g_shown_modals.load(std::memory_order_relaxed) > 0;
}

WindowInternals& WindowInternals::Of(BWindow& window) { return *window.d_; }

// --- drawing ---
void WindowInternals::AddDirty(BRect r) {
  // Cutting to the framebuffer first drops areas wholly outside it. After that no rectangle in the
  // list contains another, though they may overlap; the seventeenth collapses them all into one.
  r = r & BRect(0, 0, framebuffer_.Width() - 1, framebuffer_.Height() - 1);
  if (!r.IsValid()) return;
  for (const BRect& d : dirty_) {
    if (d.Contains(r)) return;
  }
  std::erase_if(dirty_, [&](const BRect& d) { return r.Contains(d); });
  dirty_.push_back(r);
  if (dirty_.size() > kMaxDirtyRects) {
    BRect all = dirty_.front();
    for (const BRect& d : dirty_) all = all | d;
    dirty_.assign(1, all);
  }
  RequestUpdate();
}

void WindowInternals::InvalidateAll() { AddDirty(BRect(0, 0, framebuffer_.Width() - 1, framebuffer_.Height() - 1)); }

void WindowInternals::RequestUpdate() {
  // The window's own dispatches redraw when they complete; others need a nudge.
  if (!started || find_thread(nullptr) == window_.Thread()) return;
  // The exchange lets one request wait in the queue at a time; UpdateDone opens the way for the
  // next.
  if (!update_posted_.exchange(true)) (void)window_.PostMessage(kUpdateRequest);
}

void WindowInternals::Update() {
  // While the window is hidden or updates are disabled the dirty list is kept, so a later call
  // paints it.
  if (dirty_.empty() || show_level <= 0 || updates_disabled > 0) return;
  std::vector<BRect> dirty;
  // Emptied before painting, so that what a Draw hook invalidates lands in a fresh list and is not
  // lost with the one being painted.
  dirty.swap(dirty_);
  PaintView(top_.get(), dirty);
  painter_.ClearClip();
  needs_present_ = true;
  redraws.fetch_add(1, std::memory_order_relaxed);
}

void WindowInternals::FinishTurn() {
  // Taken before painting, so the time spent drawing counts towards the next frame's period.
  last_finished_ = system_time();
  Update();
  // Views that invalidated while drawing get one more pass, never an endless one.
  if (!dirty_.empty()) Update();
  PresentIfNeeded();
}

void WindowInternals::PaintView(BView* view, const std::vector<BRect>& dirty) {
  if (view->hidden_) return;
  const BRect visible = view->VisibleInWindow();
  std::vector<BRect> clip;
  for (const BRect& d : dirty) {
    const BRect r = d & visible;
    // Children receive this reduced list, so each level of the tree can only narrow what is
    // painted.
    if (r.IsValid()) clip.push_back(r);
  }
  if (clip.empty()) return;
  BRect area = clip.front();
  for (const BRect& r : clip) area = area | r;
  const BPoint o = view->OffsetInWindow();
  // Hooks get one bounding rectangle in view coordinates, while the painter clips to the separate
  // pieces. With the view at (10, 20), an area of (10, 20, 29, 39) becomes (0, 0, 19, 19).
  const BRect update = area.OffsetByCopy(-o.x, -o.y);

  painter_.SetClip(clip);
  view->target_ = &painter_;
  if (view->children_.empty()) {
    view->PaintBackground(painter_);
  } else {
    // The cut region serves the background alone. The full clip returns before Draw, because a
    // view may draw where its children will paint later.
    painter_.SetDeviceClip(BackgroundClip(*view, clip));
    view->PaintBackground(painter_);
    painter_.SetClip(clip);
  }
  const bool draws = (view->flags_ & B_WILL_DRAW) != 0;
  if (draws) view->Draw(update);
  view->target_ = nullptr;
  // A hook may change the tree (the platform allows it): walk a copy.
  const std::vector<BView*> children = view->children_;
  for (BView* child : children) {
    // Compares pointers only: a child removed by an earlier hook may be deleted and must not be
    // dereferenced.
    if (std::find(view->children_.begin(), view->children_.end(), child) != view->children_.end()) {
      PaintView(child, clip);
    }
  }
  if (draws) {
    // Painting the children left their own clips in the painter.
    painter_.SetClip(clip);
    view->target_ = &painter_;
    view->DrawAfterChildren(update);
    view->target_ = nullptr;
  }
}

std::vector<IRect> WindowInternals::BackgroundClip(const BView& view, const std::vector<BRect>& clip) const {
  // A child fills its bounds within the same dirty rectangles cut to its visible part, and
  // copies its colour: nothing the parent paints there shows. A hook that changes a child
  // while drawing marks its area dirty, which the turn's second pass paints again.
  constexpr size_t kMaxPieces = 64;  // past this the cuts cost more than the pixels they save
  std::vector<IRect> region = painter_.Clip();
  for (const BView* child : view.children_) {
    if (region.empty() || region.size() > kMaxPieces) break;
    // These children can't be counted on to cover their area with a plain colour, so the parent's
    // background must be painted beneath them.
    if (child->hidden_ || child->recorder_ != nullptr || child->view_color_ == B_TRANSPARENT_COLOR) continue;
    const BRect bounds = child->Bounds();
    if (!bounds.IsValid()) continue;
    const BPoint o = child->OffsetInWindow();
    const IRect fill = RoundRect(bounds.OffsetByCopy(o.x, o.y));
    const BRect visible = child->VisibleInWindow();
    for (const BRect& d : clip) {
      const BRect r = d & visible;
      // Limited to what is both due for repaint and inside the child's rounded bounds; cutting
      // more would leave pixels that nobody paints.
      if (r.IsValid()) Subtract(region, Intersection(RoundRect(r), fill));
    }
  }
  return region;
}

// Gives a view the painter for drawing outside Update, clipped to its visible part, or null when
// nothing of it could show. The frame is marked for presenting here, before the caller draws. On
// the window's own thread the end of the turn presents it; another thread has to post a request.
DrawTarget* WindowInternals::DirectTarget(BView* view) {
  if (show_level <= 0 || framebuffer_.Width() == 0) return nullptr;
  const BRect visible = view->VisibleInWindow();
  if (!visible.IsValid()) return nullptr;
  painter_.SetClip(std::span(&visible, 1));
  needs_present_ = true;
  if (started && find_thread(nullptr) != window_.Thread()) {
    if (!update_posted_.exchange(true)) (void)window_.PostMessage(kUpdateRequest);
  }
  return &painter_;
}

void WindowInternals::PresentIfNeeded() {
  // The flag stays set while the window is hidden, so the frame goes out once it shows.
  if (!needs_present_ || show_level <= 0) return;
  needs_present_ = false;
  if (surface != nullptr) surface->Present(framebuffer_);
  presents.fetch_add(1, std::memory_order_relaxed);
}

// --- geometry ---
void WindowInternals::ApplyFrame(BRect f, bool fromSurface) {
  // A NaN would pass through the clamps below and reach the conversion to whole pixels, which is
  // undefined for it.
  if (!std::isfinite(f.left) || !std::isfinite(f.top) || !std::isfinite(f.right) || !std::isfinite(f.bottom)) return;
  // Size limits move the right and bottom edges only. With left 10, width 50 and min_w 100, right
  // becomes 110.
  const float w = std::clamp(f.Width(), min_w, max_w), h = std::clamp(f.Height(), min_h, max_h);
  f.right = f.left + w;
  f.bottom = f.top + h;
  const BRect old = frame;
  if (f == old) return;
  frame = f;
  if (!fromSurface && surface != nullptr) surface->SetFrame(f);
  if (old.LeftTop() != f.LeftTop()) window_.FrameMoved(f.LeftTop());
  if (old.Width() != w || old.Height() != h) {
    // The framebuffer is resized first because InvalidateAll takes its area from it. FrameResized
    // comes last, so the hook finds the views already laid out.
    framebuffer_.Resize(PixelSize(w), PixelSize(h));
    dirty_.clear();
    top_->SetFrame(BRect(0, 0, w, h), true);
    InvalidateAll();
    window_.FrameResized(w, h);
  }
}

// --- input ---
void WindowInternals::SendMoved(BView* view, BPoint windowWhere, uint32 transit, BMessage* message) {
  const BPoint where = windowWhere - view->OffsetInWindow();
  // One message can go to the view being left and then to the one entered, so the first view's
  // local point is taken out.
  message->RemoveName("be:view_where");
  message->AddPoint("be:view_where", where);
  message->AddInt32("be:transit", int32(transit));
  view->MouseMoved(where, transit, nullptr);
}

void WindowInternals::DispatchPointer(BMessage* message) {
  int64 seq = 0;
  // Messages without a sequence number skip this check and are dispatched.
  if (message->FindInt64(kPointerSeqField, &seq) == B_OK && !input_->BeginPointerDispatch(seq)) return;
  BPoint where;
  if (message->FindPoint("where", &where) != B_OK) return;
  const uint32 what = message->what;
  // During such a capture, a move is dropped when a newer one is already waiting.
  if (what == B_MOUSE_MOVED && capture_ != nullptr && (capture_options_ & B_NO_POINTER_HISTORY) != 0 &&
      input_->HasLaterMove(seq)) {
    return;
  }
  BView* under = window_.FindView(where);
  // The top view counts as no view, so a press on bare window area reaches no hook.
  if (under == top_.get()) under = nullptr;

  // Under a modal window only a drag begun before it may go on.
  if (BlockedByModal() && (what == B_MOUSE_DOWN || capture_ == nullptr)) return;
  if (what == B_MOUSE_DOWN) {
    // Cleared before the hook, which may call SetCapture to start a new capture.
    capture_ = nullptr;
    if (under == nullptr) return;
    const BPoint local = where - under->OffsetInWindow();
    message->AddPoint("be:view_where", local);
    under->MouseDown(local);
    return;
  }
  if (capture_ != nullptr) {
    BView* target = capture_;
    const BPoint local = where - target->OffsetInWindow();
    if (what == B_MOUSE_UP) {
      // Released before MouseUp runs, so the hook already finds the capture ended; `target` keeps
      // the pointer for the call.
      capture_ = nullptr;
      message->AddPoint("be:view_where", local);
      target->MouseUp(local);
    } else {
      SendMoved(target, where, target->Bounds().Contains(local) ? B_INSIDE_VIEW : B_OUTSIDE_VIEW, message);
    }
    return;
  }
  if (what == B_MOUSE_UP) {
    if (under == nullptr) return;
    const BPoint local = where - under->OffsetInWindow();
    message->AddPoint("be:view_where", local);
    under->MouseUp(local);
    return;
  }
  BView* previous = last_mouse_view_;
  // Stored before the exit hook so that ForgetView can clear it if that hook removes the view.
  // Moving from A to B sends A an exit and B an entry; staying on B sends "inside".
  last_mouse_view_ = under;
  if (previous != nullptr && previous != under) SendMoved(previous, where, B_EXITED_VIEW, message);
  // The exit hook may have removed `under` from the window.
  if (under != nullptr && under == last_mouse_view_) {
    SendMoved(under, where, previous == under ? B_INSIDE_VIEW : B_ENTERED_VIEW, message);
  }
}

void WindowInternals::DispatchWheel(BMessage* message) {
  // The wheel scrolls what the pointer is over, whatever has the keyboard; a
  // view that does not take it hands it on to its parent.
  BPoint where;
  uint32 buttons = 0;
  input_->Current(&where, &buttons, false);
  BView* under = window_.FindView(where);
  if (under != nullptr && under != top_.get()) under->MessageReceived(message);
}

void WindowInternals::DispatchKey(BMessage* message) {
  const char* bytes = nullptr;
  if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr) return;
  const int32 length = int32(std::char_traits<char>::length(bytes));
  const uint32 mods = uint32(message->FindInt32("modifiers"));
  if (BlockedByModal()) return;
  if (message->what == B_KEY_DOWN && (mods & B_COMMAND_KEY) != 0 && length == 1) {
    // Exactly the modifiers asked for, so Shift+key is not taken for key. Control
    // comes with the command key on some backends, and the lock keys say nothing.
    constexpr uint32 kMatched = B_SHIFT_KEY | B_OPTION_KEY | B_COMMAND_KEY;
    for (const Shortcut& s : shortcuts) {
      // The cast through uint8 keeps bytes above 127 from turning into huge values by sign
      // extension.
      if (s.key == uint32(uint8(bytes[0])) && (mods & kMatched) == (s.modifiers & kMatched)) {
        // A target deleted since the shortcut was added gets nothing.
        bool alive = s.target == nullptr;
        // Looks the target up by token, so the stored pointer is compared but not dereferenced.
        // The key is used up even if the target is gone.
        if (!alive) HandlerRegistry::With(s.target_token, [&](BHandler* h, BLooper*) { alive = h == s.target; });
        if (alive) (void)window_.PostMessage(s.message.get(), s.target != nullptr ? s.target : &window_);
        return;
      }
    }
  }
  // Tab is consumed only if some view could take the focus; otherwise it goes on as an ordinary
  // key.
  if (message->what == B_KEY_DOWN && length == 1 && bytes[0] == B_TAB && (mods & B_COMMAND_KEY) == 0 &&
      NavigateFocus((mods & B_SHIFT_KEY) == 0)) {
    return;
  }
  BView* target = focus_;
  // Enter reaches the default button only when no view has the focus.
  if (target == nullptr && length == 1 && bytes[0] == B_ENTER) target = default_button_view;
  if (target == nullptr) return;
  if (message->what == B_KEY_DOWN) {
    target->KeyDown(bytes, length);
  } else {
    target->KeyUp(bytes, length);
  }
}

bool WindowInternals::NavigateFocus(bool forward) {
  std::vector<BView*> order;
  // Parents come before their children, in child order. A hidden view takes its whole subtree out
  // of the round.
  auto collect = [&order](BView* view, auto& self) -> void {
    if (view->hidden_) return;
    if ((view->flags_ & B_NAVIGABLE) != 0) order.push_back(view);
    for (BView* child : view->children_) self(child, self);
  };
  collect(top_.get(), collect);
  if (order.empty()) return false;
  const auto at = std::find(order.begin(), order.end(), focus_);
  size_t next = 0;
  if (at != order.end()) {
    const size_t i = size_t(at - order.begin());
    // Adding the size before subtracting keeps the unsigned value from wrapping: of three views,
    // backward from 0 gives (0 + 3 - 1) % 3 = 2.
    next = forward ? (i + 1) % order.size() : (i + order.size() - 1) % order.size();
  } else if (!forward) {
    next = order.size() - 1;
  }
  order[next]->MakeFocus(true);
  return true;
}

void WindowInternals::DispatchDrop(BMessage* message) {
  BPoint screen;
  if (message->FindPoint(kDropScreenField, &screen) != B_OK) return;
  message->RemoveName(kDropScreenField);
  BMessageDelivery::MarkDropped(message, screen);
  BView* under = window_.FindView(window_.ConvertFromScreen(screen));
  if (under != nullptr && under != top_.get()) {
    under->MessageReceived(message);
  } else {
    window_.MessageReceived(message);
  }
}

void WindowInternals::SetCapture(BView* view, uint32 options) {
  // Capture lasts while a button is down, so only a press can start it.
  BMessage* current = window_.CurrentMessage();
  if (current == nullptr || current->what != B_MOUSE_DOWN) return;
  capture_ = view;
  capture_options_ = options;
}

void WindowInternals::SetFocus(BView* view, bool focused) {
  if (!focused) {
    if (focus_ == view) focus_ = nullptr;
    return;
  }
  if (focus_ == view) return;
  BView* old = focus_;
  // Set before the old view is told, so if that view calls back to give up its focus, the new one
  // is not cleared.
  focus_ = view;
  if (old != nullptr) old->MakeFocus(false);
}

void WindowInternals::ForgetView(BView* view) {
  if (capture_ == view) capture_ = nullptr;
  if (focus_ == view) focus_ = nullptr;
  if (last_mouse_view_ == view) last_mouse_view_ = nullptr;
  if (default_button_view == view) {
    default_button = nullptr;
    default_button_view = nullptr;
  }
  if (std::find(pulse_views_.begin(), pulse_views_.end(), view) != pulse_views_.end()) {
    std::erase(pulse_views_, view);
    pulse_views_dirty_ = true;
  }
}

void WindowInternals::ViewHidden(BView* view) {
  // Walks up from the capturing view, so hiding any of its ancestors ends the capture too.
  for (BView* v = capture_; v != nullptr; v = v->parent_) {
    if (v == view) capture_ = nullptr;
  }
}

void WindowInternals::TellViewsActivated(bool active) {
  auto tell = [active](BView* view, auto& self) -> void {
    view->WindowActivated(active);
    for (BView* child : view->children_) self(child, self);
  };
  for (BView* child : top_->children_) tell(child, tell);
}

// --- pulse ---
void WindowInternals::CollectPulseViews(BView* view) {
  // Hidden views are listed as well; DeliverPulse tests visibility at each pulse.
  if ((view->flags_ & B_PULSE_NEEDED) != 0) pulse_views_.push_back(view);
  for (BView* child : view->children_) CollectPulseViews(child);
}

void WindowInternals::PulseViewsChanged() {
  pulse_views_.clear();
  CollectPulseViews(top_.get());
  pulse_views_dirty_ = false;
  const bigtime_t period =
      pulse_views_.empty() || show_level <= 0 || pulse_rate <= 0 ? 0 : std::max(pulse_rate, kMinPulseRate);
  const bool was_off = pulse_period_.exchange(period, std::memory_order_relaxed) == 0;
  // Only a timer that was off gets a new start time. A recount or a new rate while it runs doesn't
  // put off the pulse already scheduled.
  if (period != 0 && was_off) next_pulse_.store(system_time() + period, std::memory_order_relaxed);
}

bigtime_t WindowInternals::UntilPulse(bigtime_t now) const {
  if (pulse_period_.load(std::memory_order_relaxed) == 0) return B_INFINITE_TIMEOUT;
  return std::max<bigtime_t>(0, next_pulse_.load(std::memory_order_relaxed) - now);
}

bool WindowInternals::TakeDuePulse(bigtime_t now) {
  const bigtime_t period = pulse_period_.load(std::memory_order_relaxed);
  if (period == 0) return false;
  const bigtime_t next = next_pulse_.load(std::memory_order_relaxed);
  if (now < next) return false;
  // After a stall, pulse once and pick up the rhythm from now.
  next_pulse_.store(std::max(next + period, now + period / 2), std::memory_order_relaxed);
  return true;
}

void WindowInternals::DeliverPulse() {
  if (pulse_views_dirty_) PulseViewsChanged();
  // A hook may remove views: walk a copy, kept so that a pulse allocates nothing.
  pulse_walk_.assign(pulse_views_.begin(), pulse_views_.end());
  for (BView* v : pulse_walk_) {
    // ForgetView takes a removed view off the live list, so its stale pointer in the copy is
    // skipped.
    if (std::find(pulse_views_.begin(), pulse_views_.end(), v) == pulse_views_.end()) continue;
    if (!v->IsHidden(nullptr)) v->Pulse();
  }
}

}  // namespace zolt
