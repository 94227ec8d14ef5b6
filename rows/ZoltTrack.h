// ZoltTrack: the row of controls of one track — name box, rate slider, volume and pan
// knobs, mute box, five link buttons and sixteen step buttons — showing the track's line
// in the pattern on show, and turning the use of its controls into changes of the song.
// Lives in the main window's track area; window thread only. Its children belong to the
// view tree; the row keeps pointers to reach them.
//
// Sections, one source file each:
//   ZoltTrack.cpp          construction and layout, Reset
//   ZoltTrackMessages.cpp  MessageReceived: settings, links, selection and name
#pragma once

#include "app/SongTypes.h"
#include "app/ZoltSong.h"
#include "interface/View.h"

class BCheckBox;
class BPictureButton;
class BPot;
class BSlider;
class DropView;
class RowPictures;
class Zolt;

class ZoltTrack : public BView {
 public:
  // frame: (0, 40·track + 20, W, 40·track + 50) in the track area; track_line: the
  // track's line in the pattern on show.
  ZoltTrack(BRect frame, line* track_line, Zolt* owner);

  void MessageReceived(BMessage* msg) override;
  // Makes the row show `l`, another pattern's line of the same track. Writes nothing
  // into any line.
  void Reset(line* l);

  int32 step_count = kStepCount;
  line* shown_line = nullptr;
  BCheckBox* mute_box = nullptr;
  Zolt* owner = nullptr;
  BPot* volume_knob = nullptr;
  BPot* pan_knob = nullptr;
  DropView* name_box = nullptr;
  BPictureButton* sample_link_button = nullptr;
  BPictureButton* rate_link_button = nullptr;
  BPictureButton* volume_link_button = nullptr;
  BPictureButton* pan_link_button = nullptr;
  BPictureButton* mute_link_button = nullptr;
  BPictureButton* step_buttons[kStepCount] = {};
  BSlider* rate_slider = nullptr;

 private:
  BPictureButton* MakeLinkButton(BRect frame, uint32 code, int16 track, const RowPictures& pictures);
  // Sets the control of `setting` to show l's value of it.
  void ShowSetting(LinkedSetting setting, const line& l);
  void SetLinkButtons(const line& l);

  void NewRate(const BMessage& msg);
  void NewKnobValue(const BMessage& msg, LinkedSetting setting);
  void NewMute();
  void Link(LinkedSetting setting, const BPictureButton* button);
  void LinkSample();
};

// A knob's value for a line's volume or pan: the setting in hundredths, truncated
// toward zero.
int32 KnobValueOf(float setting);
