// BApplication on a test thread acting as the main thread: Run and Quit, the
// main-thread task queue, the event pump, GetAppInfo and the roster, and the
// hand-over to registered windows on a second launch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDefs.h"
#include "app/Application.h"
#include "app/MainThread.h"
#include "app/Message.h"
#include "app/Roster.h"
#include "kernel/OS.h"
#include "support/List.h"

namespace {

constexpr const char* kSignature = "application/x-vnd.Zolt-app-test";
constexpr auto kSafety = std::chrono::seconds(10);

// Whats received, in order, by anyone who records into it.
class WhatLog {
 public:
  void Add(uint32 what) {
    std::lock_guard<std::mutex> guard(mutex_);
    whats_.push_back(what);
    changed_.notify_all();
  }
  bool WaitFor(uint32 what, size_t times = 1) {
    std::unique_lock<std::mutex> guard(mutex_);
    return changed_.wait_for(
        guard, kSafety, [&] { return std::count(whats_.begin(), whats_.end(), what) >= static_cast<long>(times); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<uint32> whats_;
};

class TestApp : public BApplication {
 public:
  explicit TestApp(WhatLog* log) : BApplication(kSignature), log_(log) {}
  void MessageReceived(BMessage* m) override {
    if (m->what == 'info') main_thread = find_thread(nullptr);
    log_->Add(m->what);
  }
  bool QuitRequested() override {
    log_->Add(B_QUIT_REQUESTED);
    return true;
  }
  std::atomic<thread_id> main_thread{-1};

 private:
  WhatLog* log_;
};

// Builds the application on its own thread, which then acts as the main
// thread; Run starts when the test opens the gate, and the application is
// destroyed only in TearDown.
class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    zolt::SetSingleLaunchEnabled(false);
    std::promise<void> built;
    std::future<void> isBuilt = built.get_future();
    main_ = std::thread([this, built = std::move(built)]() mutable {
      TestApp app(&log_);
      app_ = &app;
      main_id_ = std::this_thread::get_id();
      built.set_value();
      gate_.get_future().wait();
      app.Run();
      ran_.set_value();
      release_.get_future().wait();  // the test may still call Quit on it
    });
    isBuilt.wait();
  }
  void TearDown() override {
    if (!started_) StartRun();
    app_->Quit();
    EXPECT_EQ(finished_.wait_for(kSafety), std::future_status::ready);
    release_.set_value();
    main_.join();
  }
  void StartRun() {
    started_ = true;
    gate_.set_value();
    // A handled message proves the loop, and with it the task queue, is live.
    ASSERT_EQ(app_->PostMessage('strt'), B_OK);
    ASSERT_TRUE(log_.WaitFor('strt'));
  }

  WhatLog log_;
  TestApp* app_ = nullptr;
  std::thread::id main_id_;
  std::thread main_;
  std::promise<void> gate_;
  bool started_ = false;
  std::promise<void> ran_;
  std::promise<void> release_;
  std::future<void> finished_ = ran_.get_future();
};

TEST_F(ApplicationTest, QuitRequestEndsRun) {
  StartRun();
  EXPECT_EQ(be_app, app_);
  ASSERT_EQ(be_app_messenger.SendMessage(B_QUIT_REQUESTED), B_OK);
  EXPECT_EQ(finished_.wait_for(kSafety), std::future_status::ready);
}

TEST_F(ApplicationTest, QuitFromAnotherThreadEndsRun) {
  StartRun();
  std::thread([this] { app_->Quit(); }).join();
  EXPECT_EQ(finished_.wait_for(kSafety), std::future_status::ready);
}

TEST_F(ApplicationTest, RunOnMainThreadRunsThereAndWaits) {
  StartRun();
  std::thread::id ranOn;
  bool sawMain = false;
  std::thread([&] {
    EXPECT_FALSE(zolt::IsMainThread());
    zolt::RunOnMainThread([&] {
      ranOn = std::this_thread::get_id();
      sawMain = zolt::IsMainThread();
    });
  }).join();
  EXPECT_EQ(ranOn, main_id_);
  EXPECT_TRUE(sawMain);
}

TEST_F(ApplicationTest, RunOnMainThreadBeforeRunRunsInline) {
  std::thread::id ranOn;
  zolt::RunOnMainThread([&] { ranOn = std::this_thread::get_id(); });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  app_info info;
  ASSERT_EQ(app_->GetAppInfo(&info), B_OK);
  EXPECT_GT(info.thread, 0);  // the main thread, even before Run
  EXPECT_NE(info.thread, find_thread(nullptr));
}

TEST_F(ApplicationTest, RunOnMainThreadReturnsWhileTheLoopEnds) {
  StartRun();
  std::atomic<int> ran{0};
  std::thread caller([&] {
    for (int i = 0; i < 2000; ++i) zolt::RunOnMainThread([&] { ++ran; });
  });
  app_->Quit();
  EXPECT_EQ(finished_.wait_for(kSafety), std::future_status::ready);
  caller.join();  // no call is left waiting for a loop that has gone
  EXPECT_EQ(ran, 2000);
}

TEST_F(ApplicationTest, PostedTasksRunInOrderOnTheMainThread) {
  StartRun();
  std::vector<int> order;  // touched only on the main thread
  std::atomic<int> offMain{0};
  std::thread([&] {
    for (int i = 0; i < 100; ++i) {
      zolt::PostToMainThread([&order, &offMain, i] {
        if (!zolt::IsMainThread()) ++offMain;
        order.push_back(i);
      });
    }
    std::vector<int> seen;
    zolt::RunOnMainThread([&] { seen = order; });
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
  }).join();
  EXPECT_EQ(offMain, 0);
}

TEST_F(ApplicationTest, GetAppInfoNamesTheRunningExecutable) {
  StartRun();
  ASSERT_EQ(app_->PostMessage('info'), B_OK);
  ASSERT_TRUE(log_.WaitFor('info'));
  app_info info;
  ASSERT_EQ(app_->GetAppInfo(&info), B_OK);
  char expected[PATH_MAX];
  ASSERT_NE(realpath(program_invocation_name, expected), nullptr);
  EXPECT_EQ(info.ref.path(), expected);
  EXPECT_STREQ(info.signature, kSignature);
  EXPECT_EQ(info.team, getpid());
  EXPECT_EQ(info.thread, app_->main_thread.load());

  BList teams;
  ASSERT_EQ(be_roster->GetAppList(&teams), B_OK);
  ASSERT_EQ(teams.CountItems(), 1);
  const auto team = static_cast<team_id>(reinterpret_cast<intptr_t>(teams.ItemAt(0)));
  app_info running;
  ASSERT_EQ(be_roster->GetRunningAppInfo(team, &running), B_OK);
  EXPECT_STREQ(running.signature, kSignature);
  EXPECT_EQ(running.ref, info.ref);
  EXPECT_NE(be_roster->GetRunningAppInfo(team + 1, &running), B_OK);
}

TEST_F(ApplicationTest, MessengerBySignatureReachesOurApplication) {
  StartRun();
  status_t status = B_ERROR;
  const BMessenger ours(kSignature, &status);
  EXPECT_EQ(status, B_OK);
  ASSERT_EQ(ours.SendMessage('sigm'), B_OK);
  EXPECT_TRUE(log_.WaitFor('sigm'));
  const BMessenger byTeam(kSignature, getpid());
  EXPECT_TRUE(byTeam.IsValid());
  const BMessenger other("application/x-vnd.Someone-else", &status);
  EXPECT_NE(status, B_OK);
  EXPECT_FALSE(other.IsValid());
  const BMessenger otherTeam(kSignature, getpid() + 1, &status);
  EXPECT_NE(status, B_OK);
  EXPECT_FALSE(otherTeam.IsValid());
}

// A stand-in window: a looper that records what it is sent.
class FakeWindow : public BLooper {
 public:
  explicit FakeWindow(WhatLog* log) : BLooper("fake window"), log_(log) {}
  void MessageReceived(BMessage* m) override { log_->Add(m->what); }

