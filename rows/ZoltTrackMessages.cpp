// What a row does with the messages of its controls, which come back to it through the
// main window, and with the selection and name messages of the main window.
#include <algorithm>

#include "app/Message.h"
#include "app/PlayerPause.h"
#include "app/Shared.h"
#include "app/Zolt.h"
#include "app/ZoltMessages.h"
#include "controls/pot.h"
#include "interface/Alert.h"
#include "interface/CheckBox.h"
#include "interface/PictureButton.h"
#include "interface/Slider.h"
#include "rows/DropView.h"
#include "rows/ZoltTrack.h"

namespace {

enum RelinkAnswer : int32 { kCancel = 0, kKeepInMemory = 1, kDelete = 2 };

int32 AskSampleRelink() {
  auto* alert = new BAlert("Sample Relink",
                           "You are going to link this track's sample \nwith the first pattern\n"
                           "What do you want to do with that sample?",
                           "Cancel", "Keep in memory", "Delete", B_WIDTH_AS_USUAL, B_INFO_ALERT);
  return alert->Go();
}

bool IsOn(const BControl* control) { return control->Value() != B_CONTROL_OFF; }

}  // namespace

void ZoltTrack::MessageReceived(BMessage* msg) {
  switch (msg->what) {
    case kMsgRate: NewRate(*msg); break;
    case kMsgVolume: NewKnobValue(*msg, LinkedSetting::kVolume); break;
    case kMsgPan: NewKnobValue(*msg, LinkedSetting::kPan); break;
    case kMsgMute: NewMute(); break;
    case kMsgLinkRate: Link(LinkedSetting::kRate, rate_link_button); break;
    case kMsgLinkVolume: Link(LinkedSetting::kVolume, volume_link_button); break;
    case kMsgLinkPan: Link(LinkedSetting::kPan, pan_link_button); break;
    case kMsgLinkMute: Link(LinkedSetting::kMute, mute_link_button); break;
    case kMsgLinkSample: LinkSample(); break;
    case kMsgSelectTrack: name_box->Select(); break;
    case kMsgDeselectTrack: name_box->Deselect(); break;
    case kMsgShowSampleName: name_box->SetText(shown_line->sample->name); break;
    default: BView::MessageReceived(msg); break;
  }
}

void ZoltTrack::NewRate(const BMessage& msg) {
  int32 value = 0;
  if (msg.FindInt32(kFieldValue, &value) != B_OK) return;
  owner->song.SetLinkedValue(shown_line, LinkedSetting::kRate, float(rate_slider->Value()));
}

void ZoltTrack::NewKnobValue(const BMessage& msg, LinkedSetting setting) {
  int32 v = 0;
  if (msg.FindInt32(kFieldValue, &v) != B_OK) return;
  // Only the knob sends these; a value from elsewhere is kept to the knob's range.
  int32 low = 0, high = 0;
  (setting == LinkedSetting::kVolume ? volume_knob : pan_knob)->GetValueRange(&low, &high);
  v = std::clamp(v, low, high);
  owner->song.SetLinkedValue(shown_line, setting, float(v) / 100.0f);
  if (setting == LinkedSetting::kVolume)
    owner->RefreshSB("Volume: ", v, false);
  else if (v == 0)
    owner->RefreshSB("Pan [CENTRED] ", 0, false);
  else
    owner->RefreshSB("Pan: ", v, false);
}

void ZoltTrack::NewMute() {
  owner->song.SetLinkedValue(shown_line, LinkedSetting::kMute, IsOn(mute_box) ? 1.0f : 0.0f);
}

void ZoltTrack::Link(LinkedSetting setting, const BPictureButton* button) {
  const bool on = IsOn(button);
  owner->song.SetLinkFlag(shown_line, setting, on);
  if (on) ShowSetting(setting, *shown_line);
}

// The old sample may be the last reference to a record that is still sounding: the line
// is pointed away from it and the record released only while the player is paused, and
// the song's release ends the voices that read it before freeing it.
void ZoltTrack::LinkSample() {
  line* l = shown_line;
  const bool on = IsOn(sample_link_button);
  l->link_sample = on ? 1 : 0;
  if (!on) {
    owner->RefreshPop();
    return;
  }
  ZoltSong& song = owner->song;
  const line* master = ZoltSong::LineAt(song.PatternAt(0), l->track_id);
  if (master == nullptr) return;
  zoltsample* old = l->sample;
  zoltsample* taken = master->sample;
  bool release = false;
  // A line that has the master's sample already gives up nothing.
  if (old != taken && old->linked == 1) {
    const int32 answer = AskSampleRelink();
    if (answer == kCancel) return;
    release = answer == kDelete;
  }
  {
    PlayerPause pause(owner->player);
    old->linked--;
    StoreShared(l->sample, taken);
    l->sample_id = master->sample_id;
    l->master_sample = 1;
    taken->linked++;
    if (release) song.ReleaseSample(pause, old);
  }
  name_box->SetText(taken->name);
  owner->RefreshPop();
}
