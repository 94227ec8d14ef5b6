/*
 * Walks the string one code point at a time, cuts each glyph's pixel box to each clip rectangle
 * and blends what is left, then moves the pen by the glyph's advance.
 */
#include "interface/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "interface/FontEngine.h"

namespace zolt {

void TextRenderer::Draw(Framebuffer& target, std::span<const IRect> clip, const BFont& font, rgb_color color,
                        const char* text, int32 length, BPoint baseline) {
  if (text == nullptr || length <= 0 || !std::isfinite(baseline.x) || !std::isfinite(baseline.y)) return;
  FontEngine& engine = FontEngine::Instance();
  double penX = baseline.x, penY = baseline.y;
  const char* end = text + strnlen(text, size_t(length));
  for (const char* p = text; p < end;) {
    const std::shared_ptr<const Glyph> glyph = engine.GlyphFor(font, NextCodePoint(p, end));
    const IRect box{RoundCoord(float(penX)) + glyph->left, RoundCoord(float(penY)) - glyph->top, 0, 0};
    // Edges are inclusive: width 8 at left 10 covers 10 to 17. A zero width puts right before
    // left, so nothing is drawn and only the pen moves.
    const IRect full{box.left, box.top, box.left + glyph->width - 1, box.top + glyph->height - 1};
    for (const IRect& c : clip) {
      const IRect r{std::max(full.left, c.left), std::max(full.top, c.top), std::min(full.right, c.right),
                    std::min(full.bottom, c.bottom)};
      for (int32 y = r.top; y <= r.bottom; ++y) {
        const uint8* coverage = glyph->coverage.data() + size_t(y - full.top) * size_t(glyph->width);
        uint32* row = target.Row(y);
        for (int32 x = r.left; x <= r.right; ++x) {
          // Coverage is scaled by the colour's own alpha: 128 at alpha 128 gives 64.
          const uint32 a = coverage[x - full.left] * uint32(color.alpha) / 255;
          if (a != 0) row[x] = BlendPixel(row[x], color, a);
        }
      }
    }
    penX += glyph->advance_x;
    penY += glyph->advance_y;
  }
}

}  // namespace zolt
