// zolt_e2e_smoke: the smallest program on the kits that shows a real window,
// for the end-to-end test of the display backend. It prints what its view
// receives: "down X,Y buttons B" for a press, "up X,Y" for a release, "drop N NAME... at X,Y" for a
// file drop, "quit" when its window closes (which ends the program, status 0).
// With --floating it also has a floating window "ZoltSmokeFloat", made before
// the main window and shown after it, which goes when the main window closes.
#include <cstdio>
#include <cstring>

#include "app/AppDefs.h"
#include "app/Application.h"
#include "app/Message.h"
#include "backend/OpenDisplay.h"
#include "interface/View.h"
#include "interface/Window.h"
#include "kernel/OS.h"
#include "storage/EntryRef.h"

namespace {

class SmokeView : public BView {
 public:
  explicit SmokeView(BRect frame) : BView(frame, "smoke", B_FOLLOW_ALL, B_WILL_DRAW) {
    SetViewColor(make_color(10, 120, 200));
  }
  void MouseDown(BPoint where) override {
    int32 buttons = 0;
    Window()->CurrentMessage()->FindInt32("buttons", &buttons);
    std::printf("down %.0f,%.0f buttons %d\n", where.x, where.y, int(buttons));
    std::fflush(stdout);
  }
  void MouseUp(BPoint where) override {
    std::printf("up %.0f,%.0f\n", where.x, where.y);
    std::fflush(stdout);
  }
  void MessageReceived(BMessage* message) override {
    if (message->what != B_SIMPLE_DATA) {
      BView::MessageReceived(message);
      return;
    }
    type_code type = 0;
    int32 count = 0;
    message->GetInfo("refs", &type, &count);
    std::printf("drop %d", int(count));
    entry_ref ref;
    for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) std::printf(" %s", ref.name);
    const BPoint p = message->DropPoint();
    std::printf(" at %.0f,%.0f\n", p.x, p.y);
    std::fflush(stdout);
  }
};

class SmokeWindow : public BWindow {
 public:
  explicit SmokeWindow(BWindow* floating)
      : BWindow(BRect(100, 100, 399, 299), "ZoltSmoke", B_TITLED_WINDOW, 0), floating_(floating) {
    AddChild(new SmokeView(Bounds()));
  }
  bool QuitRequested() override {
    if (floating_ != nullptr && floating_->Lock()) floating_->Quit();
    be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
  }

 private:
  BWindow* floating_;
};

}  // namespace

int main(int argc, char** argv) {
  BApplication app("application/x-vnd.Zolt-Smoke");
  if (zolt::OpenDisplay() != B_OK) return 1;
  BWindow* floating = nullptr;
  if (argc > 1 && std::strcmp(argv[1], "--floating") == 0) {
    floating = new BWindow(BRect(500, 100, 599, 149), "ZoltSmokeFloat", B_FLOATING_WINDOW_LOOK,
                           B_FLOATING_APP_WINDOW_FEEL, B_NOT_RESIZABLE);
  }
  (new SmokeWindow(floating))->Show();
  if (floating != nullptr) floating->Show();
  std::printf("ready\n");
  std::fflush(stdout);
  app.Run();
  // A window that quit itself may still be tearing down on its own thread.
  for (int i = 0; i < 1000 && app.CountWindows() > 0; i++) snooze(1000);
  std::printf("quit\n");
  return 0;
}
