/*
 * Turns drawing calls into the bytes of a picture stream. Each call passes Record a lambda that
 * appends its arguments; Record puts the op and a blank size before them and fills the size in
 * afterwards. The order of the Put calls is the file format and must match the order in which
 * PicturePlayer reads them. Calls with nothing to draw, such as an empty polygon or an invalid
 * bitmap, leave no record. No operation is left open between calls.
 */
#include "interface/PictureRecorder.h"

#include <cstring>

#include "interface/Bitmap.h"
#include "interface/Font.h"
#include "interface/Picture.h"

namespace zolt {

namespace {

bool Drawable(const BBitmap* bitmap) { return bitmap != nullptr && bitmap->IsValid(); }

}  // namespace

// The writer holds a reference to the picture's own vector, so clearing it after binding is fine
// and later operations land directly in the picture.
PictureRecorder::PictureRecorder(BPicture& picture) : writer_(picture.MutableData()) { picture.MutableData().clear(); }

// The writer remembers one size position, so payload must not call Record itself. A pen size
// becomes 10 bytes: a 6-byte header holding size 4, then the float.
template <typename F>
void PictureRecorder::Record(PictureOp op, F&& payload) {
  writer_.Begin(op);
  payload();
  writer_.End();
}

void PictureRecorder::SetHighColor(rgb_color c) {
  Record(PictureOp::kHighColor, [&] { writer_.PutColor(c); });
}
void PictureRecorder::SetLowColor(rgb_color c) {
  Record(PictureOp::kLowColor, [&] { writer_.PutColor(c); });
}
void PictureRecorder::SetPenSize(float size) {
  Record(PictureOp::kPenSize, [&] { writer_.PutFloat(size); });
}
void PictureRecorder::SetDrawingMode(drawing_mode mode) {
  Record(PictureOp::kDrawingMode, [&] { writer_.Put32(mode); });
}
// Stored as given; the player adds its offset on replay.
void PictureRecorder::SetOrigin(BPoint origin) {
  Record(PictureOp::kOrigin, [&] { writer_.PutPoint(origin); });
}
void PictureRecorder::SetFont(const BFont& font) {
  Record(PictureOp::kFont, [&] {
    writer_.PutFloat(font.Size());
    writer_.PutFloat(font.Rotation());
    writer_.Put16(font.Face());
    // Neither length nor terminator is written. The reader takes all that follows the 10 fixed
    // bytes, so the family must stay last: "Sans" makes a payload of 14.
    writer_.Bytes(font.Family(), std::strlen(font.Family()));
  });
}
void PictureRecorder::PushState() {
  Record(PictureOp::kPushState, [] {});
}
// Recorded even without a matching push; the player skips such a pop.
void PictureRecorder::PopState() {
  Record(PictureOp::kPopState, [] {});
}

void PictureRecorder::StrokeLine(BPoint from, BPoint to) {
  Record(PictureOp::kStrokeLine, [&] {
    writer_.PutPoint(from);
    writer_.PutPoint(to);
  });
}

void PictureRecorder::RectOp(PictureOp op, BRect r) {
  Record(op, [&] { writer_.PutRect(r); });
}
// a and b are radii or angles depending on op, and the player tells them apart by the op alone.
void PictureRecorder::RectTwoFloatsOp(PictureOp op, BRect r, float a, float b) {
  Record(op, [&] {
    writer_.PutRect(r);
    writer_.PutFloat(a);
    writer_.PutFloat(b);
  });
}

void PictureRecorder::StrokeRect(BRect r) { RectOp(PictureOp::kStrokeRect, r); }
void PictureRecorder::FillRect(BRect r) { RectOp(PictureOp::kFillRect, r); }
void PictureRecorder::FillRectWith(BRect r, rgb_color c) {
  Record(PictureOp::kFillRectWith, [&] {
    writer_.PutRect(r);
    writer_.PutColor(c);
  });
}
void PictureRecorder::StrokeRoundRect(BRect r, float xRadius, float yRadius) {
  RectTwoFloatsOp(PictureOp::kStrokeRoundRect, r, xRadius, yRadius);
}
void PictureRecorder::FillRoundRect(BRect r, float xRadius, float yRadius) {
  RectTwoFloatsOp(PictureOp::kFillRoundRect, r, xRadius, yRadius);
}
void PictureRecorder::StrokeEllipse(BRect r) { RectOp(PictureOp::kStrokeEllipse, r); }
void PictureRecorder::FillEllipse(BRect r) { RectOp(PictureOp::kFillEllipse, r); }
void PictureRecorder::StrokeArc(BRect r, float startAngle, float arcAngle) {
  RectTwoFloatsOp(PictureOp::kStrokeArc, r, startAngle, arcAngle);
}
void PictureRecorder::FillArc(BRect r, float startAngle, float arcAngle) {
  RectTwoFloatsOp(PictureOp::kFillArc, r, startAngle, arcAngle);
}

// Writes no count: the reader divides the remaining bytes by 8, so points must end the payload. An
// open or closed stroke of 3 points takes 1 + 24 = 25 bytes.
void PictureRecorder::Points(std::span<const BPoint> points) {
  for (const BPoint& p : points) writer_.PutPoint(p);
}

void PictureRecorder::StrokePolygon(std::span<const BPoint> points, bool closed) {
  // The player rejects a polygon without points and stops there, which would lose everything
  // recorded after it. The test precedes Record because Begin already writes a header.
  if (points.empty()) return;
  Record(PictureOp::kStrokePolygon, [&] {
    writer_.Put8(closed ? 1 : 0);
    Points(points);
  });
}
void PictureRecorder::FillPolygon(std::span<const BPoint> points) {
  if (points.empty()) return;
  Record(PictureOp::kFillPolygon, [&] { Points(points); });
}
void PictureRecorder::StrokeTriangle(BPoint a, BPoint b, BPoint c) {
  const BPoint points[3] = {a, b, c};
  Record(PictureOp::kStrokeTriangle, [&] { Points(points); });
}
void PictureRecorder::FillTriangle(BPoint a, BPoint b, BPoint c) {
  const BPoint points[3] = {a, b, c};
  Record(PictureOp::kFillTriangle, [&] { Points(points); });
}

void PictureRecorder::DrawString(const char* text, int32 length, BPoint baseline) {
  if (text == nullptr || length <= 0) return;
  Record(PictureOp::kDrawString, [&] {
    writer_.PutPoint(baseline);
    // length is only an upper limit, and the format allows no NUL: "abc" with length 10 records 3
    // bytes, with length 2 it records "ab".
    writer_.Bytes(text, strnlen(text, size_t(length)));
  });
}

// Goes last in a payload, since the player takes the remaining bytes as pixels and compares their
// number with the bounds and row size written here. Later changes to the bitmap do not reach the
// picture.
void PictureRecorder::Image(const BBitmap& bitmap) {
  writer_.PutRect(bitmap.Bounds());
  writer_.Put32(bitmap.ColorSpace());
  writer_.Put32(static_cast<uint32>(bitmap.BytesPerRow()));
  writer_.Bytes(bitmap.Bits(), size_t(bitmap.BitsLength()));
}

void PictureRecorder::DrawBitmap(const BBitmap* bitmap, BRect src, BRect dst) {
  if (!Drawable(bitmap)) return;
  Record(PictureOp::kDrawBitmap, [&] {
    writer_.PutRect(src);
    writer_.PutRect(dst);
    Image(*bitmap);
  });
}

void PictureRecorder::TileBitmap(const BBitmap* bitmap, BRect area, BPoint phase) {
  if (!Drawable(bitmap)) return;
  Record(PictureOp::kTileBitmap, [&] {
    writer_.PutRect(area);
    writer_.PutPoint(phase);
    Image(*bitmap);
  });
}

void PictureRecorder::DrawPicture(const BPicture* picture, BPoint where) {
  if (picture == nullptr) return;
  // A copy, since the picture may be the one being recorded.
  const std::vector<uint8> stream(picture->Data().begin(), picture->Data().end());
  // The copy was taken before Begin adds this header, so a picture drawn into itself nests its
  // stream as it stood before the call: 10 bytes become 10 + 6 + 8 + 10 = 34.
  Record(PictureOp::kDrawPicture, [&] {
    writer_.PutPoint(where);
    writer_.Bytes(stream.data(), stream.size());
  });
}

}  // namespace zolt
