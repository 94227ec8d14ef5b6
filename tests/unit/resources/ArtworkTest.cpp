// The artwork as the resources carry it: sizes, the shape of each recorded
// picture, and what a user must be able to read from the pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ResourceTestSupport.h"
#include "interface/Bitmap.h"
#include "interface/Painter.h"
#include "interface/Picture.h"
#include "interface/PictureFormat.h"
#include "interface/PictureReader.h"
#include "resources/ImageList.h"
#include "support/TypeConstants.h"

namespace resources_test {
namespace {

using zolt::Framebuffer;
using zolt::art::ImageClass;
using zolt::art::ImageResource;

// Images are looked up by id among the resource entries, turned back into objects or rendered to a
// Framebuffer, and judged by their pixels. Parameterized suites run over the whole image list,
// over its pictures, and over small tables of arrow ids and button pairs. Single tests cover the
// step lights, the link symbols and the background tile. PictureImageTest alone reads the recorded
// operations instead of the drawn result.
class ImageTest : public ::testing::TestWithParam<ImageResource> {};

TEST_P(ImageTest, DrawsExactlyItsSizeAtTheOriginWithRealContent) {
  const ImageResource& image = GetParam();
  const zolt::ResourceEntry* entry = FindEntry(B_RAW_TYPE, image.id);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name, image.name);
  const auto object = Instantiate(entry->data);
  ASSERT_NE(object, nullptr);

  // Drawn onto a larger magenta frame, the image covers its square and nothing else.
  const int32 canvas = image.side + 6;
  // Six spare columns and rows show any overdraw: a 13 pixel image gets a 19 x 19 frame, and x or
  // y from 13 to 18 must stay magenta.
  Framebuffer frame(canvas, canvas);
  frame.Fill(kMagenta);
  zolt::Painter painter(frame);
  if (image.kind == ImageClass::kPicture) {
    const auto* picture = dynamic_cast<const BPicture*>(object.get());
    ASSERT_NE(picture, nullptr);
    picture->Play(painter);
  } else {
    const auto* bitmap = dynamic_cast<const BBitmap*>(object.get());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->ColorSpace(), B_RGB32);
    EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, float(image.side - 1), float(image.side - 1)));
    painter.DrawBitmap(bitmap, bitmap->Bounds(), bitmap->Bounds());
  }
  std::set<uint32> colours;
  for (int32 y = 0; y < canvas; y++) {
    for (int32 x = 0; x < canvas; x++) {
      const bool inside = x < image.side && y < image.side;
      // A pixel counts as painted when it is no longer magenta, so an image that used exactly
      // kMagenta would fail here.
      const bool painted = frame.ColorAt(x, y) != kMagenta;
      EXPECT_EQ(painted, inside) << image.name << " at " << x << "," << y;
      // The mask keeps the three colour channels, so pixels that differ just in the top byte count
      // as one colour.
      if (inside) colours.insert(frame.Row(y)[x] & 0xffffff);
    }
  }
  EXPECT_GE(colours.size(), 3u) << image.name << " is not much of a picture";
}

// One block of state settings, then one draw of a B_RGB32 image at the origin, then nothing.
class PictureImageTest : public ::testing::TestWithParam<ImageResource> {};

