// Shared pieces of the auxiliary window tests: a stand-in for the main window that records
// the codes posted to it, and a fixture with a headless application that quits every window
// it made, the stand-in last.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "app/Message.h"
#include "interface/Window.h"
#include "surface/Framebuffer.h"
#include "testing/EventInjector.h"
#include "testing/HeadlessApp.h"

namespace zolt::testing {

// A one-way gate between two threads: one opens it, the other waits (a few seconds at most).
class Gate {
 public:
  void Open() {
    std::lock_guard guard(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  [[nodiscard]] bool Wait() {
    std::unique_lock guard(mutex_);
    return changed_.wait_for(guard, std::chrono::seconds(5), [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;  // guarded by mutex_
};

// The auxiliary windows only post to their owner: this window takes its place and records
// the codes, on its own thread with itself locked.
class OwnerStandIn : public BWindow {
 public:
  OwnerStandIn() : BWindow(BRect(600, 400, 699, 499), "owner", B_TITLED_WINDOW, 0) {}
  void MessageReceived(BMessage* message) override { codes.push_back(message->what); }
  std::vector<uint32> codes;
};

class AuxWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = new OwnerStandIn;
    owner->Show();
  }

  // The codes the owner has received since the last call, once `from` and then the owner
  // have handled everything posted to them.
  std::vector<uint32> OwnerCodes(BWindow* from) {
    EXPECT_TRUE(app_.Sync(from));
    EXPECT_TRUE(app_.Sync(owner));
    std::vector<uint32> out;
    owner->Lock();
    out.swap(owner->codes);
    owner->Unlock();
    return out;
  }

  // Waits until the window has handled its input and what that input made its views post.
  void Settle(BWindow* window) {
    EXPECT_TRUE(app_.Sync(window));
    EXPECT_TRUE(app_.Sync(window));
  }

  Framebuffer Shot(BWindow* window) {
    Settle(window);
    Framebuffer frame;
    EXPECT_TRUE(app_.Shot(window, &frame));
    return frame;
  }

  // Runs fn with the window locked, as any thread other than the window's must.
  template <typename Fn>
  void Locked(BWindow* window, Fn&& fn) {
    ASSERT_TRUE(window->Lock());
    fn();
    window->Unlock();
  }

  HeadlessApp app_;  // quits every window, the stand-in included
  OwnerStandIn* owner = nullptr;
};

}  // namespace zolt::testing
