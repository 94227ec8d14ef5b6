// HeadlessApp: the harness for tests that use windows. It installs a headless
// display and makes a BApplication (single launch off), without running it;
// windows then run their own threads as usual. Sync waits until a window has
// handled (and redrawn after) everything posted to it before, and what that posted
// to the same window in turn, until its queue ran dry; Shot reads what
// the window last presented. One per test, made and used on the test's thread.
#pragma once

#include <memory>
#include <string>

#include "backend/headless/HeadlessDisplay.h"
#include "surface/Framebuffer.h"

class BApplication;
class BWindow;

namespace zolt::testing {

class HeadlessApp {
 public:
  explicit HeadlessApp(const char* signature = "application/x-vnd.Zolt-Test");
  ~HeadlessApp();  // quits the windows still open, then the application

  HeadlessDisplay& Display() { return display_; }
  BApplication* App() const { return app_.get(); }

  // True once the window has dispatched every message posted before the call, and what
  // those posted to it in turn (false after 30 real seconds: the window is stuck).
  [[nodiscard]] bool Sync(BWindow* window);
  // True once no window is left, as after the program's own end; false after 30 real
  // seconds with a window still there: the end is stuck.
  [[nodiscard]] static bool WindowsGone();
  // The frame the window presented last; false when it has presented none.
  [[nodiscard]] bool Shot(BWindow* window, Framebuffer* out);
  [[nodiscard]] bool WritePng(BWindow* window, const std::string& path);
  // Records of the headless surface of a window (frame, title, shown).
  std::shared_ptr<HeadlessDisplay::Record> SurfaceOf(BWindow* window);

 private:
  HeadlessDisplay display_;
  std::unique_ptr<BApplication> app_;
  int64 next_sync_ = 1;
};

}  // namespace zolt::testing
