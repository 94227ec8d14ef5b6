// PicturePlayer: reads a picture stream (PictureFormat.h) and replays it onto a
// DrawTarget, or only checks it. Stops at the first malformed operation.
// Stateless apart from a per-thread nesting depth; any thread.
#pragma once

#include <span>

#include "support/Point.h"
#include "support/SupportDefs.h"

namespace zolt {

class DrawTarget;

class PicturePlayer {
 public:
  // Plays onto target, or only checks when target is null. Recorded origins are
  // offset by `offset`. True when the whole stream was well-formed; a picture's
  // unmatched PushStates are popped at its end.
  static bool Play(std::span<const uint8> data, DrawTarget* target, BPoint offset);
};

}  // namespace zolt
