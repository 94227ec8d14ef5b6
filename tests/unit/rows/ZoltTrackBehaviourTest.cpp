// What a row does with its controls: rate, volume, pan and mute through the link groups
// over three patterns, the four setting links, the sample link and its alert answered
// every way, the selection and name messages, Reset, and the status texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RowsFixture.h"
#include "controls/pot.h"
#include "interface/CheckBox.h"
#include "interface/MenuItem.h"
#include "interface/PictureButton.h"
#include "interface/PopUpMenu.h"
#include "interface/Slider.h"
#include "rows/DropView.h"
#include "testing/AlertAnswers.h"

namespace zolt::testing {
namespace {

constexpr int32 kPatterns = 3;

float ValueOf(const line& l, LinkedSetting s) {
  switch (s) {
    case LinkedSetting::kRate: return l.rate;
    case LinkedSetting::kVolume: return l.volume;
    case LinkedSetting::kPan: return l.pan;
    case LinkedSetting::kMute: return l.enabled;
  }
  return 0;
}
void SetValueOf(line* l, LinkedSetting s, float v) {
  switch (s) {
    case LinkedSetting::kRate: l->rate = v; break;
    case LinkedSetting::kVolume: l->volume = v; break;
    case LinkedSetting::kPan: l->pan = v; break;
    case LinkedSetting::kMute: l->enabled = v != 0 ? 1 : 0; break;
  }
}
uint8* FlagOf(line* l, LinkedSetting s) {
  switch (s) {
    case LinkedSetting::kRate: return &l->link_rate;
    case LinkedSetting::kVolume: return &l->link_volume;
    case LinkedSetting::kPan: return &l->link_pan;
    case LinkedSetting::kMute: return &l->link_mute;
  }
  return nullptr;
}

// Three patterns and two tracks; track 0 is the one the tests work on.
class ZoltTrackBehaviourTest : public RowsFixture {
 protected:
  void SetUp() override {
    RowsFixture::SetUp();
    // Wide enough that the mute link button, which ends right of the track area at the
    // window's first size, can be clicked.
    Locked([&] { zolt_->ResizeTo(760, 180); });
    for (int32 p = 1; p < kPatterns; p++) AddEmptyPattern();
    AddTrack("kick.wav", 22050.0f);
    AddTrack("snare.wav", 11025.0f);
  }

  // Gives track 0 in pattern p the flag and the value: a linked line holds the master's
  // value, as the link rule keeps it.
  void Arrange(LinkedSetting s, const uint8 (&flags)[kPatterns], const float (&values)[kPatterns]) {
    Locked([&] {
      for (int32 p = 0; p < kPatterns; p++) {
        *FlagOf(Line(p, 0), s) = flags[p];
        SetValueOf(Line(p, 0), s, flags[p] != 0 ? values[0] : values[p]);
      }
    });
  }
  std::vector<float> Values(LinkedSetting s, int32 track = 0) {
    std::vector<float> v;
    Locked([&] {
      for (int32 p = 0; p < kPatterns; p++) v.push_back(ValueOf(*Line(p, track), s));
    });
    return v;
  }

