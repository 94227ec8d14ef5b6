// The step volumes window against the other threads that touch a line: the main window
// forgetting the line while a click is being handled, and the player reading levels while
// clicks write them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>

#include "WindowsTestSupport.h"
#include "app/Application.h"
#include "app/Shared.h"
#include "app/ZoltMessages.h"
#include "windows/ControlWindow.h"

namespace zolt::testing {
namespace {

// Holds its own thread at the start of the next click, the window locked, until let go.
class HeldControlWindow : public ControlWindow {
 public:
  using ControlWindow::ControlWindow;
  void MessageReceived(BMessage* message) override {
    if (message->what == kMsgStepVolume && hold.exchange(false)) {
      entered.Open();
      (void)released.Wait();
    }
    ControlWindow::MessageReceived(message);
  }
  std::atomic<bool> hold{false};
  Gate entered;
  Gate released;
};

class ControlWindowThreadTest : public AuxWindowFixture {
 protected:
  void SetUp() override {
    AuxWindowFixture::SetUp();
    std::snprintf(sample_.name, sizeof(sample_.name), "%s", "snare.wav");
    l = static_cast<line*>(std::calloc(1, sizeof(line)));
    for (step& s : l->steps) s.level = 0.8f;
    l->sample = &sample_;
    window = new HeldControlWindow(owner);
    window->Show();
    input = std::make_unique<EventInjector>(window);
    Settle(window);
  }
  void TearDown() override {
    QuitAllWindows();
    std::free(l);
  }
  // Bar i's centre at height y.
  static BPoint InBar(int32 i, float y) { return BPoint(16.0f * float(i + 1 + i / 4) + 7, y); }

  zoltsample sample_{};
  line* l = nullptr;
  HeldControlWindow* window = nullptr;
  std::unique_ptr<EventInjector> input;
};

TEST_F(ControlWindowThreadTest, ForgetLineWaitsForTheClickBeingHandled) {
  window->UpdateAll(l);
  window->hold = true;
  input->Click(InBar(5, 30));
  ASSERT_TRUE(window->entered.Wait()) << "the click reached the window";

  std::atomic<bool> forgotten{false};
  std::thread main_window([&] {
    window->ForgetLine(l);
    forgotten = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(forgotten) << "the line is dropped only once the click has been handled";
  window->released.Open();
  main_window.join();
  EXPECT_EQ(LoadShared(l->steps[5].level), 0.49f) << "the click in flight still wrote the line";

  // Now the line may go: a later click must not touch it (ASan watches).
  std::free(l);
  l = nullptr;
  input->Click(InBar(5, 0));
  Settle(window);
  Locked(window, [&] { EXPECT_EQ(window->edited_line, nullptr); });
}

TEST_F(ControlWindowThreadTest, ThePlayerReadsOldOrNewLevelsWhileClicksWriteThem) {
  window->UpdateAll(l);
  std::atomic<bool> done{false};
  std::set<float> seen;
  std::thread player([&] {
    while (!done.load(std::memory_order_relaxed)) {
      for (const step& s : l->steps) seen.insert(LoadShared(s.level));
    }
  });
  const float heights[] = {0, 12, 30, 60};
  for (int round = 0; round < 4; round++) {
    for (int32 i = 0; i < kStepCount; i++) input->Click(InBar(i, heights[(i + round) % 4]));
  }
  Settle(window);
  done = true;
  player.join();
  for (float level : seen) {
    EXPECT_TRUE(level == 0.8f || level == 0.99f || level == 0.49f || level == 0.0f) << level;
  }
}

}  // namespace
}  // namespace zolt::testing
