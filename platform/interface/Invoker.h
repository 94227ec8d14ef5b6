// BInvoker: a model message and a target; Invoke posts a copy of the message to
// the target through a BMessenger, so a target that has gone away is simply not
// reached. Used on the thread that owns the invoker (a control: its window's).
// Owns the model message.
#pragma once

#include <memory>

#include "app/Messenger.h"
#include "support/SupportDefs.h"

class BHandler;
class BLooper;
class BMessage;

class BInvoker {
 public:
  BInvoker();
  BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = nullptr);  // takes the message
  BInvoker(BMessage* message, BMessenger target);                                         // takes the message
  virtual ~BInvoker();
  BInvoker(const BInvoker&) = delete;
  BInvoker& operator=(const BInvoker&) = delete;

  virtual status_t SetMessage(BMessage* message);  // takes the message; nullptr clears it
  BMessage* Message() const;
  uint32 Command() const;  // the model message's code, 0 without one

  // A handler alone: that handler in its looper (it must be in one); a looper
  // alone: its preferred handler. Both null: no target.
  virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = nullptr);
  virtual status_t SetTarget(BMessenger messenger);
  bool IsTargetLocal() const;
  BHandler* Target(BLooper** looper = nullptr) const;
  BMessenger Messenger() const;

  // Posts a copy of `message` (or of the model message) with "when" (int64,
  // system_time) and "source" (pointer to the invoker, unless already set).
  virtual status_t Invoke(BMessage* message = nullptr);

 protected:
  // Stamps a copy the caller made (and filled) as Invoke does, and posts it.
  status_t Send(BMessage* copy);

 private:
  std::unique_ptr<BMessage> message_;
  BMessenger target_;
};
