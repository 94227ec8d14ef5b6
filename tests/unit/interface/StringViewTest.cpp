// String views: alignment, baseline and colours in pixels, and SetText.
#include <gtest/gtest.h>

#include <cmath>

#include "ControlTestSupport.h"
#include "interface/Font.h"
#include "interface/StringView.h"

namespace zolt::testing {
namespace {

// Checks a BStringView by reading the pixels it draws in a fixed frame. Make builds the view in
// 12-point bold, Show puts it in the window, and InkIn reduces a screenshot to the extent of its
// dark pixels, which is compared with positions worked out from the font's own measures. Changes
// to a shown view go through Locked, and a new shot is needed to see them.
constexpr BRect kFrame100(10, 10, 109, 29);  // 100 x 20

// Starts inverted, with left beyond the frame and right at -1, so an area without ink shows as
// left > right.
struct Ink {
  int32 left = 1000, right = -1, bottom = -1;
};

// Pixels darker than mid grey inside r.
Ink InkIn(const Framebuffer& f, BRect r) {
  Ink ink;
  for (int32 y = int32(r.top); y <= int32(r.bottom); y++) {
    for (int32 x = int32(r.left); x <= int32(r.right); x++) {
      // Red alone is compared, which is enough for black or grey text on a light panel.
      if (f.ColorAt(x, y).red >= 128) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

class StringViewTest : public ControlFixture {
 protected:
  BStringView* Make(const char* text) {
    auto* view = new BStringView(kFrame100, "info_control", text);
    view->SetFont(be_bold_font);
    view->SetFontSize(12);
    return view;
  }
};

struct Aligned {
  alignment align;
  const char* name;
};

class StringViewAlignTest : public StringViewTest, public ::testing::WithParamInterface<Aligned> {};

TEST_P(StringViewAlignTest, TextSitsWhereTheAlignmentPutsIt) {
  BStringView* view = Make("Zolt");
  view->SetAlignment(GetParam().align);
  Show(view);
  BFont font;
  font_height fh{};
  Locked([&] {
    view->GetFont(&font);
    font.GetHeight(&fh);
  });
  const float width = font.StringWidth("Zolt");
  float x0 = kFrame100.left;
  // For a text 30 wide, the start is 10 on the left, floor(10 + 35) = 45 in the centre and 110 -
  // 30 = 80 on the right.
  if (GetParam().align == B_ALIGN_CENTER) x0 = std::floor(kFrame100.left + (100 - width) / 2);
  if (GetParam().align == B_ALIGN_RIGHT) x0 = kFrame100.right + 1 - std::ceil(width);
  const Ink ink = InkIn(Shot(), kFrame100);
  ASSERT_LE(ink.left, ink.right) << "something is drawn";
  EXPECT_GE(ink.left, int32(x0));
  EXPECT_LE(ink.left, int32(x0) + 2);
  EXPECT_LE(ink.right, int32(x0 + std::ceil(width)));
  EXPECT_GE(ink.right, int32(x0 + width) - 3);
  // No letter of "Zolt" goes below the baseline, so the lowest ink marks it; an ascent of 12 gives
  // row 10 + 12 - 1 = 21.
  EXPECT_NEAR(ink.bottom, kFrame100.top + std::ceil(fh.ascent) - 1, 1) << "the baseline is the ascent down";
}

INSTANTIATE_TEST_SUITE_P(Alignments, StringViewAlignTest,
                         ::testing::Values(Aligned{B_ALIGN_LEFT, "left"}, Aligned{B_ALIGN_CENTER, "centre"},
                                           Aligned{B_ALIGN_RIGHT, "right"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StringViewTest, HighColourOverTheLowColourAndSetTextRedraws) {
  BStringView* view = Make("Zolt beta 0.3a..");
  view->SetHighColor(0, 0, 0);
  Show(view);
  Framebuffer f = Shot();
  const rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
  EXPECT_TRUE(SameColor(f.ColorAt(105, 25), panel)) << "the low colour follows the view colour: the parent's";
  EXPECT_LE(InkIn(f, kFrame100).left, 12);
  Locked([&] {
    char text[] = "Playing --   0";
    view->SetText(text);
    // Changing the caller's buffer after the call shows that the view holds its own copy.
    text[0] = 'X';
    EXPECT_STREQ(view->Text(), "Playing --   0");
    view->SetText("");
  });
  EXPECT_EQ(InkIn(Shot(), kFrame100).right, -1) << "an empty text leaves only the background";
  // Unlike the empty text, null is handed back as null.
  Locked([&] { view->SetText(nullptr); });
  Locked([&] { EXPECT_EQ(view->Text(), nullptr); });
}

TEST_F(StringViewTest, ColoursSetBeforeAttachingStay) {
  BStringView* view = Make("name");
  const rgb_color selected{255, 203, 0, 255};
  view->SetViewColor(selected);
  view->SetLowColor(selected);
  Show(view);
  // This point lies right of the short text, so it shows the background alone.
  EXPECT_TRUE(SameColor(Shot().ColorAt(105, 25), selected));
  const rgb_color deselected{216, 216, 216, 255};
  Locked([&] {
    view->SetViewColor(deselected);
    view->SetLowColor(deselected);
    view->Invalidate();
  });
  EXPECT_TRUE(SameColor(Shot().ColorAt(105, 25), deselected));
}

TEST_F(StringViewTest, PreferredSizeFitsTheText) {
  BStringView* view = Make("Pattern ");
  float w = 0, h = 0;
  view->GetPreferredSize(&w, &h);
  EXPECT_GE(w, view->StringWidth("Pattern "));
  EXPECT_GT(h, 10);
  // Never shown, so no window owns it and the test deletes it.
  delete view;
}

}  // namespace
}  // namespace zolt::testing