TEST_P(PictureImageTest, IsStateThenOneImageAtTheOrigin) {
  const ImageResource& image = GetParam();
  ASSERT_EQ(image.kind, ImageClass::kPicture);
  const auto object = Instantiate(FindEntry(B_RAW_TYPE, image.id)->data);
  const auto* picture = dynamic_cast<const BPicture*>(object.get());
  ASSERT_NE(picture, nullptr);

  // The data is a run of records: a 16-bit operation, a 32-bit payload size, then that many
  // payload bytes.
  zolt::PictureReader reader(picture->Data());
  int states = 0, images = 0;
  while (reader.Ok() && reader.Left() > 0) {
    const auto op = zolt::PictureOp(reader.Get16());
    const uint32 size = reader.Get32();
    // The payload has its own reader, so the outer one already stands at the next record whether
    // or not the payload is read. It also lets Left() tell how much of this record remains.
    zolt::PictureReader payload(reader.GetBytes(size));
    // A cut record ends the test here, before its operation and size are relied on.
    ASSERT_TRUE(reader.Ok());
    // State settings are the operations with high byte 1, from 0x0100 to 0x01ff. Their payloads
    // are not looked at.
    if (uint16(op) >> 8 == 0x01) {
      EXPECT_EQ(images, 0) << "a state setting after the image";
      states++;
      continue;
    }
    ASSERT_EQ(op, zolt::PictureOp::kDrawBitmap);
    images++;
    const BRect square(0, 0, float(image.side - 1), float(image.side - 1));
    // Each Get call moves the payload reader on, so these checks must stay in the order of the
    // recorded fields.
    EXPECT_EQ(payload.GetRect(), square);  // source
    EXPECT_EQ(payload.GetRect(), square);  // destination: at the origin, not scaled
    EXPECT_EQ(payload.GetRect(), square);  // the image's bounds
    EXPECT_EQ(payload.Get32(), uint32(B_RGB32));
    // Four bytes a pixel without row padding: side 19 gives 76 bytes a row and 1444 bytes of
    // pixels, which must be all that is left.
    EXPECT_EQ(payload.Get32(), uint32(4 * image.side));
    EXPECT_EQ(payload.Left(), size_t(4 * image.side * image.side));
  }
  // The loop also stops when a read fails, so this tells a complete walk from a broken one.
  EXPECT_TRUE(reader.Ok());
  EXPECT_GE(states, 1);
  EXPECT_EQ(images, 1);
}

// Test names may hold letters, digits and underscores, which rules out image names such as
// "up.bmp". The ids are distinct and fit.
std::string ImageName(const ::testing::TestParamInfo<ImageResource>& info) {
  return "id" + std::to_string(info.param.id);
}

std::vector<ImageResource> Pictures() {
  std::vector<ImageResource> pictures;
  for (const ImageResource& image : zolt::art::AppImages())
    if (image.kind == ImageClass::kPicture) pictures.push_back(image);
  return pictures;
}

INSTANTIATE_TEST_SUITE_P(AllImages, ImageTest,
                         ::testing::ValuesIn(zolt::art::AppImages().begin(), zolt::art::AppImages().end()), ImageName);
INSTANTIATE_TEST_SUITE_P(AllPictures, PictureImageTest, ::testing::ValuesIn(Pictures()), ImageName);

TEST(ImageListTest, HoldsEveryImageOnceAtItsButtonsSize) {
  struct Expected {
    int32 id;
    const char* name;
    ImageClass kind;
    int32 side;
  };
  const Expected expected[] = {
      {0, "up.bmp", ImageClass::kPicture, 13},     {1, "up_d.bmp", ImageClass::kPicture, 13},
      {2, "down.bmp", ImageClass::kPicture, 13},   {3, "down_d.bmp", ImageClass::kPicture, 13},
      {4, "a", ImageClass::kPicture, 8},           {5, "b", ImageClass::kPicture, 8},
      {10, "dis", ImageClass::kPicture, 8},        {11, "bk", ImageClass::kBitmap, 80},
      {100, "check_no", ImageClass::kPicture, 19}, {101, "check_yes", ImageClass::kPicture, 19},
  };
  const auto images = zolt::art::AppImages();
  // Stops a list of another length before the loop indexes both arrays with i. The comparison goes
  // by position, so the order of the list counts too.
  ASSERT_EQ(images.size(), std::size(expected));
  for (size_t i = 0; i < images.size(); i++) {
    EXPECT_EQ(images[i].id, expected[i].id);
    EXPECT_STREQ(images[i].name, expected[i].name);
    EXPECT_EQ(images[i].kind, expected[i].kind);
    EXPECT_EQ(images[i].side, expected[i].side);
  }
}

// Rows (top to bottom) that hold a black arrow pixel, with how many each holds.
std::vector<int> ArrowRowWidths(const Framebuffer& frame, int32* firstRow) {
  std::vector<int> widths;
  *firstRow = -1;
  for (int32 y = 0; y < frame.Height(); y++) {
    int count = 0;
    // A luma below 32 counts as black; the comparison adds 1 or 0.
    for (int32 x = 0; x < frame.Width(); x++) count += Luma(frame.ColorAt(x, y)) < 32;
    if (count > 0 && *firstRow < 0) *firstRow = y;
    if (count > 0) widths.push_back(count);
  }
  return widths;
}

