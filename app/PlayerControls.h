// PlayerControls: the window's Play and Play All buttons and its status line, as the
// player drives them. The window implements it with its widgets; window thread only.
#pragma once

enum class PlayerButton { kPlay, kPlayAll };

class PlayerControls {
 public:
  virtual ~PlayerControls() = default;
  virtual void SetLabel(PlayerButton button, const char* label) = 0;
  virtual void SetEnabled(PlayerButton button, bool enabled) = 0;
  virtual void SetStatus(const char* text) = 0;
};
