// Shared pieces of the menu, alert and scroll tests: a window that records the
// messages it receives, waits for windows that open and close on their own
// threads (menu windows, alerts), and pixel counts of shots.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "WindowTestSupport.h"
#include "app/Application.h"
#include "app/Message.h"
#include "interface/Window.h"
#include "surface/Framebuffer.h"

namespace zolt::testing {

inline constexpr auto kPatience = std::chrono::seconds(5);

class RecordingWindow : public BWindow {
 public:
  explicit RecordingWindow(BRect frame = BRect(100, 50, 399, 249)) : BWindow(frame, "recording", B_TITLED_WINDOW, 0) {}

  void MessageReceived(BMessage* message) override {
    {
      std::lock_guard lock(mutex_);
      received_.push_back(*message);
    }
    changed_.notify_all();
  }

  // The first message of that code received, waiting for it a few seconds.
  std::optional<BMessage> WaitFor(uint32 what) {
    std::unique_lock lock(mutex_);
    std::optional<BMessage> found;
    changed_.wait_for(lock, kPatience, [&] {
      for (const BMessage& m : received_) {
        if (m.what == what) {
          found = m;
          return true;
        }
      }
      return false;
    });
    return found;
  }
  std::vector<uint32> Codes() {
    std::lock_guard lock(mutex_);
    std::vector<uint32> codes;
    for (const BMessage& m : received_) codes.push_back(m.what);
    return codes;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<BMessage> received_;  // guarded by mutex_
};

// True once the application has `count` windows (false after a few seconds).
inline bool WaitForWindowCount(int32 count) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (be_app->CountWindows() != count) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The window opened after there were `before` windows (nullptr if none came).
inline BWindow* WaitForNewWindow(int32 before) {
  return WaitForWindowCount(before + 1) ? be_app->WindowAt(before) : nullptr;
}

// How many pixels of r in the shot have exactly that colour.
inline int32 CountColour(const Framebuffer& shot, BRect r, rgb_color colour) {
  int32 n = 0;
  for (int32 y = int32(r.top); y <= int32(r.bottom); y++) {
    for (int32 x = int32(r.left); x <= int32(r.right); x++) n += shot.ColorAt(x, y) == colour;
  }
  return n;
}

inline BPoint Middle(BRect r) { return BPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

}  // namespace zolt::testing
