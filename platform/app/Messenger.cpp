/*
 * A target is kept here as a pair of tokens, not as pointers. The constructors take the pair from
 * a live handler, looper or application and leave it at -1, -1 when they fail. Sending, validity
 * checks and target lookup go back to HandlerRegistry with the tokens on every call, so nothing
 * about the target is cached.
 */
#include "app/Messenger.h"

#include <strings.h>
#include <unistd.h>

#include "app/Application.h"
#include "app/HandlerRegistry.h"
#include "app/Message.h"

BMessenger::BMessenger() = default;

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result) {
  status_t status = B_OK;
  if (handler != nullptr) {
    const BLooper* owner = handler->Looper();
    if (owner == nullptr) {
      status = B_BAD_VALUE;
    } else if (looper != nullptr && looper != owner) {
      // A looper passed along with a handler is only a cross-check; on a mismatch neither token is
      // set. A handler 9 in looper 7 gives the pair 7, 9, and looper 7 alone gives 7, -1.
      status = B_MISMATCHED_VALUES;
    } else {
      looper_token_ = owner->Token();
      handler_token_ = handler->Token();
    }
  } else if (looper != nullptr) {
    looper_token_ = looper->Token();
  } else {
    status = B_BAD_VALUE;
  }
  if (result != nullptr) *result = status;
}

BMessenger::BMessenger(const char* signature, status_t* result) : BMessenger(signature, -1, result) {}

BMessenger::BMessenger(const char* signature, team_id team, status_t* result) {
  const bool ours = signature != nullptr && be_app != nullptr && strcasecmp(signature, be_app->Signature()) == 0 &&
                    (team == -1 || team == getpid());
  if (ours) looper_token_ = be_app->Token();
  if (result != nullptr) *result = ours ? B_OK : B_BAD_VALUE;
}

status_t BMessenger::SendMessage(BMessage* message, BHandler*, bigtime_t) const {
  if (message == nullptr) return B_BAD_VALUE;
  // This result stands unless the lookup hands over a looper.
  status_t status = B_BAD_PORT_ID;
  zolt::HandlerRegistry::With(looper_token_, [&](BHandler*, BLooper* looper) {
    if (looper != nullptr) status = looper->PostToToken(message, handler_token_);
  });
  return status;
}

status_t BMessenger::SendMessage(uint32 command, BHandler* replyTo) const {
  BMessage message(command);
  return SendMessage(&message, replyTo);
}

bool BMessenger::IsValid() const {
  bool valid = false;
  zolt::HandlerRegistry::With(looper_token_, [&](BHandler*, BLooper* looper) { valid = looper != nullptr; });
  return valid;
}

BHandler* BMessenger::Target(BLooper** looper) const {
  BLooper* owner = nullptr;
  zolt::HandlerRegistry::With(looper_token_, [&](BHandler*, BLooper* l) { owner = l; });
  // Stored before the early return, so a caller can tell a preferred handler (NULL with a looper)
  // from a looper that is gone (NULL and NULL).
  if (looper != nullptr) *looper = owner;
  if (owner == nullptr || handler_token_ < 0) return nullptr;
  BHandler* handler = nullptr;
  zolt::HandlerRegistry::With(handler_token_, [&](BHandler* h, BLooper*) { handler = h; });
  return handler;
}

bool BMessenger::LockTarget() const {
  BLooper* looper = nullptr;
  Target(&looper);
  // Like the platform's, this trusts the caller that the looper outlives the call.
  return looper != nullptr && looper->Lock();
}

// Compares tokens only: 7, -1 and 7, 9 differ even while handler 9 is the preferred one.
bool BMessenger::operator==(const BMessenger& other) const {
  return looper_token_ == other.looper_token_ && handler_token_ == other.handler_token_;
}
