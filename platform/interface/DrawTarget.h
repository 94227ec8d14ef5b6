// DrawTarget: the drawing operations a BView forwards to whatever it draws on:
// a Painter on a framebuffer, or the recorder of a BPicture. Coordinates are in
// the view's own coordinate system; the target applies origin and clipping.
// Called on the thread that holds the owning window's lock.
#pragma once

#include <span>

#include "support/Point.h"
#include "support/Rect.h"
#include "surface/GraphicsDefs.h"

class BBitmap;
class BFont;
class BPicture;

namespace zolt {

struct DrawState {
  rgb_color high{0, 0, 0, 255};
  rgb_color low{255, 255, 255, 255};
  float pen_size = 1.0f;
  drawing_mode mode = B_OP_COPY;
  BPoint origin;  // added to every coordinate; PushState/PopState save it
};

class DrawTarget {
 public:
  virtual ~DrawTarget() = default;

  // State.
  virtual void SetHighColor(rgb_color c) = 0;
  virtual void SetLowColor(rgb_color c) = 0;
  virtual void SetPenSize(float size) = 0;
  virtual void SetDrawingMode(drawing_mode mode) = 0;
  virtual void SetOrigin(BPoint origin) = 0;
  virtual void SetFont(const BFont& font) = 0;
  virtual void PushState() = 0;
  virtual void PopState() = 0;

  // Shapes. "Fill" uses the high colour unless told otherwise.
  virtual void StrokeLine(BPoint from, BPoint to) = 0;
  virtual void StrokeRect(BRect r) = 0;
  virtual void FillRect(BRect r) = 0;
  virtual void FillRectWith(BRect r, rgb_color c) = 0;  // one call, no state change
  virtual void StrokeRoundRect(BRect r, float xRadius, float yRadius) = 0;
  virtual void FillRoundRect(BRect r, float xRadius, float yRadius) = 0;
  virtual void StrokeEllipse(BRect r) = 0;
  virtual void FillEllipse(BRect r) = 0;
  virtual void StrokeArc(BRect r, float startAngle, float arcAngle) = 0;  // degrees, counter-clockwise from 3 o'clock
  virtual void FillArc(BRect r, float startAngle, float arcAngle) = 0;
  virtual void StrokePolygon(std::span<const BPoint> points, bool closed) = 0;
  virtual void FillPolygon(std::span<const BPoint> points) = 0;
  virtual void StrokeTriangle(BPoint a, BPoint b, BPoint c) = 0;
  virtual void FillTriangle(BPoint a, BPoint b, BPoint c) = 0;

  // Text at a baseline point, in the current font (rotation included).
  virtual void DrawString(const char* text, int32 length, BPoint baseline) = 0;

  // Images. src is in the bitmap's bounds; dst in view coordinates (scaled if sizes differ).
  virtual void DrawBitmap(const BBitmap* bitmap, BRect src, BRect dst) = 0;
  // Tiles the bitmap over area, with the bitmap's top-left at phase.
  virtual void TileBitmap(const BBitmap* bitmap, BRect area, BPoint phase) = 0;
  virtual void DrawPicture(const BPicture* picture, BPoint where) = 0;
};

}  // namespace zolt
