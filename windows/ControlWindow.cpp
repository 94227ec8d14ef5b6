/*
 * Shows the step levels of one line as bars and writes a changed bar back to that line. Each bar's
 * message carries its index, which leads SetLevelFromBar to the step, and a kMsgNote refreshes a
 * single bar's on flag. Both work through edited_line, set by UpdateAll and cleared by ForgetLine;
 * while it is null, the bars are kept full and off.
 */
#include "windows/ControlWindow.h"

#include "app/Message.h"
#include "app/Shared.h"
#include "app/ZoltMessages.h"
#include "controls/SpacerView.h"
#include "controls/VStringView.h"

namespace {

constexpr const char* kNoLineTitle = "Select a track!";
constexpr int32 kFullLevel = 100;
constexpr float kSlotWidth = 16.0f;
constexpr float kBarBottom = 60.0f;
char volumes_caption[] = "Volumes";

// Bars fill the slots that are not multiples of 5: four groups of four, as on a track row.
float SlotLeft(int32 bar) { return kSlotWidth * float(bar + 1 + bar / 4); }

bool IsStep(int32 index) { return index >= 0 && index < kStepCount; }

}  // namespace

ControlWindow::ControlWindow(BLooper* owner)
    : BWindow(BRect(0, 220, 320, 280), kNoLineTitle, B_FLOATING_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS),
      owner(owner) {
  for (int32 i = 0; i < kStepCount; i++) {
    auto* message = new BMessage(kMsgStepVolume);
    message->AddInt16(kFieldNote, int16(i));
    // Bar 3 starts at 64 and bar 4 at 96, leaving out the slot at 80. Bar 15 starts at 304 and
    // ends at 318, inside the window's 320.
    const float left = SlotLeft(i);
    bars[i] = new SpacerView(BRect(left, 0, left + 14, kBarBottom), 0, kFullLevel, 0, message);
    AddChild(bars[i]);
    bars[i]->SetValue(kFullLevel, false);
  }
  AddChild(new VStringView(BRect(0, 0, 14, kBarBottom), volumes_caption));
}

void ControlWindow::UpdateAll(line* l) {
  if (l == nullptr || !Lock()) return;
  edited_line = l;
  for (int32 j = 0; j < kStepCount; j++) {
    const float level = LoadShared(l->steps[j].level);
    // A level of 0.5 shows as 50; the cast drops any fraction, so 0.999 shows as 99.
    bars[j]->SetValue(int32(level * 100.0), LoadShared(l->steps[j].on) != 0);
  }
  SetTitle(l->sample->name);
  Unlock();
}

void ControlWindow::ForgetLine(const line* released) {
  if (released == nullptr || !Lock()) return;
  // Only the addresses are compared. Clearing the pointer under the lock means that no message
  // handled afterwards can reach the line about to be freed.
  if (edited_line == released) {
    edited_line = nullptr;
    ShowNoLine();
  }
  Unlock();
}

void ControlWindow::MessageReceived(BMessage* message) {
  switch (message->what) {
    case kMsgStepVolume: {
      if (!IsActive()) Activate(true);
      int16 note = -1;
      if (message->FindInt16(kFieldNote, &note) == B_OK) SetLevelFromBar(note);
      break;
    }
    case kMsgNote: {
      int16 track = -1;
      int16 beat = -1;
      if (message->FindInt16(kFieldTrack, &track) == B_OK && message->FindInt16(kFieldBeat, &beat) == B_OK) {
        ShowStepToggle(track, beat);
      }
      break;
    }
    default: BWindow::MessageReceived(message);
  }
}

bool ControlWindow::QuitRequested() {
  // The window stays open, since the answer is false; the owner is only told of the request.
  if (owner != nullptr) owner->PostMessage(kMsgShowVolumes);
  return false;
}

void ControlWindow::SetLevelFromBar(int32 index) {
  // The index comes out of a message, so it is checked before it reaches the arrays.
  if (!IsStep(index)) return;
  if (edited_line == nullptr) {
    // With no line to hold the level, the bar goes back to full.
    bars[index]->SetValue(kFullLevel, false);
    return;
  }
  // The player thread reads the level as it plays: one relaxed store, never a torn value.
  StoreShared(edited_line->steps[index].level, bars[index]->Value() / 100.0);
}

void ControlWindow::ShowStepToggle(int32 track, int32 beat) {
  if (edited_line == nullptr || !IsStep(beat)) return;
  // Steps toggled on other tracks are ignored, as their flags are not on show here.
  if (track != LoadShared(edited_line->track_id)) return;
  bars[beat]->SetIsOn(LoadShared(edited_line->steps[beat].on) != 0);
}

void ControlWindow::ShowNoLine() {
  for (SpacerView* bar : bars) bar->SetValue(kFullLevel, false);
  SetTitle(kNoLineTitle);
}
