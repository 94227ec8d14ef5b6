// A recording stand-in for the window's Play / Play All buttons and status line.
#pragma once

#include <string>
#include <vector>

#include "app/PlayerControls.h"

// Keeps the latest label and enabled state of either button and appends each status text to a
// list, so a test can read back what the code under test asked for.
class FakeControls : public PlayerControls {
 public:
  void SetLabel(PlayerButton button, const char* label) override { label_[Index(button)] = label; }
  void SetEnabled(PlayerButton button, bool enabled) override { enabled_[Index(button)] = enabled; }
  void SetStatus(const char* text) override { statuses.push_back(text); }

  const std::string& Label(PlayerButton button) const { return label_[Index(button)]; }
  bool Enabled(PlayerButton button) const { return enabled_[Index(button)]; }

  std::vector<std::string> statuses;

 private:
  // A button other than kPlay lands in slot 1.
  static int Index(PlayerButton button) { return button == PlayerButton::kPlay ? 0 : 1; }
  std::string label_[2] = {"Play", "Play All"};
  bool enabled_[2] = {true, true};
};
