#include "app/ZoltApp.h"

#include "app/Zolt.h"
#include "backend/OpenDisplay.h"
#include "kernel/OS.h"
#include "util/AppUtils.h"

namespace {
// The windows that quit with the main window finish tearing down on their own threads.
constexpr int kTeardownPolls = 1000;
constexpr bigtime_t kTeardownPoll = 1000;
}  // namespace

ZoltApp::ZoltApp(const char* signature) : BApplication(signature) {
  if (zolt::OpenDisplay() != B_OK) return;
  // A program without its icon still runs: the windows show the desktop's default.
  [[maybe_unused]] const status_t icon = zolt::InstallAppWindowIcon();
  main_window = new Zolt;
  main_window->Show();
}

ZoltApp::~ZoltApp() {
  for (int i = 0; i < kTeardownPolls && CountWindows() > 0; i++) snooze(kTeardownPoll);
}
