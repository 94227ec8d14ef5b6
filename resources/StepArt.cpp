// A step of the sequencer: a raised pad with a dark light when off, a pad
// pressed in with a lit amber light when on.
#include "ArtCanvas.h"
#include "ArtColors.h"
#include "Artwork.h"

namespace zolt::art {

Framebuffer DrawStepButton(bool on) {
  constexpr int32 kSide = 19;
  constexpr float kCentre = 9.0f;
  Framebuffer frame(kSide, kSide);
  frame.Fill(kPanel);
  ArtCanvas canvas(frame);
  if (on)
    canvas.ButtonFace(0, 0, kSide - 1, kSide - 1, kShadow, kWhite, kPressedFace);
  else
    canvas.ButtonFace(0, 0, kSide - 1, kSide - 1, kWhite, kShadow, kFace);

  canvas.Disc(kCentre, kCentre, 4.6f, on ? kAmberDark : kDark);
  canvas.Disc(kCentre, kCentre, 3.6f, on ? kAmber : kUnlit);
  if (on) {
    canvas.Disc(kCentre - 1.0f, kCentre - 1.0f, 1.5f, kAmberLight);
    canvas.Set(7, 7, kWhite);
  } else {
    canvas.Set(7, 7, kShadow);
  }
  return frame;
}

}  // namespace zolt::art
