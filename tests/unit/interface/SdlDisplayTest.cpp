// The SDL display on SDL's dummy video driver: what outlives what, which
// drivers it takes, and where a quit signal goes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppDefs.h"
#include "app/Looper.h"
#include "app/MainThread.h"
#include "app/Messenger.h"
#include "backend/sdl/SdlDisplay.h"
#include "kernel/OS.h"
#include "surface/Framebuffer.h"
#include "surface/InputChannel.h"
#include "unit/ChildCase.h"

namespace zolt {
namespace {

// A display swap keeps the surfaces made before, so a surface may be closed
// after its display has gone; what it queues for the main thread then must
// not reach the display.
TEST(SdlDisplayTest, ASurfaceMayOutliveItsDisplay) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string reason;
  std::unique_ptr<SdlDisplay> display = SdlDisplay::Open(&reason);
  if (display == nullptr) GTEST_SKIP() << "no SDL video: " << reason;
  auto input = std::make_shared<InputChannel>(BMessenger());
  std::unique_ptr<Surface> surface = display->CreateSurface(SurfaceSpec{BRect(0, 0, 19, 9), "outliving"}, input);
  ASSERT_NE(surface, nullptr);
  surface->Show();
  surface->Present(Framebuffer(20, 10));
  display.reset();
  surface.reset();
  RunMainThreadTasks();  // no loop runs here: the queued tasks run now (ASan sees a stray one)
  // And SDL is left fit for the next display.
  display = SdlDisplay::Open(&reason);
  ASSERT_NE(display, nullptr) << reason;
  EXPECT_NE(display->CreateSurface(SurfaceSpec{BRect(0, 0, 9, 9), "next"}, input), nullptr);
}

using child_case::DefaultQuitSignals;
using child_case::Fail;
using child_case::NoSanitizerReport;

// Each case below runs in a child process: SDL's video and the signals are the process's.
struct DriverCase {
  const char* named;  // SDL_VIDEODRIVER, or nullptr for none
  bool opens;         // else: refused, or opened on a driver that shows something
};

bool ShowsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

void OpenWithoutADisplay(const DriverCase& c) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("XDG_RUNTIME_DIR");  // nor a Wayland socket by its default name
  if (c.named != nullptr) {
    setenv("SDL_VIDEODRIVER", c.named, 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  std::string reason;
  const std::unique_ptr<SdlDisplay> display = SdlDisplay::Open(&reason);
  if (c.opens && display == nullptr) Fail("refused: " + reason);
  // A console with a graphics card is a real display too.
  if (!c.opens && display != nullptr && ShowsNothing(SDL_GetCurrentVideoDriver())) {
    Fail(std::string("opened SDL's ") + SDL_GetCurrentVideoDriver() + ", which shows nothing");
  }
  if (display == nullptr && reason.empty()) Fail("refused without a reason");
  std::_Exit(0);
}

// With no display reachable, SDL's drivers that show nothing serve only a user who names one.
TEST(SdlDisplayDeathTest, TakesADriverThatShowsNothingOnlyByName) {
  for (const DriverCase& c : {DriverCase{nullptr, false}, DriverCase{"offscreen", true}, DriverCase{"dummy", true}}) {
    SCOPED_TRACE(c.named != nullptr ? c.named : "(none)");
    EXPECT_EXIT(OpenWithoutADisplay(c), ::testing::ExitedWithCode(0), NoSanitizerReport());
  }
}

// Counts the quit requests its window's close box sends, and keeps it open.
class CloseBoxCounter : public BLooper {
 public:
  CloseBoxCounter() : BLooper("close box counter") {}
  bool QuitRequested() override {
    requests.fetch_add(1);
    return false;
  }
  std::atomic<int> requests{0};
};

void SignalWithAFloatingWindowFirst(int signal_number) {
  DefaultQuitSignals();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string reason;
  const std::unique_ptr<SdlDisplay> display = SdlDisplay::Open(&reason);
  if (display == nullptr) Fail("no SDL video: " + reason);
  auto* floating_window = new CloseBoxCounter;
  auto* main_window = new CloseBoxCounter;
  floating_window->Run();
  main_window->Run();
  const auto floating = display->CreateSurface(
      SurfaceSpec{BRect(0, 0, 49, 19), "floating", B_FLOATING_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL},
      std::make_shared<InputChannel>(BMessenger(floating_window)));
  const auto main = display->CreateSurface(SurfaceSpec{BRect(0, 0, 99, 49), "main"},
                                           std::make_shared<InputChannel>(BMessenger(main_window)));
  if (floating == nullptr || main == nullptr) Fail("no surfaces");
  ::raise(signal_number);
  // No application loop runs here: the main thread's tasks are run by hand.
  for (int i = 0; i < 2000 && main_window->requests.load() == 0; i++) {
    RunMainThreadTasks();
    snooze(5000);
  }
  if (main_window->requests.load() != 1) Fail("the main window was not asked to close");
  if (floating_window->requests.load() != 0) Fail("the floating window was asked to close");
  std::_Exit(0);
}

// Ctrl-C and SIGTERM go the way of the close box of the first normal window,
// even when a floating window was made before it.
TEST(SdlDisplayDeathTest, AQuitSignalAsksTheMainWindowToClose) {
  for (const int signal_number : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal_number);
    EXPECT_EXIT(SignalWithAFloatingWindowFirst(signal_number), ::testing::ExitedWithCode(0), NoSanitizerReport());
  }
}

}  // namespace
}  // namespace zolt