struct ArrowCase {
  int32 id;
  bool pointsUp;
};

class ArrowTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowTest, TipIsOnThePointingSide) {
  int32 first = 0;
  const auto widths = ArrowRowWidths(Render(GetParam().id), &first);
  ASSERT_GE(widths.size(), 3u);
  // An upward arrow widens downwards, as in 1, 3, 5: sorted from the front but not from the back.
  // Checking both directions rejects rows of equal width, which are sorted either way.
  EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()) == GetParam().pointsUp);
  EXPECT_TRUE(std::is_sorted(widths.rbegin(), widths.rend()) == !GetParam().pointsUp);
  // The tip is the narrower end, whichever way the arrow points.
  EXPECT_EQ(std::min(widths.front(), widths.back()), 1) << "a pointed tip";
}

INSTANTIATE_TEST_SUITE_P(AllArrows, ArrowTest,
                         ::testing::Values(ArrowCase{0, true}, ArrowCase{1, true}, ArrowCase{2, false},
                                           ArrowCase{3, false}));

// Raised buttons are lit from the top left; pressed ones the other way round.
struct PressCase {
  int32 released, pressed;
  int32 side;
};

class PressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressTest, PressedVariantIsSunkWhereTheReleasedOneIsRaised) {
  const Framebuffer released = Render(GetParam().released);
  const Framebuffer pressed = Render(GetParam().pressed);
  EXPECT_FALSE(SameBitmapPixels(released, pressed));
  // Samples lie one pixel inside the edges, halfway along each side. For side 13 that is position
  // 6 along the edge, at columns or rows 1 and 11; for side 19 it is 9, with 1 and 17.
  const int32 mid = GetParam().side / 2, last = GetParam().side - 2;
  EXPECT_GT(Luma(released.ColorAt(1, mid)), Luma(released.ColorAt(last, mid)));
  EXPECT_GT(Luma(released.ColorAt(mid, 1)), Luma(released.ColorAt(mid, last)));
  // The same four points with the comparisons reversed: the left and top are now the darker sides.
  EXPECT_LT(Luma(pressed.ColorAt(1, mid)), Luma(pressed.ColorAt(last, mid)));
  EXPECT_LT(Luma(pressed.ColorAt(mid, 1)), Luma(pressed.ColorAt(mid, last)));
}

INSTANTIATE_TEST_SUITE_P(AllPairs, PressTest,
                         ::testing::Values(PressCase{0, 1, 13}, PressCase{2, 3, 13}, PressCase{100, 101, 19}));

// Amber or its light highlight: warm and strongly coloured.
bool IsAmber(rgb_color c) { return c.red > 200 && c.green > 120 && c.blue < 160 && c.red - c.blue > 90; }

TEST(StepArtTest, LitStepGlowsAmberInItsCentreAndTheUnlitOneIsDark) {
  const Framebuffer off = Render(100), on = Render(101);
  // The nine pixels around (9, 9), the centre of a 19 pixel image.
  for (int32 y = 8; y <= 10; y++) {
    for (int32 x = 8; x <= 10; x++) {
      EXPECT_TRUE(IsAmber(on.ColorAt(x, y))) << x << "," << y;
      EXPECT_LT(Luma(off.ColorAt(x, y)), 128) << x << "," << y;
      // Darkness alone would let a dim amber pass, so the unlit centre must be nearly grey too.
      EXPECT_LT(Saturation(off.ColorAt(x, y)), 16) << x << "," << y;
    }
  }
  // The face around the light is the same grey family in both.
  EXPECT_LT(Saturation(off.ColorAt(3, 9)), 16);
  EXPECT_LT(Saturation(on.ColorAt(3, 9)), 16);
}

// The test is a plain function pointer, so a lambda given here must not capture anything.
int CountIf(const Framebuffer& frame, bool (*test)(rgb_color)) {
  int count = 0;
  for (int32 y = 0; y < frame.Height(); y++)
    for (int32 x = 0; x < frame.Width(); x++) count += test(frame.ColorAt(x, y));
  return count;
}

