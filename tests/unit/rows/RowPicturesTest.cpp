// A program whose resources hold no pictures (this test carries none): the row's buttons
// get plain drawn stand-ins of the pictures' sizes, show, and work.
#include <gtest/gtest.h>

#include "RowsFixture.h"
#include "interface/PictureButton.h"
#include "rows/RowPictures.h"
#include "surface/Framebuffer.h"

namespace zolt::testing {
namespace {

constexpr rgb_color kOutline = {64, 64, 64, 255};
constexpr rgb_color kFace = {219, 219, 219, 255};
constexpr rgb_color kLit = {255, 203, 0, 255};
constexpr rgb_color kGreyed = {160, 160, 160, 255};

class RowPicturesTest : public RowsFixture {
 protected:
  rgb_color PixelOf(const BView* view, BPoint at) {
    const BPoint p = WindowPoint(view, at);
    EXPECT_TRUE(Sync());
    Framebuffer shot;
    EXPECT_TRUE(app_.Shot(zolt_, &shot));
    return shot.ColorAt(int32(p.x), int32(p.y));
  }
};

TEST_F(RowPicturesTest, EveryMissingPictureHasAStandIn) {
  Locked([&] {
    const RowPictures pictures;
    EXPECT_EQ(pictures.LoadedCount(), 0);
    for (const BPicture* p :
         {pictures.StepOn(), pictures.StepOff(), pictures.LinkOff(), pictures.LinkOn(), pictures.LinkDisabled()}) {
      ASSERT_NE(p, nullptr);
      EXPECT_FALSE(p->Data().empty());
    }
  });
}

TEST_F(RowPicturesTest, PlainButtonsShowAndWork) {
  AddEmptyPattern();
  const int32 track = AddTrack("kick.wav");
  ZoltTrack* row = Row(track);
  BPictureButton* step = row->step_buttons[0];
  EXPECT_EQ(PixelOf(step, BPoint(0, 0)), kOutline);
  EXPECT_EQ(PixelOf(step, BPoint(18, 18)), kOutline);
  EXPECT_EQ(PixelOf(step, BPoint(9, 9)), kFace);
  // The link buttons are disabled while the master pattern is on show.
  EXPECT_EQ(PixelOf(row->sample_link_button, BPoint(4, 4)), kGreyed);

  zolt_->Forget();
  Click(CentreOf(step));
  ASSERT_EQ(zolt_->Received({kMsgNote}).size(), 1u);
  EXPECT_EQ(PixelOf(step, BPoint(9, 9)), kLit);
  Locked([&] { EXPECT_EQ(Line(0, track)->steps[0].on, 1); });

  ShowPattern(1);
  EXPECT_EQ(PixelOf(row->sample_link_button, BPoint(4, 4)), kLit);  // on
  Click(CentreOf(row->rate_link_button));
  EXPECT_EQ(PixelOf(row->rate_link_button, BPoint(4, 4)), kFace);  // off
  Locked([&] { EXPECT_EQ(Line(1, track)->link_rate, 0); });
}

}  // namespace
}  // namespace zolt::testing
