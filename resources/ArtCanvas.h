// ArtCanvas: pixel-exact drawing of the artwork into a framebuffer, so every
// image is crisp at 1:1 whatever the renderer does with shapes. Coordinates
// outside the frame are ignored. A short-lived value over a frame the caller owns.
#pragma once

#include "surface/Framebuffer.h"

namespace zolt::art {

class ArtCanvas {
 public:
  explicit ArtCanvas(Framebuffer& frame) : frame_(frame) {}

  int32 Width() const { return frame_.Width(); }
  int32 Height() const { return frame_.Height(); }
  void Set(int32 x, int32 y, rgb_color c);
  // Both corners included.
  void Fill(int32 left, int32 top, int32 right, int32 bottom, rgb_color c);
  // A one-pixel frame: top and left edges in one colour, bottom and right in the other.
  void Bevel(int32 left, int32 top, int32 right, int32 bottom, rgb_color topLeft, rgb_color bottomRight);
  // A raised or sunk body, both corners included: a dark outline with its corners
  // cut (they keep what was there), the bevel inside it and the face within.
  void ButtonFace(int32 left, int32 top, int32 right, int32 bottom, rgb_color topLeft, rgb_color bottomRight,
                  rgb_color face);
  // The pixels whose centres lie within radius of (cx, cy); centres may fall between pixels.
  void Disc(float cx, float cy, float radius, rgb_color c);
  // Rows of text, one character per pixel: each character found in `keys` paints
  // the colour at the same position in `colors`; any other leaves the pixel.
  void Stamp(int32 left, int32 top, const char* const* rows, int32 count, const char* keys, const rgb_color* colors);

 private:
  Framebuffer& frame_;
};

}  // namespace zolt::art
