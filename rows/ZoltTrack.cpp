/*
 * Builds a track's row of controls and sets them from a line of the song. The constructor gives
 * each control a message that carries the track's index; the main window passes these back to the
 * row, whose handlers write through shown_line. Reset points the same controls at another
 * pattern's line, using ShowSetting and SetLinkButtons. The row borrows the line and never frees
 * it, so shown_line must be moved on before that line goes away.
 */
#include "rows/ZoltTrack.h"

#include <cmath>

#include "app/Message.h"
#include "app/Zolt.h"
#include "app/ZoltMessages.h"
#include "controls/ToInt32.h"
#include "controls/pot.h"
#include "interface/Box.h"
#include "interface/CheckBox.h"
#include "interface/PictureButton.h"
#include "interface/Slider.h"
#include "rows/DropView.h"
#include "rows/RowPictures.h"

namespace {

constexpr rgb_color kGray = {219, 219, 219, 255};
constexpr rgb_color green = {0, 255, 0, 255};
constexpr rgb_color blue = {118, 167, 255, 255};
constexpr rgb_color red = {253, 148, 106, 255};

constexpr uint32 kPictureButtonFlags = B_WILL_DRAW | B_NAVIGABLE;

// The row's index, as its controls carry it: the low 16 bits of the line's track_id.
int16 TrackFieldOf(const line& l) { return static_cast<int16>(static_cast<uint16>(l.track_id)); }

// The control that is given the message takes ownership of it, so each control needs a new one.
BMessage* RowMessage(uint32 code, int16 track) {
  auto* message = new BMessage(code);
  message->AddInt16(kFieldTrack, track);
  return message;
}

// Four groups of four, 22 apart, with 18 more before each group.
BRect StepFrame(int32 i) {
  // Step 0 starts at 140 + 0 + 18 = 158, step 3 at 224 and step 4 at 140 + 88 + 36 = 264. Step 15
  // starts at 542 and ends at 560, just short of the volume knob at 570. A width of 18 covers 19
  // pixels, the size of the step pictures.
  const float left = 140.0f + 22.0f * float(i) + 18.0f * float(i / 4 + 1);
  return BRect(left, 6, left + 18, 24);
}

}  // namespace

// v / 100 times 100 can land just below v in float (0.53f × 100 is 52.9999962), which
// plain truncation would show as v − 1, and every later Reset would write that back:
// the product is nudged away from zero by far less than a hundredth first.
int32 KnobValueOf(float setting) {
  // The nudge takes the sign of the value, so a negative pan is pushed away from zero too: -0.29f
  // gives about -28.9999992, then -29.0001, and truncates to -29. Rounding error for settings up
  // to 1 is only a few millionths here, well below 1e-4.
  const double hundredths = double(setting) * 100.0;
  return TruncateToInt32(hundredths + std::copysign(1e-4, hundredths));
}

