/*
 * Writes a painted frame to a PNG file and reads it back, then checks that missing, malformed and
 * empty input is refused. Files go to the temporary directory and are unlinked at the end of the
 * test that made them.
 */
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "PainterTestSupport.h"
#include "testing/Png.h"

namespace zolt::testing {
namespace {

class PngFiles : public PainterFixture {
 protected:
  std::string Path(const char* name) const {
    // The process id keeps test processes that run side by side from sharing a file.
    return ::testing::TempDir() + "zolt_png_" + std::to_string(getpid()) + "_" + name + ".png";
  }
};

TEST_F(PngFiles, WriteThenReadGivesTheSamePixels) {
  painter_.SetHighColor(kRed);
  painter_.FillEllipse(BRect(3, 3, 40, 30));
  painter_.SetHighColor(make_color(10, 200, 10, 255));
  painter_.StrokeLine(BPoint(0, 63), BPoint(63, 0));
  painter_.SetHighColor(kBlack);
  painter_.DrawString("Png", 3, BPoint(5, 55));
  const std::string path = Path("roundtrip");
  ASSERT_TRUE(WritePng(frame_, path));
  Framebuffer back;
  ASSERT_TRUE(ReadPng(path, &back));
  ASSERT_EQ(back.Width(), frame_.Width());
  ASSERT_EQ(back.Height(), frame_.Height());
  // The sizes are asserted first because this compares the full pixel memory of both frames.
  EXPECT_EQ(0, std::memcmp(back.Pixels(), frame_.Pixels(), frame_.BytesPerRow() * size_t(frame_.Height())));
  unlink(path.c_str());
}

TEST_F(PngFiles, MissingOrMalformedFilesAreRefused) {
  Framebuffer out(3, 3);
  EXPECT_FALSE(ReadPng(Path("does_not_exist"), &out));
  const std::string junk = Path("junk");
  FILE* f = std::fopen(junk.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // The PNG signature is intact, so the refusal has to come from what follows it.
  std::fputs("\x89PNG\r\n\x1a\nthis is not a png", f);
  std::fclose(f);
  EXPECT_FALSE(ReadPng(junk, &out));
  // A failed read leaves the caller's framebuffer as it was.
  EXPECT_EQ(out.Width(), 3);
  unlink(junk.c_str());
  EXPECT_FALSE(WritePng(Framebuffer(), Path("empty")));
}

}  // namespace
}  // namespace zolt::testing