  // The user's change of the control of `s` on row 0 to `value`, as the control sends it.
  void Turn(LinkedSetting s, int32 value) {
    Locked([&] {
      ZoltTrack* row = Row(0);
      switch (s) {
        case LinkedSetting::kRate:
          row->rate_slider->SetValue(value);
          row->rate_slider->Invoke();
          break;
        case LinkedSetting::kVolume: row->volume_knob->SetValue(value); break;
        case LinkedSetting::kPan: row->pan_knob->SetValue(value); break;
        case LinkedSetting::kMute:
          row->mute_box->SetValue(value);
          row->mute_box->Invoke();
          break;
      }
    });
    ASSERT_TRUE(Sync());
  }
};

// --- the link rule --------------------------------------------------------------

struct RuleCase {
  const char* name;
  LinkedSetting setting;
  uint8 flags[kPatterns];   // of track 0 in patterns 0, 1, 2
  float values[kPatterns];  // its value there before (linked lines hold the first)
  int32 shown;              // the pattern on show
  int32 turned_to;          // the control's new value
  float expected[kPatterns];
};

class ZoltTrackLinkRuleTest : public ZoltTrackBehaviourTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ZoltTrackLinkRuleTest, AChangeReachesTheLinkGroupOrTheLineAlone) {
  const RuleCase& c = GetParam();
  Arrange(c.setting, c.flags, c.values);
  ShowPattern(c.shown);
  const std::vector<float> other_track = Values(c.setting, 1);
  Turn(c.setting, c.turned_to);
  const std::vector<float> after = Values(c.setting);
  for (int32 p = 0; p < kPatterns; p++) EXPECT_FLOAT_EQ(after[size_t(p)], c.expected[p]) << "pattern " << p;
  EXPECT_EQ(Values(c.setting, 1), other_track);
}

using LS = LinkedSetting;
INSTANTIATE_TEST_SUITE_P(
    Settings, ZoltTrackLinkRuleTest,
    ::testing::Values(
        RuleCase{"volume_through_a_linked_line", LS::kVolume, {1, 0, 1}, {0.1f, 0.2f, 0}, 2, 55, {0.55f, 0.2f, 0.55f}},
        RuleCase{
            "volume_through_an_unlinked_line", LS::kVolume, {1, 0, 1}, {0.1f, 0.2f, 0}, 1, 55, {0.1f, 0.55f, 0.1f}},
        RuleCase{
            "volume_through_the_master_line", LS::kVolume, {1, 0, 1}, {0.1f, 0.2f, 0}, 0, 55, {0.55f, 0.2f, 0.55f}},
        RuleCase{"volume_to_nothing", LS::kVolume, {1, 1, 1}, {0.7f, 0, 0}, 2, 0, {0, 0, 0}},
        RuleCase{"pan_through_a_linked_line", LS::kPan, {1, 1, 0}, {0.3f, 0, -0.4f}, 1, -25, {-0.25f, -0.25f, -0.4f}},
        RuleCase{"pan_through_the_master_line", LS::kPan, {1, 0, 0}, {0.3f, 0.1f, 0.2f}, 0, 50, {0.5f, 0.1f, 0.2f}},
        RuleCase{
            "rate_through_the_master_line", LS::kRate, {1, 0, 0}, {22050, 8000, 9000}, 0, 8000, {8000, 8000, 9000}},
        RuleCase{"rate_through_every_line", LS::kRate, {1, 1, 1}, {22050, 0, 0}, 2, 12345, {12345, 12345, 12345}},
        RuleCase{"rate_through_an_unlinked_line", LS::kRate, {1, 1, 0}, {22050, 0, 9000}, 2, 100, {22050, 22050, 100}},
        RuleCase{"mute_through_a_linked_line", LS::kMute, {1, 0, 1}, {1, 1, 1}, 2, 0, {0, 1, 0}},
        RuleCase{"mute_through_an_unlinked_line", LS::kMute, {1, 0, 1}, {1, 1, 1}, 1, 0, {1, 0, 1}},
        RuleCase{"mute_back_on_through_the_master", LS::kMute, {1, 1, 0}, {0, 0, 0}, 0, 1, {1, 1, 0}}),
    NameOfCase);

// --- status texts -----------------------------------------------------------------

TEST_F(ZoltTrackBehaviourTest, TheKnobsWriteTheirValueIntoTheStatusLine) {
  struct Case {
    LinkedSetting setting;
    int32 value;
    const char* text;
  };
  for (const Case& c : {Case{LS::kVolume, 75, "  Volume:  75"}, Case{LS::kVolume, 0, "  Volume:   0"},
                        Case{LS::kPan, -25, "     Pan: -25"}, Case{LS::kPan, 7, "     Pan:   7"},
                        Case{LS::kPan, 0, "Pan [CENTRED]   0"}, Case{LS::kPan, -50, "     Pan: -50"}}) {
    Turn(c.setting, c.value);
    EXPECT_EQ(StatusText(), c.text) << c.value;
  }
}

TEST_F(ZoltTrackBehaviourTest, AMessageWithoutAValueChangesNothing) {
  Locked([&] { zolt_->RefreshSB("before", 1, false); });
  const std::string before = StatusText();
  const std::vector<float> volume = Values(LS::kVolume), pan = Values(LS::kPan), rate = Values(LS::kRate);
  Locked([&] { Row(0)->rate_slider->SetValue(500); });
  for (uint32 code : {kMsgRate, kMsgVolume, kMsgPan}) {
    BMessage m(code);
    m.AddInt16(kFieldTrack, 0);
    m.AddInt16(kFieldValue, 30);  // not an int32
    PostToRow(0, m);
  }
  EXPECT_EQ(Values(LS::kVolume), volume);
  EXPECT_EQ(Values(LS::kPan), pan);
  EXPECT_EQ(Values(LS::kRate), rate);
  EXPECT_EQ(StatusText(), before);
}

// The user's own gestures on row 0 while pattern 2 is on show, where the track's lines
// are all linked: a drag on the pan knob and a click on the rate slider's bar.
TEST_F(ZoltTrackBehaviourTest, TheKnobAndTheSliderTurnedByMouseReachTheLinkGroup) {
  ShowPattern(2);
  const BPoint knob = CentreOf(Row(0)->pan_knob);
  // 10 units to the right turn the knob 20 degrees: from 0 to 7 (6.67 to the nearest).
  // Each gesture is handled before the next, as a hand's come apart in time.
  input_->Press(knob);
  ASSERT_TRUE(Sync());
  input_->MoveTo(knob + BPoint(10, 0));
  ASSERT_TRUE(Sync());
  EXPECT_EQ(StatusText(), "     Pan:   7");
  input_->Release(knob + BPoint(10, 0));
  ASSERT_TRUE(Sync());
  for (float v : Values(LS::kPan)) EXPECT_FLOAT_EQ(v, 0.07f);
  // Released: the knob's 'sbmp' puts the idle text back after the pan was shown.
  EXPECT_EQ(StatusText(), "      Zolt  0");

  zolt_->Forget();
  const BPoint bar_end = WindowPoint(Row(0)->rate_slider, BPoint(17, 10));
  Click(bar_end);
  ASSERT_EQ(zolt_->Received({kMsgRate}).size(), 1u);
  int32 shown = 0;
  Locked([&] { shown = Row(0)->rate_slider->Value(); });
  EXPECT_GT(shown, 22050);
  for (float v : Values(LS::kRate)) EXPECT_FLOAT_EQ(v, float(shown));
}

// --- the four setting links -------------------------------------------------------

struct LinkCase {
  const char* name;
  LinkedSetting setting;
  float master, own;
  int32 shown;  // what the control shows once linked
};

class ZoltTrackSettingLinkTest : public ZoltTrackBehaviourTest, public ::testing::WithParamInterface<LinkCase> {
 protected:
  BPictureButton* ButtonOf(LinkedSetting s) {
    ZoltTrack* row = Row(0);
    switch (s) {
      case LS::kRate: return row->rate_link_button;
      case LS::kVolume: return row->volume_link_button;
      case LS::kPan: return row->pan_link_button;
      case LS::kMute: return row->mute_link_button;
    }
    return nullptr;
  }
  int32 Shown(LinkedSetting s) {
    int32 v = 0;
    Locked([&] {
      ZoltTrack* row = Row(0);
      switch (s) {
        case LS::kRate: v = row->rate_slider->Value(); break;
        case LS::kVolume: v = row->volume_knob->Value(); break;
        case LS::kPan: v = row->pan_knob->Value(); break;
        case LS::kMute: v = row->mute_box->Value(); break;
      }
    });
    return v;
  }
  // Every setting but `s` of track 0's line in pattern 1, and every flag but its own.
  std::vector<float> Others(LinkedSetting s) {
    std::vector<float> v;
    Locked([&] {
      line& l = *Line(1, 0);
      for (LinkedSetting o : {LS::kRate, LS::kVolume, LS::kPan, LS::kMute}) {
        if (o == s) continue;
        v.push_back(ValueOf(l, o));
        v.push_back(*FlagOf(&l, o));
      }
      v.push_back(l.link_sample);
    });
    return v;
  }
};

// Switched off in pattern 1 with a click, the line leaves the group; given a value of
// its own there, and switched on again, it takes the master's value back and the control
// shows it, truncated; nothing else of the line changes.
TEST_P(ZoltTrackSettingLinkTest, SwitchingTheLinkOnTakesTheMastersValue) {
  const LinkCase& c = GetParam();
  ShowPattern(1);
  Click(CentreOf(ButtonOf(c.setting)));
  Locked([&] {
    EXPECT_EQ(*FlagOf(Line(1, 0), c.setting), 0);
    SetValueOf(Line(0, 0), c.setting, c.master);
    SetValueOf(Line(2, 0), c.setting, c.master);
    SetValueOf(Line(1, 0), c.setting, c.own);
  });
  const std::vector<float> others = Others(c.setting);

  Click(CentreOf(ButtonOf(c.setting)));
  Locked([&] { EXPECT_EQ(*FlagOf(Line(1, 0), c.setting), 1); });
  for (float v : Values(c.setting)) EXPECT_FLOAT_EQ(v, c.master);
  EXPECT_EQ(Shown(c.setting), c.shown);
  EXPECT_EQ(Others(c.setting), others);
}

INSTANTIATE_TEST_SUITE_P(Settings, ZoltTrackSettingLinkTest,
                         ::testing::Values(LinkCase{"rate", LS::kRate, 30000.7f, 8000, 30000},
                                           LinkCase{"volume", LS::kVolume, 0.4f, 0.9f, 40},
                                           LinkCase{"pan", LS::kPan, -0.2f, 0.3f, -20},
                                           LinkCase{"mute", LS::kMute, 1, 0, 1}),
                         NameOfCase);

TEST_F(ZoltTrackBehaviourTest, SwitchingALinkOffLeavesTheLinesValue) {
  ShowPattern(2);
  Locked([&] { Line(2, 0)->pan = 0.25f; });
  for (BPictureButton* b :
       {Row(0)->pan_link_button, Row(0)->volume_link_button, Row(0)->rate_link_button, Row(0)->mute_link_button}) {
    Click(CentreOf(b));
  }
  Locked([&] {
    const line& l = *Line(2, 0);
    EXPECT_EQ(l.link_pan + l.link_volume + l.link_rate + l.link_mute, 0);
    EXPECT_FLOAT_EQ(l.pan, 0.25f);
    EXPECT_FLOAT_EQ(l.volume, 1.0f);
    EXPECT_FLOAT_EQ(l.rate, 22050.0f);
    EXPECT_EQ(l.enabled, 1);
  });
}

// The pan knob moves to the master's pan; its message comes back and writes that pan to
// every line of the group, and shows it.
TEST_F(ZoltTrackBehaviourTest, ThePanLinkEchoesThroughTheKnob) {
  ShowPattern(1);
  Click(CentreOf(Row(0)->pan_link_button));
  Turn(LS::kPan, 35);
  Locked([&] {
    Line(0, 0)->pan = Line(2, 0)->pan = -0.12f;
    Line(0, 0)->enabled = 0;
  });
  Click(CentreOf(Row(0)->pan_link_button));
  EXPECT_EQ(StatusText(), "     Pan: -12");
  for (float v : Values(LS::kPan)) EXPECT_FLOAT_EQ(v, -0.12f);
  Locked([&] {
    EXPECT_EQ(Line(1, 0)->enabled, 1);
    EXPECT_EQ(Row(0)->mute_box->Value(), B_CONTROL_ON);
  });
}

// --- the sample link --------------------------------------------------------------

class ZoltTrackSampleLinkTest : public ZoltTrackBehaviourTest {
 protected:
  // Gives track 0's line in pattern 1 `record` as a sample of its own, unlinked.
  void GiveOwnSample(zoltsample* record) {
    Locked([&] {
      line* l = Line(1, 0);
      l->sample->linked--;
      l->sample = record;
      l->sample_id = zolt_->song.samples->IndexOf(record);
      l->link_sample = 0;
      l->master_sample = 0;
      record->linked++;
      zolt_->RefreshPop();
    });
    ShowPattern(1);
  }
  std::vector<std::string> MenuLabels() {
    std::vector<std::string> labels;
    Locked([&] {
      for (int32 i = 0; i < zolt_->sample_menu->CountItems(); i++) {
        if (!zolt_->sample_menu->ItemAt(i)->IsSeparator()) labels.push_back(zolt_->sample_menu->ItemAt(i)->Label());
      }
    });
    return labels;
  }
  BPopUpMenu* Menu() {
    BPopUpMenu* m = nullptr;
    Locked([&] { m = zolt_->sample_menu; });
    return m;
  }
  zoltsample* Master() { return Line(0, 0)->sample; }
};

TEST_F(ZoltTrackSampleLinkTest, ASharedSampleIsGivenUpWithoutAQuestion) {
  AlertAnswers answers;
  zoltsample* snare = Line(0, 1)->sample;  // also track 1's, in every pattern
  GiveOwnSample(snare);
  ASSERT_EQ(snare->linked, 4);
  Click(CentreOf(Row(0)->sample_link_button));
  EXPECT_TRUE(answers.Alerts().empty());
  Locked([&] {
    const line& l = *Line(1, 0);
    EXPECT_EQ(l.sample, Master());
    EXPECT_EQ(l.sample_id, Line(0, 0)->sample_id);
    EXPECT_EQ(l.link_sample, 1);
    EXPECT_EQ(l.master_sample, 1);
    EXPECT_EQ(snare->linked, 3);
    EXPECT_EQ(Master()->linked, 3);
    EXPECT_STREQ(Row(0)->name_box->Text(), "  kick.wav");
  });
}

struct RelinkCase {
  const char* name;
  int32 answer;
  bool takes_master;  // the line now has the master's sample
  bool kept_in_pool;  // its own sample is still in the pool (and the menu)
  bool menu_rebuilt;
};

class ZoltTrackRelinkAlertTest : public ZoltTrackSampleLinkTest, public ::testing::WithParamInterface<RelinkCase> {};

TEST_P(ZoltTrackRelinkAlertTest, TheAnswerDecidesWhatBecomesOfTheOnlyUse) {
  const RelinkCase& c = GetParam();
  zoltsample* own = nullptr;
  Locked([&] { own = MakeSample("clap.wav"); });
  GiveOwnSample(own);
  BPopUpMenu* menu_before = Menu();
  AlertAnswers answers;
  answers.Push(c.answer);
  Click(CentreOf(Row(0)->sample_link_button));
  const std::vector<AlertAnswers::Shown> shown = answers.Alerts();
  ASSERT_EQ(shown.size(), 1u);
  const AlertContent& alert = shown[0].alert;
  EXPECT_EQ(alert.title, "Sample Relink");
  EXPECT_EQ(alert.text,
            "You are going to link this track's sample \nwith the first pattern\nWhat do you want to do with that "
            "sample?");
  EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Cancel", "Keep in memory", "Delete"}));
  EXPECT_EQ(alert.type, B_INFO_ALERT);

  Locked([&] {
    const line& l = *Line(1, 0);
    EXPECT_EQ(l.link_sample, 1);  // the flag stays set, even when cancelled
    EXPECT_EQ(Row(0)->sample_link_button->Value(), B_CONTROL_ON);
    EXPECT_EQ(l.sample == Master(), c.takes_master);
    EXPECT_EQ(Master()->linked, c.takes_master ? 3 : 2);
    EXPECT_STREQ(Row(0)->name_box->Text(), c.takes_master ? "  kick.wav" : "  clap.wav");
    const bool pooled = zolt_->song.samples->HasItem(own);
    EXPECT_EQ(pooled, c.kept_in_pool);
    if (pooled) {
      EXPECT_EQ(own->linked, c.takes_master ? 0 : 1);
    }
  });
  EXPECT_EQ(Menu() != menu_before, c.menu_rebuilt);
  const std::vector<std::string> labels = MenuLabels();
  EXPECT_EQ(std::find(labels.begin(), labels.end(), "  clap.wav") != labels.end(), c.kept_in_pool);
}

INSTANTIATE_TEST_SUITE_P(Answers, ZoltTrackRelinkAlertTest,
                         ::testing::Values(RelinkCase{"cancel", 0, false, true, false},
                                           RelinkCase{"keep_in_memory", 1, true, true, true},
                                           RelinkCase{"delete", 2, true, false, true}),
                         NameOfCase);

TEST_F(ZoltTrackSampleLinkTest, SwitchingTheSampleLinkOffKeepsTheSample) {
  ShowPattern(2);
  BPopUpMenu* before = Menu();
  Click(CentreOf(Row(0)->sample_link_button));
  Locked([&] {
    EXPECT_EQ(Line(2, 0)->link_sample, 0);
    EXPECT_EQ(Line(2, 0)->sample, Master());
    EXPECT_EQ(Master()->linked, 3);
  });
  EXPECT_NE(Menu(), before);
}

// --- selection, name and Reset ----------------------------------------------------

TEST_F(ZoltTrackBehaviourTest, SelectionAndNameMessages) {
  PostToRow(0, BMessage(kMsgDeselectTrack));
  Locked([&] { EXPECT_EQ(Row(0)->name_box->ViewColor(), make_color(216, 216, 216)); });
  PostToRow(0, BMessage(kMsgSelectTrack));
  Locked([&] { EXPECT_EQ(Row(0)->name_box->ViewColor(), make_color(255, 203, 0)); });
  Locked([&] { Row(0)->shown_line->sample = Line(0, 1)->sample; });
  PostToRow(0, BMessage(kMsgShowSampleName));
  Locked([&] {
    EXPECT_STREQ(Row(0)->name_box->Text(), " snare.wav");
    Row(0)->shown_line->sample = Line(1, 0)->sample;
  });
}

class ZoltTrackResetTest : public ZoltTrackBehaviourTest {
 protected:
  struct Shown {
    std::string name;
    int32 rate, volume, pan, mute;
    int32 links[5];  // volume, pan, rate, mute, sample
    bool enabled[5];
    int32 steps[kStepCount];
    const line* shown;
    bool operator==(const Shown&) const = default;
  };
  Shown Read() {
    Shown s{};
    Locked([&] {
      ZoltTrack* r = Row(0);
      s.name = r->name_box->Text();
      s.rate = r->rate_slider->Value();
      s.volume = r->volume_knob->Value();
      s.pan = r->pan_knob->Value();
      s.mute = r->mute_box->Value();
      BPictureButton* links[] = {r->volume_link_button, r->pan_link_button, r->rate_link_button, r->mute_link_button,
                                 r->sample_link_button};
      for (int k = 0; k < 5; k++) {
        s.links[k] = links[k]->Value();
        s.enabled[k] = links[k]->IsEnabled();
      }
      for (int32 i = 0; i < kStepCount; i++) s.steps[i] = r->step_buttons[i]->Value();
      s.shown = r->shown_line;
    });
    return s;
  }
  std::vector<line> Lines() {
    std::vector<line> lines;
    Locked([&] {
      for (int32 p = 0; p < kPatterns; p++) {
        for (int32 t = 0; t < 2; t++) lines.push_back(*Line(p, t));
      }
    });
    return lines;
  }
  static bool SameLines(const std::vector<line>& a, const std::vector<line>& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); k++) {
      if (std::memcmp(&a[k], &b[k], sizeof(line)) != 0) return false;
    }
    return true;
  }
};

