#include "rows/TrackAreaScroll.h"

#include "interface/ScrollView.h"

namespace {
// An arrow press moves a quarter of the row pitch; a wheel notch, three of them.
constexpr float kSmallStep = 10;
}  // namespace

void FitTrackAreaToRows(BScrollView* scroll_view) {
  if (scroll_view == nullptr) return;
  BScrollBar* bar = scroll_view->ScrollBar(B_VERTICAL);
  if (bar == nullptr) return;
  bar->SetSteps(kSmallStep, kSmallStep);  // the fit makes the large step a page
  bar->FitToContent();
}
