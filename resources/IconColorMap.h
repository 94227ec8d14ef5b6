// Zolt's own 256-colour map for the 8-bit application icons ('ICON' 32 x 32,
// 'MICN' 16 x 16: one index byte per pixel, rows top to bottom, no padding).
//   0..215    a 6 x 6 x 6 colour cube: index 36 r + 6 g + b, level k = 51 k
//   216..234  the artwork's own colours (ArtColors.h), exactly
//   235..254  a grey ramp, 12 (i + 1) for i = 0..19
//   255       transparent
// Encoding picks the nearest colour (squared RGB distance, lowest index on a
// tie); a pixel less than half opaque becomes 255. Stateless; any thread.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "support/SupportDefs.h"
#include "surface/Framebuffer.h"
#include "surface/GraphicsDefs.h"

class BBitmap;

namespace zolt {

inline constexpr uint8 kIconTransparentIndex = 255;

// The colour of an index; 255 gives {0, 0, 0, 0}.
rgb_color IconColor(uint8 index);
uint8 IconIndexFor(rgb_color color);

// One index byte per pixel of the frame.
std::string EncodeIcon(const Framebuffer& frame);
// A side x side B_RGBA32 bitmap of icon data, or NULL when data is not side x side bytes.
std::unique_ptr<BBitmap> DecodeIcon(std::span<const uint8> data, int32 side);

}  // namespace zolt
