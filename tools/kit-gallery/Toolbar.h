// Toolbar: the box across the top of the gallery: a transport (Play and Play
// All: one playing relabels itself Stop and disables the other), a tempo slider
// with a text field that mirrors it both ways, arrow keys that nudge the tempo,
// and Add/Del buttons (whose messages go on to the window). Window thread;
// owns its controls as child views.
#pragma once

#include "interface/Box.h"

class BButton;
class BSlider;
class BTextControl;

namespace gallery {

class StatusLine;

class Toolbar : public BBox {
 public:
  Toolbar(BRect frame, StatusLine* status);

  void AllAttached() override;
  void MessageReceived(BMessage* message) override;

 private:
  void Transport(BButton* pressed);
  void SetTempo(int32 tempo);  // the slider clamps; the field shows the result
  void TempoTyped();

  StatusLine* status_;
  BButton* play_;
  BButton* play_all_;
  BButton* playing_ = nullptr;  // the one labelled Stop, if any
  BSlider* tempo_;
  BTextControl* tempo_field_;
};

}  // namespace gallery
