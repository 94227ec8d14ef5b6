// The vertical label: its turned bold font, its amber colours, and where the
// glyphs land: left of the baseline 6 units in from the right, above the point
// 4 units over the bottom, reading upwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "ProgramControlsSupport.h"
#include "controls/VStringView.h"
#include "interface/Font.h"

namespace zolt::testing {
namespace {

constexpr rgb_color kAmber = {255, 203, 0, 255};
char kVolumes[] = "Volumes";

TEST(VStringViewSetup, TurnsTheDefaultFontAndPaintsAmber) {
  VStringView view(BRect(0, 0, 14, 60), kVolumes);
  BFont font;
  view.GetFont(&font);
  EXPECT_FLOAT_EQ(font.Rotation(), 90.0f);
  EXPECT_TRUE(font.IsBold());
  EXPECT_FLOAT_EQ(font.Size(), be_plain_font->Size()) << "the size stays the default";
  EXPECT_STREQ(font.Family(), be_plain_font->Family()) << "the family stays the default";
  EXPECT_EQ(view.ViewColor(), kAmber);
  EXPECT_EQ(view.LowColor(), kAmber);
  EXPECT_STREQ(view.Name(), "VStringView");
}

// Where the dark pixels of a shot lie inside a rectangle.
struct Ink {
  int32 left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
};

Ink InkIn(const Framebuffer& f, BRect r) {
  Ink ink;
  for (int32 y = int32(r.top); y <= int32(r.bottom); y++) {
    for (int32 x = int32(r.left); x <= int32(r.right); x++) {
      if (f.ColorAt(x, y).green >= 128) continue;  // amber and white are bright in green
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ink.count++;
    }
  }
  return ink;
}

class VStringViewTest : public ProgramControlFixture {};

struct Label {
  BRect frame;  // in the window
  char* text;
};

char kShort[] = "Vo";
char kLong[] = "Volumes volumes";

TEST_F(VStringViewTest, GlyphsStandLeftOfTheBaselineAndRunUpwardsFromNearTheBottom) {
  // Side by side in one window, each on its own amber strip.
  const Label labels[] = {
      {BRect(10, 10, 24, 70), kVolumes}, {BRect(40, 5, 60, 95), kLong}, {BRect(80, 10, 94, 70), kShort}};
  BFont bold(*be_plain_font);
  bold.SetFace(B_BOLD_FACE);
  font_height fh{};
  bold.GetHeight(&fh);
  for (const Label& l : labels) window->AddChild(new VStringView(l.frame, l.text));
  window->Show();
  (void)Take();
  const Framebuffer f = Shot();
  for (const Label& l : labels) {
    const float width = l.frame.right - l.frame.left, height = l.frame.bottom - l.frame.top;
    const float baseX = l.frame.left + width - 6, baseY = l.frame.top + height - 4;
    const Ink ink = InkIn(f, l.frame);
    SCOPED_TRACE(l.text);
    ASSERT_GT(ink.count, 10) << "the text is drawn";
    EXPECT_LE(ink.right, int32(baseX)) << "letters stand to the left of the baseline";
    EXPECT_GE(ink.left, int32(baseX - fh.ascent) - 1) << "no taller than the font";
    EXPECT_LE(ink.bottom, int32(baseY)) << "nothing below the starting point";
    EXPECT_GE(ink.bottom, int32(baseY) - 3) << "the first letter starts at the point";
    const float length = bold.StringWidth(l.text);
    EXPECT_NEAR(ink.top, baseY - length, 3.0f) << "runs upwards over the text's width";
    EXPECT_EQ(f.ColorAt(int32(l.frame.right), int32(l.frame.top)), kAmber) << "amber behind";
  }
}

TEST_F(VStringViewTest, AShortAndALongTextShareTheirStart) {
  // The same start, so the extra letters of the long one go upwards, not down.
  char first[] = "V", more[] = "VVVV";
  window->AddChild(new VStringView(BRect(10, 10, 24, 90), first));
  window->AddChild(new VStringView(BRect(40, 10, 54, 90), more));
  window->Show();
  (void)Take();
  const Framebuffer f = Shot();
  const Ink one = InkIn(f, BRect(10, 10, 24, 90)), four = InkIn(f, BRect(40, 10, 54, 90));
  ASSERT_GT(one.count, 0);
  ASSERT_GT(four.count, one.count);
  EXPECT_EQ(one.bottom, four.bottom);
  EXPECT_LT(four.top, one.top - 10);
}

}  // namespace
}  // namespace zolt::testing
