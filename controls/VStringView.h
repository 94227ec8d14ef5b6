// VStringView: one line of bold text turned by 90 degrees, reading upwards, on
// amber. Used on its window's thread. Points to its text without copying it:
// the caller keeps the string alive as long as the view.
#pragma once

#include "interface/View.h"

class VStringView : public BView {
 public:
  VStringView(BRect frame, char* text);

  void Draw(BRect update) override;

 private:
  char* text;
};
