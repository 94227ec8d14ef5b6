// The application object: the display and icon first, then the auxiliary windows shown
// before the main window, and Run until the main window's close box ends it.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Zolt.h"
#include "app/ZoltApp.h"
#include "backend/headless/HeadlessDisplay.h"
#include "kernel/OS.h"
#include "midi/Synth.h"
#include "testing/EventInjector.h"
#include "windows/ControlWindow.h"
#include "windows/ScopioWindow.h"

namespace zolt::testing {
namespace {

// The headless display, noting the title of every window as it is first shown.
class ShowOrderDisplay : public Display {
 public:
  std::unique_ptr<Surface> CreateSurface(const SurfaceSpec& spec, std::shared_ptr<InputChannel> input) override {
    return std::make_unique<NotedSurface>(*this, spec.title, inner_.CreateSurface(spec, input));
  }
  void SetWindowIcon(const BBitmap* icon) override { inner_.SetWindowIcon(icon); }
  BPoint PointerOnScreen() override { return inner_.PointerOnScreen(); }
  BRect ScreenFrame() override { return inner_.ScreenFrame(); }

  bool HasWindowIcon() const { return inner_.HasWindowIcon(); }
  std::vector<std::string> Shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
  }

 private:
  class NotedSurface : public Surface {
   public:
    NotedSurface(ShowOrderDisplay& display, std::string title, std::unique_ptr<Surface> inner)
        : display_(display), title_(std::move(title)), inner_(std::move(inner)) {}
    void Show() override {
      if (!shown_) display_.Note(title_);
      shown_ = true;
      inner_->Show();
    }
    void Hide() override { inner_->Hide(); }
    void SetFrame(BRect frame) override { inner_->SetFrame(frame); }
    void SetTitle(const std::string& title) override { inner_->SetTitle(title); }
    void SetSizeLimits(float a, float b, float c, float d) override { inner_->SetSizeLimits(a, b, c, d); }
    void Activate() override { inner_->Activate(); }
    void Minimize(bool minimize) override { inner_->Minimize(minimize); }
    void Present(const Framebuffer& frame) override { inner_->Present(frame); }

   private:
    ShowOrderDisplay& display_;
    const std::string title_;
    std::unique_ptr<Surface> inner_;
    bool shown_ = false;  // the window's thread, or the one building it
  };

  void Note(const std::string& title) {
    std::lock_guard lock(mutex_);
    shown_.push_back(title);
  }

  HeadlessDisplay inner_;
  mutable std::mutex mutex_;
  std::vector<std::string> shown_;  // guarded by mutex_
};

std::string TitleOf(BWindow* window) {
  if (!window->Lock()) return "";
  std::string title = window->Title();
  window->Unlock();
  return title;
}

class ZoltAppTest : public ::testing::Test {
 protected:
  ZoltAppTest() {
    SetSingleLaunchEnabled(false);
    InstallDisplay(&display_);
    be_synth = &SharedSynth();
  }
  ~ZoltAppTest() override { InstallDisplay(nullptr); }

  ShowOrderDisplay display_;
};

TEST_F(ZoltAppTest, ShowsTheAuxiliaryWindowsFirstAndRunsUntilTheCloseBox) {
  {
    ZoltApp app("application/x-vnd.Be.Zolt");
    Zolt* window = app.main_window;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(display_.Shown(),
              (std::vector<std::string>{TitleOf(window->scope_window), TitleOf(window->control_window), "Zolt"}));
    EXPECT_TRUE(display_.HasWindowIcon());
    EXPECT_EQ(app.CountWindows(), 3);
    // The close box comes while the application runs, as the user's would.
    std::thread user([window] { EventInjector(window).CloseBox(); });
    app.Run();
    user.join();
  }
  // ~ZoltApp waited for the windows: nothing of the program is left running.
  EXPECT_EQ(find_thread("ZoltPlayer"), B_NAME_NOT_FOUND);
  EXPECT_EQ(be_synth, nullptr);
}

}  // namespace
}  // namespace zolt::testing
