// Colours, colour spaces and drawing modes shared by the drawing code.
#pragma once

#include "support/SupportDefs.h"

struct rgb_color {
  uint8 red;
  uint8 green;
  uint8 blue;
  uint8 alpha;

  constexpr bool operator==(const rgb_color& o) const {
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
  }
  constexpr bool operator!=(const rgb_color& o) const { return !(*this == o); }
};

inline constexpr rgb_color make_color(uint8 r, uint8 g, uint8 b, uint8 a = 255) { return rgb_color{r, g, b, a}; }

// Only B_RGB32 (B, G, R, A bytes in memory, i.e. 0xAARRGGBB little-endian words)
// is drawn; the others exist so that archives can name them.
enum color_space : uint32 {
  B_NO_COLOR_SPACE = 0x0000,
  B_RGB32 = 0x0008,
  B_RGBA32 = 0x2008,
  B_RGB24 = 0x0003,
  B_CMAP8 = 0x0004,
  B_GRAY8 = 0x0002,
};

enum drawing_mode : uint32 {
  B_OP_COPY,
  B_OP_OVER,
  B_OP_ERASE,
  B_OP_INVERT,
  B_OP_ADD,
  B_OP_SUBTRACT,
  B_OP_BLEND,
  B_OP_MIN,
  B_OP_MAX,
  B_OP_SELECT,
  B_OP_ALPHA,
};

// The platform's pattern type: an 8 x 8 bit mask. Only solid high and low are used.
struct pattern {
  uint8 data[8];
};
inline constexpr pattern B_SOLID_HIGH = {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}};
inline constexpr pattern B_SOLID_LOW = {{0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr pattern B_MIXED_COLORS = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};

inline constexpr rgb_color B_TRANSPARENT_COLOR = {0x77, 0x74, 0x77, 0x00};
