// The application icon: a small grey drum machine with a scope display and a
// row of steps, some lit. Drawn in colours the icon colour map holds exactly.
#include "ArtCanvas.h"
#include "ArtColors.h"
#include "Artwork.h"

namespace zolt::art {
namespace {

// Alpha 0 makes IconIndexFor store the transparent index, whatever the other channels say.
constexpr rgb_color kClear{0, 0, 0, 0};

// The body covers rows 3 to 28 at fixed coordinates, leaving clear rows above and below. Later
// shapes cover earlier ones, so the body must come first and each light after its frame.
void DrawLarge(ArtCanvas& canvas) {
  canvas.ButtonFace(0, 3, canvas.Width() - 1, 28, kWhite, kShadow, kFace);
  canvas.Bevel(3, 6, 20, 13, kShadow, kWhite);
  canvas.Fill(4, 7, 19, 12, kScreen);
  // Each string is 16 characters, the width of the screen at columns 4 to 19. Five rows from 7
  // leave the screen's last row, 12, dark.
  constexpr const char* kWave[] = {
      "..#.............", ".#.#......#.....", "#...#....#.#....", ".....#..#...#.##", "......##.....#..",
  };
  const rgb_color green[] = {kGreen};
  canvas.Stamp(4, 7, kWave, 5, "#", green);

  // The larger disc goes first and remains visible as a rim around the smaller one. A centre at
  // 9.5 lies between rows 9 and 10, so the shape is symmetrical about that boundary.
  canvas.Disc(25.0f, 9.5f, 3.3f, kDark);
  canvas.Disc(25.0f, 9.5f, 2.3f, kShadow);
  canvas.Set(24, 8, kDisabledLine);
  canvas.Fill(25, 7, 25, 9, kAmber);

  constexpr bool kSteps[2][4] = {{true, false, true, false}, {false, true, false, true}};
  for (int32 row = 0; row < 2; row++) {
    for (int32 col = 0; col < 4; col++) {
      // Lights are 5 pixels wide and 2 apart: columns start at 3, 10, 17 and 24, rows at 16 and
      // 22.
      const int32 x = 3 + 7 * col, y = 16 + 6 * row;
      const bool lit = kSteps[row][col];
      canvas.Fill(x, y, x + 4, y + 4, lit ? kAmberDark : kDark);
      canvas.Fill(x + 1, y + 1, x + 3, y + 3, lit ? kAmber : kUnlit);
      canvas.Set(x + 1, y + 1, lit ? kAmberLight : kShadow);
    }
  }
}

// Drawn separately, not scaled down: the screen is 10 x 3 and the lights are plain 2 x 2 blocks
// starting at columns 3, 6, 9 and 12.
void DrawSmall(ArtCanvas& canvas) {
  canvas.ButtonFace(0, 2, canvas.Width() - 1, 13, kWhite, kShadow, kFace);
  canvas.Fill(3, 4, 12, 6, kScreen);
  constexpr const char* kWave[] = {
      ".#...#....",
      "#.#.#.#.##",
  };
  const rgb_color green[] = {kGreen};
  canvas.Stamp(3, 5, kWave, 2, "#", green);
  for (int32 col = 0; col < 4; col++) {
    const int32 x = 3 + 3 * col;
    canvas.Fill(x, 9, x + 1, 10, col % 2 == 0 ? kAmber : kUnlit);
  }
}

}  // namespace

Framebuffer DrawAppIcon(int32 side) {
  Framebuffer frame(side, side);
  frame.Fill(kClear);
  ArtCanvas canvas(frame);
  if (side >= 32)
    DrawLarge(canvas);
  else
    DrawSmall(canvas);
  return frame;
}

}  // namespace zolt::art
