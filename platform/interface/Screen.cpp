/*
 * Reads the display's frame once, at construction, falling back to 1024 by 768 pixels.
 */
#include "interface/Screen.h"

#include "surface/Display.h"

BScreen::BScreen(BWindow*) : valid_(zolt::CurrentDisplay() != nullptr) {
  frame_ = valid_ ? zolt::CurrentDisplay()->ScreenFrame() : BRect(0, 0, 1023, 767);
}

bool BScreen::IsValid() const { return valid_; }
BRect BScreen::Frame() const { return frame_; }
