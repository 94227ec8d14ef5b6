/*
 * Sends messages by copying: Invoke takes the message passed in, or else the stored model, and
 * hands a copy to Send, which stamps it and posts it through the messenger. The model is left
 * unstamped, so it serves for repeated invocations.
 */
#include "interface/Invoker.h"

#include "app/Handler.h"
#include "app/Looper.h"
#include "app/Message.h"
#include "kernel/OS.h"

BInvoker::BInvoker() = default;

BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper) : message_(message) {
  (void)SetTarget(handler, looper);
}

BInvoker::BInvoker(BMessage* message, BMessenger target) : message_(message), target_(target) {}

BInvoker::~BInvoker() = default;

status_t BInvoker::SetMessage(BMessage* message) {
  // Resetting to the pointer already held would delete the message and keep a dangling pointer.
  if (message != message_.get()) message_.reset(message);
  return B_OK;
}

BMessage* BInvoker::Message() const { return message_.get(); }

uint32 BInvoker::Command() const { return message_ != nullptr ? message_->what : 0; }

status_t BInvoker::SetTarget(const BHandler* handler, const BLooper* looper) {
  if (handler == nullptr && looper == nullptr) {
    target_ = BMessenger();
    return B_OK;
  }
  status_t status = B_OK;
  // Built aside first, so a handler or looper that is refused leaves the previous target in place.
  BMessenger target(handler, looper, &status);
  if (status != B_OK) return status;
  target_ = target;
  return B_OK;
}

status_t BInvoker::SetTarget(BMessenger messenger) {
  target_ = messenger;
  return B_OK;
}

bool BInvoker::IsTargetLocal() const { return target_.IsValid(); }

BHandler* BInvoker::Target(BLooper** looper) const { return target_.Target(looper); }

BMessenger BInvoker::Messenger() const { return target_; }

status_t BInvoker::Invoke(BMessage* message) {
  const BMessage* model = message != nullptr ? message : message_.get();
  if (model == nullptr) return B_BAD_VALUE;
  BMessage copy(*model);
  return Send(&copy);
}

status_t BInvoker::Send(BMessage* copy) {
  (void)copy->RemoveName("when");
  // Any earlier "when" was removed above, so a message that is sent on again carries just the new
  // time.
  copy->AddInt64("when", system_time());
  if (!copy->HasField("source")) copy->AddPointer("source", this);
  return target_.SendMessage(copy);
}
