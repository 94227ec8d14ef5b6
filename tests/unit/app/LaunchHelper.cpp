// A tiny application for the single-launch test: prints "ready" once it runs,
// and "activated" (then quits) when a later start asks its window to activate.
#include <unistd.h>

#include <cstdio>

#include "app/AppDefs.h"
#include "app/Application.h"
#include "app/Message.h"

namespace {

class Window : public BLooper {
 public:
  Window() : BLooper("helper window") {}
  void MessageReceived(BMessage* m) override {
    if (m->what != zolt::kActivateWindowRequest) return;
    std::printf("activated\n");
    std::fflush(stdout);
    be_app->PostMessage(B_QUIT_REQUESTED);
  }
};

}  // namespace

int main() {
  alarm(20);  // never outlive a failed test
  BApplication app("application/x-vnd.Zolt-launch-test");
  Window* window = new Window;
  zolt::RegisterWindow(window);
  window->Run();
  std::printf("ready\n");
  std::fflush(stdout);
  app.Run();
  zolt::UnregisterWindow(window);
  window->Lock();
  window->Quit();
  return 0;
}
