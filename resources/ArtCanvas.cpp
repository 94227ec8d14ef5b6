/*
 * Draws shapes straight into the caller's frame, one packed colour at a time. Every shape ends in
 * Set, the one place that checks bounds, so callers may draw partly outside the frame. Nothing is
 * blended: a later shape replaces what lies under it, which makes the order of calls matter.
 */
#include "ArtCanvas.h"

#include "ArtColors.h"

#include <cstring>

namespace zolt::art {

void ArtCanvas::Set(int32 x, int32 y, rgb_color c) {
  if (x < 0 || y < 0 || x >= frame_.Width() || y >= frame_.Height()) return;
  frame_.Row(y)[x] = PackColor(c);
}

void ArtCanvas::Fill(int32 left, int32 top, int32 right, int32 bottom, rgb_color c) {
  for (int32 y = top; y <= bottom; y++)
    for (int32 x = left; x <= right; x++) Set(x, y, c);
}

// The top-right and bottom-left pixels keep the topLeft colour, because the bottom and right edges
// start one pixel in. The bottom-right pixel gets the other colour.
void ArtCanvas::Bevel(int32 left, int32 top, int32 right, int32 bottom, rgb_color topLeft, rgb_color bottomRight) {
  Fill(left, top, right, top, topLeft);
  Fill(left, top, left, bottom, topLeft);
  Fill(left + 1, bottom, right, bottom, bottomRight);
  Fill(right, top + 1, right, bottom, bottomRight);
}

void ArtCanvas::ButtonFace(int32 left, int32 top, int32 right, int32 bottom, rgb_color topLeft, rgb_color bottomRight,
                           rgb_color face) {
  // Two overlapping fills, each one pixel short in one direction, miss just the four corner
  // pixels. For corners 0 and 12 the outline lies on 0 and 12, the bevel on 1 and 11, and the face
  // spans 2 to 10.
  Fill(left + 1, top, right - 1, bottom, kDark);
  Fill(left, top + 1, right, bottom - 1, kDark);
  Bevel(left + 1, top + 1, right - 1, bottom - 1, topLeft, bottomRight);
  Fill(left + 2, top + 2, right - 2, bottom - 2, face);
}

void ArtCanvas::Disc(float cx, float cy, float radius, rgb_color c) {
  for (int32 y = 0; y < frame_.Height(); y++) {
    for (int32 x = 0; x < frame_.Width(); x++) {
      const float dx = float(x) - cx, dy = float(y) - cy;
      if (dx * dx + dy * dy <= radius * radius) Set(x, y, c);
    }
  }
}

void ArtCanvas::Stamp(int32 left, int32 top, const char* const* rows, int32 count, const char* keys,
                      const rgb_color* colors) {
  for (int32 row = 0; row < count; row++) {
    for (int32 col = 0; rows[row][col] != '\0'; col++) {
      // The match's offset in keys is the index into colors, so colors needs an entry for each
      // character of keys.
      const char* key = std::strchr(keys, rows[row][col]);
      if (key != nullptr && *key != '\0') Set(left + col, top + row, colors[key - keys]);
    }
  }
}

}  // namespace zolt::art
