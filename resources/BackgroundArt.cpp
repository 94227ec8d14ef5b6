// The track area's background: a steel-grey plate with an etched grid whose
// period divides the tile, so that the tile repeats without a seam.
#include "ArtCanvas.h"
#include "ArtColors.h"
#include "Artwork.h"

namespace zolt::art {

Framebuffer DrawBackgroundTile() {
  constexpr int32 kSide = 80;
  constexpr int32 kCell = 40;
  static_assert(kSide % kCell == 0, "the grid must repeat within the tile");
  Framebuffer frame(kSide, kSide);
  frame.Fill(kTile);
  ArtCanvas canvas(frame);
  for (int32 at = 0; at < kSide; at += kCell) {
    canvas.Fill(0, at + 1, kSide - 1, at + 1, kTileRidge);
    canvas.Fill(at + 1, 0, at + 1, kSide - 1, kTileRidge);
  }
  for (int32 at = 0; at < kSide; at += kCell) {
    canvas.Fill(0, at, kSide - 1, at, kTileGroove);
    canvas.Fill(at, 0, at, kSide - 1, kTileGroove);
  }
  return frame;
}

}  // namespace zolt::art
