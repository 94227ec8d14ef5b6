// TrackView: the track area of the main window, the parent of every track row. It draws
// nothing itself: the window gives it a tiled background bitmap. Window thread only.
#pragma once

#include "interface/View.h"

class TrackView : public BView {
 public:
  explicit TrackView(BRect frame);

  void Draw(BRect updateRect) override;
};
