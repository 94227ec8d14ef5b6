// ScopioWindow: the tiny floating oscilloscope window around one TileView, which looks at the
// sound on every pulse. Window thread only, after construction. Owns its view.
#pragma once

#include "interface/Window.h"

class BSynth;
class TileView;

class ScopioWindow : public BWindow {
 public:
  // synth: whose output is drawn; owner: the main window, told 'sos' when the user closes
  // this one.
  ScopioWindow(BSynth* synth, BLooper* owner);

  bool QuitRequested() override;

  TileView* scope_view = nullptr;
  BSynth* synth = nullptr;
  BLooper* owner = nullptr;
};
