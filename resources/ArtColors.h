// The colours of Zolt's artwork: the light-grey look of the controls and the
// program's accent colours. The icons' colour map holds every one of them
// exactly, so icon art drawn in these colours survives the 8-bit encoding.
#pragma once

#include "surface/GraphicsDefs.h"

namespace zolt::art {

inline constexpr rgb_color kWhite{255, 255, 255, 255};  // bevel highlight
inline constexpr rgb_color kFace{219, 219, 219, 255};   // button faces
inline constexpr rgb_color kPanel{216, 216, 216, 255};  // what controls stand on
inline constexpr rgb_color kPressedFace{196, 196, 196, 255};
inline constexpr rgb_color kDisabledLine{176, 176, 176, 255};
inline constexpr rgb_color kDisabled{152, 152, 152, 255};
inline constexpr rgb_color kShadow{128, 128, 128, 255};  // bevel shadow
inline constexpr rgb_color kUnlit{96, 96, 96, 255};      // a step light that is off
inline constexpr rgb_color kDark{64, 64, 64, 255};       // outlines
inline constexpr rgb_color kBlack{0, 0, 0, 255};
inline constexpr rgb_color kAmber{255, 203, 0, 255};  // selection, lit steps
inline constexpr rgb_color kAmberDark{176, 128, 0, 255};
inline constexpr rgb_color kAmberLight{255, 236, 150, 255};
inline constexpr rgb_color kBlue{118, 167, 255, 255};
inline constexpr rgb_color kBlueDark{40, 72, 150, 255};
inline constexpr rgb_color kGreen{0, 255, 0, 255};
inline constexpr rgb_color kRed{253, 148, 106, 255};
inline constexpr rgb_color kScreen{24, 32, 56, 255};   // the icon's little display
inline constexpr rgb_color kTile{188, 190, 194, 255};  // the track area's background
inline constexpr rgb_color kTileGroove{170, 172, 177, 255};
inline constexpr rgb_color kTileRidge{202, 204, 208, 255};

}  // namespace zolt::art
