// The link buttons beside a row's controls: two chain rings, apart while the
// setting is the row's own, joined and lit amber while it follows the master
// pattern, joined but grey while the button cannot be used.
#include "ArtCanvas.h"
#include "ArtColors.h"
#include "Artwork.h"

namespace zolt::art {
namespace {

constexpr const char* kApart[] = {
    "........", "........", ".#....#.", "#-#..#-#", "#-#..#-#", ".#....#.", "........", "........",
};
constexpr const char* kJoined[] = {
    "........", "........", ".##..##.", "#oo##oo#", "#oo##oo#", ".##..##.", "........", "........",
};

}  // namespace

Framebuffer DrawLinkButton(Link state) {
  Framebuffer frame(8, 8);
  frame.Fill(kFace);
  ArtCanvas canvas(frame);
  switch (state) {
    case Link::kOff: {
      const rgb_color colors[] = {kDark, kWhite};
      canvas.Stamp(0, 0, kApart, 8, "#-", colors);
      break;
    }
    case Link::kOn: {
      const rgb_color colors[] = {kBlack, kAmber};
      canvas.Stamp(0, 0, kJoined, 8, "#o", colors);
      break;
    }
    case Link::kDisabled: {
      const rgb_color colors[] = {kDisabled, kPanel};
      canvas.Stamp(0, 0, kJoined, 8, "#o", colors);
      break;
    }
  }
  return frame;
}

}  // namespace zolt::art
