// The track row as it is built: every child's place in the tree, kind, name, frame,
// resizing mode, flags, message and value; its colours and pictures; the values it
// takes from the line and the knob messages that setting them posts; and clicks at
// exact window points reaching the step and link buttons that lie over box "track".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RowsFixture.h"
#include "controls/pot.h"
#include "interface/Box.h"
#include "interface/CheckBox.h"
#include "interface/Picture.h"
#include "interface/PictureButton.h"
#include "interface/Slider.h"
#include "rows/DropView.h"
#include "rows/RowPictures.h"
#include "surface/Framebuffer.h"

namespace zolt::testing {
namespace {

constexpr uint32 kLeftTop = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr uint32 kWide = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP;
constexpr int32 kStepLefts[kStepCount] = {158, 180, 202, 224, 264, 286, 308, 330,
                                          370, 392, 414, 436, 476, 498, 520, 542};

std::string KindOf(BView* v) {
  if (dynamic_cast<DropView*>(v) != nullptr) return "DropView";
  if (dynamic_cast<BPot*>(v) != nullptr) return "BPot";
  if (dynamic_cast<BSlider*>(v) != nullptr) return "BSlider";
  if (dynamic_cast<BCheckBox*>(v) != nullptr) return "BCheckBox";
  if (dynamic_cast<BPictureButton*>(v) != nullptr) return "BPictureButton";
  if (dynamic_cast<BBox*>(v) != nullptr) return "BBox";
  return "BView";
}

// One child: "parent>name kind (l,t,r,b) mode flags" and, for a control, its code,
// "track", "beat", value and whether it is enabled.
std::string Describe(BView* v) {
  const BRect f = v->Frame();
  char text[200];
  snprintf(text, sizeof(text), "%s>%s %s (%g,%g,%g,%g) mode=%x flags=%x", v->Parent()->Name(), v->Name(),
           KindOf(v).c_str(), f.left, f.top, f.right, f.bottom, v->ResizingMode(), v->Flags());
  std::string out = text;
  if (auto* c = dynamic_cast<BControl*>(v)) {
    const BMessage* m = c->Message();
    out += " " + zolt_format_what(m->what) + " track=" + std::to_string(m->FindInt16(kFieldTrack));
    if (m->HasField(kFieldBeat)) out += " beat=" + std::to_string(m->FindInt16(kFieldBeat));
    out += " value=" + std::to_string(c->Value()) + (c->IsEnabled() ? " on" : " off");
  }
  return out;
}

void Walk(BView* v, std::vector<std::string>* out) {
  for (int32 i = 0; i < v->CountChildren(); i++) {
    out->push_back(Describe(v->ChildAt(i)));
    Walk(v->ChildAt(i), out);
  }
}

std::string Expected(const char* parent, const char* name, const char* kind, BRect f, uint32 mode, uint32 flags,
                     const char* rest = "") {
  char text[200];
  snprintf(text, sizeof(text), "%s>%s %s (%g,%g,%g,%g) mode=%x flags=%x%s", parent, name, kind, f.left, f.top, f.right,
           f.bottom, mode, flags, rest);
  return text;
}

// The children of a row of track 1 (so that "track" differs from 0) with width w,
// built while pattern `pattern` is on show: the link buttons are usable only outside
// the master pattern, and a disabled control leaves keyboard navigation.
std::vector<std::string> ExpectedTree(float w, bool links_enabled, int32 volume, int32 pan, int32 rate) {
  const uint32 nav = B_WILL_DRAW | B_NAVIGABLE;
  const uint32 link_flags = links_enabled ? nav : B_WILL_DRAW;
  const std::string links = links_enabled ? " value=1 on" : " value=1 off";
  std::vector<std::string> tree = {
      Expected("track", "track", "BBox", BRect(0, 0, w, 30), kWide, B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS),
      Expected("track", "boxer", "BBox", BRect(10, 3, 100, 27), kLeftTop, B_WILL_DRAW),
      Expected("boxer", "nam_view", "DropView", BRect(2, 1, 88, 22), kLeftTop, B_WILL_DRAW),
      Expected("track", "rater", "BSlider", BRect(120, 4, 138, 25), kLeftTop,
               B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE,
               (" 'rate' track=1 value=" + std::to_string(rate) + " on").c_str()),
      Expected("track", "potenza", "BPot", BRect(570, 3, 594, 27), B_FOLLOW_NONE, B_WILL_DRAW,
               (" 'vol' track=1 value=" + std::to_string(volume) + " on").c_str()),
      Expected("track", "panner", "BPot", BRect(610, 3, 634, 27), B_FOLLOW_NONE, B_WILL_DRAW,
               (" 'pan' track=1 value=" + std::to_string(pan) + " on").c_str()),
      Expected("track", "mute_check", "BCheckBox", BRect(645, 6, 700, 27), kLeftTop, nav, " 'mute' track=1 value=1 on"),
  };
  for (int32 i = 0; i < kStepCount; i++) {
    const float left = float(kStepLefts[i]);
    tree.push_back(Expected("track", "note", "BPictureButton", BRect(left, 6, left + 18, 24), kLeftTop, nav,
                            (" 'note' track=1 beat=" + std::to_string(i) + " value=0 on").c_str()));
  }
  struct Link {
    BRect frame;
    const char* code;
  };
  for (const Link& l : {Link{BRect(594, 20, 601, 27), "lnv"}, Link{BRect(634, 20, 641, 27), "lnp"},
                        Link{BRect(660, 20, 667, 27), "lnm"}, Link{BRect(102, 20, 109, 27), "lns"},
                        Link{BRect(150, 20, 157, 27), "lnh"}}) {
    tree.push_back(Expected("track", "_up", "BPictureButton", l.frame, kLeftTop, link_flags,
                            (std::string(" '") + l.code + "' track=1" + links).c_str()));
  }
  return tree;
}

class ZoltTrackLayoutTest : public RowsFixture {
 protected:
  std::vector<std::string> Tree(int32 track) {
    std::vector<std::string> tree;
    Locked([&] { Walk(Row(track), &tree); });
    return tree;
  }
};

TEST_F(ZoltTrackLayoutTest, EveryChildInTheMasterPattern) {
  AddTrack("kick.wav", 22050.9f);
  const int32 track = AddTrack("snare.wav", 22050.9f);
  Locked([&] {
    ZoltTrack* row = Row(track);
    EXPECT_EQ(row->Frame(), BRect(0, 60, zolt_->Bounds().Width(), 90));
    EXPECT_STREQ(row->Name(), "track");
    EXPECT_EQ(row->ResizingMode(), kWide);
    EXPECT_EQ(row->Flags(), B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS);
    EXPECT_EQ(row->step_count, 16);
    EXPECT_EQ(row->shown_line, Line(0, track));
    EXPECT_EQ(row->owner, zolt_);
  });
  EXPECT_EQ(Tree(track), ExpectedTree(zolt_->Bounds().Width(), false, 100, 0, 22050));
}

// Rows are built while the master pattern is on show; one built while another pattern
// is on show has its link buttons enabled at once.
TEST_F(ZoltTrackLayoutTest, EveryChildOutsideTheMasterPattern) {
  AddEmptyPattern();
  AddTrack("kick.wav");
  const int32 track = AddTrack("snare.wav", 8000.0f);
  ShowPattern(1);
  std::vector<std::string> tree;
  Locked([&] {
    ZoltTrack row(BRect(0, 60, zolt_->Bounds().Width(), 90), Line(1, track), zolt_);
    Walk(&row, &tree);
  });
  EXPECT_EQ(tree, ExpectedTree(zolt_->Bounds().Width(), true, 100, 0, 8000));
}

TEST_F(ZoltTrackLayoutTest, MembersNameTheirControls) {
  const int32 track = AddTrack("kick.wav");
  Locked([&] {
    ZoltTrack* row = Row(track);
    EXPECT_EQ(row->FindView("mute_check"), row->mute_box);
    EXPECT_EQ(row->FindView("potenza"), row->volume_knob);
    EXPECT_EQ(row->FindView("panner"), row->pan_knob);
    EXPECT_EQ(row->FindView("nam_view"), row->name_box);
    EXPECT_EQ(row->FindView("rater"), row->rate_slider);
    const std::pair<BPictureButton*, uint32> links[] = {{row->sample_link_button, kMsgLinkSample},
                                                        {row->rate_link_button, kMsgLinkRate},
                                                        {row->volume_link_button, kMsgLinkVolume},
                                                        {row->pan_link_button, kMsgLinkPan},
                                                        {row->mute_link_button, kMsgLinkMute}};
    for (const auto& [button, code] : links) EXPECT_EQ(button->Message()->what, code);
    for (int32 i = 0; i < kStepCount; i++) EXPECT_EQ(row->step_buttons[i]->Message()->FindInt16(kFieldBeat), i);
    EXPECT_STREQ(row->name_box->Text(), "  kick.wav");
    EXPECT_EQ(row->name_box->track_index, track);
    EXPECT_EQ(row->name_box->owner, zolt_);
  });
}

TEST_F(ZoltTrackLayoutTest, ColoursAndFonts) {
  const int32 track = AddTrack("kick.wav");
  Locked([&] {
    ZoltTrack* row = Row(track);
    EXPECT_EQ(row->ViewColor(), make_color(219, 219, 219));
    EXPECT_EQ(row->rate_slider->BarColor(), make_color(0, 255, 0));
    EXPECT_EQ(row->volume_knob->HighColor(), make_color(118, 167, 255));
    EXPECT_EQ(row->pan_knob->HighColor(), make_color(253, 148, 106));
    // Shown selected at once.
    EXPECT_EQ(row->name_box->ViewColor(), make_color(255, 203, 0));
    EXPECT_EQ(row->name_box->LowColor(), make_color(255, 203, 0));
    BFont font;
    row->name_box->GetFont(&font);
    EXPECT_EQ(font.Size(), 12.0f);
    EXPECT_EQ(font.Face(), be_bold_font->Face());
    EXPECT_EQ(static_cast<BSlider*>(row->rate_slider)->Style(), B_TRIANGLE_THUMB);
    int32 low = 0, high = 0;
    row->rate_slider->GetLimits(&low, &high);
    EXPECT_EQ(low, 100);
    EXPECT_EQ(high, 60000);
    row->volume_knob->GetValueRange(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    row->pan_knob->GetValueRange(&low, &high);
    EXPECT_EQ(low, -50);
    EXPECT_EQ(high, 50);
    EXPECT_STREQ(row->mute_box->Label(), "Mute");
    EXPECT_STREQ(row->volume_knob->Label(), "x");
    EXPECT_EQ(row->rate_slider->Label(), nullptr);
  });
}

TEST_F(ZoltTrackLayoutTest, ButtonsCarryTheFivePicturesOfTheResources) {
  const int32 track = AddTrack("kick.wav");
  Locked([&] {
    const RowPictures pictures;
    ASSERT_EQ(pictures.LoadedCount(), 5);
    const auto same = [](const BPicture* a, const BPicture* b) {
      return a != nullptr && b != nullptr && std::ranges::equal(a->Data(), b->Data());
    };
    ZoltTrack* row = Row(track);
    for (BPictureButton* b : row->step_buttons) {
      EXPECT_TRUE(same(b->EnabledOff(), pictures.StepOff()));
      EXPECT_TRUE(same(b->EnabledOn(), pictures.StepOn()));
      EXPECT_EQ(b->Behavior(), B_TWO_STATE_BUTTON);
    }
    for (BPictureButton* b : {row->sample_link_button, row->rate_link_button, row->volume_link_button,
                              row->pan_link_button, row->mute_link_button}) {
      EXPECT_TRUE(same(b->EnabledOff(), pictures.LinkOff()));
      EXPECT_TRUE(same(b->EnabledOn(), pictures.LinkOn()));
      EXPECT_TRUE(same(b->DisabledOn(), pictures.LinkDisabled()));
      EXPECT_TRUE(same(b->DisabledOff(), pictures.LinkDisabled()));
      EXPECT_EQ(b->Behavior(), B_TWO_STATE_BUTTON);
    }
  });
}

// A wider track area widens the row and its box "track"; every other child stays.
TEST_F(ZoltTrackLayoutTest, WideningTheWindowWidensOnlyTheRowAndItsBox) {
  const int32 track = AddTrack("kick.wav");
  const float w = zolt_->Bounds().Width();
  std::vector<std::string> before = Tree(track);
  Locked([&] { zolt_->ResizeBy(100, 0); });
  ASSERT_TRUE(Sync());
  std::vector<std::string> after = Tree(track);
  Locked([&] { EXPECT_EQ(Row(track)->Frame(), BRect(0, 20, w + 100, 50)); });
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[0], Expected("track", "track", "BBox", BRect(0, 0, w + 100, 30), kWide,
                               B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS));
  after.erase(after.begin());
  before.erase(before.begin());
  EXPECT_EQ(after, before);
}

// The line's rate, volume and pan, as the constructor shows them; its mute flag and
// steps are left to the Reset that follows.
struct ShownCase {
  const char* name;
  float rate, volume, pan;
  uint8 enabled;
  int32 shown_rate, shown_volume, shown_pan;
};

class ZoltTrackShownTest : public ZoltTrackLayoutTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ZoltTrackShownTest, TakesTheLinesValues) {
  const ShownCase& c = GetParam();
  const int32 track = AddTrack("kick.wav");
  int32 rate = 0, volume = 0, pan = 0, mute = 0;
  Locked([&] {
    line* l = Line(0, track);
    l->rate = c.rate;
    l->volume = c.volume;
    l->pan = c.pan;
    l->enabled = c.enabled;
    l->steps[3].on = 1;
    auto row = std::make_unique<ZoltTrack>(BRect(0, 0, 660, 30), l, zolt_);
    rate = row->rate_slider->Value();
    volume = row->volume_knob->Value();
    pan = row->pan_knob->Value();
    mute = row->mute_box->Value();
    EXPECT_EQ(row->step_buttons[3]->Value(), B_CONTROL_OFF);
  });
  EXPECT_EQ(rate, c.shown_rate);
  EXPECT_EQ(volume, c.shown_volume);
  EXPECT_EQ(pan, c.shown_pan);
  EXPECT_EQ(mute, B_CONTROL_ON);
}

INSTANTIATE_TEST_SUITE_P(Values, ZoltTrackShownTest,
                         ::testing::Values(ShownCase{"truncated_rate", 22050.9f, 1.0f, 0.0f, 1, 22050, 100, 0},
                                           ShownCase{"volume_toward_zero", 44100, 0.999f, -0.257f, 1, 44100, 99, -25},
                                           ShownCase{"clamped_by_the_knobs", 90000, 1.5f, 0.9f, 1, 60000, 100, 50},
                                           ShownCase{"below_the_ranges", 10, -0.2f, -0.9f, 1, 100, 0, -50},
                                           ShownCase{"mute_box_checked_though_silent", 44100, 0.5f, 0.25f, 0, 44100, 50,
                                                     25},
                                           // A knob's own hundredths come back whole although 0.53f × 100 is 52.99999.
                                           ShownCase{"stored_hundredths", 44100, 0.53f, -0.29f, 1, 44100, 53, -29},
                                           ShownCase{"stored_hundredths_again", 44100, 0.59f, 0.5f, 1, 44100, 59, 50}),
                         NameOfCase);

TEST(KnobValueOf, EveryKnobValueComesBackFromItsStoredSetting) {
  for (int32 v = -50; v <= 100; v++) EXPECT_EQ(KnobValueOf(float(v) / 100.0f), v) << v;
}

// Setting the knobs posts 'vol' unless the volume shows 0, and 'pan' unless the pan
// shows -50, each to the main window with the row's track.
TEST_F(ZoltTrackLayoutTest, SettingTheKnobsPostsTheirMessages) {
  struct Case {
    float volume, pan;
    std::vector<std::pair<uint32, int32>> posted;
  };
  const int32 track = AddTrack("kick.wav");
  for (const Case& c : {Case{1.0f, 0.0f, {{kMsgVolume, 100}, {kMsgPan, 0}}}, Case{0.0f, 0.2f, {{kMsgPan, 20}}},
                        Case{0.3f, -0.5f, {{kMsgVolume, 30}}}, Case{0.0f, -0.5f, {}}}) {
    ASSERT_TRUE(Sync());
    zolt_->Forget();
    Locked([&] {
      line l = *Line(0, track);  // a copy: only what the new row posts is looked at
      l.volume = c.volume;
      l.pan = c.pan;
      ZoltTrack row(BRect(0, 0, 660, 30), &l, zolt_);
    });
    ASSERT_TRUE(Sync());
    std::vector<std::pair<uint32, int32>> posted;
    for (const BMessage& m : zolt_->Received({kMsgVolume, kMsgPan})) {
      posted.emplace_back(m.what, m.FindInt32(kFieldValue));
      EXPECT_EQ(m.FindInt16(kFieldTrack), track);
    }
    EXPECT_EQ(posted, c.posted) << c.volume << " " << c.pan;
  }
}

// The buttons of a row that a click must reach, with their codes.
std::vector<BPictureButton*> ButtonsOf(ZoltTrack* row) {
  std::vector<BPictureButton*> buttons(std::begin(row->step_buttons), std::end(row->step_buttons));
  for (BPictureButton* b : {row->sample_link_button, row->rate_link_button, row->volume_link_button,
                            row->pan_link_button, row->mute_link_button}) {
    buttons.push_back(b);
  }
  return buttons;
}

class ZoltTrackClickTest : public ZoltTrackLayoutTest {
 protected:
  void SetUp() override {
    ZoltTrackLayoutTest::SetUp();
    // Wide enough that the mute box and its link button, which end right of the
    // track area at the window's first size, are inside it.
    Locked([&] { zolt_->ResizeTo(760, 180); });
    ASSERT_TRUE(Sync());
    AddEmptyPattern();
    ShowPattern(1);  // the link buttons can be used
  }

