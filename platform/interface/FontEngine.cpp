/*
 * Finds font files, opens them with FreeType and hands out rendered glyphs, advances and metrics.
 * A request goes from family, weight and slant to a file through fontconfig or a fixed directory,
 * then to a face and, for glyphs, to a coverage bitmap, with a cache for faces, files and glyphs.
 * The public methods of FontEngine take the one mutex; the Impl methods expect it to be held
 * already. NextCodePoint stands apart and decodes UTF-8 without any shared state.
 */
#include "interface/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <strings.h>
#include <tuple>
#include <unistd.h>

#include "interface/Font.h"

namespace zolt {

namespace {

constexpr const char* kFallbackFamily = "Liberation Sans";
constexpr const char* kFallbackDir = "/usr/share/fonts/truetype/liberation2/";
constexpr size_t kMaxCachedGlyphBytes = size_t(16) << 20;
constexpr size_t kMaxFaceLookups = 256;

// The file the Liberation package installs for a family and style, when fontconfig knows nothing.
std::string FallbackFile(const std::string& family, bool bold, bool italic) {
  // "Liberation Sans" in bold becomes LiberationSans-Bold.ttf in the fallback directory.
  std::string stem;
  for (char c : family) {
    if (c != ' ') stem += c;
  }
  const char* style = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
  return std::string(kFallbackDir) + stem + "-" + style + ".ttf";
}

}  // namespace

struct FontEngine::Impl {
  struct FaceKey {
    std::string family;
    bool bold;
    bool italic;
    bool operator<(const FaceKey& o) const {
      return std::tie(family, bold, italic) < std::tie(o.family, o.bold, o.italic);
    }
  };
  using GlyphKey = std::tuple<FT_Face, int32, int32, uint32>;  // face, size 26.6, rotation 1/64 degree, char

  std::mutex mutex;  // guards everything below, FreeType included
  FT_Library library = nullptr;
  FcConfig* config = nullptr;
  std::map<std::string, FT_Face> files;  // one face per font file, for the engine's lifetime
  std::map<FaceKey, FT_Face> lookups;    // null entries: no such face
  std::map<GlyphKey, std::shared_ptr<const Glyph>> glyphs;
  size_t glyph_bytes = 0;

  std::string MatchFile(const std::string& family, bool bold, bool italic, bool exactFamily) {
    std::string file;
    if (config != nullptr) {
      FcPattern* pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
      FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
      FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
      FcConfigSubstitute(config, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      FcPattern* match = FcFontMatch(config, pattern, &result);
      FcChar8* path = nullptr;
      FcChar8* found = nullptr;
      // FcFontMatch returns the nearest font even when the family is not installed, so an exact
      // request compares the family name it got, ignoring case.
      if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
          FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
          (!exactFamily || strcasecmp(reinterpret_cast<const char*>(found), family.c_str()) == 0)) {
        // The path belongs to the match pattern and has to be copied before that is destroyed.
        file = reinterpret_cast<const char*>(path);
      }
      if (match != nullptr) FcPatternDestroy(match);
      FcPatternDestroy(pattern);
    }
    if (file.empty()) {
      const std::string fallback = FallbackFile(family, bold, italic);
      if (access(fallback.c_str(), R_OK) == 0) file = fallback;
    }
    return file;
  }

  FT_Face OpenFile(const std::string& file) {
    const auto it = files.find(file);
    if (it != files.end()) return it->second;
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Face(library, file.c_str(), 0, &face) != 0) face = nullptr;
    // A failure is stored as null too, so a file that does not open is not tried again.
    files[file] = face;
    return face;
  }

  FT_Face OpenFace(const std::string& family, bool bold, bool italic) {
    const FaceKey key{family, bold, italic};
    const auto it = lookups.find(key);
    if (it != lookups.end()) return it->second;
    const std::string file = MatchFile(family, bold, italic, true);
    FT_Face face = file.empty() ? nullptr : OpenFile(file);
    // Clearing only costs new lookups: the faces stay in files, so face pointers, also those in
    // glyph keys, remain valid.
    if (lookups.size() >= kMaxFaceLookups) lookups.clear();  // hostile names must not grow it without end
    lookups[key] = face;
    return face;
  }

