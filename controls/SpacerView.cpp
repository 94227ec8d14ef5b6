#include "controls/SpacerView.h"

#include <cmath>
#include <cstdlib>

#include "controls/ToInt32.h"
#include "interface/Window.h"

namespace {

constexpr rgb_color kGray = {219, 219, 219, 255};  // the column while off
constexpr rgb_color kBlue = {118, 167, 255, 255};  // the column while on
constexpr rgb_color kWhite = {255, 255, 255, 255};

// |a| in int32, wrapping as the hardware does for the lowest value.
int32 Magnitude(int32 a) { return a < 0 ? int32(0u - uint32(a)) : a; }

}  // namespace

SpacerView::SpacerView(BRect frame, int32 low, int32 high, int32, BMessage* message)
    : BView(frame, "SpacerView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), message(message) {
  SetViewColor(kGray);
  SetHighColor(kWhite);
  range = int32(uint32(Magnitude(high)) - uint32(Magnitude(low)));
  const BRect bounds = Bounds();
  bar_height = bounds.bottom - bounds.top;
  pixels_per_unit = bar_height / float(range);
  is_on = false;
  level_point = BPoint(frame.right, frame.bottom - 6.0f);
}

SpacerView::~SpacerView() = default;

int32 SpacerView::Value() const {
  const float units = (bar_height - level_point.y) / pixels_per_unit;
  return TruncateToInt32(std::trunc(units));
}

// A bar set to what it shows already is not drawn again: the volumes window is handed the
// selected line on every change of pattern and selection, mostly with the same levels.
void SpacerView::SetValue(int32 level, bool on) {
  const float top = bar_height - pixels_per_unit * float(level);
  if (top != level_point.y) {
    level_point.y = top;
    Invalidate();
  }
  SetIsOn(on);
}

bool SpacerView::IsOn() const { return is_on; }

// The colour is the state: SetViewColor draws the bar again only when it changes.
void SpacerView::SetIsOn(bool on) {
  is_on = on;
  SetViewColor(on ? kBlue : kGray);
}

void SpacerView::MouseDown(BPoint where) {
  level_point = where;
  Invalidate();
  if (Window() != nullptr && message != nullptr) Window()->PostMessage(message.get());
}

void SpacerView::Draw(BRect) {
  const BRect bounds = Bounds();
  level_point.x = bounds.right;
  // A column at or above the top leaves an inverted rectangle: no white at all.
  FillRect(BRect(0, 0, bounds.right, level_point.y));
}
