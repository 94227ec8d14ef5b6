// The SDL display on SDL's dummy video driver: what outlives what.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/MainThread.h"
#include "app/Messenger.h"
#include "backend/sdl/SdlDisplay.h"
#include "interface/Framebuffer.h"
#include "interface/InputChannel.h"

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

}  // namespace
}  // namespace zolt
