/*
 * Converts between full-colour frames and one-byte icon pixels through a table built at compile
 * time. Encoding searches the table for the nearest colour; decoding simply looks the index up.
 * Both use the same kMap, so a colour the table holds comes back exactly, while others shift to
 * their nearest neighbour.
 */
#include "IconColorMap.h"

#include <array>
#include <cstring>

#include "ArtColors.h"
#include "interface/Bitmap.h"

namespace zolt {
namespace {

// Position decides the index: kFace is 216 and kTileRidge 234. Reordering this list changes how
// already encoded icons look. White and black are absent because the cube has them at 215 and 0.
constexpr rgb_color kNamed[] = {
    art::kFace, art::kPanel,  art::kPressedFace, art::kDisabledLine, art::kDisabled,  art::kShadow,   art::kUnlit,
    art::kDark, art::kAmber,  art::kAmberDark,   art::kAmberLight,   art::kBlue,      art::kBlueDark, art::kGreen,
    art::kRed,  art::kScreen, art::kTile,        art::kTileGroove,   art::kTileRidge,
};
constexpr int kCubeSize = 216;
constexpr int kNamedFirst = kCubeSize;
constexpr int kGreyFirst = kNamedFirst + int(std::size(kNamed));
static_assert(kGreyFirst == 235, "the documented layout of the colour map");

constexpr std::array<rgb_color, 256> MakeMap() {
  std::array<rgb_color, 256> map{};
  // Index 200 splits into 5, 3 and 2, which gives the colour 255, 153, 102.
  for (int i = 0; i < kCubeSize; i++)
    map[i] = rgb_color{uint8(51 * (i / 36)), uint8(51 * (i / 6 % 6)), uint8(51 * (i % 6)), 255};
  for (int i = 0; i < int(std::size(kNamed)); i++) map[kNamedFirst + i] = kNamed[i];
  for (int i = kGreyFirst; i < kIconTransparentIndex; i++) {
    const uint8 level = uint8(12 * (i - kGreyFirst + 1));
    map[i] = rgb_color{level, level, level, 255};
  }
  map[kIconTransparentIndex] = rgb_color{0, 0, 0, 0};
  return map;
}

constexpr std::array<rgb_color, 256> kMap = MakeMap();

}  // namespace

rgb_color IconColor(uint8 index) { return kMap[index]; }

uint8 IconIndexFor(rgb_color color) {
  if (color.alpha < 128) return kIconTransparentIndex;
  int best = 0;
  int bestDistance = 1 << 30;
  // Stops before the transparent entry, whose zero channels would otherwise be compared as black.
  for (int i = 0; i < kIconTransparentIndex; i++) {
    const int dr = int(kMap[i].red) - color.red;
    const int dg = int(kMap[i].green) - color.green;
    const int db = int(kMap[i].blue) - color.blue;
    const int distance = dr * dr + dg * dg + db * db;
    // Strictly less keeps the first of equal matches: kGreen is also in the cube, so it encodes as
    // 30 and not as its own entry 229.
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return uint8(best);
}

std::string EncodeIcon(const Framebuffer& frame) {
  std::string out;
  out.reserve(size_t(frame.Width()) * size_t(frame.Height()));
  for (int32 y = 0; y < frame.Height(); y++)
    for (int32 x = 0; x < frame.Width(); x++) out.push_back(char(IconIndexFor(frame.ColorAt(x, y))));
  return out;
}

std::unique_ptr<BBitmap> DecodeIcon(std::span<const uint8> data, int32 side) {
  // The sign is tested first, since a negative side would turn into a huge size_t in the product.
  if (side <= 0 || data.size() != size_t(side) * size_t(side)) return nullptr;
  auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, float(side - 1), float(side - 1)), B_RGBA32);
  if (bitmap->InitCheck() != B_OK) return nullptr;
  auto* bits = static_cast<uint8*>(bitmap->Bits());
  for (int32 y = 0; y < side; y++) {
    for (int32 x = 0; x < side; x++) {
      const uint32 pixel = PackColor(IconColor(data[size_t(y) * size_t(side) + size_t(x)]));
      // The source has no row padding but the bitmap may, so each side uses its own stride.
      std::memcpy(bits + size_t(y) * size_t(bitmap->BytesPerRow()) + size_t(x) * 4, &pixel, 4);
    }
  }
  return bitmap;
}

}  // namespace zolt
