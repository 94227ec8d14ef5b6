#include "windows/ScopioWindow.h"

#include "app/ZoltMessages.h"
#include "windows/TileView.h"

namespace {

// Asked for every 100 us, but the kit pulses at most 50 times a second, as often as a
// picture can be seen.
constexpr bigtime_t kPulseRate = 100;

}  // namespace

ScopioWindow::ScopioWindow(BSynth* synth, BLooper* owner)
    : BWindow(BRect(450, 3, 530, 34), "Scopio 0.2", B_FLOATING_WINDOW_LOOK,
              B_FLOATING_APP_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK | B_NOT_ZOOMABLE |
                  B_ASYNCHRONOUS_CONTROLS),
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
