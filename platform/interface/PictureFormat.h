// The byte stream of a BPicture ("_data" of its archive). All values little-endian.
// The stream is a sequence of operations, each:
//   uint16 op      one of PictureOp
//   uint32 size    bytes of the payload that follows
//   payload        as listed; floats are IEEE 754 single, colours 4 bytes r, g, b, a,
//                  points 2 floats (x, y), rects 4 floats (left, top, right, bottom)
// A picture made by a view holds first its drawing-state settings, then its drawing.
// Readers reject an unknown op, a payload of the wrong size or one that runs past
// the end; nested pictures go at most kMaxPictureDepth deep.
#pragma once

#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "interface/GraphicsDefs.h"
#include "interface/Rect.h"
#include "support/SupportDefs.h"

namespace zolt {

enum class PictureOp : uint16 {
  // State.
  kHighColor = 0x0100,    // colour
  kLowColor = 0x0101,     // colour
  kPenSize = 0x0102,      // float
  kDrawingMode = 0x0103,  // uint32 drawing_mode
  kOrigin = 0x0104,       // point
  kFont = 0x0105,         // float size, float rotation, uint16 face, family bytes (1..63, no NUL)
  kPushState = 0x0106,    // empty
  kPopState = 0x0107,     // empty; one without a matching push in the picture is ignored
  // Shapes.
  kStrokeLine = 0x0200,       // point from, point to
  kStrokeRect = 0x0201,       // rect
  kFillRect = 0x0202,         // rect
  kFillRectWith = 0x0203,     // rect, colour
  kStrokeRoundRect = 0x0204,  // rect, float x radius, float y radius
  kFillRoundRect = 0x0205,    // rect, float x radius, float y radius
  kStrokeEllipse = 0x0206,    // rect
  kFillEllipse = 0x0207,      // rect
  kStrokeArc = 0x0208,        // rect, float start angle, float arc angle
  kFillArc = 0x0209,          // rect, float start angle, float arc angle
  kStrokePolygon = 0x020A,    // uint8 closed (0 or 1), then 1 or more points
  kFillPolygon = 0x020B,      // 1 or more points
  kStrokeTriangle = 0x020C,   // 3 points
  kFillTriangle = 0x020D,     // 3 points
  // Text.
  kDrawString = 0x0300,  // point baseline, then the text's bytes (no NUL)
  // Images: an image is rect bounds, uint32 color_space, int32 bytes per row, then
  // bytes per row x rows bytes of pixels, exactly as a BBitmap of those bounds holds them.
  kDrawBitmap = 0x0400,   // rect source, rect destination, image
  kTileBitmap = 0x0401,   // rect area, point phase, image
  kDrawPicture = 0x0402,  // point where, then a whole nested stream
};

inline constexpr int kMaxPictureDepth = 8;
inline constexpr size_t kPictureOpHeader = 6;

// Appends little-endian values to a stream.
class PictureWriter {
 public:
  explicit PictureWriter(std::vector<uint8>& out) : out_(out) {}
  // Starts an op; End() fills in its size.
  void Begin(PictureOp op) {
    Put16(static_cast<uint16>(op));
    size_at_ = out_.size();
    Put32(0);
  }
  void End() {
    const uint32 size = static_cast<uint32>(out_.size() - size_at_ - 4);
    std::memcpy(out_.data() + size_at_, &size, 4);
  }
  void Put8(uint8 v) { out_.push_back(v); }
  void Put16(uint16 v) { Bytes(&v, 2); }
  void Put32(uint32 v) { Bytes(&v, 4); }
  void PutFloat(float v) { Bytes(&v, 4); }
  void PutColor(rgb_color c) { Bytes(&c, 4); }
  void PutPoint(BPoint p) { PutFloat(p.x), PutFloat(p.y); }
  void PutRect(BRect r) { PutFloat(r.left), PutFloat(r.top), PutFloat(r.right), PutFloat(r.bottom); }
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8*>(data);
    out_.insert(out_.end(), p, p + size);
  }

 private:
  std::vector<uint8>& out_;
  size_t size_at_ = 0;
};

// Reads values from a payload; any read past the end marks the reader failed and gives zeros.
class PictureReader {
 public:
  explicit PictureReader(std::span<const uint8> in) : in_(in) {}
  bool Ok() const { return ok_; }
  size_t Left() const { return in_.size() - pos_; }
  uint8 Get8() { uint8 v = 0; Read(&v, 1); return v; }
  uint16 Get16() { uint16 v = 0; Read(&v, 2); return v; }
  uint32 Get32() { uint32 v = 0; Read(&v, 4); return v; }
  float GetFloat() { float v = 0; Read(&v, 4); return v; }
  rgb_color GetColor() { rgb_color c{0, 0, 0, 0}; Read(&c, 4); return c; }
  BPoint GetPoint() { const float x = GetFloat(); return BPoint(x, GetFloat()); }
  BRect GetRect() {
    const float l = GetFloat(), t = GetFloat(), r = GetFloat();
    return BRect(l, t, r, GetFloat());
  }
  std::span<const uint8> GetBytes(size_t size) {
    if (!ok_ || Left() < size) {
      ok_ = false;
      return {};
    }
    const auto bytes = in_.subspan(pos_, size);
    pos_ += size;
    return bytes;
  }

 private:
  void Read(void* out, size_t size) {
    const auto bytes = GetBytes(size);
    if (!bytes.empty()) std::memcpy(out, bytes.data(), size);
  }
  std::span<const uint8> in_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace zolt
