// BMessenger: names a handler (or a looper's preferred handler) by tokens, so
// that it can be kept and used from any thread after the target is gone: then
// SendMessage fails and nothing is delivered. Copyable; owns nothing.
#pragma once

#include "support/Locker.h"
#include "support/SupportDefs.h"

class BHandler;
class BLooper;
class BMessage;

using team_id = int32;

class BMessenger {
 public:
  BMessenger();
  // A handler alone targets it in its looper; a looper alone, its preferred handler.
  BMessenger(const BHandler* handler, const BLooper* looper = nullptr, status_t* result = nullptr);
  // The running application of that signature (and team, unless -1): ours only.
  explicit BMessenger(const char* signature, team_id team = -1, status_t* result = nullptr);
  BMessenger(const char* signature, status_t* result);

  status_t SendMessage(BMessage* message, BHandler* replyTo = nullptr, bigtime_t timeout = B_INFINITE_TIMEOUT) const;
  status_t SendMessage(uint32 command, BHandler* replyTo = nullptr) const;
  bool IsValid() const;                      // the target's looper still exists
  BHandler* Target(BLooper** looper) const;  // NULL for the preferred handler
  bool LockTarget() const;                   // locks the target's looper
  bool operator==(const BMessenger& other) const;

 private:
  int32 looper_token_ = -1;
  int32 handler_token_ = -1;  // -1: the looper's preferred handler
};
