// EventInjector: plays a user's mouse, keyboard and window-manager actions into
// one window, through the same input channel as a display backend, so the
// window's thread dispatches them exactly as real input. Coordinates are the
// window's. Any thread; the window must outlive the injector.
#pragma once

#include <string>
#include <vector>

#include "interface/InterfaceDefs.h"
#include "support/Point.h"

class BView;
class BWindow;

namespace zolt {
class InputChannel;
}

namespace zolt::testing {

class EventInjector {
 public:
  explicit EventInjector(BWindow* window);

  void MoveTo(BPoint where);  // keeps the buttons held
  void Press(BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON, int32 clicks = 1);
  void Release(BPoint where);
  void Click(BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON);
  // Press at from, `steps` moves in a straight line, release at to.
  void Drag(BPoint from, BPoint to, int32 steps = 4);
  void Wheel(float dx, float dy);
  // The modifier keys held with the pointer events that follow (a shift-click).
  void HoldModifiers(uint32 modifiers);
  void KeyDown(const std::string& bytes, int32 key = 0, uint32 modifiers = 0);
  void KeyUp(const std::string& bytes, int32 key = 0, uint32 modifiers = 0);
  void Activate(bool active = true);
  void CloseBox();                             // the window manager's close request
  void UserResize(float width, float height);  // as if the user dragged the border
  void UserMove(BPoint leftTop);
  // One drop gesture of these files at a window point.
  void DropFiles(const std::vector<std::string>& paths, BPoint where);

  // Where to aim at a view: the window point of the pixel `at` of its bounds, and of its
  // centre pixel. They lock the view's window to read its place.
  static BPoint WindowPointOf(const BView* view, BPoint at);
  static BPoint CentreOf(const BView* view);

 private:
  BWindow* window_;
  InputChannel& input_;
  uint32 buttons_ = 0;
  uint32 modifiers_ = 0;
};

}  // namespace zolt::testing
