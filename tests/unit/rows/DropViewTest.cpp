// The sample name box on the main window: a click selects its track, a secondary click
// also opens the sample menu whose choice is posted with the box's track, a file dropped
// on it gives the track a new sample, and its traces.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RowsFixture.h"
#include "interface/MenuItem.h"
#include "interface/PopUpMenu.h"
#include "rows/DropView.h"
#include "storage/EntryRef.h"
#include "testing/AlertAnswers.h"
#include "unit/interface/MenuTestSupport.h"
#include "unit/program/SoundFiles.h"

namespace zolt::testing {
namespace {

constexpr rgb_color kSelected = {255, 203, 0, 255};
constexpr rgb_color kNotSelected = {216, 216, 216, 255};

class DropViewTest : public RowsFixture {
 protected:
  void SetUp() override {
    RowsFixture::SetUp();
    for (const char* name : {"kick.wav", "snare.wav", "hat.wav"}) AddTrack(name);
    BMessage select(kMsgSelectTrack);
    select.AddInt16(kFieldId, 2);
    ASSERT_EQ(zolt_->PostMessage(&select), B_OK);
    ASSERT_TRUE(Sync());
    windows_ = be_app->CountWindows();
  }

  // The codes, in order of arrival, of the messages that name boxes post.
  std::vector<uint32> BoxCodes() {
    std::vector<uint32> codes;
    for (const BMessage& m : zolt_->Received({kMsgSelectTrack, kMsgRelinkSample, kMsgDeleteTrack, kMsgNewSampleFile}))
      codes.push_back(m.what);
    return codes;
  }

  // Presses the secondary button on track's name box and waits for the sample menu.
  BWindow* OpenMenu(int32 track) {
    zolt_->Forget();
    // Taken first: the main window stays locked while its menu is open.
    const BPoint at = CentreOf(Row(track)->name_box);
    input_->Press(at, B_SECONDARY_MOUSE_BUTTON);
    BWindow* menu = WaitForNewWindow(windows_);
    input_->Release(at);
    return menu;
  }
  void Choose(BWindow* menu, int32 item) {
    EXPECT_TRUE(app_.Sync(menu));
    EventInjector(menu).Click(Middle(zolt_->sample_menu->ItemAt(item)->Frame()));
    ASSERT_TRUE(WaitForWindowCount(windows_));
    ASSERT_TRUE(Sync());
  }

  rgb_color BoxColour(int32 track) {
    rgb_color c{};
    Locked([&] { c = Row(track)->name_box->ViewColor(); });
    return c;
  }

  int32 windows_ = 0;
};

TEST_F(DropViewTest, APrimaryClickSelectsTheTrackAndTracesIt) {
  ASSERT_EQ(zolt_->song.selected_track, 2);
  zolt_->Forget();
  ::testing::internal::CaptureStdout();
  Click(CentreOf(Row(0)->name_box));
  fflush(stdout);
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::vector<BMessage> sent = zolt_->Received({kMsgSelectTrack});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].FindInt16(kFieldId), 0);
  EXPECT_EQ(BoxCodes(), std::vector<uint32>{kMsgSelectTrack});
  EXPECT_NE(out.find("DropView id : 0 \n"), std::string::npos) << out;
  EXPECT_EQ(be_app->CountWindows(), windows_);
  // The main window moved the selection: this box is lit, the one before is not.
  EXPECT_EQ(BoxColour(0), kSelected);
  EXPECT_EQ(BoxColour(2), kNotSelected);
  Locked([&] { EXPECT_EQ(Row(2)->name_box->LowColor(), kNotSelected); });
}

// Selected again, a box draws nothing; a change of selection draws it.
TEST_F(DropViewTest, SelectAndDeselectRedrawOnlyAChange) {
  struct Case {
    bool select;
    bool redraws;
  };
  DropView* box = Row(0)->name_box;  // in view, and not selected since SetUp selected track 2
  for (const Case& c : {Case{false, false}, Case{true, true}, Case{true, false}, Case{false, true}}) {
    ASSERT_TRUE(Sync());
    Locked([&] {
      ASSERT_FALSE(zolt_->NeedsUpdate());
      c.select ? box->Select() : box->Deselect();
      EXPECT_EQ(box->ViewColor(), c.select ? kSelected : kNotSelected);
      EXPECT_EQ(box->LowColor(), c.select ? kSelected : kNotSelected);
      EXPECT_EQ(zolt_->NeedsUpdate(), c.redraws) << (c.select ? "select" : "deselect");
    });
  }
}

TEST_F(DropViewTest, BothButtonsAtOnceOpenNoMenu) {
  zolt_->Forget();
  Click(CentreOf(Row(1)->name_box), B_PRIMARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON);
  EXPECT_EQ(BoxCodes(), std::vector<uint32>{kMsgSelectTrack});
  EXPECT_EQ(be_app->CountWindows(), windows_);
}

// The choice is posted after the selection, with the box's track as "ID", and the main
// window gives the newly selected track that pool sample.
TEST_F(DropViewTest, ASampleChosenFromTheMenuGoesToTheClickedTrack) {
  BWindow* menu = OpenMenu(0);
  ASSERT_NE(menu, nullptr);
  Choose(menu, 2);  // hat.wav
  EXPECT_EQ(BoxCodes(), (std::vector<uint32>{kMsgSelectTrack, kMsgRelinkSample}));
  const std::vector<BMessage> chosen = zolt_->Received({kMsgRelinkSample});
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].FindInt16(kFieldSampleId), 2);
  EXPECT_EQ(chosen[0].FindInt16(kFieldId), 0);
  Locked([&] {
    EXPECT_STREQ(Line(0, 0)->sample->name, "   hat.wav");
    EXPECT_STREQ(Row(0)->name_box->Text(), "   hat.wav");
  });
}

