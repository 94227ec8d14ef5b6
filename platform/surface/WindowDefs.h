// Window types, looks and feels: what a window asks of the window system.
#pragma once

#include "support/SupportDefs.h"

// Titled, modal, document and bordered have the same numbers as their looks below, but floating is
// 21 here and 7 there, so a type cannot simply be cast to a look.
enum window_type : uint32 {
  B_UNTYPED_WINDOW = 0,
  B_TITLED_WINDOW = 1,
  B_MODAL_WINDOW = 3,
  B_DOCUMENT_WINDOW = 11,
  B_BORDERED_WINDOW = 20,
  B_FLOATING_WINDOW = 21,
};

enum window_look : uint32 {
  B_BORDERED_WINDOW_LOOK = 20,
  B_NO_BORDER_WINDOW_LOOK = 19,
  B_TITLED_WINDOW_LOOK = 1,
  B_DOCUMENT_WINDOW_LOOK = 11,
  B_MODAL_WINDOW_LOOK = 3,
  B_FLOATING_WINDOW_LOOK = 7,
};

enum window_feel : uint32 {
  B_NORMAL_WINDOW_FEEL = 0,
  B_MODAL_SUBSET_WINDOW_FEEL = 2,
  B_MODAL_APP_WINDOW_FEEL = 1,
  B_MODAL_ALL_WINDOW_FEEL = 3,
  B_FLOATING_SUBSET_WINDOW_FEEL = 5,
  B_FLOATING_APP_WINDOW_FEEL = 4,
  B_FLOATING_ALL_WINDOW_FEEL = 6,
};
