// The pixels of Zolt's images, drawn by code at their exact sizes: the pattern
// arrows, the link buttons, the step buttons, the track area's background tile
// and the application icon. Each call draws a fresh frame. Stateless; any thread.
#pragma once

#include "surface/Framebuffer.h"

namespace zolt::art {

enum class Arrow { kUp, kDown };
enum class Link { kOff, kOn, kDisabled };

Framebuffer DrawArrowButton(Arrow arrow, bool pressed);  // 13 x 13
Framebuffer DrawLinkButton(Link state);                  // 8 x 8
Framebuffer DrawStepButton(bool on);                     // 19 x 19
Framebuffer DrawBackgroundTile();                        // 80 x 80, opaque, tiles seamlessly
Framebuffer DrawAppIcon(int32 side);                     // 32 or 16; transparent around the device

}  // namespace zolt::art
