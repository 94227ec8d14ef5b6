// zolt_e2e_stacking: a main window "ZoltStack" with a floating window
// "ZoltStackFloat" shown before it (the order Zolt shows its windows in), for
// the end-to-end test of how the display backend stacks them. A click on the
// main window activates it and prints "activated"; with --modal the first one
// then shows the modal window "ZoltStackModal" and prints "modal", and a click
// on the modal window activates the main window (which the modal window blocks
// for clicks) and prints "activated". Closing the main window ends the program
// with status 0 and prints "quit".
#include <cstdio>
#include <cstring>

#include "app/AppDefs.h"
#include "app/Application.h"
#include "app/Message.h"
#include "backend/OpenDisplay.h"
#include "interface/View.h"
#include "interface/Window.h"
#include "kernel/OS.h"

namespace {

constexpr uint32 kMsgActivate = 'actv';

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

// A view that hands each click to its window as a message.
class ClickView : public BView {
 public:
  ClickView(BRect frame, BLooper* target) : BView(frame, "click", B_FOLLOW_ALL, B_WILL_DRAW), target_(target) {
    SetViewColor(make_color(10, 120, 200));
  }
  void MouseDown(BPoint) override { [[maybe_unused]] const status_t posted = target_->PostMessage(kMsgActivate); }

 private:
  BLooper* target_;
};

class StackWindow : public BWindow {
 public:
  StackWindow(BWindow* floating, bool with_modal)
      : BWindow(BRect(100, 100, 399, 299), "ZoltStack", B_TITLED_WINDOW, 0),
        floating_(floating),
        with_modal_(with_modal) {
    AddChild(new ClickView(Bounds(), this));
  }
  void MessageReceived(BMessage* message) override {
    if (message->what != kMsgActivate) {
      BWindow::MessageReceived(message);
      return;
    }
    Activate();
    Say("activated");
    if (with_modal_ && modal_ == nullptr) {
      modal_ = new BWindow(BRect(160, 160, 359, 259), "ZoltStackModal", B_MODAL_WINDOW, B_NOT_RESIZABLE);
      modal_->AddChild(new ClickView(modal_->Bounds(), this));
      modal_->Show();
      Say("modal");
    }
  }
  bool QuitRequested() override {
    for (BWindow* other : {floating_, modal_}) {
      if (other != nullptr && other->Lock()) other->Quit();
    }
    be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
  }

 private:
  BWindow* floating_;
  BWindow* modal_ = nullptr;
  bool with_modal_;
};

}  // namespace

int main(int argc, char** argv) {
  BApplication app("application/x-vnd.Zolt-Stacking");
  if (zolt::OpenDisplay() != B_OK) return 1;
  const bool with_modal = argc > 1 && std::strcmp(argv[1], "--modal") == 0;
  BWindow* floating = new BWindow(BRect(500, 100, 599, 149), "ZoltStackFloat", B_FLOATING_WINDOW_LOOK,
                                  B_FLOATING_APP_WINDOW_FEEL, B_NOT_RESIZABLE);
  floating->Show();
  (new StackWindow(floating, with_modal))->Show();
  Say("ready");
  app.Run();
  // A window that quit itself may still be tearing down on its own thread.
  for (int i = 0; i < 1000 && app.CountWindows() > 0; i++) snooze(1000);
  Say("quit");
  return 0;
}
