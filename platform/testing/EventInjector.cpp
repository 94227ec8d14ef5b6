/*
 * Translates simulated user actions into calls on the window's input channel. The injector itself
 * remembers the held buttons and modifiers, which go along with each pointer event; key events
 * carry their own modifiers instead. Calls return once the event is reported, without waiting for
 * the window to handle it.
 */
#include "testing/EventInjector.h"

#include <cmath>

#include "interface/View.h"
#include "interface/Window.h"
#include "interface/WindowInternals.h"
#include "surface/InputChannel.h"

namespace zolt::testing {

EventInjector::EventInjector(BWindow* window) : window_(window), input_(WindowInternals::Of(*window).Input()) {}

void EventInjector::MoveTo(BPoint where) { input_.PointerMoved(where, buttons_, modifiers_); }

void EventInjector::Press(BPoint where, uint32 buttons, int32 clicks) {
  // Buttons add up over presses: 1 and then 2 reports 3. Release drops them all at once.
  buttons_ |= buttons;
  input_.PointerButton(true, where, buttons_, clicks, modifiers_);
}

void EventInjector::Release(BPoint where) {
  buttons_ = 0;
  input_.PointerButton(false, where, 0, 0, modifiers_);
}

void EventInjector::Click(BPoint where, uint32 buttons) {
  Press(where, buttons);
  Release(where);
}

void EventInjector::Drag(BPoint from, BPoint to, int32 steps) {
  Press(from);
  for (int32 i = 1; i <= steps; i++) {
    // With 4 steps from x 0 to 100 the moves land on 25, 50, 75 and 100, so the last move is
    // already at the release point. With 0 steps the loop, and so the division, is skipped.
    const float t = float(i) / float(steps);
    MoveTo(BPoint(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
  }
  Release(to);
}

void EventInjector::Wheel(float dx, float dy) { input_.Wheel(dx, dy); }
void EventInjector::HoldModifiers(uint32 modifiers) { modifiers_ = modifiers; }
void EventInjector::KeyDown(const std::string& bytes, int32 key, uint32 modifiers) {
  input_.Key(true, bytes, key, modifiers);
}
void EventInjector::KeyUp(const std::string& bytes, int32 key, uint32 modifiers) {
  input_.Key(false, bytes, key, modifiers);
}
void EventInjector::Activate(bool active) { input_.Activated(active); }
void EventInjector::CloseBox() { input_.CloseRequested(); }

// The channel takes a whole screen rectangle, so the present left top is read under the window's
// lock and kept: left 10 and width 99 give right 109.
void EventInjector::UserResize(float width, float height) {
  window_->Lock();
  const BRect f = window_->Frame();
  window_->Unlock();
  input_.FrameChanged(BRect(f.left, f.top, f.left + width, f.top + height));
}

void EventInjector::UserMove(BPoint leftTop) {
  window_->Lock();
  const BRect f = window_->Frame();
  window_->Unlock();
  input_.FrameChanged(f.OffsetToCopy(leftTop.x, leftTop.y));
}

void EventInjector::DropFiles(const std::vector<std::string>& paths, BPoint where) {
  window_->Lock();
  const BPoint screen = window_->ConvertToScreen(where);
  window_->Unlock();
  input_.FilesDropped(paths, screen);
}

// The view must be attached to a window. The way goes through screen coordinates, and if the
// window cannot be locked the point comes back unconverted.
BPoint EventInjector::WindowPointOf(const BView* view, BPoint at) {
  BWindow* window = view->Window();
  if (!window->Lock()) return at;
  const BPoint point = window->ConvertFromScreen(view->ConvertToScreen(at));
  window->Unlock();
  return point;
}

BPoint EventInjector::CentreOf(const BView* view) {
  BWindow* window = view->Window();
  if (!window->Lock()) return BPoint();
  const BRect bounds = view->Bounds();
  window->Unlock();
  // Rounded down to a whole pixel: bounds from 0 to 99 give 49, not 49.5. WindowPointOf takes the
  // window's lock again by itself.
  return WindowPointOf(
      view, BPoint(std::floor((bounds.left + bounds.right) / 2), std::floor((bounds.top + bounds.bottom) / 2)));
}

}  // namespace zolt::testing
