// ControlWindow: the floating step volumes window. Sixteen level bars show the levels and
// on flags of one line, the line of the track selected last, and a click in a bar sets that
// step's level. UpdateAll and ForgetLine come from the main window's thread and lock this
// window themselves; everything else runs on this window's thread. Owns its views, not the
// line (its pattern does).
#pragma once

#include "app/SongTypes.h"
#include "interface/Window.h"

class BMessage;
class SpacerView;

class ControlWindow : public BWindow {
 public:
  // owner: the main window, told 'svs' when the user closes this one.
  explicit ControlWindow(BLooper* owner);

  // Shows l: its sample's name as the title, its levels and on flags in the bars.
  void UpdateAll(line* l);
  // Called before `released` is freed: if it is the line on show, the window lets go of it
  // and looks and behaves again as before its first UpdateAll.
  void ForgetLine(const line* released);

  void MessageReceived(BMessage* message) override;
  bool QuitRequested() override;

  SpacerView* bars[kStepCount] = {};
  line* edited_line = nullptr;  // guarded by the window's lock
  BLooper* owner = nullptr;

 private:
  void SetLevelFromBar(int32 index);
  void ShowStepToggle(int32 track, int32 beat);
  void ShowNoLine();
};
