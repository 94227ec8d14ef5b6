// SpacerView: a vertical level bar. The level is the height of a column
// coloured grey (off) or blue (on) under white; a click sets the level there
// and posts the bar's message to the window. Used on its window's thread (or
// with the window locked). Owns its message.
#pragma once

#include <memory>

#include "app/Message.h"
#include "interface/View.h"

class SpacerView : public BView {
 public:
  // range = |high| - |low|; the third int32 is not used. Takes the message.
  SpacerView(BRect frame, int32 low, int32 high, int32 unused, BMessage* message);
  ~SpacerView() override;

  int32 Value() const;                  // derived from the column's top each time
  void SetValue(int32 level, bool on);  // not clamped
  bool IsOn() const;
  void SetIsOn(bool on);

  void MouseDown(BPoint where) override;
  void Draw(BRect update) override;

 private:
  BPoint level_point;  // y: the column's top, in view coordinates
  int32 range;
  float pixels_per_unit;
  float bar_height;
  std::unique_ptr<BMessage> message;
  bool is_on = false;
};
