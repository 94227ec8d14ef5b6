// The headless harness: Sync returns once a window has handled what it was posted and what
// that posted to the window in turn; at its end every window is gone, whether it was never
// shown, open, or quitting on its own thread at that very moment.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/AppDefs.h"
#include "app/Application.h"
#include "app/Message.h"
#include "interface/Window.h"
#include "testing/HeadlessApp.h"

namespace zolt::testing {
namespace {

class GoneWindow : public BWindow {
 public:
  explicit GoneWindow(std::atomic<int>* gone)
      : BWindow(BRect(10, 10, 109, 109), "gone", B_TITLED_WINDOW, 0), gone_(gone) {}
  ~GoneWindow() override { ++*gone_; }

 private:
  std::atomic<int>* gone_;
};

// Each 'chn' message posts the next until `links` have come, as a click posts a selection
// that posts to the rows; the last one takes its time, so a Sync that returned once its own
// request came up would find it unhandled.
class ChainWindow : public BWindow {
 public:
  static constexpr uint32 kLink = 'chn';

  ChainWindow() : BWindow(BRect(10, 10, 109, 109), "chain", B_TITLED_WINDOW, 0) {}

  void MessageReceived(BMessage* message) override {
    if (message->what != kLink) {
      BWindow::MessageReceived(message);
      return;
    }
    const int32 left = message->FindInt32("left");
    if (left > 0) {
      BMessage next(kLink);
      next.AddInt32("left", left - 1);
      (void)PostMessage(&next);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    done.store(true, std::memory_order_relaxed);
  }

  std::atomic<bool> done{false};
};

class HeadlessAppSyncTest : public ::testing::TestWithParam<int32> {};

TEST_P(HeadlessAppSyncTest, WaitsForWhatTheHandledMessagesPostedInTurn) {
  HeadlessApp app;
  auto* window = new ChainWindow;
  window->Show();
  BMessage first(ChainWindow::kLink);
  first.AddInt32("left", GetParam());
  ASSERT_EQ(window->PostMessage(&first), B_OK);
  ASSERT_TRUE(app.Sync(window));
  EXPECT_TRUE(window->done.load(std::memory_order_relaxed)) << GetParam() << " links posted in turn";
}

INSTANTIATE_TEST_SUITE_P(Links, HeadlessAppSyncTest, ::testing::Values(0, 1, 3));

struct EndCase {
  const char* name;
  bool show;
  bool ask_to_quit;  // the window is quitting on its own thread as the harness ends
};

class HeadlessAppEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(HeadlessAppEndTest, LeavesNoWindowBehind) {
  const EndCase& c = GetParam();
  // Many rounds: the window's own quit races with the harness's end.
  constexpr int kRounds = 30;
  std::atomic<int> gone{0};
  for (int round = 0; round < kRounds; ++round) {
    HeadlessApp app;
    auto* window = new GoneWindow(&gone);
    if (c.show) window->Show();
    if (c.ask_to_quit) {
      ASSERT_EQ(window->PostMessage(B_QUIT_REQUESTED), B_OK);
    }
  }
  EXPECT_EQ(gone, kRounds);
}

INSTANTIATE_TEST_SUITE_P(Windows, HeadlessAppEndTest,
                         ::testing::Values(EndCase{"never_shown", false, false}, EndCase{"open", true, false},
                                           EndCase{"quitting", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolt::testing