  // The face for a font: its family, else the plain family, in the font's weight and slant.
  FT_Face FaceFor(const BFont& font) {
    // The weight and slant are given up last: a missing family in bold first tries the fallback
    // family in bold, then in regular. The result is null when none of them opens.
    FT_Face face = OpenFace(font.Family(), font.IsBold(), font.IsItalic());
    if (face == nullptr) face = OpenFace(kFallbackFamily, font.IsBold(), font.IsItalic());
    if (face == nullptr) face = OpenFace(kFallbackFamily, false, false);
    return face;
  }

  static int32 Size64(const BFont& font) {
    const float size = std::isfinite(font.Size()) ? font.Size() : 10.0f;
    // FreeType takes sizes in 1/64 point, so 10 points become 640. The clamp keeps the result
    // between 64 and 32768.
    return static_cast<int32>(std::lround(std::clamp(size, 1.0f, 512.0f) * 64.0f));
  }

  static int32 Rotation64(const BFont& font) {
    const float r = std::isfinite(font.Rotation()) ? std::fmod(font.Rotation(), 360.0f) : 0.0f;
    // Brings equal angles to one cache key: -90 becomes 270 * 64 = 17280. The final modulo catches
    // rounding up to a full turn, as 359.999 degrees gives 23040 and then 0.
    return static_cast<int32>(std::lround((r < 0 ? r + 360.0f : r) * 64.0f)) % (360 * 64);
  }

  // Any failure returns a glyph without coverage instead of null, so callers need no null check;
  // GlyphFor caches it like any other.
  std::shared_ptr<const Glyph> Render(FT_Face face, int32 size64, int32 rot64, uint32 codepoint) {
    auto glyph = std::make_shared<Glyph>();
    if (FT_Set_Char_Size(face, 0, size64, 72, 72) != 0) return glyph;
    const double radians = rot64 / 64.0 * M_PI / 180.0;
    FT_Matrix matrix;
    // The matrix is in 16.16 fixed point, where 65536 is 1. At 90 degrees xx is 0, xy is -65536
    // and yx is 65536, a counter-clockwise turn in FreeType's y-up space.
    matrix.xx = static_cast<FT_Fixed>(std::lround(std::cos(radians) * 65536.0));
    matrix.xy = static_cast<FT_Fixed>(std::lround(-std::sin(radians) * 65536.0));
    matrix.yx = -matrix.xy;
    matrix.yy = matrix.xx;
    FT_Set_Transform(face, &matrix, nullptr);
    const FT_Error error = FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL);
    // The transform stays with the face, which all sizes and rotations share, so it is reset even
    // when loading failed.
    FT_Set_Transform(face, nullptr, nullptr);
    if (error != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph->advance_x = slot->advance.x / 64.0;
    // Negated because FreeType's y axis points up and the view's points down.
    glyph->advance_y = -slot->advance.y / 64.0;
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    // Other pixel formats keep their advance but get no coverage.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
    glyph->width = static_cast<int32>(bitmap.width);
    glyph->height = static_cast<int32>(bitmap.rows);
    glyph->coverage.resize(size_t(glyph->width) * size_t(glyph->height));
    for (int32 y = 0; y < glyph->height; ++y) {
      // The step is pitch, not width, since rows can be padded; it is signed, hence the signed
      // offset.
      const uint8* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
      for (int32 x = 0; x < glyph->width; ++x) {
        // One-bit rows hold the leftmost pixel in the highest bit: x = 10 is in byte 1, shifted
        // down by 7 - 2 = 5. Set bits become full coverage.
        const uint8 value = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ? row[x]
                            : ((row[x >> 3] >> (7 - (x & 7))) & 1)  ? 255
                                                                    : 0;
        glyph->coverage[size_t(y) * size_t(glyph->width) + size_t(x)] = value;
      }
    }
    return glyph;
  }
};

FontEngine& FontEngine::Instance() {
  // Built on first use; the language makes this initialisation happen once even when several
  // threads arrive together.
  static FontEngine engine;
  return engine;
}