TEST_F(ZoltTrackResetTest, ShowsAnotherPatternsLineAndWritesNothing) {
  Locked([&] {
    line* l = Line(1, 0);
    // Unlinked settings of its own, and the master's pan, to which it stays linked.
    l->rate = 12345.6f;
    l->link_rate = 0;
    l->volume = 42 / 100.0f;
    l->link_volume = 0;
    l->enabled = 0;
    l->link_mute = 0;
    l->link_sample = 0;
    for (int32 i : {1, 5, 15}) l->steps[i].on = 1;
  });
  const std::vector<line> before = Lines();
  zolt_->Forget();
  ShowPattern(1);
  Shown expected{"  kick.wav", 12345, 42, 0, 0, {0, 1, 0, 0, 0}, {true, true, true, true, true}, {}, Line(1, 0)};
  for (int32 i : {1, 5, 15}) expected.steps[i] = 1;
  EXPECT_EQ(Read(), expected);
  // The knobs' messages that followed wrote the hundredths the lines held already.
  EXPECT_FALSE(zolt_->Received({kMsgVolume, kMsgPan}).empty());
  EXPECT_TRUE(SameLines(Lines(), before));

  // Shown again at once: every knob holds its value already and sends nothing.
  zolt_->Forget();
  ShowPattern(1);
  EXPECT_TRUE(zolt_->Received({kMsgVolume, kMsgPan}).empty());
  EXPECT_TRUE(SameLines(Lines(), before));

  ShowPattern(0);
  Shown master{"  kick.wav", 22050, 100, 0, 1, {1, 1, 1, 1, 1}, {false, false, false, false, false}, {}, Line(0, 0)};
  EXPECT_EQ(Read(), master);
  EXPECT_TRUE(SameLines(Lines(), before));
}

}  // namespace
}  // namespace zolt::testing
