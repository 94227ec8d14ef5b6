// Framebuffer: a block of 32-bit pixels 0xAARRGGBB in host order (B, G, R, A bytes
// in memory), the layout of B_RGB32 and of SDL's ARGB8888 textures. Rows are packed.
// Owns its pixels; not locked: one thread at a time (a window's thread while it draws).
#pragma once

#include <vector>

#include "support/SupportDefs.h"
#include "surface/GraphicsDefs.h"

namespace zolt {

constexpr uint32 PackColor(rgb_color c) {
  return (uint32(c.alpha) << 24) | (uint32(c.red) << 16) | (uint32(c.green) << 8) | uint32(c.blue);
}
constexpr rgb_color UnpackColor(uint32 p) { return rgb_color{uint8(p >> 16), uint8(p >> 8), uint8(p), uint8(p >> 24)}; }

// c over dst with weight alpha (0..255); the result is opaque where dst was.
constexpr uint32 BlendPixel(uint32 dst, rgb_color c, uint32 alpha) {
  const uint32 inv = 255 - alpha;
  const uint32 r = (c.red * alpha + ((dst >> 16) & 0xff) * inv + 127) / 255;
  const uint32 g = (c.green * alpha + ((dst >> 8) & 0xff) * inv + 127) / 255;
  const uint32 b = (c.blue * alpha + (dst & 0xff) * inv + 127) / 255;
  const uint32 a = (255 * alpha + (dst >> 24) * inv + 127) / 255;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

class Framebuffer {
 public:
  Framebuffer(int32 width = 0, int32 height = 0);

  void Resize(int32 width, int32 height);  // contents undefined after
  int32 Width() const { return width_; }
  int32 Height() const { return height_; }
  uint32* Pixels() { return pixels_.data(); }
  const uint32* Pixels() const { return pixels_.data(); }
  size_t BytesPerRow() const { return size_t(width_) * sizeof(uint32); }
  uint32* Row(int32 y) { return pixels_.data() + size_t(y) * size_t(width_); }
  const uint32* Row(int32 y) const { return pixels_.data() + size_t(y) * size_t(width_); }

  // For tests; out of range gives {0, 0, 0, 0}.
  rgb_color ColorAt(int32 x, int32 y) const;
  void Fill(rgb_color c);

 private:
  int32 width_ = 0;
  int32 height_ = 0;
  std::vector<uint32> pixels_;
};

}  // namespace zolt