FontEngine::FontEngine() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) impl_->library = nullptr;
  impl_->config = FcInitLoadConfigAndFonts();
}

FontEngine::~FontEngine() {
  impl_->glyphs.clear();
  // Faces have to be released while the library that made them still exists.
  for (auto& [file, face] : impl_->files) {
    if (face != nullptr) FT_Done_Face(face);
  }
  if (impl_->library != nullptr) FT_Done_FreeType(impl_->library);
  if (impl_->config != nullptr) FcConfigDestroy(impl_->config);
}

std::shared_ptr<const Glyph> FontEngine::GlyphFor(const BFont& font, uint32 codepoint) {
  // Control characters take no room and draw nothing (rather than the font's missing-glyph box).
  static const std::shared_ptr<const Glyph> kNothing = std::make_shared<Glyph>();
  if (codepoint < 0x20 || codepoint == 0x7f) return kNothing;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  FT_Face face = impl_->FaceFor(font);
  if (face == nullptr) return std::make_shared<const Glyph>();
  const Impl::GlyphKey key{face, Impl::Size64(font), Impl::Rotation64(font), codepoint};
  const auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second;
  auto glyph = impl_->Render(face, std::get<1>(key), std::get<2>(key), codepoint);
  // Counts a fixed allowance on top of the pixels, so that glyphs without coverage, such as
  // spaces, also fill the budget.
  const size_t bytes = glyph->coverage.size() + sizeof(Glyph) + 64;
  if (impl_->glyph_bytes + bytes > kMaxCachedGlyphBytes) {
    impl_->glyphs.clear();  // callers keep the glyphs they hold alive
    impl_->glyph_bytes = 0;
  }
  impl_->glyphs.emplace(key, glyph);
  impl_->glyph_bytes += bytes;
  return glyph;
}

double FontEngine::Advance(const BFont& font, uint32 codepoint) {
  // Measures an unrotated copy, because a rotated glyph splits its advance between x and y. The
  // mutex must not be held here: GlyphFor locks it, and it is not recursive.
  BFont upright(font);
  upright.SetRotation(0);
  return GlyphFor(upright, codepoint)->advance_x;
}

FontMetrics FontEngine::Metrics(const BFont& font) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  FT_Face face = impl_->FaceFor(font);
  if (face == nullptr || FT_Set_Char_Size(face, 0, Impl::Size64(font), 72, 72) != 0) return FontMetrics{};
  const FT_Size_Metrics& m = face->size->metrics;
  FontMetrics metrics;
  metrics.ascent = float(m.ascender / 64.0);
  metrics.descent = float(-m.descender / 64.0);
  // FreeType's descender is negative below the baseline. With height 896, ascender 640 and
  // descender -192 the leading is (896 - 640 - 192) / 64 = 1; a negative result becomes 0.
  metrics.leading = std::max(0.0f, float((m.height - m.ascender + m.descender) / 64.0));
  return metrics;
}

bool FontEngine::HasFamily(const char* family) {
  if (family == nullptr || family[0] == '\0') return false;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  // Asks for the regular style only, and goes past the lookup cache, so each call searches again.
  return !impl_->MatchFile(family, false, false, true).empty();
}

// Needs text < end, as the first byte is read unchecked. It moves text forward by at least one
// byte, so a loop over malformed input still ends.
uint32 NextCodePoint(const char*& text, const char* end) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const auto* e = reinterpret_cast<const unsigned char*>(end);
  constexpr uint32 kReplacement = 0xFFFD;
  const unsigned char lead = *p;
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  // A stray continuation byte, an invalid lead or a sequence cut off by end uses up one byte and
  // gives the replacement character.
  if (extra < 0 || e - p <= extra) {
    text += 1;
    return lead < 0x80 ? lead : kReplacement;
  }
  // The mask keeps the payload bits of the lead byte: for C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
  // 0x29 is 0xE9.
  uint32 cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) {
      // Skips only the lead byte, so the byte that broke the sequence is decoded afresh by the
      // next call.
      text += 1;
      return kReplacement;
    }
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  text += 1 + extra;
  return cp;
}

}  // namespace zolt