 private:
  WhatLog* log_;
};

TEST_F(ApplicationTest, SilentRelaunchAsksEveryWindowToActivate) {
  StartRun();
  WhatLog windowLog;
  FakeWindow* first = new FakeWindow(&windowLog);
  FakeWindow* second = new FakeWindow(&windowLog);
  for (FakeWindow* w : {first, second}) {
    zolt::RegisterWindow(w);
    w->Run();
  }
  EXPECT_EQ(app_->CountWindows(), 2);
  ASSERT_EQ(app_->PostMessage(B_SILENT_RELAUNCH), B_OK);
  EXPECT_TRUE(windowLog.WaitFor(zolt::kActivateWindowRequest, 2));
  for (FakeWindow* w : {first, second}) {
    zolt::UnregisterWindow(w);
    ASSERT_TRUE(w->Lock());
    w->Quit();
  }
  EXPECT_EQ(app_->CountWindows(), 0);
}

// Registers like a window and, told 'bye', quits on its own thread and asks the
// application to quit. Its teardown starts only once the application has
// agreed to quit, and needs the main thread, as closing a native window does.
class SelfQuittingWindow : public BLooper {
 public:
  SelfQuittingWindow(WhatLog* appLog, std::atomic<bool>* gone, std::atomic<bool>* tornDownOnMain)
      : BLooper("self quitting"), app_log_(appLog), gone_(gone), torn_down_on_main_(tornDownOnMain) {
    zolt::RegisterWindow(this);
  }
  ~SelfQuittingWindow() override {
    EXPECT_TRUE(app_log_->WaitFor(B_QUIT_REQUESTED));
    zolt::RunOnMainThread([this] { *torn_down_on_main_ = zolt::IsMainThread(); });
    *gone_ = true;
    zolt::UnregisterWindow(this);  // last, as a window does: from here it counts as gone
  }
  void MessageReceived(BMessage* m) override {
    if (m->what != 'bye ') return;
    Quit();
    ASSERT_EQ(be_app->PostMessage(B_QUIT_REQUESTED), B_OK);
  }

