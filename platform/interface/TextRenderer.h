// TextRenderer: draws a line of UTF-8 text from a baseline point into a
// framebuffer, glyph by glyph from the shared FontEngine, blending the colour by
// glyph coverage and cutting to clip rectangles. Rotation comes from the font.
// Stateless; any thread, on a framebuffer that thread owns.
#pragma once

#include <span>

#include "interface/Font.h"
#include "interface/Rasterizer.h"
#include "support/Point.h"
#include "surface/Framebuffer.h"

namespace zolt {

class TextRenderer {
 public:
  static void Draw(Framebuffer& target, std::span<const IRect> clip, const BFont& font, rgb_color color,
                   const char* text, int32 length, BPoint baseline);
};

}  // namespace zolt
