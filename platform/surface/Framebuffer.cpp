/*
 * Sizes, fills and samples a pixel block whose rows follow each other without gaps.
 */
#include "surface/Framebuffer.h"

#include <algorithm>

namespace zolt {

Framebuffer::Framebuffer(int32 width, int32 height) { Resize(width, height); }

void Framebuffer::Resize(int32 width, int32 height) {
  // Negative sizes count as 0 and give an empty block.
  width_ = std::max<int32>(width, 0);
  height_ = std::max<int32>(height, 0);
  // Widened before multiplying, since 70000 x 70000 overflows int32.
  pixels_.resize(size_t(width_) * size_t(height_));
}

rgb_color Framebuffer::ColorAt(int32 x, int32 y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return rgb_color{0, 0, 0, 0};
  return UnpackColor(Row(y)[x]);
}

void Framebuffer::Fill(rgb_color c) { std::fill(pixels_.begin(), pixels_.end(), PackColor(c)); }

}  // namespace zolt
