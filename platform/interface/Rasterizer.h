// Rasterizer: turns shapes in framebuffer coordinates into the pixel runs they
// cover, without antialiasing. Pixel centres lie on integers and a rectangle
// includes both of its edges. Work is bounded by `bounds` (the clip's extent),
// so huge or hostile coordinates cost no more than the visible area.
// Thin lines are integer Bresenham; pens wider than 1 sweep a rectangle
// (centre sampling). Polygons fill even-odd at pixel centres, a centre on an edge
// counting as inside, so a polygon's edges belong to it as a rectangle's do and
// neighbours sharing an edge leave no seam. Strokes of closed shapes
// with pens wider than 1 grow inwards from the outline.
// A short-lived value used by one thread.
#pragma once

#include <span>

#include "interface/SpanSet.h"
#include "support/Point.h"
#include "support/Rect.h"

namespace zolt {

struct IRect {
  int32 left, top, right, bottom;  // inclusive
  bool Empty() const { return left > right || top > bottom; }
};

// Nearest integer of a coordinate, clamped far outside any framebuffer (NaN gives a far value).
int32 RoundCoord(float v);
IRect RoundRect(const BRect& r);

class Rasterizer {
 public:
  Rasterizer(IRect bounds, SpanSet& out) : bounds_(bounds), out_(out) {}

  void Line(BPoint from, BPoint to, float penSize);
  void FillRect(IRect r);
  void StrokeRect(IRect r, int32 pen);
  void FillEllipse(IRect r);
  void StrokeEllipse(IRect r, int32 pen);
  void FillRoundRect(IRect r, float xRadius, float yRadius);
  void StrokeRoundRect(IRect r, float xRadius, float yRadius, int32 pen);
  // Degrees, counter-clockwise from 3 o'clock; a negative sweep runs clockwise.
  void FillArc(IRect r, float startAngle, float arcAngle);
  void StrokeArc(IRect r, float startAngle, float arcAngle, int32 pen);
  void FillPolygon(std::span<const BPoint> points);
  void StrokePolygon(std::span<const BPoint> points, bool closed, float penSize);

  class Rows;  // a shape given row by row (see Rasterizer.cpp)

 private:
  void ThinLine(int32 x0, int32 y0, int32 x1, int32 y1);
  void ThickLine(BPoint from, BPoint to, float penSize);
  // Even-odd fill sampled at pixel centres: a pixel is in when its centre is. Centres
  // on an edge are in with withEdges; without, only those on a left or top edge are.
  void ScanFill(std::span<const BPoint> points, bool withEdges);
  // inner: nullptr paints the whole shape, &outer its one-pixel outline, another shape the ring between.
  void PaintRows(const Rows& outer, const Rows* inner);
  void ArcRows(const Rows& fill, const Rows* inner, bool outline, IRect r, float startAngle, float arcAngle);
  void AddClipped(int32 y, int32 x0, int32 x1);

  IRect bounds_;
  SpanSet& out_;
};

}  // namespace zolt
