/*
 * Turns drawing calls in view coordinates into framebuffer pixels. Shapes are shifted by the
 * current origin, broken into horizontal runs, directly for filled rectangles and through a
 * rasterizer and span set for the rest, and cut to the clip list before a pixel is written.
 * Bitmaps take their own path, which looks up a source pixel for each visible destination pixel,
 * while text goes to the text renderer with the same clip list. The clip setters keep that list
 * inside the framebuffer, and the row writers depend on this because they do no bounds checks of
 * their own.
 */
#include "interface/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "interface/Bitmap.h"
#include "interface/Picture.h"
#include "interface/RectRegion.h"
#include "interface/TextRenderer.h"

namespace zolt {

namespace {

// The alpha byte is masked off here and again in the comparison, so a transparent pixel is
// recognised whatever its alpha.
constexpr uint32 kTransparentRgb = PackColor(B_TRANSPARENT_COLOR) & 0x00ffffff;

// How a bitmap's pixel lands: copied, skipped where transparent, or blended by its alpha.
enum class BlitOp { kCopy, kOver, kAlpha };

// Modes other than OVER and ALPHA copy the bitmap, invert and erase included. ALPHA also copies
// when the bitmap has no alpha channel to blend by.
BlitOp OpFor(drawing_mode mode, bool hasAlpha) {
  if (mode == B_OP_OVER) return BlitOp::kOver;
  return mode == B_OP_ALPHA && hasAlpha ? BlitOp::kAlpha : BlitOp::kCopy;
}

void PutPixel(uint32& out, uint32 pixel, BlitOp op) {
  switch (op) {
    case BlitOp::kCopy: out = pixel; break;
    case BlitOp::kOver:
      if ((pixel & 0x00ffffff) != kTransparentRgb) out = pixel;
      break;
    case BlitOp::kAlpha: {
      // The blend gives the pixel itself when opaque and leaves out as it is when clear.
      const uint32 alpha = pixel >> 24;
      if (alpha == 255) {
        out = pixel;
      } else if (alpha != 0) {
        out = BlendPixel(out, UnpackColor(pixel), alpha);
      }
      break;
    }
  }
}

// The copy case is a memcpy, so source and destination must not overlap and n must not be
// negative.
void BlitRun(uint32* out, const uint32* in, int32 n, BlitOp op) {
  if (op == BlitOp::kCopy) {
    std::memcpy(out, in, size_t(n) * sizeof(uint32));
    return;
  }
  for (int32 i = 0; i < n; ++i) PutPixel(out[i], in[i], op);
}

// The % operator keeps the sign of the dividend, so a negative remainder is moved up by b: -3 with
// b = 10 gives -3, then 7. b must be positive.
int32 FloorMod(int64 a, int32 b) {
  const int64 m = a % b;
  return static_cast<int32>(m < 0 ? m + b : m);
}

}  // namespace

Painter::Painter(Framebuffer& target) : target_(target) { ClearClip(); }

void Painter::SetClip(std::span<const BRect> rects) {
  clip_.clear();
  for (const BRect& r : rects) {
    const IRect c = Intersection(RoundRect(r), IRect{0, 0, target_.Width() - 1, target_.Height() - 1});
    if (!c.Empty()) clip_.push_back(c);
  }
}

// Cutting can leave a rectangle empty, so the empty ones are erased after the intersection and not
// before it.
void Painter::SetDeviceClip(std::vector<IRect> rects) {
  const IRect frame{0, 0, target_.Width() - 1, target_.Height() - 1};
  for (IRect& r : rects) r = Intersection(r, frame);
  std::erase_if(rects, [](const IRect& r) { return r.Empty(); });
  clip_ = std::move(rects);
}

void Painter::ClearClip() {
  clip_.clear();
  // A framebuffer without pixels gets an empty clip list, which turns the clipped loops into
  // no-ops.
  if (target_.Width() > 0 && target_.Height() > 0) {
    clip_.push_back(IRect{0, 0, target_.Width() - 1, target_.Height() - 1});
  }
}

// Saves the drawing settings and the font. The clip list is not part of the state, so PopState
// leaves it as it is.
void Painter::PushState() { stack_.push_back(state_); }

void Painter::PopState() {
  if (stack_.empty()) return;
  state_ = stack_.back();
  stack_.pop_back();
}

// The bounding box of the clip list, inverted when the list is empty. It can span gaps between
// clip rectangles, so it only narrows the work; ForEachClipped still makes the exact cut.
IRect Painter::Extent() const {
  if (clip_.empty()) return IRect{0, 0, -1, -1};
  IRect e = clip_.front();
  for (const IRect& c : clip_) {
    e = IRect{std::min(e.left, c.left), std::min(e.top, c.top), std::max(e.right, c.right),
              std::max(e.bottom, c.bottom)};
  }
  return e;
}

// The origin is added before rounding, so the fractions count together: a left edge of 0.4 with an
// origin of 0.4 is rounded as 0.8.
IRect Painter::ToDevice(BRect r) const { return RoundRect(r.OffsetByCopy(state_.draw.origin.x, state_.draw.origin.y)); }

std::vector<BPoint> Painter::ToDevice(std::span<const BPoint> points) const {
  std::vector<BPoint> device(points.begin(), points.end());
  for (BPoint& p : device) p = ToDevice(p);
  return device;
}

int32 Painter::Pen() const {
  const float pen = state_.draw.pen_size;
  // A size of zero or less still gives a one pixel pen, and NaN or infinity is caught before it
  // reaches the integer conversion. Lines and polygons bypass this and hand the raw size to the
  // rasterizer.
  return std::isfinite(pen) ? std::clamp<int32>(RoundCoord(pen), 1, 1 << 16) : 1;
}

template <typename F>
void Painter::ForEachClipped(IRect r, F&& f) const {
  // Both ends of a run are inclusive. With clip rectangles covering columns 0 to 4 and 8 to 9, a
  // row from 3 to 8 is reported as 3 to 4 and then 8 to 8.
  for (const IRect& c : clip_) {
    const int32 left = std::max(r.left, c.left), right = std::min(r.right, c.right);
    if (left > right) continue;
    for (int32 y = std::max(r.top, c.top); y <= std::min(r.bottom, c.bottom); ++y) f(y, left, right);
  }
}

void Painter::PaintRun(int32 y, int32 x0, int32 x1, rgb_color color, drawing_mode mode) {
  uint32* row = target_.Row(y);
  switch (mode) {
    case B_OP_ALPHA:
      for (int32 x = x0; x <= x1; ++x) row[x] = BlendPixel(row[x], color, color.alpha);
      break;
    case B_OP_INVERT:
      // Only the colour bits flip, the alpha byte stays; a second pass over the same pixels
      // restores them.
      for (int32 x = x0; x <= x1; ++x) row[x] ^= 0x00ffffff;
      break;
    // Erase also ends here, since ShapeColor has already picked the low colour for it.
    default: std::fill(row + x0, row + x1 + 1, PackColor(color)); break;
  }
}

void Painter::Paint(SpanSet& spans, rgb_color color, drawing_mode mode) {
  // Normalizing merges overlapping runs, so a pixel covered twice by one shape is blended or
  // inverted once.
  for (const Span& s : spans.Normalized()) {
    ForEachClipped(IRect{s.x0, s.y, s.x1, s.y}, [&](int32 y, int32 x0, int32 x1) { PaintRun(y, x0, x1, color, mode); });
  }
}

template <typename F>
void Painter::Shape(F&& rasterize) {
  // The span set is shared by successive shapes, so the runs of the previous one have to go first.
  spans_.Clear();
  Rasterizer rasterizer(Extent(), spans_);
  rasterize(rasterizer);
  Paint(spans_, ShapeColor(), state_.draw.mode);
}

void Painter::StrokeLine(BPoint from, BPoint to) {
  Shape([&](Rasterizer& r) { r.Line(ToDevice(from), ToDevice(to), state_.draw.pen_size); });
}

void Painter::StrokeRect(BRect rect) {
  // An inverted rectangle covers nothing, however close to valid: rounding must not make it a row.
  if (!rect.IsValid()) return;
  Shape([&](Rasterizer& r) { r.StrokeRect(ToDevice(rect), Pen()); });
}

void Painter::FillRect(BRect rect) {
  if (!rect.IsValid()) return;
  // A rectangle's rows are disjoint runs already: no need to gather and merge them.
  const rgb_color color = ShapeColor();
  const drawing_mode mode = state_.draw.mode;
  ForEachClipped(ToDevice(rect), [&](int32 y, int32 x0, int32 x1) { PaintRun(y, x0, x1, color, mode); });
}

void Painter::FillRectWith(BRect rect, rgb_color c) {
  if (!rect.IsValid()) return;
  ForEachClipped(ToDevice(rect), [&](int32 y, int32 x0, int32 x1) { PaintRun(y, x0, x1, c, B_OP_COPY); });
}

void Painter::StrokeRoundRect(BRect rect, float xRadius, float yRadius) {
  Shape([&](Rasterizer& r) { r.StrokeRoundRect(ToDevice(rect), xRadius, yRadius, Pen()); });
}

void Painter::FillRoundRect(BRect rect, float xRadius, float yRadius) {
  Shape([&](Rasterizer& r) { r.FillRoundRect(ToDevice(rect), xRadius, yRadius); });
}

void Painter::StrokeEllipse(BRect rect) {
  Shape([&](Rasterizer& r) { r.StrokeEllipse(ToDevice(rect), Pen()); });
}

void Painter::FillEllipse(BRect rect) {
  Shape([&](Rasterizer& r) { r.FillEllipse(ToDevice(rect)); });
}

void Painter::StrokeArc(BRect rect, float startAngle, float arcAngle) {
  Shape([&](Rasterizer& r) { r.StrokeArc(ToDevice(rect), startAngle, arcAngle, Pen()); });
}

void Painter::FillArc(BRect rect, float startAngle, float arcAngle) {
  Shape([&](Rasterizer& r) { r.FillArc(ToDevice(rect), startAngle, arcAngle); });
}

void Painter::StrokePolygon(std::span<const BPoint> points, bool closed) {
  const std::vector<BPoint> device = ToDevice(points);
  Shape([&](Rasterizer& r) { r.StrokePolygon(device, closed, state_.draw.pen_size); });
}

void Painter::FillPolygon(std::span<const BPoint> points) {
  const std::vector<BPoint> device = ToDevice(points);
  Shape([&](Rasterizer& r) { r.FillPolygon(device); });
}

void Painter::StrokeTriangle(BPoint a, BPoint b, BPoint c) {
  const BPoint points[3] = {a, b, c};
  StrokePolygon(points, true);
}

void Painter::FillTriangle(BPoint a, BPoint b, BPoint c) {
  const BPoint points[3] = {a, b, c};
  FillPolygon(points);
}

void Painter::DrawString(const char* text, int32 length, BPoint baseline) {
  TextRenderer::Draw(target_, clip_, state_.font, state_.draw.high, text, length, ToDevice(baseline));
}

// Maps the inclusive rectangle src onto dst, stretching when the sizes differ. Callers must have
// checked that the pixels are 32 bits wide. Parts of src outside the bitmap leave the destination
// untouched.
void Painter::BlitBitmap(const BBitmap& bitmap, IRect dst, IRect src) {
  // Sizes are taken in 64 bits because the difference of two extreme int32 edges does not fit in
  // 32.
  const int64 sw = int64(src.right) - src.left + 1, sh = int64(src.bottom) - src.top + 1;
  const int64 dw = int64(dst.right) - dst.left + 1, dh = int64(dst.bottom) - dst.top + 1;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  const BlitOp op = OpFor(state_.draw.mode, bitmap.ColorSpace() == B_RGBA32);
  const auto* bits = static_cast<const uint8*>(bitmap.Bits());
  const auto sourceRow = [&](int32 y) -> const uint32* {
    // Nearest row by integer division: two source rows over four destination rows give 0, 0, 1, 1.
    // A row outside the bitmap yields null and is skipped.
    const int64 sy = src.top + (int64(y) - dst.top) * sh / dh;
    if (sy < 0 || sy >= bitmap.Height()) return nullptr;
    return reinterpret_cast<const uint32*>(bits + size_t(sy) * size_t(bitmap.BytesPerRow()));
  };
  if (sw == dw) {
    // Unscaled across: each run is one stretch of a source row, cut to the bitmap's width.
    const int64 shift = int64(src.left) - dst.left;
    ForEachClipped(dst, [&](int32 y, int32 x0, int32 x1) {
      const uint32* in = sourceRow(y);
      // The shift turns a destination column into a source column. With src.left 2, dst.left 5 and
      // a bitmap 8 wide it is -3, so columns 3 to 10 have a source pixel and the run is cut to
      // them.
      const int64 lo = std::max<int64>(x0, -shift), hi = std::min<int64>(x1, bitmap.Width() - 1 - shift);
      if (in == nullptr || lo > hi) return;
      BlitRun(target_.Row(y) + lo, in + (lo + shift), int32(hi - lo + 1), op);
    });
    return;
  }
  // Scaled: the source column of every destination column the clip can reach, found once.
  const IRect e = Extent();
  const int32 first = std::max(dst.left, e.left), last = std::min(dst.right, e.right);
  if (first > last) return;
  // Runs lie inside both dst and the extent, so x - first always indexes this table. An entry of
  // -1 marks a column with no source pixel.
  std::vector<int32> columns(size_t(last - first) + 1);
  for (int32 x = first; x <= last; ++x) {
    const int64 sx = src.left + (int64(x) - dst.left) * sw / dw;
    columns[size_t(x - first)] = sx < 0 || sx >= bitmap.Width() ? -1 : int32(sx);
  }
  ForEachClipped(dst, [&](int32 y, int32 x0, int32 x1) {
    const uint32* in = sourceRow(y);
    if (in == nullptr) return;
    uint32* row = target_.Row(y);
    for (int32 x = x0; x <= x1; ++x) {
      const int32 sx = columns[size_t(x - first)];
      if (sx >= 0) PutPixel(row[x], in[sx], op);
    }
  });
}

void Painter::DrawBitmap(const BBitmap* bitmap, BRect src, BRect dst) {
  if (bitmap == nullptr || !bitmap->IsValid()) return;
  if (bitmap->ColorSpace() != B_RGB32 && bitmap->ColorSpace() != B_RGBA32) return;
  const BRect bounds = bitmap->Bounds();
  // The source rectangle is given in the bitmap's own coordinates; subtracting the corner of its
  // bounds makes it count from pixel 0, 0.
  BlitBitmap(*bitmap, ToDevice(dst), RoundRect(src.OffsetByCopy(-bounds.left, -bounds.top)));
}

void Painter::TileBitmap(const BBitmap* bitmap, BRect area, BPoint phase) {
  if (bitmap == nullptr || !bitmap->IsValid()) return;
  if (bitmap->ColorSpace() != B_RGB32 && bitmap->ColorSpace() != B_RGBA32) return;
  const BPoint p = ToDevice(phase);
  const int32 px = RoundCoord(p.x), py = RoundCoord(p.y);
  const int32 w = bitmap->Width(), h = bitmap->Height();
  const IRect clipped = Intersection(ToDevice(area), Extent());
  if (clipped.Empty()) return;
  // One blit per tile that meets the visible part of the area.
  const int32 firstX = clipped.left - FloorMod(int64(clipped.left) - px, w);
  // Steps back to the tile corner at or before the visible edge. With a visible top of 25, a phase
  // of 3 and a height of 10, 22 mod 10 is 2, so tiling starts at 23.
  const int32 firstY = clipped.top - FloorMod(int64(clipped.top) - py, h);
  // The counters are 64 bits wide so that stepping past a clip edge near the int32 limit cannot
  // wrap.
  for (int64 ty = firstY; ty <= clipped.bottom; ty += h) {
    for (int64 tx = firstX; tx <= clipped.right; tx += w) {
      const IRect tile{int32(tx), int32(ty), int32(tx + w - 1), int32(ty + h - 1)};
      const IRect dst = Intersection(tile, clipped);
      // The source piece has the same size as the cut destination, so each tile takes the unscaled
      // path.
      const IRect src{dst.left - tile.left, dst.top - tile.top, dst.right - tile.left, dst.bottom - tile.top};
      BlitBitmap(*bitmap, dst, src);
    }
  }
}

void Painter::DrawPicture(const BPicture* picture, BPoint where) {
  if (picture == nullptr) return;
  const BPoint offset = ToDevice(where);
  PushState();
  // Taken after the push, so the loop at the end drops states the picture left open and then the
  // one saved here. At depth 3 with two left over, it pops from 5 down to 2.
  const size_t depth = stack_.size();
  SetOrigin(offset);
  picture->Play(*this, offset);
  while (stack_.size() >= depth) PopState();
}

}  // namespace zolt
