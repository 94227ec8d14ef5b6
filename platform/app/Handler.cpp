/*
 * Ties a handler's life to its registry token and passes unhandled messages along a chain of next
 * handlers, with the looper's lock reached through looper_.
 */
#include "app/Handler.h"

#include "app/HandlerRegistry.h"
#include "app/Looper.h"

BHandler::BHandler(const char* name)
    : name_(name != nullptr ? name : ""), has_name_(name != nullptr), token_(zolt::HandlerRegistry::Add(this)) {}

BHandler::~BHandler() {
  // The token goes first, so no lookup can find the handler while it is being taken out of its
  // looper.
  zolt::HandlerRegistry::Remove(token_);
  BLooper* looper = looper_;
  if (looper != nullptr && looper != this) looper->RemoveHandler(this);
}

void BHandler::MessageReceived(BMessage* message) {
  // The chain must not form a circle, or this would recurse without end.
  if (next_handler_ != nullptr) next_handler_->MessageReceived(message);
}

BLooper* BHandler::Looper() const { return looper_; }

void BHandler::SetNextHandler(BHandler* handler) { next_handler_ = handler; }

BHandler* BHandler::NextHandler() const { return next_handler_; }

// has_name_ keeps a null name apart from an empty one.
const char* BHandler::Name() const { return has_name_ ? name_.c_str() : nullptr; }

void BHandler::SetName(const char* name) {
  has_name_ = name != nullptr;
  name_ = name != nullptr ? name : "";
}

bool BHandler::LockLooper() {
  BLooper* looper = looper_;
  if (looper == nullptr || !looper->Lock()) return false;
  // The handler may have moved to another looper while we waited.
  if (looper_ != looper) {
    looper->Unlock();
    return false;
  }
  return true;
}

void BHandler::UnlockLooper() {
  if (BLooper* looper = looper_; looper != nullptr) looper->Unlock();
}

int32 BHandler::Token() const { return token_; }