// Expects a line whose sample is set, since the sample's name is read at once. Rate, volume and
// pan come from the line, while the mute box, links and steps start at fixed values; showing a
// line that differs from those takes a Reset.
ZoltTrack::ZoltTrack(BRect frame, line* track_line, Zolt* owner)
    : BView(frame, "track", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS),
      owner(owner) {
  // Lives only until the constructor ends, which is enough because the buttons take copies.
  const RowPictures pictures;
  const float h = frame.Height(), w = frame.Width();
  const int16 track = TrackFieldOf(*track_line);

  auto* name_frame =
      new BBox(BRect(10, 3, 100, h - 3), "boxer", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW, B_FANCY_BORDER);
  auto* track_box = new BBox(BRect(0, 0, w, h), "track", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
                             B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS, B_PLAIN_BORDER);
  name_box = new DropView(BRect(2, 1, 88, h - 8), "nam_view", track_line->sample->name, owner, track);
  name_box->Select();

  rate_slider = new BSlider(BRect(120, 4, 138, h - 5), "rater", nullptr, RowMessage(kMsgRate, track), 100, 60000,
                            B_TRIANGLE_THUMB, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
  rate_slider->SetValue(TruncateToInt32(track_line->rate));
  rate_slider->SetBarColor(green);

  // Setting a knob's value posts its message to the main window, which hands it back
  // to this row once the row is in its list.
  volume_knob = new BPot(BRect(570, 3, 594, h - 3), "potenza", "x", RowMessage(kMsgVolume, track), 0, 100,
                         B_FOLLOW_NONE, B_WILL_DRAW);
  volume_knob->SetHighColor(blue);
  // Set before the value: the knob is not in a window yet, and SetValue already posts a message
  // that needs a target.
  volume_knob->SetTarget(owner);
  volume_knob->SetValue(KnobValueOf(track_line->volume));
  pan_knob = new BPot(BRect(610, 3, 634, h - 3), "panner", "x", RowMessage(kMsgPan, track), -50, 50, B_FOLLOW_NONE,
                      B_WILL_DRAW);
  pan_knob->SetTarget(owner);
  pan_knob->SetHighColor(red);
  pan_knob->SetValue(KnobValueOf(track_line->pan));

  mute_box = new BCheckBox(BRect(645, 6, 700, h - 3), "mute_check", "Mute", RowMessage(kMsgMute, track),
                           B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
  // A tick means the track is enabled, whatever the label suggests: ShowSetting ticks the box when
  // `enabled` is not 0.
  mute_box->SetValue(B_CONTROL_ON);

  for (int32 i = 0; i < kStepCount; i++) {
    BMessage* note = RowMessage(kMsgNote, track);
    // A step's message needs the beat, 0 to 15, as well as the track, because all the steps share
    // one message code.
    note->AddInt16(kFieldBeat, static_cast<int16>(i));
    step_buttons[i] = new BPictureButton(StepFrame(i), "note", pictures.StepOff(), pictures.StepOn(), note,
                                         B_TWO_STATE_BUTTON, B_FOLLOW_LEFT | B_FOLLOW_TOP, kPictureButtonFlags);
    // The steps are added first, so ChildAt(0) further down is step 0.
    AddChild(step_buttons[i]);
  }
  shown_line = track_line;

  // Each link frame spans 8 pixels a side, 594 to 601 here, to match the link pictures.
  volume_link_button = MakeLinkButton(BRect(594, 20, 601, 27), kMsgLinkVolume, track, pictures);
  pan_link_button = MakeLinkButton(BRect(634, 20, 641, 27), kMsgLinkPan, track, pictures);
  mute_link_button = MakeLinkButton(BRect(660, 20, 667, 27), kMsgLinkMute, track, pictures);
  sample_link_button = MakeLinkButton(BRect(102, 20, 109, 27), kMsgLinkSample, track, pictures);
  rate_link_button = MakeLinkButton(BRect(150, 20, 157, 27), kMsgLinkRate, track, pictures);
  BPictureButton* const links[] = {volume_link_button, pan_link_button, rate_link_button, sample_link_button,
                                   mute_link_button};
  for (BPictureButton* b : links) b->SetValue(B_CONTROL_ON);
  // Pattern 0 is the master that other patterns link to, so its own rows have nothing to follow.
  if (owner->song.current_pattern == 0) {
    for (BPictureButton* b : links) b->SetEnabled(false);
  }
  for (BPictureButton* b :
       {volume_link_button, pan_link_button, mute_link_button, sample_link_button, rate_link_button}) {
    AddChild(b);
  }

  SetViewColor(kGray);
  // Beneath the step and link buttons, which lie over it: they draw above it and the
  // clicks find them first.
  AddChild(track_box, ChildAt(0));
  track_box->AddChild(name_frame);
  name_frame->AddChild(name_box);
  // track_box starts at the row's origin, so its children are placed in the row's own coordinates.
  // The name box is the exception, placed relative to name_frame.
  track_box->AddChild(rate_slider);
  track_box->AddChild(volume_knob);
  track_box->AddChild(pan_knob);
  track_box->AddChild(mute_box);
}

BPictureButton* ZoltTrack::MakeLinkButton(BRect frame, uint32 code, int16 track, const RowPictures& pictures) {
  auto* button = new BPictureButton(frame, "_up", pictures.LinkOff(), pictures.LinkOn(), RowMessage(code, track),
                                    B_TWO_STATE_BUTTON, B_FOLLOW_LEFT | B_FOLLOW_TOP, kPictureButtonFlags);
  // Both disabled states get the same picture, so a greyed link button does not show whether it is
  // on or off.
  button->SetDisabledOn(pictures.LinkDisabled());
  button->SetDisabledOff(pictures.LinkDisabled());
  return button;
}

// Needs a line with a sample. Setting the knobs posts their messages, which the row handles only
// after this returns; by then shown_line is `l`, so the echoes do not reach the line shown before.
void ZoltTrack::Reset(line* l) {
  name_box->SetText(l->sample->name);
  for (LinkedSetting s : {LinkedSetting::kRate, LinkedSetting::kVolume, LinkedSetting::kPan, LinkedSetting::kMute})
    ShowSetting(s, *l);
  SetLinkButtons(*l);
  const bool linkable = owner->song.current_pattern != 0;
  for (BPictureButton* b :
       {volume_link_button, pan_link_button, rate_link_button, sample_link_button, mute_link_button}) {
    b->SetEnabled(linkable);
  }
  for (int32 i = 0; i < kStepCount; i++) step_buttons[i]->SetValue(l->steps[i].on != 0 ? B_CONTROL_ON : B_CONTROL_OFF);
  shown_line = l;
}

// Also called by Link after a link is switched on, so that the control shows what the line then
// holds. The sample has no case here because its name is set directly on name_box.
void ZoltTrack::ShowSetting(LinkedSetting setting, const line& l) {
  switch (setting) {
    case LinkedSetting::kRate: rate_slider->SetValue(TruncateToInt32(l.rate)); break;
    case LinkedSetting::kVolume: volume_knob->SetValue(KnobValueOf(l.volume)); break;
    case LinkedSetting::kPan: pan_knob->SetValue(KnobValueOf(l.pan)); break;
    case LinkedSetting::kMute: mute_box->SetValue(l.enabled != 0 ? B_CONTROL_ON : B_CONTROL_OFF); break;
  }
}

// Shows the line's link flags only; whether the buttons can be used is decided by the current
// pattern, in Reset and the constructor.
void ZoltTrack::SetLinkButtons(const line& l) {
  const auto state = [](uint8 flag) { return flag != 0 ? B_CONTROL_ON : B_CONTROL_OFF; };
  volume_link_button->SetValue(state(l.link_volume));
  pan_link_button->SetValue(state(l.link_pan));
  rate_link_button->SetValue(state(l.link_rate));
  mute_link_button->SetValue(state(l.link_mute));
  sample_link_button->SetValue(state(l.link_sample));
}
