// The process-wide table from handler tokens to live handlers. Messengers and
// queued messages hold tokens, never pointers, and look the handler up here.
// Any thread. Owns nothing: handlers add and remove themselves.
#pragma once

#include <functional>

#include "support/SupportDefs.h"

class BHandler;
class BLooper;

namespace zolt {

class HandlerRegistry {
 public:
  static int32 Add(BHandler* handler);  // a new token, never reused
  static void MarkLooper(int32 token, BLooper* looper);
  static void Remove(int32 token);  // idempotent
  // Calls fn with the live handler and, if it is one, looper (or nullptrs)
  // while they cannot be removed; fn must not lock a looper nor call back here.
  static void With(int32 token, const std::function<void(BHandler*, BLooper*)>& fn);
};

}  // namespace zolt
