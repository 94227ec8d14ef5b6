/*
 * Draws small bitmaps with known pixels through the painter and compares the framebuffer pixel by
 * pixel. The first group checks copying, scaling, tiling, drawing modes and refused input against
 * short formulas written into the tests. The second group runs a table of blits and compares them
 * with a slow reference model that handles one destination pixel at a time. Both groups use the
 * painter and frame of their fixture, and clip, origin and drawing mode have to be set before the
 * draw call they should affect.
 */
#include <string>

#include "PainterTestSupport.h"
#include "interface/Bitmap.h"

namespace zolt::testing {
namespace {

// A small bitmap whose every pixel is different: 0xff0000xy with x, y its position.
std::unique_ptr<BBitmap> Numbered(int32 w, int32 h, color_space space = B_RGB32, BPoint at = BPoint(0, 0)) {
  // BRect edges are inclusive, so a width of 4 starting at 5 ends at 8.
  auto bitmap = std::make_unique<BBitmap>(BRect(at.x, at.y, at.x + w - 1, at.y + h - 1), space);
  for (int32 y = 0; y < h; ++y) {
    // Rows are found through BytesPerRow, which holds even if a row is longer than its pixels. The
    // first row in memory is the top of the bounds, whatever coordinate they start at.
    auto* row = reinterpret_cast<uint32*>(static_cast<uint8*>(bitmap->Bits()) + y * bitmap->BytesPerRow());
    for (int32 x = 0; x < w; ++x) row[x] = 0xff000000u | uint32(x << 8) | uint32(y);
  }
  return bitmap;
}

// Gives the value Numbered stores x columns and y rows from the bitmap's top left corner, not from
// the origin of its bounds: (2, 1) gives 0xff000201.
uint32 Expected(int32 x, int32 y) { return 0xff000000u | uint32(x << 8) | uint32(y); }

class PainterBitmap : public PainterFixture {
 protected:
  uint32 At(int32 x, int32 y) const { return PackColor(frame_.ColorAt(x, y)); }
  // Checks that inside dst the pixels come from source(x - dst.left, y - dst.top) and outside is white.
  template <typename F>
  void ExpectMapped(BRect dst, F&& source) {
    // The whole frame is visited, not just dst, so a pixel painted outside it fails too. The
    // pixels outside must have been white before the draw.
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
  // The source rectangle is in the bitmap's own coordinates: with bounds starting at (5, 7), the
  // point (6, 8) is one column and one row in. The origin moves the destination from (0, 0) to (2,
  // 3).
  painter_.DrawBitmap(bitmap.get(), BRect(6, 8, 7, 9), BRect(0, 0, 1, 1));
  ExpectMapped(BRect(2, 3, 3, 4), [](int32 x, int32 y) { return Expected(x + 1, y + 1); });
}

TEST_F(PainterBitmap, ScalesByNearestPixel) {
  const auto bitmap = Numbered(4, 3);
  // Four by three pixels become eight by six, so each source pixel covers a two by two block.
  painter_.DrawBitmap(bitmap.get(), bitmap->Bounds(), BRect(0, 0, 7, 5));
  ExpectMapped(BRect(0, 0, 7, 5), [](int32 x, int32 y) { return Expected(x / 2, y / 2); });
  // The larger picture has to be wiped, or its pixels outside the next destination would fail the
  // white check.
  frame_.Fill(kWhite);
  // Shrinking four columns to two picks columns 0 and 2, as x * 4 / 2, and the single row takes
  // source row 0.
  painter_.DrawBitmap(bitmap.get(), bitmap->Bounds(), BRect(0, 0, 1, 0));
  ExpectMapped(BRect(0, 0, 1, 0), [](int32 x, int32) { return Expected(x * 2, 0); });
}

TEST_F(PainterBitmap, TilesWithAPhase) {
  const auto bitmap = Numbered(3, 2);
  painter_.TileBitmap(bitmap.get(), BRect(0, 0, 20, 10), BPoint(1, 1));
  // A tile corner lies at (1, 1), so column 0 shows the last column of the tile before it: (0 + 2)
  // % 3 = 2. Adding 2 is the same as subtracting 1 for a width of 3 and keeps the remainder from
  // going negative.
  ExpectMapped(BRect(0, 0, 20, 10), [](int32 x, int32 y) { return Expected((x + 2) % 3, (y + 1) % 2); });
}

TEST_F(PainterBitmap, TilesOnlyInsideTheClip) {
  const auto bitmap = Numbered(3, 2);
  const BRect clip[] = {BRect(4, 4, 9, 6)};
  painter_.SetClip(clip);
  painter_.SetOrigin(BPoint(1, 0));
  painter_.TileBitmap(bitmap.get(), BRect(0, 0, 62, 62), BPoint(0, 0));
  // The clip is in frame coordinates and is not moved by the origin, while the tiles are. The
  // lambda counts from the clip's left edge 4, so frame column 4 takes source column (4 - 1) % 3 =
  // 0.
  ExpectMapped(BRect(4, 4, 9, 6), [](int32 x, int32 y) { return Expected((x + 4 - 1) % 3, (y + 4) % 2); });
}

TEST_F(PainterBitmap, OverSkipsTransparentPixels) {
  auto bitmap = Numbered(2, 1);
  static_cast<uint32*>(bitmap->Bits())[1] = PackColor(B_TRANSPARENT_COLOR);
  painter_.SetDrawingMode(B_OP_OVER);
  painter_.DrawBitmap(bitmap.get(), bitmap->Bounds(), BRect(0, 0, 1, 0));
  EXPECT_EQ(At(0, 0), Expected(0, 0));
  EXPECT_EQ(frame_.ColorAt(1, 0), kWhite);
  // The pixel skipped above is an ordinary value in copy mode and gets written.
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
  // Black at alpha 128 over white leaves 255 * (255 - 128) / 255 = 127.
  EXPECT_EQ(frame_.ColorAt(0, 0), make_color(127, 127, 127));
  EXPECT_EQ(frame_.ColorAt(1, 0), kWhite);
  EXPECT_EQ(frame_.ColorAt(2, 0), kBlack);
}

// A null bitmap, one with empty bounds, one in an indexed colour space and an empty destination
// must all leave the frame untouched.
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

// Blits that whole-row copying could get wrong, checked pixel by pixel against a plain
// model of the mapping: the nearest source pixel of each destination pixel inside the
// clip, none where that falls outside the bitmap, painted by the mode.
struct BlitCase {
  // Used as the test name, so it must be unique in the table and free of spaces and punctuation.
  std::string name;
  BRect src;  // in the bitmap's bounds, which start at (0, 0)
  BRect dst;
  std::vector<BRect> clip;  // empty: the whole framebuffer
  drawing_mode mode;
  color_space space;
};

class PainterBlit : public PainterFixture, public ::testing::WithParamInterface<BlitCase> {
 public:
  // Public because kWhole, outside the class, is built from them.
  static constexpr int32 kW = 9, kH = 7;

