// Constants and small helpers shared by windows, views and controls: resizing
// modes, view and window flags, window types (surface/WindowDefs.h), mouse
// buttons and transits, key codes and modifiers, view-bitmap options, alignment
// and the user-interface colours. Any thread.
#pragma once

#include "support/SupportDefs.h"
#include "surface/GraphicsDefs.h"
#include "surface/WindowDefs.h"

// Resizing modes. Each edge of a view follows one edge (or the centre) of its
// parent: four 4-bit rules, left | top | right | bottom.
namespace zolt::follow {
inline constexpr uint32 kNear = 1;    // the parent's left or top edge
inline constexpr uint32 kFar = 2;     // the parent's right or bottom edge
inline constexpr uint32 kCenter = 3;  // the parent's centre
inline constexpr uint32 kLeftShift = 12, kTopShift = 8, kRightShift = 4, kBottomShift = 0;
constexpr uint32 Rule(uint32 l, uint32 t, uint32 r, uint32 b) {
  return (l << kLeftShift) | (t << kTopShift) | (r << kRightShift) | (b << kBottomShift);
}
}  // namespace zolt::follow

enum : uint32 {
  B_FOLLOW_NONE = 0,  // keeps its place relative to the parent's left-top, like left | top
  B_FOLLOW_LEFT = zolt::follow::Rule(zolt::follow::kNear, 0, zolt::follow::kNear, 0),
  B_FOLLOW_RIGHT = zolt::follow::Rule(zolt::follow::kFar, 0, zolt::follow::kFar, 0),
  B_FOLLOW_LEFT_RIGHT = zolt::follow::Rule(zolt::follow::kNear, 0, zolt::follow::kFar, 0),
  B_FOLLOW_H_CENTER = zolt::follow::Rule(zolt::follow::kCenter, 0, zolt::follow::kCenter, 0),
  B_FOLLOW_TOP = zolt::follow::Rule(0, zolt::follow::kNear, 0, zolt::follow::kNear),
  B_FOLLOW_BOTTOM = zolt::follow::Rule(0, zolt::follow::kFar, 0, zolt::follow::kFar),
  B_FOLLOW_TOP_BOTTOM = zolt::follow::Rule(0, zolt::follow::kNear, 0, zolt::follow::kFar),
  B_FOLLOW_V_CENTER = zolt::follow::Rule(0, zolt::follow::kCenter, 0, zolt::follow::kCenter),
  B_FOLLOW_ALL_SIDES = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP_BOTTOM,
  B_FOLLOW_ALL = B_FOLLOW_ALL_SIDES,
};

// View flags (a separate argument from the resizing mode).
enum : uint32 {
  B_FULL_UPDATE_ON_RESIZE = 0x80000000u,
  B_WILL_DRAW = 0x20000000u,
  B_PULSE_NEEDED = 0x10000000u,
  B_NAVIGABLE_JUMP = 0x08000000u,
  B_FRAME_EVENTS = 0x04000000u,
  B_NAVIGABLE = 0x02000000u,
  B_SUBPIXEL_PRECISE = 0x01000000u,
  B_DRAW_ON_CHILDREN = 0x00800000u,
  B_INPUT_METHOD_AWARE = 0x00400000u,
};

// Window flags.
enum : uint32 {
  B_NOT_MOVABLE = 0x00000001,
  B_NOT_CLOSABLE = 0x00000020,
  B_NOT_ZOOMABLE = 0x00000040,
  B_NOT_MINIMIZABLE = 0x00004000,
  B_NOT_RESIZABLE = 0x00000002,
  B_NOT_H_RESIZABLE = 0x00000004,
  B_NOT_V_RESIZABLE = 0x00000008,
  B_AVOID_FRONT = 0x00000080,
  B_AVOID_FOCUS = 0x00002000,
  B_WILL_ACCEPT_FIRST_CLICK = 0x00000010,
  B_OUTLINE_RESIZE = 0x00001000,
  B_NO_WORKSPACE_ACTIVATION = 0x00000100,
  B_NOT_ANCHORED_ON_ACTIVATE = 0x00020000,
  B_ASYNCHRONOUS_CONTROLS = 0x00080000,
  B_QUIT_ON_WINDOW_CLOSE = 0x00100000,
};

inline constexpr uint32 B_CURRENT_WORKSPACE = 0;
inline constexpr uint32 B_ALL_WORKSPACES = 0xffffffffu;

// Mouse buttons, as the "buttons" field of mouse messages carries them.
enum : uint32 {
  B_PRIMARY_MOUSE_BUTTON = 1,
  B_SECONDARY_MOUSE_BUTTON = 2,
  B_TERTIARY_MOUSE_BUTTON = 4,
};

// Transit codes of MouseMoved.
enum : uint32 {
  B_ENTERED_VIEW = 0,
  B_INSIDE_VIEW = 1,
  B_EXITED_VIEW = 2,
  B_OUTSIDE_VIEW = 3,
};

