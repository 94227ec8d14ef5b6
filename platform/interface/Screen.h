// BScreen: the screen a window is on (there is one). Frame() is in screen
// coordinates, (0, 0) at the top left. Any thread.
#pragma once

#include "support/Rect.h"
#include "support/SupportDefs.h"
#include "surface/GraphicsDefs.h"

class BWindow;

class BScreen {
 public:
  explicit BScreen(BWindow* window = nullptr);
  bool IsValid() const;  // false without a display
  BRect Frame() const;
  color_space ColorSpace() const { return B_RGB32; }

 private:
  BRect frame_;
  bool valid_;
};