TEST(LinkArtTest, OnIsLitOffIsNotAndDisabledIsTheGreyest) {
  const Framebuffer off = Render(4), on = Render(5), disabled = Render(10);
  EXPECT_EQ(CountIf(off, IsAmber), 0);
  EXPECT_GE(CountIf(on, IsAmber), 4);
  // No pixel at all may be coloured, while the contrast checks below make the disabled symbol
  // fainter than both others.
  EXPECT_EQ(CountIf(disabled, [](rgb_color c) { return Saturation(c) > 16; }), 0);
  EXPECT_LT(Contrast(disabled), Contrast(off));
  EXPECT_LT(Contrast(disabled), Contrast(on));
  // The rings join in the middle only while linked.
  const auto middleIsDark = [](const Framebuffer& f) {
    // Both pixels on the diagonal of the 8 x 8 centre must be dark. The unlinked symbol passes its
    // check as soon as one of them is lighter.
    return Luma(f.ColorAt(3, 3)) < 100 && Luma(f.ColorAt(4, 4)) < 100;
  };
  EXPECT_TRUE(middleIsDark(on));
  EXPECT_FALSE(middleIsDark(off));
}

TEST(BackgroundArtTest, TileIsOpaqueAndHidesTheViewColour) {
  const zolt::ResourceEntry* entry = FindEntry(B_RAW_TYPE, 11);
  ASSERT_NE(entry, nullptr);
  const auto object = Instantiate(entry->data);
  const auto* tile = dynamic_cast<const BBitmap*>(object.get());
  ASSERT_NE(tile, nullptr);
  const Framebuffer pixels = FrameOf(*tile);
  // The tile has to be opaque in itself; the tiling check below compares colour channels without
  // alpha.
  for (int32 y = 0; y < pixels.Height(); y++)
    for (int32 x = 0; x < pixels.Width(); x++) ASSERT_EQ(pixels.ColorAt(x, y).alpha, 255) << x << "," << y;

  // Tiled over an area in an odd phase, as the track area does, no view colour shows.
  Framebuffer area(211, 173);
  area.Fill(kMagenta);
  zolt::Painter painter(area);
  // The origin lies outside the area, so the first tile is cut at the left and top. The area's
  // size is no multiple of 80 either, which cuts the last ones too.
  painter.TileBitmap(tile, BRect(0, 0, 210, 172), BPoint(-37, -51));
  for (int32 y = 0; y < area.Height(); y++) {
    for (int32 x = 0; x < area.Width(); x++) {
      ASSERT_NE(area.ColorAt(x, y), kMagenta) << x << "," << y;
      // Undoes the shift of the origin: area pixel (0, 0) shows tile pixel (37, 51), and the
      // tile's own corner first appears at (43, 29), where both sums reach 80.
      ASSERT_EQ(area.Row(y)[x] & 0xffffff, pixels.Row((y + 51) % 80)[(x + 37) % 80] & 0xffffff);
    }
  }
}

// Across a wrap edge the tile must go on as it does inside: every pair of
// neighbours that meets at the seam also meets somewhere within the tile.
TEST(BackgroundArtTest, WrapEdgesMeetSeamlessly) {
  const Framebuffer tile = Render(11);
  // The loops below use 80 as a constant, so another width must stop the test first.
  ASSERT_EQ(tile.Width(), 80);
  const auto pixel = [&](int32 x, int32 y) { return tile.Row(y)[x] & 0xffffff; };
  for (int32 line = 0; line < 80; line++) {
    bool acrossFound = false, downFound = false;
    // Stops at 78 so that i + 1 is still inside the tile; the seam pair itself, 79 then 0, never
    // counts as its own match.
    for (int32 i = 0; i + 1 < 80; i++) {
      // The order of the pair matters: the colour of column 79 must be directly left of the colour
      // of column 0 somewhere in the same row.
      acrossFound |= pixel(i, line) == pixel(79, line) && pixel(i + 1, line) == pixel(0, line);
      downFound |= pixel(line, i) == pixel(line, 79) && pixel(line, i + 1) == pixel(line, 0);
    }
    EXPECT_TRUE(acrossFound) << "seam between columns 79 and 0 in row " << line;
    EXPECT_TRUE(downFound) << "seam between rows 79 and 0 in column " << line;
  }
}

}  // namespace
}  // namespace resources_test
