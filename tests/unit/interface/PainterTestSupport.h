// Shared fixture of the renderer tests: a white framebuffer, a painter on it and
// helpers that list which pixels an operation painted.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "interface/Painter.h"
#include "surface/Framebuffer.h"

namespace zolt::testing {

inline constexpr rgb_color kWhite{255, 255, 255, 255};
inline constexpr rgb_color kBlack{0, 0, 0, 255};
inline constexpr rgb_color kRed{200, 10, 10, 255};

using PixelSet = std::set<std::pair<int32, int32>>;  // (x, y)

inline PixelSet PixelsInRects(const std::vector<BRect>& rects) {
  PixelSet set;
  for (const BRect& r : rects) {
    for (int32 y = int32(r.top); y <= int32(r.bottom); ++y) {
      for (int32 x = int32(r.left); x <= int32(r.right); ++x) set.emplace(x, y);
    }
  }
  return set;
}

class PainterFixture : public ::testing::Test {
 protected:
  explicit PainterFixture(int32 width = 64, int32 height = 64) : frame_(width, height), painter_(frame_) {
    frame_.Fill(kWhite);
  }

  // Every pixel that is no longer the white background.
  PixelSet Painted() const {
    PixelSet set;
    for (int32 y = 0; y < frame_.Height(); ++y) {
      for (int32 x = 0; x < frame_.Width(); ++x) {
        if (frame_.ColorAt(x, y) != kWhite) set.emplace(x, y);
      }
    }
    return set;
  }

  Framebuffer frame_;
  Painter painter_;
};

}  // namespace zolt::testing
