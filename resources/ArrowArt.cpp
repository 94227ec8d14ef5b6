// The pattern box's up and down buttons: a raised face with a black triangle,
// sunk in and the triangle nudged down-right while pressed.
#include "ArtCanvas.h"
#include "ArtColors.h"
#include "Artwork.h"

namespace zolt::art {

Framebuffer DrawArrowButton(Arrow arrow, bool pressed) {
  constexpr int32 kSide = 13;
  Framebuffer frame(kSide, kSide);
  frame.Fill(kPanel);
  ArtCanvas canvas(frame);
  if (pressed)
    canvas.ButtonFace(0, 0, kSide - 1, kSide - 1, kShadow, kFace, kPressedFace);
  else
    canvas.ButtonFace(0, 0, kSide - 1, kSide - 1, kWhite, kShadow, kFace);

  const int32 shift = pressed ? 1 : 0;
  for (int32 row = 0; row < 4; row++) {
    // The tip row is the top one for the up arrow and the bottom one for the down arrow.
    const int32 y = arrow == Arrow::kUp ? 4 + row : 8 - row;
    canvas.Fill(6 - row + shift, y + shift, 6 + row + shift, y + shift, kBlack);
  }
  return frame;
}

}  // namespace zolt::art
