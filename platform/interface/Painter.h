// Painter: draws a view's operations into a Framebuffer, crisp and without
// antialiasing (text alone is antialiased). Pixel centres lie on integer
// coordinates and a rectangle includes its right and bottom edges. Every
// operation is cut to the clip rectangles (framebuffer coordinates; they should
// not overlap, or alpha drawing blends twice where they do).
// Drawing modes: B_OP_COPY and B_OP_OVER paint the colour (OVER skips
// B_TRANSPARENT_COLOR pixels of bitmaps), B_OP_ALPHA blends by the colour's (or a
// B_RGBA32 bitmap pixel's) alpha, B_OP_ERASE paints the low colour, B_OP_INVERT
// inverts; the other modes paint as B_OP_COPY. Polygons fill even-odd at pixel
// centres, centres on an edge included, as a rectangle's are. Text always blends
// the high colour by glyph coverage over what is there. FillRectWith paints as B_OP_COPY.
// Used by the thread that draws (a window's); owns only its state, not the framebuffer.
#pragma once

#include <span>
#include <vector>

#include "interface/DrawTarget.h"
#include "interface/Font.h"
#include "interface/Rasterizer.h"
#include "surface/Framebuffer.h"

namespace zolt {

class Painter : public DrawTarget {
 public:
  explicit Painter(Framebuffer& target);

  void SetClip(std::span<const BRect> rects);  // framebuffer pixel coordinates (inclusive rects)
  void ClearClip();                            // whole framebuffer
  // Rectangles already rounded to pixels, as Clip gives them back; cut to the framebuffer.
  void SetDeviceClip(std::vector<IRect> rects);
  const std::vector<IRect>& Clip() const { return clip_; }

  const DrawState& CurrentState() const { return state_.draw; }
  const BFont& CurrentFont() const { return state_.font; }

  void SetHighColor(rgb_color c) override { state_.draw.high = c; }
  void SetLowColor(rgb_color c) override { state_.draw.low = c; }
  void SetPenSize(float size) override { state_.draw.pen_size = size; }
  void SetDrawingMode(drawing_mode mode) override { state_.draw.mode = mode; }
  void SetOrigin(BPoint origin) override { state_.draw.origin = origin; }
  void SetFont(const BFont& font) override { state_.font = font; }
  void PushState() override;
  void PopState() override;

  void StrokeLine(BPoint from, BPoint to) override;
  void StrokeRect(BRect r) override;
  void FillRect(BRect r) override;
  void FillRectWith(BRect r, rgb_color c) override;
  void StrokeRoundRect(BRect r, float xRadius, float yRadius) override;
  void FillRoundRect(BRect r, float xRadius, float yRadius) override;
  void StrokeEllipse(BRect r) override;
  void FillEllipse(BRect r) override;
  void StrokeArc(BRect r, float startAngle, float arcAngle) override;
  void FillArc(BRect r, float startAngle, float arcAngle) override;
  void StrokePolygon(std::span<const BPoint> points, bool closed) override;
  void FillPolygon(std::span<const BPoint> points) override;
  void StrokeTriangle(BPoint a, BPoint b, BPoint c) override;
  void FillTriangle(BPoint a, BPoint b, BPoint c) override;

  void DrawString(const char* text, int32 length, BPoint baseline) override;

  void DrawBitmap(const BBitmap* bitmap, BRect src, BRect dst) override;
  void TileBitmap(const BBitmap* bitmap, BRect area, BPoint phase) override;
  void DrawPicture(const BPicture* picture, BPoint where) override;

 private:
  struct State {
    DrawState draw;
    BFont font;
  };

  // Runs a rasterizer over the clip's extent and paints what it covers in the high colour.
  template <typename F>
  void Shape(F&& rasterize);
  void Paint(SpanSet& spans, rgb_color color, drawing_mode mode);
  void PaintRun(int32 y, int32 x0, int32 x1, rgb_color color, drawing_mode mode);
  // Calls f(y, x0, x1) for each part of the device rectangle r inside the clip.
  template <typename F>
  void ForEachClipped(IRect r, F&& f) const;
  void BlitBitmap(const BBitmap& bitmap, IRect dst, IRect src);
  IRect Extent() const;
  rgb_color ShapeColor() const { return state_.draw.mode == B_OP_ERASE ? state_.draw.low : state_.draw.high; }
  BPoint ToDevice(BPoint p) const { return p + state_.draw.origin; }
  IRect ToDevice(BRect r) const;
  int32 Pen() const;
  std::vector<BPoint> ToDevice(std::span<const BPoint> points) const;

  Framebuffer& target_;
  State state_;
  std::vector<State> stack_;
  std::vector<IRect> clip_;
  SpanSet spans_;  // the runs of the shape being painted, its storage kept between shapes
};

}  // namespace zolt
