/*
 * Checks text measuring and text drawing against each other. The first tests ask BFont for
 * families, widths and heights without drawing. The later ones draw into a 120 x 120 frame through
 * the painter, reduce the painted pixels to their extent and compare that with the width and
 * height the font reports. The system fonts are shared, so a test that changes size, face or
 * rotation works on its own BFont.
 */
#include <cstring>
#include <string>

#include "PainterTestSupport.h"
#include "interface/Font.h"

namespace zolt::testing {
namespace {

TEST(Font, SystemFontsAreTheLiberationFaces) {
  struct Case {
    const BFont* font;
    const char* family;
    const char* style;
    uint16 face;
  };
  const Case cases[] = {{be_plain_font, "Liberation Sans", "Regular", B_REGULAR_FACE},
                        {be_bold_font, "Liberation Sans", "Bold", B_BOLD_FACE},
                        {be_fixed_font, "Liberation Mono", "Regular", B_REGULAR_FACE}};
  for (const Case& c : cases) {
    // Stops here on a null font, because the lines below use the pointer.
    ASSERT_NE(c.font, nullptr);
    font_family family;
    font_style style;
    c.font->GetFamilyAndStyle(&family, &style);
    EXPECT_STREQ(family, c.family);
    EXPECT_STREQ(style, c.style);
    EXPECT_EQ(c.font->Face(), c.face);
    EXPECT_EQ(c.font->Size(), 10.0f);
    EXPECT_EQ(c.font->Rotation(), 0.0f);
  }
}

TEST(Font, StringWidthGrowsWithSize) {
  BFont font(be_plain_font);
  float previous = 0;
  for (float size : {6.0f, 10.0f, 12.0f, 20.0f, 40.0f}) {
    font.SetSize(size);
    const float width = font.StringWidth("Volumes");
    EXPECT_GT(width, previous) << size;
    // "Volumes" has seven letters, so this limits the average advance to less than the font size:
    // under 70 at size 10.
    EXPECT_LT(width, size * 7) << size;
    previous = width;
  }
}

TEST(Font, BoldIsWiderThanRegular) {
  BFont plain(be_plain_font), bold(be_bold_font);
  plain.SetSize(12);
  bold.SetSize(12);
  EXPECT_GT(bold.StringWidth("Speed :   140"), plain.StringWidth("Speed :   140"));
}

// Equal widths for narrow and wide letters prove the fixed advance; the second check shows that
// the same strings do differ in a proportional font.
TEST(Font, FixedFontHasOneAdvanceForAll) {
  EXPECT_EQ(be_fixed_font->StringWidth("iii"), be_fixed_font->StringWidth("MMM"));
  EXPECT_NE(be_plain_font->StringWidth("iii"), be_plain_font->StringWidth("MMM"));
}

TEST(Font, StringWidthCountsBytesAndCodePoints) {
  // The length counts bytes, so 2 of "Hello" measures "He".
  EXPECT_EQ(be_plain_font->StringWidth("Hello", 2), be_plain_font->StringWidth("He"));
  // A length beyond the end stops at the terminating zero and does not read on.
  EXPECT_EQ(be_plain_font->StringWidth("He", 50), be_plain_font->StringWidth("He"));
  EXPECT_EQ(be_plain_font->StringWidth(""), 0.0f);
  EXPECT_EQ(be_plain_font->StringWidth(nullptr), 0.0f);
  // "é" in UTF-8 is one character, as wide as "e" with its accent.
  EXPECT_EQ(be_plain_font->StringWidth("\xC3\xA9"), be_plain_font->StringWidth("\xC3\xA9", 2));
  EXPECT_EQ(be_plain_font->StringWidth("\xC3\xA9"), be_plain_font->StringWidth("e"));
  // A lone lead byte measures as one replacement character, not more.
  EXPECT_GT(be_plain_font->StringWidth("\xC3"), 0.0f);
  // The cut-off character stands at the very end, where a decoder that trusts the lead byte would
  // step over the terminator. The width has to be the plain sum of both parts.
  EXPECT_EQ(be_plain_font->StringWidth("a\xC3"), be_plain_font->StringWidth("a") + be_plain_font->StringWidth("\xC3"));
}

TEST(Font, ControlCharactersTakeNoRoom) {
  // Newline and tab add nothing wherever they stand, in the middle or at the end.
  EXPECT_EQ(be_plain_font->StringWidth("a\nb\t"), be_plain_font->StringWidth("ab"));
}

TEST(Font, HeightScalesWithSize) {
  BFont font(be_plain_font);
  font_height small{}, large{};
  font.GetHeight(&small);
  font.SetSize(20);
  font.GetHeight(&large);
  EXPECT_GT(small.ascent, 5.0f);
  EXPECT_GT(small.descent, 1.0f);
  EXPECT_GE(small.leading, 0.0f);
  EXPECT_LT(small.ascent + small.descent, 14.0f);
  // The size doubles from 10 to 20. Asking for 1.7 times the ascent rather than 2 leaves room for
  // rounding at the small size.
  EXPECT_GT(large.ascent, small.ascent * 1.7f);
}

TEST(Font, FamilyAndStyle) {
  BFont font;
  EXPECT_EQ(font.SetFamilyAndStyle("Liberation Mono", "Bold Italic"), B_OK);
  EXPECT_EQ(font.Face(), B_BOLD_FACE | B_ITALIC_FACE);
  EXPECT_STREQ(font.Family(), "Liberation Mono");
  // A failed lookup must leave the font as it was, which the next line confirms.
  EXPECT_EQ(font.SetFamilyAndStyle("No Such Family Zz", "Regular"), B_NAME_NOT_FOUND);
  EXPECT_STREQ(font.Family(), "Liberation Mono");
  // Changes the style within the family: the font stays Liberation Mono and only loses bold and
  // italic.
  font.SetFace(B_REGULAR_FACE);
  EXPECT_STREQ(font.Style(), "Regular");
  // Holds only if a default BFont also starts at the size of the fixed system font.
  EXPECT_EQ(font.StringWidth("iii"), be_fixed_font->StringWidth("iii"));
}

class TextDrawing : public PainterFixture {
 protected:
  TextDrawing() : PainterFixture(120, 120) {}

