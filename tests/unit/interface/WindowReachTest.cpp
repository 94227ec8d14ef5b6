// A window is reachable by other threads (counted, listed, posted to, quit by QuitAllWindows)
// only once it is complete, at its first Show: never while a subclass's constructor runs.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "WindowTestSupport.h"

namespace zolt::testing {
namespace {

constexpr uint32 kWalk = 'walk';
constexpr int kBuilt = 42;

// Holds a constructor until the test lets it go on.
class Gate {
 public:
  void Arrive() {
    std::unique_lock lock(mutex_);
    arrived_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  void WaitForArrival() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return arrived_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool arrived_ = false;  // guarded by mutex_
  bool open_ = false;     // guarded by mutex_
};

// A subclass whose own members are set in its constructor's body, after BWindow's.
class BuiltWindow : public BWindow {
 public:
  explicit BuiltWindow(Gate* gate = nullptr, std::atomic<bool>* gone = nullptr)
      : BWindow(BRect(10, 10, 109, 59), "built", B_TITLED_WINDOW, 0), gone_(gone) {
    if (gate != nullptr) gate->Arrive();
    for (int i = 0; i < 8; ++i) AddChild(new BView(BRect(i * 10, 0, i * 10 + 9, 9), "part", B_FOLLOW_NONE, 0));
    built_ = kBuilt;
  }
  ~BuiltWindow() override {
    if (gone_ != nullptr) gone_->store(true);
  }
  void MessageReceived(BMessage* message) override {
    if (message->what == kWalk) walks_.fetch_add(1);
    BWindow::MessageReceived(message);
  }
  int Built() const { return built_; }
  int Walks() const { return walks_.load(); }

 private:
  std::atomic<bool>* gone_;
  int built_ = 0;
  std::atomic<int> walks_{0};
};

class WindowReachTest : public WindowFixture {};

TEST_F(WindowReachTest, AWindowStillBeingBuiltIsNeitherCountedNorListedNorPostedTo) {
  const int32 before = be_app->CountWindows();
  Gate gate;
  BuiltWindow* built = nullptr;
  std::thread builder([&] {
    built = new BuiltWindow(&gate);
    built->Show();
  });
  gate.WaitForArrival();
  EXPECT_EQ(be_app->CountWindows(), before);
  EXPECT_EQ(be_app->WindowAt(before), nullptr);
  BMessage walk(kWalk);
  PostToWindows(&walk);
  gate.Open();
  builder.join();
  ASSERT_TRUE(app_.Sync(built));
  EXPECT_EQ(built->Walks(), 0) << "a message reached the window while it was being built";
  // Shown, it is complete and everybody's.
  EXPECT_EQ(be_app->CountWindows(), before + 1);
  EXPECT_EQ(be_app->WindowAt(before), built);
  PostToWindows(&walk);
  ASSERT_TRUE(app_.Sync(built));
  EXPECT_EQ(built->Walks(), 1);
}

TEST_F(WindowReachTest, QuitAllWindowsLeavesAWindowAnotherThreadIsBuildingAndTakesOurOwn) {
  std::atomic<bool> ours_gone{false};
  std::atomic<bool> theirs_gone{false};
  new BuiltWindow(nullptr, &ours_gone);  // built here and never shown
  Gate gate;
  std::thread builder([&] {
    auto* theirs = new BuiltWindow(&gate, &theirs_gone);
    EXPECT_EQ(theirs->Built(), kBuilt);
    theirs->Lock();
    theirs->Quit();
  });
  gate.WaitForArrival();
  QuitAllWindows();
  EXPECT_TRUE(ours_gone.load());
  EXPECT_FALSE(theirs_gone.load()) << "a window under construction was quit";
  gate.Open();
  builder.join();
  EXPECT_TRUE(theirs_gone.load());
}

// One thread builds and shows windows while another walks the application's list and looks at
// each window it finds as the subclass it is.
TEST_F(WindowReachTest, StressOfWalksWhileWindowsAreBuilt) {
  constexpr int kRounds = 10;
  constexpr int kWindowsPerRound = 15;
  for (int round = 0; round < kRounds; ++round) {
    std::atomic<bool> building{true};
    std::atomic<int> incomplete{0};
    std::atomic<int> seen{0};
    std::thread walker([&] {
      while (building.load()) {
        for (int32 i = 0; i < be_app->CountWindows(); ++i) {
          BWindow* window = be_app->WindowAt(i);
          if (window == nullptr) continue;
          const auto* built = dynamic_cast<const BuiltWindow*>(window);
          if (built == nullptr || built->Built() != kBuilt) incomplete.fetch_add(1);
          seen.fetch_add(1);
        }
      }
    });
    std::thread builder([&] {
      for (int i = 0; i < kWindowsPerRound; ++i) (new BuiltWindow())->Show();
    });
    builder.join();
    building.store(false);
    walker.join();
    EXPECT_EQ(incomplete.load(), 0) << "of " << seen.load() << " windows seen in round " << round;
    EXPECT_EQ(be_app->CountWindows(), kWindowsPerRound);
    QuitAllWindows();
    EXPECT_EQ(be_app->CountWindows(), 0);
  }
}

}  // namespace
}  // namespace zolt::testing
