// FontEngine: the process's FreeType library, its faces (found with fontconfig,
// falling back to the Liberation files) and a cache of rendered glyphs per
// (face, size, rotation, character). Any thread may call it: one mutex guards
// FreeType and the cache, and glyphs are handed out as immutable shared values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/SupportDefs.h"

class BFont;

namespace zolt {

struct Glyph {
  int32 left = 0;  // from the pen position to the bitmap's left column
  int32 top = 0;   // from the pen position up to the bitmap's top row
  int32 width = 0;
  int32 height = 0;
  std::vector<uint8> coverage;  // width x height, rows packed
  double advance_x = 0;         // pen movement in screen pixels (y grows downwards)
  double advance_y = 0;
};

struct FontMetrics {
  float ascent = 0;
  float descent = 0;
  float leading = 0;
};

class FontEngine {
 public:
  static FontEngine& Instance();

  // A glyph of the font with its size and rotation; never null (an empty glyph when nothing renders).
  std::shared_ptr<const Glyph> GlyphFor(const BFont& font, uint32 codepoint);
  double Advance(const BFont& font, uint32 codepoint);  // unrotated
  FontMetrics Metrics(const BFont& font);
  bool HasFamily(const char* family);

  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

 private:
  FontEngine();
  ~FontEngine();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The next code point of UTF-8 text; malformed bytes give U+FFFD one byte at a time.
uint32 NextCodePoint(const char*& text, const char* end);

}  // namespace zolt
