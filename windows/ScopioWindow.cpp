#include "windows/ScopioWindow.h"

#include "app/ZoltMessages.h"
#include "windows/TileView.h"

namespace {

// Up to 50 pictures a second: as often as the kit pulses, and as much as the eye can follow.
constexpr bigtime_t kPulseRate = 20000;

}  // namespace

ScopioWindow::ScopioWindow(BSynth* synth, BLooper* owner)
    : BWindow(BRect(450, 3, 530, 34), "Scopio 0.2", B_FLOATING_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS),
      synth(synth),
      owner(owner) {
  SetPulseRate(kPulseRate);
  scope_view = new TileView(BRect(0, 0, 79, 30), synth);
  AddChild(scope_view);
}

bool ScopioWindow::QuitRequested() {
  if (owner != nullptr) owner->PostMessage(kMsgShowScope);
  return false;
}
