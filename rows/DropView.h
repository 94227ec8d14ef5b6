// DropView: the box at the left of a track row that shows the name of the track's
// sample. A click selects the track, a secondary-button click also opens the sample
// menu, and a file dropped on it gives the track a new sample: each by a message posted
// to the main window, which does the work. Window thread only; owns nothing.
#pragma once

#include "interface/StringView.h"

class Zolt;

class DropView : public BStringView {
 public:
  DropView(BRect frame, const char* name, const char* text, Zolt* owner, int16 track_index);

  void MessageReceived(BMessage* msg) override;
  void MouseDown(BPoint where) override;

  void Select();
  void Deselect();

  Zolt* owner;
  int16 track_index;

 private:
  void Paint(rgb_color colour);
  void PostChoice(const BMessage& item_message);
};
