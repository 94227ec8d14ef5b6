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

}  // namespace zolt
