// The track area's vertical scroll bar follows the rows: its range and proportion as rows
// come and go and as the window is resized, the wheel over a row, and a row scrolled into
// view drawn and clicked at its new place.
#include <gtest/gtest.h>

#include "RowsFixture.h"
#include "app/TrackView.h"
#include "interface/PictureButton.h"
#include "rows/DropView.h"
#include "surface/Framebuffer.h"
#include "testing/AlertAnswers.h"

namespace zolt::testing {
namespace {

constexpr rgb_color kSelectedBox = {255, 203, 0, 255};

class ZoltTrackScrollTest : public RowsFixture {
 protected:
  struct Bar {
    float min, max, proportion, value;
  };
  Bar ReadBar() {
    Bar bar{};
    Locked([&] {
      BScrollBar* b = zolt_->scroll_view->ScrollBar(B_VERTICAL);
      b->GetRange(&bar.min, &bar.max);
      bar.proportion = b->Proportion();
      bar.value = b->Value();
    });
    return bar;
  }
  // Pixels the track area shows, top to bottom.
  float Visible() {
    float h = 0;
    Locked([&] { h = zolt_->track_area->Bounds().Height() + 1; });
    return h;
  }
  // The rows reach down to the bottom of the last one.
  static float Extent(int32 rows) { return 40.0f * float(rows - 1) + 51.0f; }

  void ExpectFits(int32 rows) {
    const Bar bar = ReadBar();
    const float visible = Visible();
    EXPECT_EQ(bar.min, 0.0f) << rows;
    EXPECT_EQ(bar.max, std::max(0.0f, Extent(rows) - visible)) << rows;
    EXPECT_FLOAT_EQ(bar.proportion, std::min(1.0f, visible / Extent(rows))) << rows;
  }

  // Deletes the last track as its row's menu does: selected first, then "Ok!".
  void DeleteLastTrack() {
    AlertAnswers answers;
    answers.Push(0);
    BMessage select(kMsgSelectTrack);
    select.AddInt16(kFieldId, static_cast<int16>(zolt_->song.track_count - 1));
    ASSERT_EQ(zolt_->PostMessage(&select), B_OK);
    ASSERT_EQ(zolt_->PostMessage(kMsgDeleteTrack), B_OK);
    ASSERT_TRUE(answers.WaitForAlerts(1));
    ASSERT_TRUE(Sync());
  }
};

TEST_F(ZoltTrackScrollTest, TheRangeFollowsTheRowsAsTheyComeAndGo) {
  for (int32 n = 1; n <= 6; n++) {
    AddTrack("kick.wav");
    ExpectFits(n);
  }
  // Scrolled to the end, removing rows brings the view back within the new range.
  Locked([&] { zolt_->scroll_view->ScrollBar(B_VERTICAL)->SetValue(1000); });
  ASSERT_TRUE(Sync());
  EXPECT_EQ(ReadBar().value, Extent(6) - Visible());
  for (int32 n = 5; n >= 1; n--) {
    DeleteLastTrack();
    ExpectFits(n);
    EXPECT_EQ(ReadBar().value, std::max(0.0f, Extent(n) - Visible())) << n;
  }
}

TEST_F(ZoltTrackScrollTest, ResizingTheWindowRefitsTheBar) {
  for (int32 n = 0; n < 6; n++) AddTrack("kick.wav");
  const float before = Visible();
  input_->UserResize(660, 300);
  ASSERT_TRUE(Sync());
  EXPECT_GT(Visible(), before);
  ExpectFits(6);
  input_->UserResize(660, 120);
  ASSERT_TRUE(Sync());
  ExpectFits(6);
}

TEST_F(ZoltTrackScrollTest, TheWheelOverARowScrollsTheArea) {
  for (int32 n = 0; n < 6; n++) AddTrack("kick.wav");
  // Over the box "track" of the first row, clear of its controls.
  input_->MoveTo(WindowPoint(Row(0), BPoint(300, 2)));
  input_->Wheel(0, 1);
  ASSERT_TRUE(Sync());
  const float one_notch = ReadBar().value;
  EXPECT_GT(one_notch, 0.0f);
  float top = 0;
  Locked([&] { top = zolt_->track_area->Bounds().top; });
  EXPECT_EQ(top, one_notch);
  for (int k = 0; k < 20; k++) input_->Wheel(0, 1);
  ASSERT_TRUE(Sync());
  EXPECT_EQ(ReadBar().value, Extent(6) - Visible());
  input_->Wheel(0, -1);
  ASSERT_TRUE(Sync());
  EXPECT_EQ(ReadBar().value, Extent(6) - Visible() - one_notch);
}

// The last row lies below the area until it is scrolled to; then it is drawn where it
// now stands and its step buttons take the clicks there.
TEST_F(ZoltTrackScrollTest, ARowScrolledIntoViewIsDrawnAndClickable) {
  for (int32 n = 0; n < 6; n++) AddTrack("kick.wav");
  ZoltTrack* last = Row(5);
  BMessage select(kMsgSelectTrack);
  select.AddInt16(kFieldId, 5);
  ASSERT_EQ(zolt_->PostMessage(&select), B_OK);
  ASSERT_TRUE(Sync());
  BRect area;
  Locked([&] { area = zolt_->track_area->ConvertToScreen(zolt_->track_area->Bounds()); });
  area = BRect(zolt_->ConvertFromScreen(area.LeftTop()), zolt_->ConvertFromScreen(area.RightBottom()));
  const BPoint name_corner_before = WindowPoint(last->name_box, BPoint(1, 1));
  EXPECT_FALSE(area.Contains(name_corner_before));

  Locked([&] { zolt_->scroll_view->ScrollBar(B_VERTICAL)->SetValue(1000); });
  ASSERT_TRUE(Sync());
  const BPoint name_corner = WindowPoint(last->name_box, BPoint(1, 1));
  ASSERT_TRUE(area.Contains(name_corner));
  EXPECT_EQ(name_corner.y, name_corner_before.y - ReadBar().value);
  Framebuffer shot;
  ASSERT_TRUE(app_.Shot(zolt_, &shot));
  EXPECT_EQ(shot.ColorAt(int32(name_corner.x), int32(name_corner.y)), kSelectedBox);

  for (int32 i = 0; i < kStepCount; i++) {
    zolt_->Forget();
    Click(CentreOf(last->step_buttons[i]));
    const std::vector<BMessage> sent = zolt_->Received({kMsgNote});
    ASSERT_EQ(sent.size(), 1u) << i;
    EXPECT_EQ(SourceOf(sent[0]), static_cast<const BView*>(last->step_buttons[i]));
    EXPECT_EQ(sent[0].FindInt16(kFieldTrack), 5);
    EXPECT_EQ(sent[0].FindInt16(kFieldBeat), i);
  }
}

}  // namespace
}  // namespace zolt::testing