// SetMouseEventMask: which events, and the options.
enum : uint32 {
  B_POINTER_EVENTS = 0x00000001,
  B_KEYBOARD_EVENTS = 0x00000002,
};
enum : uint32 {
  B_LOCK_WINDOW_FOCUS = 0x00000001,
  B_SUSPEND_VIEW_FOCUS = 0x00000002,
  B_NO_POINTER_HISTORY = 0x00000004,
};

// Bytes of B_KEY_DOWN for the keys that have no printable character.
enum : uint8 {
  B_BACKSPACE = 0x08,
  B_RETURN = 0x0a,
  B_ENTER = 0x0a,
  B_SPACE = 0x20,
  B_TAB = 0x09,
  B_ESCAPE = 0x1b,
  B_LEFT_ARROW = 0x1c,
  B_RIGHT_ARROW = 0x1d,
  B_UP_ARROW = 0x1e,
  B_DOWN_ARROW = 0x1f,
  B_INSERT = 0x05,
  B_DELETE = 0x7f,
  B_HOME = 0x01,
  B_END = 0x04,
  B_PAGE_UP = 0x0b,
  B_PAGE_DOWN = 0x0c,
  B_FUNCTION_KEY = 0x10,
};

// Modifier keys ("modifiers" field).
enum : uint32 {
  B_SHIFT_KEY = 0x00000001,
  B_COMMAND_KEY = 0x00000002,
  B_CONTROL_KEY = 0x00000004,
  B_CAPS_LOCK = 0x00000008,
  B_SCROLL_LOCK = 0x00000010,
  B_NUM_LOCK = 0x00000020,
  B_OPTION_KEY = 0x00000040,
  B_MENU_KEY = 0x00000080,
  B_LEFT_SHIFT_KEY = 0x00000100,
  B_RIGHT_SHIFT_KEY = 0x00000200,
  B_LEFT_COMMAND_KEY = 0x00000400,
  B_RIGHT_COMMAND_KEY = 0x00000800,
  B_LEFT_CONTROL_KEY = 0x00001000,
  B_RIGHT_CONTROL_KEY = 0x00002000,
  B_LEFT_OPTION_KEY = 0x00004000,
  B_RIGHT_OPTION_KEY = 0x00008000,
};
// The modifier keys held now (as the last input event reported them).
uint32 modifiers();

// SetViewBitmap options.
enum : uint32 {
  B_TILE_BITMAP_X = 0x00000001,
  B_TILE_BITMAP_Y = 0x00000002,
  B_TILE_BITMAP = B_TILE_BITMAP_X | B_TILE_BITMAP_Y,
};

enum alignment : uint32 { B_ALIGN_LEFT, B_ALIGN_RIGHT, B_ALIGN_CENTER };
enum orientation : uint32 { B_HORIZONTAL, B_VERTICAL };
enum border_style : uint32 { B_PLAIN_BORDER, B_FANCY_BORDER, B_NO_BORDER };

// User-interface colours.
enum color_which : uint32 {
  B_PANEL_BACKGROUND_COLOR = 1,
  B_MENU_BACKGROUND_COLOR = 2,
  B_WINDOW_TAB_COLOR = 3,
  B_KEYBOARD_NAVIGATION_COLOR = 4,
  B_DESKTOP_COLOR = 5,
  B_MENU_SELECTION_BACKGROUND_COLOR = 6,
  B_MENU_ITEM_TEXT_COLOR = 7,
  B_MENU_SELECTED_ITEM_TEXT_COLOR = 8,
  B_PANEL_TEXT_COLOR = 10,
  B_CONTROL_BACKGROUND_COLOR = 11,
  B_CONTROL_TEXT_COLOR = 12,
  B_CONTROL_BORDER_COLOR = 13,
  B_CONTROL_HIGHLIGHT_COLOR = 14,
  B_SHINE_COLOR = 15,
  B_SHADOW_COLOR = 16,
};
rgb_color ui_color(color_which which);

// Tints for tint_color: below 1 lightens, above 1 darkens.
inline constexpr float B_LIGHTEN_MAX_TINT = 0.0f;
inline constexpr float B_LIGHTEN_2_TINT = 0.385f;
inline constexpr float B_LIGHTEN_1_TINT = 0.590f;
inline constexpr float B_NO_TINT = 1.0f;
inline constexpr float B_DARKEN_1_TINT = 1.147f;
inline constexpr float B_DARKEN_2_TINT = 1.295f;
inline constexpr float B_DARKEN_3_TINT = 1.407f;
inline constexpr float B_DARKEN_4_TINT = 1.555f;
inline constexpr float B_DARKEN_MAX_TINT = 2.0f;
inline constexpr float B_DISABLED_LABEL_TINT = B_DARKEN_3_TINT;
inline constexpr float B_HIGHLIGHT_BACKGROUND_TINT = B_DARKEN_2_TINT;
inline constexpr float B_DISABLED_MARK_TINT = B_LIGHTEN_2_TINT;
rgb_color tint_color(rgb_color color, float tint);
