// BHandler: an object that receives messages in its looper's thread. It is
// named by a token that is never reused, so a message for a deleted handler is
// dropped rather than delivered. Call it with its looper locked (or before it
// has a looper). Owns only its name.
#pragma once

#include <atomic>
#include <string>

#include "app/Archivable.h"
#include "support/SupportDefs.h"

class BLooper;
class BMessage;

class BHandler : public BArchivable {
 public:
  explicit BHandler(const char* name = nullptr);
  ~BHandler() override;  // unregisters its token: later messages to it are dropped

  // Default: hands the message to NextHandler(), or drops it when there is none.
  virtual void MessageReceived(BMessage* message);

  BLooper* Looper() const;
  void SetNextHandler(BHandler* handler);
  BHandler* NextHandler() const;
  const char* Name() const;
  void SetName(const char* name);
  bool LockLooper();
  void UnlockLooper();
  int32 Token() const;

 private:
  friend class BLooper;

  std::string name_;
  bool has_name_ = false;
  std::atomic<BLooper*> looper_{nullptr};  // set by BLooper::AddHandler/RemoveHandler
  BHandler* next_handler_ = nullptr;
  const int32 token_;
};
