// PictureRecorder: a DrawTarget that records every call into a BPicture's stream
// (PictureFormat.h) instead of drawing; BView::BeginPicture draws through one.
// Bitmaps are recorded with their pixels, nested pictures with their streams.
// Used by the thread that holds the view's window; the picture must outlive it.
#pragma once

#include "interface/DrawTarget.h"
#include "interface/PictureFormat.h"
#include "interface/PictureWriter.h"

namespace zolt {

class PictureRecorder : public DrawTarget {
 public:
  // Empties the picture and records into it from now on.
  explicit PictureRecorder(BPicture& picture);

  void SetHighColor(rgb_color c) override;
  void SetLowColor(rgb_color c) override;
  void SetPenSize(float size) override;
  void SetDrawingMode(drawing_mode mode) override;
  void SetOrigin(BPoint origin) override;
  void SetFont(const BFont& font) override;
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
  template <typename F>
  void Record(PictureOp op, F&& payload);
  void RectOp(PictureOp op, BRect r);
  void RectTwoFloatsOp(PictureOp op, BRect r, float a, float b);
  void Points(std::span<const BPoint> points);
  void Image(const BBitmap& bitmap);

  PictureWriter writer_;
};

}  // namespace zolt
