#include "PainterTestSupport.h"
#include "interface/Bitmap.h"

namespace zolt::testing {
namespace {

// A small bitmap whose every pixel is different: 0xff0000xy with x, y its position.
std::unique_ptr<BBitmap> Numbered(int32 w, int32 h, color_space space = B_RGB32, BPoint at = BPoint(0, 0)) {
  auto bitmap = std::make_unique<BBitmap>(BRect(at.x, at.y, at.x + w - 1, at.y + h - 1), space);
  for (int32 y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32*>(static_cast<uint8*>(bitmap->Bits()) + y * bitmap->BytesPerRow());
    for (int32 x = 0; x < w; ++x) row[x] = 0xff000000u | uint32(x << 8) | uint32(y);
  }
  return bitmap;
}

uint32 Expected(int32 x, int32 y) { return 0xff000000u | uint32(x << 8) | uint32(y); }

class PainterBitmap : public PainterFixture {
 protected:
  uint32 At(int32 x, int32 y) const { return PackColor(frame_.ColorAt(x, y)); }
  // Checks that inside dst the pixels come from source(x - dst.left, y - dst.top) and outside is white.
  template <typename F>
  void ExpectMapped(BRect dst, F&& source) {
    for (int32 y = 0; y < frame_.Height(); ++y) {
      for (int32 x = 0; x < frame_.Width(); ++x) {
        if (dst.Contains(BPoint(x, y))) {
          ASSERT_EQ(At(x, y), source(x - int32(dst.left), y - int32(dst.top))) << x << "," << y;
        } else {
          ASSERT_EQ(frame_.ColorAt(x, y), kWhite) << x << "," << y;
        }
      }
    }
  }
};

TEST_F(PainterBitmap, CopiesOneToOne) {
  const auto bitmap = Numbered(4, 3);
  painter_.DrawBitmap(bitmap.get(), bitmap->Bounds(), BRect(10, 20, 13, 22));
  ExpectMapped(BRect(10, 20, 13, 22), [](int32 x, int32 y) { return Expected(x, y); });
}

TEST_F(PainterBitmap, CopiesFromItsOwnBoundsAndOrigin) {
  const auto bitmap = Numbered(4, 3, B_RGB32, BPoint(5, 7));
  painter_.SetOrigin(BPoint(2, 3));
  painter_.DrawBitmap(bitmap.get(), BRect(6, 8, 7, 9), BRect(0, 0, 1, 1));
  ExpectMapped(BRect(2, 3, 3, 4), [](int32 x, int32 y) { return Expected(x + 1, y + 1); });
}

TEST_F(PainterBitmap, ScalesByNearestPixel) {
  const auto bitmap = Numbered(4, 3);
  painter_.DrawBitmap(bitmap.get(), bitmap->Bounds(), BRect(0, 0, 7, 5));
  ExpectMapped(BRect(0, 0, 7, 5), [](int32 x, int32 y) { return Expected(x / 2, y / 2); });
  frame_.Fill(kWhite);
  painter_.DrawBitmap(bitmap.get(), bitmap->Bounds(), BRect(0, 0, 1, 0));
  ExpectMapped(BRect(0, 0, 1, 0), [](int32 x, int32) { return Expected(x * 2, 0); });
}

TEST_F(PainterBitmap, TilesWithAPhase) {
  const auto bitmap = Numbered(3, 2);
  painter_.TileBitmap(bitmap.get(), BRect(0, 0, 20, 10), BPoint(1, 1));
  ExpectMapped(BRect(0, 0, 20, 10), [](int32 x, int32 y) { return Expected((x + 2) % 3, (y + 1) % 2); });
}

TEST_F(PainterBitmap, TilesOnlyInsideTheClip) {
  const auto bitmap = Numbered(3, 2);
  const BRect clip[] = {BRect(4, 4, 9, 6)};
  painter_.SetClip(clip);
  painter_.SetOrigin(BPoint(1, 0));
  painter_.TileBitmap(bitmap.get(), BRect(0, 0, 62, 62), BPoint(0, 0));
  ExpectMapped(BRect(4, 4, 9, 6), [](int32 x, int32 y) { return Expected((x + 4 - 1) % 3, (y + 4) % 2); });
}

TEST_F(PainterBitmap, OverSkipsTransparentPixels) {
  auto bitmap = Numbered(2, 1);
  static_cast<uint32*>(bitmap->Bits())[1] = PackColor(B_TRANSPARENT_COLOR);
  painter_.SetDrawingMode(B_OP_OVER);
  painter_.DrawBitmap(bitmap.get(), bitmap->Bounds(), BRect(0, 0, 1, 0));
  EXPECT_EQ(At(0, 0), Expected(0, 0));
  EXPECT_EQ(frame_.ColorAt(1, 0), kWhite);
  painter_.SetDrawingMode(B_OP_COPY);
  painter_.DrawBitmap(bitmap.get(), bitmap->Bounds(), BRect(0, 0, 1, 0));
  EXPECT_EQ(At(1, 0), PackColor(B_TRANSPARENT_COLOR));
}

TEST_F(PainterBitmap, AlphaBlendsByEachPixelsAlpha) {
  BBitmap bitmap(BRect(0, 0, 2, 0), B_RGBA32);
  auto* bits = static_cast<uint32*>(bitmap.Bits());
  bits[0] = 0x80000000u;  // black, half
  bits[1] = 0x00000000u;  // clear
  bits[2] = 0xff000000u;  // black, opaque
  painter_.SetDrawingMode(B_OP_ALPHA);
  painter_.DrawBitmap(&bitmap, bitmap.Bounds(), BRect(0, 0, 2, 0));
  EXPECT_EQ(frame_.ColorAt(0, 0), make_color(127, 127, 127));
  EXPECT_EQ(frame_.ColorAt(1, 0), kWhite);
  EXPECT_EQ(frame_.ColorAt(2, 0), kBlack);
}

TEST_F(PainterBitmap, IgnoresBitmapsItCannotDraw) {
  BBitmap invalid(BRect(), B_RGB32);
  BBitmap indexed(BRect(0, 0, 3, 3), B_CMAP8);
  painter_.DrawBitmap(nullptr, BRect(0, 0, 3, 3), BRect(0, 0, 3, 3));
  painter_.DrawBitmap(&invalid, BRect(0, 0, 3, 3), BRect(0, 0, 3, 3));
  painter_.DrawBitmap(&indexed, BRect(0, 0, 3, 3), BRect(0, 0, 3, 3));
  painter_.TileBitmap(&indexed, BRect(0, 0, 3, 3), BPoint(0, 0));
  const auto bitmap = Numbered(2, 2);
  painter_.DrawBitmap(bitmap.get(), BRect(0, 0, 1, 1), BRect(5, 5, 4, 4));  // empty destination
  EXPECT_TRUE(Painted().empty());
}

}  // namespace
}  // namespace zolt::testing
