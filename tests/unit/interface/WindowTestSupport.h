// Shared pieces of the window tests: a view that logs its hooks, and a fixture
// with a headless application whose windows are shown and quit per test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Message.h"
#include "interface/View.h"
#include "interface/Window.h"
#include "testing/EventInjector.h"
#include "testing/HeadlessApp.h"

namespace zolt::testing {

// Hook calls in order, "<name>:<hook>[ detail]"; written on the window thread
// with the window locked, so read it with the window locked.
using HookLog = std::vector<std::string>;

class LogView : public BView {
 public:
  LogView(BRect frame, const char* name, HookLog* log, uint32 mode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
          uint32 flags = B_WILL_DRAW)
      : BView(frame, name, mode, flags), log_(log) {}

  void Add(const std::string& what) {
    if (log_ != nullptr) log_->push_back(std::string(Name()) + ":" + what);
  }
  HookLog* log() const { return log_; }
  static std::string At(BPoint p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

  void AttachedToWindow() override { Add("attached"); }
  void AllAttached() override { Add("all_attached"); }
  void DetachedFromWindow() override { Add("detached"); }
  void Draw(BRect) override { Add("draw"); }
  void DrawAfterChildren(BRect) override { Add("after_children"); }
  void MouseDown(BPoint where) override {
    int32 buttons = 0;
    if (Window()->CurrentMessage() != nullptr) Window()->CurrentMessage()->FindInt32("buttons", &buttons);
    Add("down " + At(where) + " b" + std::to_string(buttons));
  }
  void MouseUp(BPoint where) override { Add("up " + At(where)); }
  void MouseMoved(BPoint where, uint32 transit, const BMessage*) override {
    Add("moved " + At(where) + " t" + std::to_string(transit));
  }
  void KeyDown(const char* bytes, int32 n) override { Add("key " + std::string(bytes, size_t(n))); }
  void Pulse() override { Add("pulse"); }
  void FrameResized(float w, float h) override {
    Add("resized " + std::to_string(int(w)) + "x" + std::to_string(int(h)));
  }

 private:
  HookLog* log_;
};

class WindowFixture : public ::testing::Test {
 protected:
  static constexpr BRect kFrame{100, 50, 299, 149};  // 200 x 100 pixels

  // Before the logs go: the windows' views write to them while they are deleted.
  ~WindowFixture() override { QuitAllWindows(); }

  template <typename W = BWindow, typename... Args>
  W* MakeWindow(Args&&... args) {
    return new W(std::forward<Args>(args)...);
  }
  BWindow* MakePlainWindow(BRect frame = kFrame) { return MakeWindow(frame, "test", B_TITLED_WINDOW, 0); }

  // The log, read with the window locked once it has handled everything.
  HookLog Settled(BWindow* w, const HookLog& log) {
    EXPECT_TRUE(app_.Sync(w));
    w->Lock();
    HookLog copy = log;
    w->Unlock();
    return copy;
  }
  void Clear(BWindow* w, HookLog* log) {
    EXPECT_TRUE(app_.Sync(w));
    w->Lock();
    log->clear();
    w->Unlock();
  }

  HeadlessApp app_;
  HookLog log;        // outlive the windows, which are quit first;
  HookLog other_log;  // one log per window thread that writes to it
};

inline bool Contains(const HookLog& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

}  // namespace zolt::testing
