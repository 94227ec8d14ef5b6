/*
 * Implements the part of BFont that needs the font engine, along with the three shared font
 * objects. A font holds only names and numbers; a family check, a width or a height asks the
 * engine each time, and the engine does the caching and locking. Text is measured code point by
 * code point, as the sum of unrotated advances.
 */
#include "interface/Font.h"

#include <cstring>

#include "interface/FontEngine.h"

namespace {

constinit const BFont kPlainFont("Liberation Sans", B_REGULAR_FACE, 10.0f);
constinit const BFont kBoldFont("Liberation Sans", B_BOLD_FACE, 10.0f);
constinit const BFont kFixedFont("Liberation Mono", B_REGULAR_FACE, 10.0f);

// Looks for case-sensitive parts of the name, so "Bold Oblique" gives 0x20 | 0x01 = 0x21 and an
// unknown style gives the regular face.
uint16 FaceForStyle(const char* style) {
  const bool bold = std::strstr(style, "Bold") != nullptr;
  const bool italic = std::strstr(style, "Italic") != nullptr || std::strstr(style, "Oblique") != nullptr;
  if (!bold && !italic) return B_REGULAR_FACE;
  return uint16((bold ? B_BOLD_FACE : 0) | (italic ? B_ITALIC_FACE : 0));
}

}  // namespace

constinit const BFont* be_plain_font = &kPlainFont;
constinit const BFont* be_bold_font = &kBoldFont;
constinit const BFont* be_fixed_font = &kFixedFont;

status_t BFont::SetFamilyAndStyle(const font_family family, const font_style style) {
  if (family != nullptr) {
    // Checked before anything is written, so a failure leaves the style alone too. A null family
    // or style keeps the current one.
    if (!zolt::FontEngine::Instance().HasFamily(family)) return B_NAME_NOT_FOUND;
    CopyName(family_, family);
  }
  if (style != nullptr) SetFace(FaceForStyle(style));
  return B_OK;
}

void BFont::GetFamilyAndStyle(font_family* family, font_style* style) const {
  if (family != nullptr) std::memcpy(*family, family_.data(), family_.size());
  if (style != nullptr) std::memcpy(*style, style_.data(), style_.size());
}

float BFont::StringWidth(const char* text) const {
  return text == nullptr ? 0.0f : StringWidth(text, static_cast<int32>(std::strlen(text)));
}

float BFont::StringWidth(const char* text, int32 length) const {
  if (text == nullptr || length <= 0) return 0.0f;
  // length is only an upper limit: measuring stops at a terminating zero before it.
  const size_t bytes = strnlen(text, size_t(length));
  zolt::FontEngine& engine = zolt::FontEngine::Instance();
  double width = 0;
  for (const char *p = text, *end = text + bytes; p < end;) width += engine.Advance(*this, zolt::NextCodePoint(p, end));
  return float(width);
}

void BFont::GetHeight(font_height* height) const {
  if (height == nullptr) return;
  const zolt::FontMetrics m = zolt::FontEngine::Instance().Metrics(*this);
  *height = font_height{m.ascent, m.descent, m.leading};
}

// face_ is compared besides style_ because bits such as underscore do not show in the style name.
bool BFont::operator==(const BFont& other) const {
  return family_ == other.family_ && style_ == other.style_ && size_ == other.size_ && rotation_ == other.rotation_ &&
         face_ == other.face_;
}