 private:
  WhatLog* app_log_;
  std::atomic<bool>* gone_;
  std::atomic<bool>* torn_down_on_main_;
};

TEST_F(ApplicationTest, RunReturnsOnlyOnceSelfQuittingWindowsAreGone) {
  StartRun();
  std::atomic<bool> gone{false};
  std::atomic<bool> tornDownOnMain{false};
  auto* window = new SelfQuittingWindow(&log_, &gone, &tornDownOnMain);
  window->Run();
  ASSERT_EQ(window->PostMessage('bye '), B_OK);
  ASSERT_EQ(finished_.wait_for(kSafety), std::future_status::ready);
  EXPECT_TRUE(gone);
  EXPECT_TRUE(tornDownOnMain);
  EXPECT_EQ(app_->CountWindows(), 0);
}

// Told 'wait', holds its lock while it waits for the main thread, as a window
// does when it makes a native window.
class MainThreadWaiter : public BLooper {
 public:
  MainThreadWaiter() : BLooper("main waiter") {}
  void MessageReceived(BMessage* m) override {
    if (m->what != 'wait') return;
    entered.set_value();
    // Asks only once the main thread is busy, so the request waits for it.
    go.get_future().wait();
    zolt::RunOnMainThread([] {});
  }
  std::promise<void> entered;
  std::promise<void> go;
};

TEST_F(ApplicationTest, MainThreadLockingABusyLooperKeepsRunningTasks) {
  StartRun();
  auto* looper = new MainThreadWaiter;
  looper->Run();
  ASSERT_EQ(looper->PostMessage('wait'), B_OK);
  ASSERT_EQ(looper->entered.get_future().wait_for(kSafety), std::future_status::ready);
  std::promise<status_t> locked;
  zolt::PostToMainThread([&] {
    looper->go.set_value();
    const status_t status = looper->LockWithTimeout(3'000'000);
    if (status == B_OK) looper->Unlock();
    locked.set_value(status);
  });
  EXPECT_EQ(locked.get_future().get(), B_OK);
  ASSERT_TRUE(looper->Lock());
  looper->Quit();
}

// Counts how it is used and wakes like a display's event source.
class FakePump : public zolt::EventPump {
 public:
  void WaitAndDispatch(bigtime_t timeout) override {
    if (!zolt::IsMainThread()) ++off_main;
    ++waits;
    std::unique_lock<std::mutex> guard(mutex_);
    changed_.wait_for(guard, std::chrono::microseconds(std::min<bigtime_t>(timeout, 5'000'000)),
                      [this] { return woken_; });
    woken_ = false;
  }
  void Wake() override {
    std::lock_guard<std::mutex> guard(mutex_);
    woken_ = true;
    changed_.notify_all();
  }
  std::atomic<int> waits{0};
  std::atomic<int> off_main{0};

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool woken_ = false;
};

TEST_F(ApplicationTest, WaitsInTheInstalledEventPump) {
  FakePump pump;
  zolt::InstallEventPump(&pump);
  StartRun();
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(app_->PostMessage('pump'), B_OK);
    ASSERT_TRUE(log_.WaitFor('pump', i + 1));  // a post wakes the pump
  }
  bool ran = false;
  std::thread([&] { zolt::RunOnMainThread([&] { ran = true; }); }).join();  // so does a task
  EXPECT_TRUE(ran);
  EXPECT_GT(pump.waits, 0);
  EXPECT_EQ(pump.off_main, 0);
  app_->Quit();
  ASSERT_EQ(finished_.wait_for(kSafety), std::future_status::ready);
  zolt::InstallEventPump(nullptr);
}

}  // namespace