 protected:
  // Every pixel different, with clear, opaque, half and transparent-colour ones among them.
  static std::unique_ptr<BBitmap> Source(color_space space) {
    auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, kW - 1, kH - 1), space);
    for (int32 y = 0; y < kH; ++y) {
      auto* row = reinterpret_cast<uint32*>(static_cast<uint8*>(bitmap->Bits()) + y * bitmap->BytesPerRow());
      for (int32 x = 0; x < kW; ++x) {
        const uint32 alphas[] = {0xff, 0x00, 0x80, 0x3c};
        // The alpha repeats along the diagonals while red, green and blue carry x, y and their
        // sum. At (1, 0) the value is 0x00190001. The factors keep each part within its byte: 8 *
        // 25 = 200 and 6 * 30 = 180.
        row[x] = (alphas[(x + y) % 4] << 24) | uint32(x * 25) << 16 | uint32(y * 30) << 8 | uint32(x + y);
      }
    }
    // Index kW + 2 is column 2 of row 1, which gives over mode a pixel to skip.
    static_cast<uint32*>(bitmap->Bits())[kW + 2] = PackColor(B_TRANSPARENT_COLOR);
    return bitmap;
  }

  static void Background(Framebuffer& frame) {
    for (int32 y = 0; y < frame.Height(); ++y) {
      // The background differs from pixel to pixel, so a blend that reads the wrong destination
      // shows up, as does a write where nothing should be painted.
      for (int32 x = 0; x < frame.Width(); ++x) frame.Row(y)[x] = 0xff000000u | uint32(x * 4) << 8 | uint32(y * 4);
    }
  }

