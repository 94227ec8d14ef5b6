// The resource compiler as the build and scripts/contact-sheet run it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "ResourceTestSupport.h"
#include "interface/Bitmap.h"
#include "resources/IconColorMap.h"
#include "testing/Png.h"
#include "unit/media/ScratchDir.h"

namespace resources_test {
namespace {

// Each test starts the built compiler through the shell, checks its exit code and, on success,
// reads back the files it wrote to a scratch directory. The codes expected are 0 for success, 1
// for a file that cannot be written and 2 for a bad command line. The written content is compared
// with what the resource code gives inside this process.
class RescompTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  // The arguments go to the shell unquoted, so it splits them into words. A child that did not
  // exit normally, for example one ended by a signal, gives -1, which matches none of the expected
  // codes.
  int Rescomp(const std::string& args) const {
    const int status = std::system(("'" + std::string(ZOLT_RESCOMP_PATH) + "' " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Path(const std::string& leaf) const { return dir_.Path(leaf); }

  zolt::testing::ScratchDir dir_;
};

TEST_F(RescompTest, RefusesMalformedCommandLines) {
  // Besides missing and unknown arguments, this holds a complete option with the size 24, which
  // must be refused as well.
  const char* bad[] = {"",     "--resources", "--icon-png 32", "--icon-png 24 x.png", "--contact-sheet", "--frobnicate",
                       "extra"};
  for (const char* args : bad) EXPECT_EQ(Rescomp(args), 2) << "'" << args << "'";
}

TEST_F(RescompTest, FailsWhenItCannotWrite) {
  // The parent directories do not exist, and the compiler must report this instead of creating
  // them.
  EXPECT_EQ(Rescomp("--resources " + Path("missing/dir/zolt.rsrc")), 1);
  EXPECT_EQ(Rescomp("--icon-png 32 " + Path("missing/dir/zolt.png")), 1);
}

TEST_F(RescompTest, WritesTheResourceSectionContent) {
  ASSERT_EQ(Rescomp("--resources " + Path("zolt.rsrc")), 0);
  std::ifstream in(Path("zolt.rsrc"), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), zolt::BuildResourceBlob(AppEntries()));
}

TEST_F(RescompTest, WritesTheIconsAsTheProgramShowsThem) {
  // Both icons come from one run, so the option must be accepted more than once.
  ASSERT_EQ(Rescomp("--icon-png 32 " + Path("32.png") + " --icon-png 16 " + Path("16.png")), 0);
  for (const auto& [side, type] : {std::pair{32, type_code('ICON')}, std::pair{16, type_code('MICN')}}) {
    zolt::Framebuffer png;
    ASSERT_TRUE(zolt::testing::ReadPng(Path(std::to_string(side) + ".png"), &png));
    const zolt::ResourceEntry* entry = FindEntry(type, 101);
    ASSERT_NE(entry, nullptr);
    const auto icon =
        zolt::DecodeIcon(std::span(reinterpret_cast<const uint8*>(entry->data.data()), entry->data.size()), side);
    ASSERT_NE(icon, nullptr);
    const zolt::Framebuffer expected = FrameOf(*icon);
    // Checked before the loop uses side as the limit for x and y.
    ASSERT_EQ(png.Width(), side);
    for (int32 y = 0; y < side; y++)
      for (int32 x = 0; x < side; x++)
        ASSERT_EQ(png.ColorAt(x, y), expected.ColorAt(x, y)) << side << ": " << x << "," << y;
  }
}

TEST_F(RescompTest, ContactSheetShowsTheBackgroundEightTimesEnlarged) {
  ASSERT_EQ(Rescomp("--contact-sheet " + Path("sheet.png")), 0);
  zolt::Framebuffer sheet;
  ASSERT_TRUE(zolt::testing::ReadPng(Path("sheet.png"), &sheet));
  EXPECT_GE(sheet.Width(), 80 * 8);
  // Somewhere on the sheet every pixel of the tile appears as an 8 x 8 block.
  const zolt::Framebuffer tile = Render(11);
  bool found = false;
  // Tries each position where a 640 x 640 square, 80 tile pixels times 8, still fits on the sheet.
  for (int32 top = 0; top + 640 <= sheet.Height() && !found; top++) {
    for (int32 left = 0; left + 640 <= sheet.Width() && !found; left++) {
      bool match = true;
      // Samples 12 rows by 27 columns of the tile and gives up at the first mismatch, as this runs
      // for many positions. For a sample, the first and last pixel of its block must match: tile
      // pixel (3, 7) is looked up at offsets (24, 56) and (31, 63).
      for (int32 y = 0; y < 80 && match; y += 7)
        for (int32 x = 0; x < 80 && match; x += 3)
          match = (sheet.Row(top + 8 * y + 7)[left + 8 * x + 7] & 0xffffff) == (tile.Row(y)[x] & 0xffffff) &&
                  (sheet.Row(top + 8 * y)[left + 8 * x] & 0xffffff) == (tile.Row(y)[x] & 0xffffff);
      found = match;
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace resources_test
