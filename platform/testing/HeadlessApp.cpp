/*
 * Sets up a display without a screen plus an application object, then lets a test wait for windows
 * and copy what they presented. Sync posts a numbered request behind the messages already queued
 * and waits for that number to be reported back. Shot finds the window's surface record through
 * its input channel and copies the frame, which WritePng passes on to a file.
 */
#include "testing/HeadlessApp.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "app/Application.h"
#include "app/Message.h"
#include "interface/Window.h"
#include "interface/WindowInternals.h"
#include "testing/Png.h"

namespace zolt::testing {

namespace {
// Real time, not the kernel clock: a test may have installed a virtual one.
// Long enough for a loaded two-core machine running sanitized tests side by side; only a
// stuck window takes this long.
constexpr auto kSyncTimeout = std::chrono::seconds(30);
}  // namespace

HeadlessApp::HeadlessApp(const char* signature) {
  SetSingleLaunchEnabled(false);
  InstallDisplay(&display_);
  app_ = std::make_unique<BApplication>(signature);
}

// Takes things down in reverse order: the windows quit while the application and display still
// exist, and the display is uninstalled last.
HeadlessApp::~HeadlessApp() {
  QuitAllWindows();
  app_.reset();
  InstallDisplay(nullptr);
}

bool HeadlessApp::Sync(BWindow* window) {
  const int64 n = next_sync_++;
  BMessage message(kSyncRequest);
  message.AddInt64("n", n);
  WindowInternals& d = WindowInternals::Of(*window);
  if (window->PostMessage(&message) != B_OK) return false;
  return d.synced.WaitFor(n, std::chrono::steady_clock::now() + kSyncTimeout);
}

bool HeadlessApp::WindowsGone() {
  const auto deadline = std::chrono::steady_clock::now() + kSyncTimeout;
  while (be_app->CountWindows() > 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::shared_ptr<HeadlessDisplay::Record> HeadlessApp::SurfaceOf(BWindow* window) {
  return display_.Find(&WindowInternals::Of(*window).Input());
}

bool HeadlessApp::Shot(BWindow* window, Framebuffer* out) {
  auto record = SurfaceOf(window);
  if (record == nullptr || out == nullptr) return false;
  // Held from the check of presents to the end of the copy, so both refer to the same state of the
  // record.
  std::lock_guard lock(record->mutex);
  if (record->presents == 0) return false;
  out->Resize(record->frame.Width(), record->frame.Height());
  std::memcpy(out->Pixels(), record->frame.Pixels(), record->frame.BytesPerRow() * size_t(record->frame.Height()));
  return true;
}

bool HeadlessApp::WritePng(BWindow* window, const std::string& path) {
  Framebuffer frame;
  // The qualified name is needed because the member WritePng hides the free function of the same
  // name.
  return Shot(window, &frame) && zolt::testing::WritePng(frame, path);
}

}  // namespace zolt::testing