  struct Extent {
    // The limits start the wrong way round so that the first pixel replaces them all. With nothing
    // painted, right and bottom stay -1.
    int32 left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int exact = 0;  // pixels exactly in the high colour
  };
  Extent Measure(rgb_color high) const {
    Extent e;
    for (const auto& [x, y] : Painted()) {
      e.left = std::min(e.left, x), e.right = std::max(e.right, x);
      e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
      // Adds 1 for a pixel in the full colour and 0 for one that is only partly covered.
      e.exact += frame_.ColorAt(x, y) == high;
    }
    return e;
  }
};

TEST_F(TextDrawing, StringStaysInsideItsWidthBox) {
  BFont font(be_bold_font);
  font.SetSize(12);
  font_height h;
  font.GetHeight(&h);
  const float width = font.StringWidth("Hello");
  painter_.SetFont(font);
  painter_.SetHighColor(kBlack);
  painter_.DrawString("Hello", 5, BPoint(10, 50));
  const Extent e = Measure(kBlack);
  EXPECT_GT(e.exact, 5);
  // The text starts at x 10; one pixel of slack on each side allows for smoothed edges that spill
  // over.
  EXPECT_GE(e.left, 9);
  EXPECT_LE(e.right, int32(10 + width + 1));
  EXPECT_GE(e.top, int32(50 - h.ascent - 1));
  EXPECT_LE(e.bottom, int32(50 + h.descent + 1));
  // The limits above would also accept text that is far too narrow, so the extent must come within
  // a few pixels of the measured width.
  EXPECT_GT(e.right - e.left, int32(width) - 4);  // it really spans the width
}

TEST_F(TextDrawing, RotatedStringReadsUpwardsFromTheBaseline) {
  BFont font(be_bold_font);
  font.SetRotation(90);
  painter_.SetFont(font);
  painter_.SetHighColor(kBlack);
  // The width is the length along the baseline, so after turning by 90 degrees it is compared with
  // the vertical extent.
  const float width = font.StringWidth("Volumes");
  font_height h;
  font.GetHeight(&h);
  painter_.DrawString("Volumes", 7, BPoint(60, 100));
  const Extent e = Measure(kBlack);
  // Without a single painted pixel the upper limits below would pass on their starting values.
  ASSERT_GE(e.right, 0);
  EXPECT_LE(e.bottom, 101);                  // nothing below the start
  EXPECT_GE(e.top, int32(100 - width - 1));  // up to its width above
  EXPECT_LT(e.top, int32(100 - width + 4));
  // Turning the text to read upwards puts the ascent on the left of x 60 and the descent on its
  // right.
  EXPECT_GE(e.left, int32(60 - h.ascent - 1));  // letters stand left of the baseline
  EXPECT_LE(e.right, int32(60 + h.descent + 1));
  EXPECT_GT(e.bottom - e.top, e.right - e.left);  // taller than wide
}

TEST_F(TextDrawing, TextBlendsOverWhatIsThereAndIsClipped) {
  painter_.SetHighColor(kRed);
  painter_.FillRect(BRect(0, 0, 119, 119));
  // Columns 0 to 14 remain open. The text starts at x 5 and its six letters run well past 14, so
  // there is something to cut off.
  const BRect clip[] = {BRect(0, 0, 14, 119)};
  painter_.SetClip(clip);
  painter_.SetHighColor(kBlack);
  painter_.SetFont(*be_plain_font);
  painter_.DrawString("HHHHHH", 6, BPoint(5, 30));
  bool blended = false, dark = false;
  for (int32 y = 0; y < 120; ++y) {
    for (int32 x = 0; x < 120; ++x) {
      const rgb_color c = frame_.ColorAt(x, y);
      if (x > 14) {
        // Outside the clip even a faint smoothed edge is an error: the red has to be untouched.
        ASSERT_EQ(c, kRed) << x << "," << y;
        continue;
      }
      dark |= c.red < 40 && c.green < 40;
      // A red value between none and full comes from a letter's edge mixed with the background, so
      // the text was blended and not stamped on.
      blended |= c.red < kRed.red && c.red > 0;
    }
  }
  EXPECT_TRUE(dark);
  EXPECT_TRUE(blended);
}

TEST_F(TextDrawing, OriginMovesTextAndLengthLimitsIt) {
  painter_.SetHighColor(kBlack);
  painter_.SetOrigin(BPoint(30, 40));
  // Draws at (0, 0), which the origin moves to (30, 40). Only 2 bytes count, so the right edge
  // must fit "Hi" and not the whole string.
  painter_.DrawString("Hi there", 2, BPoint(0, 0));
  const Extent e = Measure(kBlack);
  EXPECT_GE(e.left, 29);
  EXPECT_LE(e.right, int32(30 + be_plain_font->StringWidth("Hi") + 1));
  // Neither letter goes below the baseline at y 40, so one pixel of slack is enough.
  EXPECT_LE(e.bottom, 41);
}

}  // namespace
}  // namespace zolt::testing
