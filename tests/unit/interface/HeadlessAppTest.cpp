// The headless harness's end: every window is gone afterwards, whether it was
// never shown, open, or quitting on its own thread at that very moment.
#include <gtest/gtest.h>

#include <atomic>

#include "app/AppDefs.h"
#include "app/Application.h"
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
