// BMessageDelivery: sets the delivery information of a message that the window
// hands to a view (a drop: WasDropped, DropPoint). Window thread, window locked.
#pragma once

#include "support/Point.h"

class BMessage;

class BMessageDelivery {
 public:
  static void MarkDropped(BMessage* message, BPoint screenPoint);
};
