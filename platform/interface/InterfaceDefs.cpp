/*
 * Serves shared interface queries without keeping state of its own: modifier keys are read through
 * the input channel, interface colours come from a fixed table, and tints are computed channel by
 * channel.
 */
#include "interface/InterfaceDefs.h"

#include <algorithm>

#include "surface/InputChannel.h"

uint32 modifiers() { return zolt::CurrentModifiers(); }

rgb_color ui_color(color_which which) {
  switch (which) {
    case B_PANEL_BACKGROUND_COLOR: return make_color(216, 216, 216);
    case B_MENU_BACKGROUND_COLOR: return make_color(219, 219, 219);
    case B_WINDOW_TAB_COLOR: return make_color(255, 203, 0);
    case B_KEYBOARD_NAVIGATION_COLOR: return make_color(0, 0, 229);
    case B_DESKTOP_COLOR: return make_color(51, 102, 152);
    case B_MENU_SELECTION_BACKGROUND_COLOR: return make_color(115, 120, 184);
    case B_MENU_ITEM_TEXT_COLOR: return make_color(0, 0, 0);
    case B_MENU_SELECTED_ITEM_TEXT_COLOR: return make_color(255, 255, 255);
    case B_PANEL_TEXT_COLOR: return make_color(0, 0, 0);
    case B_CONTROL_BACKGROUND_COLOR: return make_color(245, 245, 245);
    case B_CONTROL_TEXT_COLOR: return make_color(0, 0, 0);
    case B_CONTROL_BORDER_COLOR: return make_color(160, 160, 160);
    case B_CONTROL_HIGHLIGHT_COLOR: return make_color(102, 152, 203);
    case B_SHINE_COLOR: return make_color(255, 255, 255);
    case B_SHADOW_COLOR: return make_color(0, 0, 0);
  }
  // A value outside the table, such as 9, gets the panel background grey.
  return make_color(216, 216, 216);
}

rgb_color tint_color(rgb_color c, float tint) {
  // Below 1 moves towards white, above 1 towards black; 2 is black.
  auto apply = [tint](uint8 v) -> uint8 {
    // For 216, tint 1.147 gives 216 * 0.853 = 184.2, stored as 184; tint 0.59 gives 216 + 39 *
    // 0.41 = 232.
    const float f = tint < 1.0f ? v + (255 - v) * (1.0f - tint) : v * (2.0f - tint);
    // Adding 0.5 makes the truncating cast round to nearest; the clamp catches tints above 2,
    // where f turns negative.
    return uint8(std::clamp(f + 0.5f, 0.0f, 255.0f));
  };
  return make_color(apply(c.red), apply(c.green), apply(c.blue), c.alpha);
}
