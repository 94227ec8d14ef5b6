// BFont: a font as views use it: family and style, size in points (one point is
// one pixel), rotation in degrees (counter-clockwise; 90 reads upwards) and face
// bits. A plain value, usable on any thread; measuring goes through the shared,
// locked glyph cache. be_plain_font, be_bold_font and be_fixed_font are constant
// objects, valid from static initialisation on.
#pragma once

#include <array>

#include "support/SupportDefs.h"

inline constexpr int B_FONT_FAMILY_LENGTH = 63;
inline constexpr int B_FONT_STYLE_LENGTH = 63;
typedef char font_family[B_FONT_FAMILY_LENGTH + 1];
typedef char font_style[B_FONT_STYLE_LENGTH + 1];

struct font_height {
  float ascent;
  float descent;
  float leading;
};

// Which properties BView::SetFont takes over from the font it is given.
enum : uint32 {
  B_FONT_FAMILY_AND_STYLE = 0x0001,
  B_FONT_SIZE = 0x0002,
  B_FONT_SHEAR = 0x0004,
  B_FONT_ROTATION = 0x0008,
  B_FONT_SPACING = 0x0010,
  B_FONT_ENCODING = 0x0020,
  B_FONT_FACE = 0x0040,
  B_FONT_FLAGS = 0x0080,
  B_FONT_ALL = 0x00FF,
};

enum : uint16 {
  B_ITALIC_FACE = 0x0001,
  B_UNDERSCORE_FACE = 0x0002,
  B_NEGATIVE_FACE = 0x0004,
  B_OUTLINED_FACE = 0x0008,
  B_STRIKEOUT_FACE = 0x0010,
  B_BOLD_FACE = 0x0020,
  B_REGULAR_FACE = 0x0040,
};

class BFont {
 public:
  // The plain font: Liberation Sans, regular, 10 points.
  constexpr BFont() : BFont("Liberation Sans", B_REGULAR_FACE, 10.0f) {}
  constexpr BFont(const char* family, uint16 face, float size) : size_(size), face_(0) {
    CopyName(family_, family);
    SetFace(face);
  }
  BFont(const BFont* font) : BFont(font != nullptr ? *font : BFont()) {}  // NOLINT: the platform's form
  constexpr BFont(const BFont&) = default;
  constexpr BFont& operator=(const BFont&) = default;

  // Fails with B_NAME_NOT_FOUND for a family the system does not have; the font is unchanged then.
  // The face follows the style's name ("Bold", "Italic", "Bold Italic", "Regular").
  status_t SetFamilyAndStyle(const font_family family, const font_style style);
  void GetFamilyAndStyle(font_family* family, font_style* style) const;

  void SetSize(float size) { size_ = size; }
  float Size() const { return size_; }
  void SetRotation(float degrees) { rotation_ = degrees; }
  float Rotation() const { return rotation_; }
  // Bold and italic choose the style; the other face bits are kept but not drawn.
  constexpr void SetFace(uint16 face) {
    face_ = face;
    const bool bold = (face & B_BOLD_FACE) != 0, italic = (face & B_ITALIC_FACE) != 0;
    CopyName(style_, bold && italic ? "Bold Italic" : bold ? "Bold" : italic ? "Italic" : "Regular");
  }
  uint16 Face() const { return face_; }
  bool IsBold() const { return (face_ & B_BOLD_FACE) != 0; }
  bool IsItalic() const { return (face_ & B_ITALIC_FACE) != 0; }

  // Width of the text drawn unrotated, in pixels (UTF-8; length in bytes).
  float StringWidth(const char* text) const;
  float StringWidth(const char* text, int32 length) const;
  void GetHeight(font_height* height) const;

  const char* Family() const { return family_.data(); }
  const char* Style() const { return style_.data(); }

  bool operator==(const BFont& other) const;
  bool operator!=(const BFont& other) const { return !(*this == other); }

 private:
  using Name = std::array<char, B_FONT_FAMILY_LENGTH + 1>;
  static constexpr void CopyName(Name& to, const char* from) {
    size_t i = 0;
    for (; from != nullptr && from[i] != '\0' && i + 1 < to.size(); ++i) to[i] = from[i];
    for (; i < to.size(); ++i) to[i] = '\0';
  }

  Name family_{};
  Name style_{};
  float size_ = 10.0f;
  float rotation_ = 0.0f;
  uint16 face_ = B_REGULAR_FACE;
};

extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;
