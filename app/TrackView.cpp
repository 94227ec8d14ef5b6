#include "app/TrackView.h"

TrackView::TrackView(BRect frame) : BView(frame, "x", B_FOLLOW_ALL_SIDES, B_WILL_DRAW) {
  SetViewColor(155, 155, 100, 255);
  SetHighColor(255, 255, 255, 255);
}

// The background and the rows are all there is to see.
void TrackView::Draw(BRect) {}
