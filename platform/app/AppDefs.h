// Message codes that the kits send and handle.
#pragma once

#include "support/SupportDefs.h"

enum : uint32 {
  B_QUIT_REQUESTED = '_QRQ',
  B_SIMPLE_DATA = 'DATA',
  B_MOUSE_DOWN = '_MDN',
  B_MOUSE_UP = '_MUP',
  B_MOUSE_MOVED = '_MMV',
  B_MOUSE_WHEEL_CHANGED = '_MWC',
  B_KEY_DOWN = '_KYD',
  B_KEY_UP = '_KYU',
  B_WINDOW_ACTIVATED = '_ACT',
  B_PULSE = '_PUL',
  B_SILENT_RELAUNCH = 'AREL',
  B_ARCHIVED_OBJECT = 'ARCV',
  B_WINDOW_RESIZED = '_WRS',
  B_WINDOW_MOVED = '_WMV',
  B_VIEW_RESIZED = '_VRS',
  B_VIEW_MOVED = '_VMV',
  B_MOUSE_IDLE = 'MSId',
  B_READY_TO_RUN = '_RTR',
  B_CANCEL = '_CNC',
};

namespace zolt {
// Sent by the app kit to every registered window on a second launch; BWindow activates itself.
inline constexpr uint32 kActivateWindowRequest = 'zACT';
// Makes a looper quit on its own thread without asking QuitRequested (QuitAllWindows).
inline constexpr uint32 kQuitNowRequest = 'zQNW';
}  // namespace zolt