  // Clicks the button at its two corners and its centre: each click reaches it, toggles
  // it and sends its message with the row's track (and the step's beat).
  void ExpectClicksReach(ZoltTrack* row, BPictureButton* button, int32 track) {
    BRect b;
    int32 before = 0;
    Locked([&] {
      b = button->Bounds();
      before = button->Value();
    });
    const uint32 code = button->Message()->what;
    for (BPoint at : {b.LeftTop(), b.RightBottom(), BPoint(std::floor((b.left + b.right) / 2), b.top + 4)}) {
      zolt_->Forget();
      Click(WindowPoint(button, at));
      const std::vector<BMessage> sent = zolt_->Received({code});
      ASSERT_EQ(sent.size(), 1u) << zolt_format_what(code) << " at " << at.x << "," << at.y;
      EXPECT_EQ(SourceOf(sent[0]), static_cast<const BView*>(button));
      EXPECT_EQ(sent[0].FindInt16(kFieldTrack), track);
      if (code == kMsgNote) {
        EXPECT_EQ(sent[0].FindInt16(kFieldBeat), button->Message()->FindInt16(kFieldBeat));
      }
      int32 now = 0;
      Locked([&] { now = button->Value(); });
      EXPECT_NE(now, before);
      before = now;
    }
    (void)row;
  }
};

TEST_F(ZoltTrackClickTest, EveryStepAndLinkButtonTakesItsClicksAboveTheBox) {
  AddTrack("kick.wav");
  const int32 track = AddTrack("snare.wav");
  ZoltTrack* row = Row(track);
  for (BPictureButton* b : ButtonsOf(row)) ExpectClicksReach(row, b, track);
}

// Between and beside the buttons lies box "track": a click there sends nothing.
TEST_F(ZoltTrackClickTest, TheBoxBetweenTheButtonsTakesNoClick) {
  const int32 track = AddTrack("kick.wav");
  ZoltTrack* row = Row(track);
  for (BPoint at : {BPoint(157, 10), BPoint(177, 15), BPoint(243, 6), BPoint(561, 24), BPoint(150, 19), BPoint(602, 27),
                    BPoint(110, 20)}) {
    zolt_->Forget();
    Click(WindowPoint(row, at));
    EXPECT_TRUE(zolt_->Received({kMsgNote, kMsgLinkRate, kMsgLinkVolume, kMsgLinkSample}).empty())
        << at.x << "," << at.y;
  }
}

}  // namespace
}  // namespace zolt::testing