// The menu's items keep their messages as built: a second choice from the same menu
// (a deletion answered "No" leaves the menu as it is) carries the second box's track
// alone.
TEST_F(DropViewTest, EveryChoiceCarriesOneId) {
  AlertAnswers answers;
  for (int32 track : {0, 1}) {
    answers.Push(1);  // "No"
    BWindow* menu = OpenMenu(track);
    ASSERT_NE(menu, nullptr);
    Choose(menu, zolt_->sample_menu->CountItems() - 1);
    ASSERT_TRUE(Sync());
    const std::vector<BMessage> chosen = zolt_->Received({kMsgDeleteTrack});
    ASSERT_EQ(chosen.size(), 1u);
    type_code type = 0;
    int32 count = 0;
    ASSERT_EQ(chosen[0].GetInfo(kFieldId, &type, &count), B_OK);
    EXPECT_EQ(count, 1) << track;
    EXPECT_EQ(chosen[0].FindInt16(kFieldId), track);
  }
  EXPECT_EQ(answers.Alerts().size(), 2u);
  EXPECT_EQ(zolt_->song.track_count, 3);
}

TEST_F(DropViewTest, DeleteTrackFromAnUnselectedRowDeletesThatTrack) {
  ASSERT_EQ(zolt_->song.selected_track, 2);
  AlertAnswers answers;
  answers.Push(0);  // "Ok!"
  BWindow* menu = OpenMenu(0);
  ASSERT_NE(menu, nullptr);
  Choose(menu, zolt_->sample_menu->CountItems() - 1);
  ASSERT_TRUE(answers.WaitForAlerts(1));
  ASSERT_TRUE(Sync());
  EXPECT_EQ(answers.Alerts()[0].alert.text, "Are you sure to delete the track?");
  Locked([&] {
    ASSERT_EQ(zolt_->song.track_count, 2);
    EXPECT_STREQ(Line(0, 0)->sample->name, " snare.wav");
    EXPECT_STREQ(Line(0, 1)->sample->name, "   hat.wav");
  });
}

TEST_F(DropViewTest, AMenuClosedWithoutAChoicePostsOnlyTheSelection) {
  BWindow* menu = OpenMenu(1);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(app_.Sync(menu));
  EventInjector(menu).KeyDown("\x1b", B_ESCAPE);
  ASSERT_TRUE(WaitForWindowCount(windows_));
  ASSERT_TRUE(Sync());
  EXPECT_EQ(BoxCodes(), std::vector<uint32>{kMsgSelectTrack});
}

// Of three files dropped at once the first gives the track its new sample; every
// message that reaches the box is printed in full.
TEST_F(DropViewTest, AFileDroppedOnTheBoxGivesTheTrackANewSample) {
  ScratchDir dir;
  ASSERT_TRUE(dir.ok());
  std::vector<std::string> paths;
  for (const char* name : {"clap.wav", "tom.wav", "ride.wav"}) {
    paths.push_back(dir.Path(name));
    ASSERT_TRUE(WriteSound(paths.back(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 32, 22050, Ramp(32)));
  }
  zolt_->Forget();
  ::testing::internal::CaptureStdout();
  input_->DropFiles(paths, CentreOf(Row(1)->name_box));
  ASSERT_TRUE(Sync());
  ASSERT_TRUE(Sync());
  fflush(stdout);
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::vector<BMessage> dropped = zolt_->Received({kMsgNewSampleFile});
  ASSERT_EQ(dropped.size(), 1u);
  entry_ref ref;
  ASSERT_EQ(dropped[0].FindRef(kFieldRefs, &ref), B_OK);
  EXPECT_STREQ(ref.name, "clap.wav");
  EXPECT_EQ(dropped[0].FindRef(kFieldRefs, 1, &ref), B_BAD_INDEX);
  EXPECT_EQ(dropped[0].FindInt16(kFieldId), 1);
  EXPECT_NE(out.find("BMessage('DATA')"), std::string::npos) << out;
  EXPECT_NE(out.find("tom.wav"), std::string::npos) << out;
  Locked([&] {
    EXPECT_STREQ(Line(0, 1)->sample->name, "  clap.wav");
    EXPECT_STREQ(Row(1)->name_box->Text(), "  clap.wav");
  });
}

TEST_F(DropViewTest, DataWithoutAFileIsOnlyPrinted) {
  zolt_->Forget();
  ::testing::internal::CaptureStdout();
  BMessage data(B_SIMPLE_DATA);
  data.AddString("text", "not a file");
  ASSERT_EQ(zolt_->PostMessage(&data, Row(0)->name_box), B_OK);
  ASSERT_TRUE(Sync());
  fflush(stdout);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("not a file"), std::string::npos) << out;
  EXPECT_TRUE(zolt_->Received({kMsgNewSampleFile}).empty());
}

TEST_F(DropViewTest, SelectAndDeselectChangeOnlyTheColours) {
  std::string text;
  Locked([&] {
    DropView* box = Row(0)->name_box;
    box->Deselect();
    EXPECT_EQ(box->ViewColor(), kNotSelected);
    EXPECT_EQ(box->LowColor(), kNotSelected);
    box->Select();
    EXPECT_EQ(box->ViewColor(), kSelected);
    EXPECT_EQ(box->LowColor(), kSelected);
    EXPECT_STREQ(box->Text(), "  kick.wav");
    BFont font;
    box->GetFont(&font);
    EXPECT_EQ(font.Size(), 12.0f);
  });
}

}  // namespace
}  // namespace zolt::testing
