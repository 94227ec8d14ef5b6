/*
 * Stamps the message in place, so the pointer must not be null.
 */
#include "interface/MessageDelivery.h"

#include "app/Message.h"

void BMessageDelivery::MarkDropped(BMessage* message, BPoint screenPoint) {
  message->was_dropped_ = true;
  message->drop_point_ = screenPoint;
}