  static bool InClip(const std::vector<BRect>& clip, int32 x, int32 y) {
    // An empty list stands for no clipping here, not for a clip that lets nothing through.
    if (clip.empty()) return true;
    for (const BRect& c : clip) {
      if (c.Contains(BPoint(x, y))) return true;
    }
    return false;
  }

  // Walks the destination and looks up one source pixel for each position, which keeps it
  // independent of any shortcut the painter takes for whole rows.
  static void Model(Framebuffer& frame, const BBitmap& bitmap, const BlitCase& c) {
    const auto size = [](float a, float b) { return int64(b) - int64(a) + 1; };
    const int64 sw = size(c.src.left, c.src.right), sh = size(c.src.top, c.src.bottom);
    const int64 dw = size(c.dst.left, c.dst.right), dh = size(c.dst.top, c.dst.bottom);
    for (int32 y = 0; y < frame.Height(); ++y) {
      for (int32 x = 0; x < frame.Width(); ++x) {
        // Staying inside dst also keeps the offsets below from being negative, so the integer
        // division rounds down.
        if (!c.dst.Contains(BPoint(x, y)) || !InClip(c.clip, x, y)) continue;
        // With 9 source columns on a destination from -7 to 27, which is 35 wide, frame column 0
        // takes source column 7 * 9 / 35 = 1.
        const int64 sx = int64(c.src.left) + (x - int64(c.dst.left)) * sw / dw;
        const int64 sy = int64(c.src.top) + (y - int64(c.dst.top)) * sh / dh;
        // The source rectangle may reach past the bitmap. Those positions keep the background;
        // they are not clamped to the nearest edge pixel.
        if (sx < 0 || sy < 0 || sx >= kW || sy >= kH) continue;
        const uint32 pixel = static_cast<const uint32*>(bitmap.Bits())[sy * kW + sx];
        uint32& out = frame.Row(y)[x];
        if (c.mode == B_OP_OVER) {
          // Only the colour bits are compared, so alpha plays no part in what over mode skips.
          if ((pixel & 0x00ffffff) != (PackColor(B_TRANSPARENT_COLOR) & 0x00ffffff)) out = pixel;
        } else if (c.mode == B_OP_ALPHA && c.space == B_RGBA32) {
          out = BlendPixel(out, UnpackColor(pixel), pixel >> 24);
        } else {
          out = pixel;
        }
      }
    }
  }
};

TEST_P(PainterBlit, DrawsWhatThePlainMappingGives) {
  const BlitCase& c = GetParam();
  const auto bitmap = Source(c.space);
  Background(frame_);
  Framebuffer expected(frame_.Width(), frame_.Height());
  Background(expected);
  Model(expected, *bitmap, c);
  // A case without clip rectangles leaves the painter's clip as the fixture set it up, to match
  // InClip.
  if (!c.clip.empty()) painter_.SetClip(c.clip);
  painter_.SetDrawingMode(c.mode);
  painter_.DrawBitmap(bitmap.get(), c.src, c.dst);
  for (int32 y = 0; y < frame_.Height(); ++y) {
    for (int32 x = 0; x < frame_.Width(); ++x) {
      ASSERT_EQ(frame_.Row(y)[x], expected.Row(y)[x]) << x << "," << y;
    }
  }
}

const BRect kWhole(0, 0, PainterBlit::kW - 1, PainterBlit::kH - 1);

// Source and destination have equal sizes up to TallerOnly, where scaling begins. In
// ScaledDownPastTheBitmap 17 source columns starting at -4 go onto 8: frame columns 40 and 41 map
// to -4 and -2 and stay unpainted, while 42 maps to -4 + 2 * 17 / 8 = 0.
INSTANTIATE_TEST_SUITE_P(
    Clips, PainterBlit,
    ::testing::Values(
        BlitCase{"Whole", kWhole, BRect(10, 10, 18, 16), {}, B_OP_COPY, B_RGB32},
        BlitCase{"ClipCutsEachSide", kWhole, BRect(10, 10, 18, 16), {BRect(12, 11, 15, 14)}, B_OP_COPY, B_RGB32},
        BlitCase{"TwoClipRects",
                 kWhole,
                 BRect(10, 10, 18, 16),
                 {BRect(0, 0, 11, 12), BRect(14, 13, 40, 40)},
                 B_OP_COPY,
                 B_RGB32},
        BlitCase{"OffTheLeftTopEdge", kWhole, BRect(-4, -3, 4, 3), {}, B_OP_COPY, B_RGB32},
        BlitCase{"OffTheRightBottomEdge", kWhole, BRect(60, 59, 68, 65), {}, B_OP_COPY, B_RGB32},
        BlitCase{"ClipOffTheEdge", kWhole, BRect(-4, -3, 4, 3), {BRect(-10, -10, 2, 1)}, B_OP_COPY, B_RGB32},
        BlitCase{"SourcePastTheRight", BRect(5, 1, 13, 4), BRect(20, 20, 28, 23), {}, B_OP_COPY, B_RGB32},
        BlitCase{"SourceBeforeTheLeft", BRect(-3, -2, 4, 3), BRect(20, 20, 27, 25), {}, B_OP_COPY, B_RGB32},
        BlitCase{"SourceWiderThanTheBitmap", BRect(-2, 0, 11, 6), BRect(1, 1, 14, 7), {}, B_OP_COPY, B_RGB32},
        BlitCase{
            "ClipOutsideTheDestination", kWhole, BRect(10, 10, 18, 16), {BRect(30, 30, 40, 40)}, B_OP_COPY, B_RGB32},
        BlitCase{"OverSkipsTransparent", kWhole, BRect(3, 4, 11, 10), {BRect(5, 5, 9, 20)}, B_OP_OVER, B_RGB32},
        BlitCase{"AlphaBlendsEachPixel", kWhole, BRect(3, 4, 11, 10), {BRect(4, 5, 9, 20)}, B_OP_ALPHA, B_RGBA32},
        BlitCase{"AlphaOnOpaqueBitmapCopies", kWhole, BRect(3, 4, 11, 10), {}, B_OP_ALPHA, B_RGB32},
        BlitCase{"AlphaOffTheEdge", BRect(-1, 0, 10, 6), BRect(-5, 50, 6, 56), {}, B_OP_ALPHA, B_RGBA32},
        BlitCase{"TallerOnly", kWhole, BRect(30, 2, 38, 20), {BRect(31, 0, 36, 18)}, B_OP_COPY, B_RGB32},
        BlitCase{"ScaledUpAndClipped", kWhole, BRect(-7, 3, 27, 40), {BRect(0, 5, 20, 30)}, B_OP_COPY, B_RGB32},
        BlitCase{"ScaledDownPastTheBitmap", BRect(-4, -4, 12, 10), BRect(40, 40, 47, 45), {}, B_OP_COPY, B_RGB32},
        BlitCase{"ScaledAlpha", kWhole, BRect(60, 0, 80, 20), {BRect(0, 0, 63, 12)}, B_OP_ALPHA, B_RGBA32},
        BlitCase{"ScaledOver", kWhole, BRect(0, 30, 25, 33), {}, B_OP_OVER, B_RGB32}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zolt::testing
