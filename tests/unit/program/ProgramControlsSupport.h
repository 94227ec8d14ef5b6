// Shared pieces of the program's control tests: a window that records, besides
// what the platform's controls send, the messages the knob and the level bar
// post without a source ('sbmp', 'nvo'), and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "unit/interface/ControlTestSupport.h"

namespace zolt::testing {

inline constexpr uint32 kKnobReleased = 'sbmp';
inline constexpr uint32 kLevelClicked = 'nvo';

class ProgramWindow : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;
  void MessageReceived(BMessage* message) override {
    if (message->what != kKnobReleased && message->what != kLevelClicked) {
      RecordingWindow::MessageReceived(message);
      return;
    }
    int32 value = kNoValue;
    (void)message->FindInt32("be:value", &value);
    sent.push_back({message->what, value});
    last = *message;
  }
};

class ProgramControlFixture : public ControlFixture {
 protected:
  void SetUp() override {
    window = MakeWindow<ProgramWindow>(kFrame);
    input = std::make_unique<EventInjector>(window);
  }
};

inline std::string Describe(rgb_color c) {
  return "(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ")";
}

}  // namespace zolt::testing
