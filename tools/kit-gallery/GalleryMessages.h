// The commands the gallery's controls and menu items send.
#pragma once

#include "support/SupportDefs.h"

namespace gallery {

enum : uint32 {
  kAbout = 'gAbt',
  kToggleMark = 'gMrk',
  kPlay = 'gPly',
  kPlayAll = 'gPlA',
  kTempoMoving = 'gTmM',
  kTempoSet = 'gTmS',
  kTempoTyped = 'gTmT',
  kNudge = 'gNdg',  // "step": -1 or +1
  kAddRow = 'gAdd',
  kDeleteRow = 'gDel',
  kRowMute = 'gRMu',
  kRowVolume = 'gRVo',
  kRowPad = 'gRPd',  // "pad": its index
};

inline constexpr int32 kMinTempo = 20;
inline constexpr int32 kMaxTempo = 300;

}  // namespace gallery
