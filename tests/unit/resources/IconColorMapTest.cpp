// The icons' colour map: what it encodes each colour to, that the icons come
// back from their bytes as drawn, and that bad data is refused.
#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "interface/Bitmap.h"
#include "resources/AppResources.h"
#include "resources/ArtColors.h"
#include "resources/Artwork.h"
#include "resources/IconColorMap.h"

namespace resources_test {
namespace {

// These tests go through the map from index to colour and back, and then through whole icons. Each
// entry's colour must survive the round trip, and a table pins chosen colours to fixed indices.
// The icon resources are decoded and compared pixel by pixel with a fresh drawing. Last, buffers
// that do not fit the requested side must give null.
TEST(IconColorMapTest, EveryOpaqueEntryEncodesToAnEntryOfTheSameColour) {
  // Stops before 255, the transparent entry, which is checked after the loop.
  for (int i = 0; i < 255; i++) {
    const rgb_color c = zolt::IconColor(uint8(i));
    EXPECT_EQ(c.alpha, 255) << i;
    // Two entries may hold the same colour, so the index may come back lower than i; the colour
    // must not change.
    const uint8 index = zolt::IconIndexFor(c);
    EXPECT_LE(index, i) << "the lowest index wins a tie";
    EXPECT_EQ(zolt::IconColor(index), c) << i;
  }
  EXPECT_EQ(zolt::IconColor(255).alpha, 0);
}

TEST(IconColorMapTest, EncodesColoursToTheDocumentedIndices) {
  // Colours off the map go to a near entry: (1, 2, 3) becomes 0, the index of black. Alpha is cut
  // between 127 and 128: below, any colour becomes 255; from there on the pixel counts as opaque.
  const struct {
    rgb_color color;
    uint8 index;
  } cases[] = {
      {{0, 0, 0, 255}, 0},     {{255, 255, 255, 255}, 215}, {{255, 0, 0, 255}, 180},  {{0, 51, 102, 255}, 8},
      {{1, 2, 3, 255}, 0},     {{250, 252, 254, 255}, 215}, {zolt::art::kFace, 216},  {zolt::art::kAmber, 224},
      {zolt::art::kBlue, 227}, {zolt::art::kRed, 230},      {{12, 12, 12, 255}, 235}, {{240, 240, 240, 255}, 254},
      {{9, 9, 9, 127}, 255},   {{255, 255, 255, 0}, 255},   {{0, 0, 0, 128}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zolt::IconIndexFor(c.color), c.index)
        << int(c.color.red) << "," << int(c.color.green) << "," << int(c.color.blue) << "," << int(c.color.alpha);
}

class IconTest : public ::testing::TestWithParam<std::pair<type_code, int32>> {};

TEST_P(IconTest, DecodesToTheDrawnIconExactly) {
  const auto [type, side] = GetParam();
  const zolt::ResourceEntry* entry = FindEntry(type, zolt::art::kIconId);
  ASSERT_NE(entry, nullptr);
  // One byte a pixel: 1024 for side 32 and 256 for side 16.
  ASSERT_EQ(entry->data.size(), size_t(side * side));
  const auto icon =
      zolt::DecodeIcon(std::span(reinterpret_cast<const uint8*>(entry->data.data()), entry->data.size()), side);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->ColorSpace(), B_RGBA32);
  EXPECT_EQ(icon->Bounds(), BRect(0, 0, float(side - 1), float(side - 1)));
  const zolt::Framebuffer decoded = FrameOf(*icon);
  const zolt::Framebuffer drawn = zolt::art::DrawAppIcon(side);
  int opaque = 0;
  for (int32 y = 0; y < side; y++) {
    for (int32 x = 0; x < side; x++) {
      // Exact equality means that the drawing may use only colours which decoding can give back.
      ASSERT_EQ(decoded.ColorAt(x, y), drawn.ColorAt(x, y)) << x << "," << y;
      opaque += decoded.ColorAt(x, y).alpha == 255;
    }
  }
  // A device that stands clear of the corners, filling most of the square.
  EXPECT_EQ(decoded.ColorAt(0, 0).alpha, 0);
  EXPECT_EQ(decoded.ColorAt(side - 1, side - 1).alpha, 0);
  EXPECT_EQ(decoded.ColorAt(side / 2, side / 2).alpha, 255);
  // Integer division makes the limits 682 of 1024 pixels and 170 of 256.
  EXPECT_GT(opaque, side * side * 2 / 3);
  EXPECT_GE(Contrast(decoded), 150);
}

INSTANTIATE_TEST_SUITE_P(BothIcons, IconTest,
                         ::testing::Values(std::pair{zolt::art::kLargeIconType, 32},
                                           std::pair{zolt::art::kMiniIconType, 16}));

TEST(IconColorMapTest, DecodingRefusesDataOfTheWrongSize) {
  const std::vector<uint8> bytes(1024, 7);
  // A check of side * side alone would accept two of these: 0 * 0 is 0, and -32 * -32 is 1024. A
  // side that is not positive must be refused for itself.
  const struct {
    size_t size;
    int32 side;
  } cases[] = {{1024, 16}, {1023, 32}, {1025, 32}, {0, 32}, {0, 0}, {1024, -32}};
  for (const auto& c : cases)
    EXPECT_EQ(zolt::DecodeIcon(std::span(bytes.data(), c.size), c.side), nullptr) << c.size << " for " << c.side;
  // The same bytes with a fitting size are accepted, so the refusals above come from the size and
  // not from the content.
  EXPECT_NE(zolt::DecodeIcon(std::span(bytes.data(), 256), 16), nullptr);
}

}  // namespace
}  // namespace resources_test
