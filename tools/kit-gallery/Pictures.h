// The pictures on the gallery's picture buttons, drawn by the gallery itself:
// each is recorded on a view of its own that is never attached to a window.
// Any thread (each call uses its own view).
#pragma once

#include "interface/Picture.h"
#include "support/Rect.h"

namespace gallery {

enum class Arrow { kLeft, kRight };

inline constexpr BRect kArrowBounds(0, 0, 23, 21);
inline constexpr BRect kPadBounds(0, 0, 15, 15);

// A bevelled key with an arrow on it, raised or pressed in.
BPicture ArrowPicture(Arrow direction, bool pressed);
// A square pad, dark or lit.
BPicture PadPicture(bool lit);

}  // namespace gallery
