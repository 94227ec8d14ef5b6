// Shared pieces of the control tests: a window that records the messages the
// controls send it, and a fixture that shows one and drives it with injected
// input, reading back what arrived.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "app/Message.h"
#include "interface/Window.h"
#include "surface/Framebuffer.h"

namespace zolt::testing {

// What a control sent: its code and "be:value" (-9999 when missing).
struct Sent {
  uint32 what;
  int32 value;
  bool operator==(const Sent& o) const { return what == o.what && value == o.value; }
};

inline void PrintTo(const Sent& s, std::ostream* os) { *os << zolt_format_what(s.what) << "=" << s.value; }

inline constexpr int32 kNoValue = -9999;

// One user action, in window coordinates.
struct Step {
  enum Kind { kPress, kMove, kRelease, kKey } kind;
  BPoint where{};
  std::string bytes{};
  uint32 modifiers = 0;
};
inline Step Press(float x, float y) { return {Step::kPress, BPoint(x, y)}; }
inline Step Move(float x, float y) { return {Step::kMove, BPoint(x, y)}; }
inline Step Release(float x, float y) { return {Step::kRelease, BPoint(x, y)}; }
inline Step Key(std::string bytes, uint32 modifiers = 0) { return {Step::kKey, BPoint(), std::move(bytes), modifiers}; }
inline std::vector<Step> ClickAt(float x, float y) { return {Press(x, y), Release(x, y)}; }

// Records, on its own thread with itself locked, every message a control sent
// (those that carry "source"); read with the window locked.
class RecordingWindow : public BWindow {
 public:
  explicit RecordingWindow(BRect frame) : BWindow(frame, "controls", B_TITLED_WINDOW, 0) {}
  void MessageReceived(BMessage* message) override {
    if (!message->HasField("source")) {
      BWindow::MessageReceived(message);
      return;
    }
    int32 value = kNoValue;
    (void)message->FindInt32("be:value", &value);
    sent.push_back({message->what, value});
    last = *message;
  }
  std::vector<Sent> sent;
  BMessage last;
};

class ControlFixture : public WindowFixture {
 protected:
  void SetUp() override {
    window = MakeWindow<RecordingWindow>(kFrame);
    input = std::make_unique<EventInjector>(window);
  }

  // Adds the view, shows the window and waits until it has drawn.
  void Show(BView* view) {
    window->AddChild(view);
    window->Show();
    (void)Take();
  }

  // The messages that reached the window since the last call. Two syncs: the
  // first lets the window handle the input, the second the messages that the
  // input made the controls post.
  std::vector<Sent> Take() {
    EXPECT_TRUE(app_.Sync(window));
    EXPECT_TRUE(app_.Sync(window));
    window->Lock();
    std::vector<Sent> out;
    out.swap(window->sent);
    window->Unlock();
    return out;
  }

  void Play(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      switch (s.kind) {
        case Step::kPress: input->Press(s.where); break;
        case Step::kMove: input->MoveTo(s.where); break;
        case Step::kRelease: input->Release(s.where); break;
        case Step::kKey:
          input->KeyDown(s.bytes, 0, s.modifiers);
          input->KeyUp(s.bytes, 0, s.modifiers);
          break;
      }
    }
  }

  Framebuffer Shot() {
    EXPECT_TRUE(app_.Sync(window));
    Framebuffer frame;
    EXPECT_TRUE(app_.Shot(window, &frame));
    return frame;
  }

  // Runs fn with the window locked, as any thread other than the window's must.
  template <typename Fn>
  void Locked(Fn&& fn) {
    ASSERT_TRUE(window->Lock());
    fn();
    window->Unlock();
  }

  RecordingWindow* window = nullptr;
  std::unique_ptr<EventInjector> input;
};

// Names a parameterised case after its `name`, spelt with what a test name allows.
inline constexpr auto NameOfCase = [](const auto& info) {
  std::string n = info.param.name;
  for (char& c : n) c = std::isalnum(uint8(c)) ? c : '_';
  return n;
};

inline bool SameColor(rgb_color a, rgb_color b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

}  // namespace zolt::testing
