/*
 * Hands out increasing tokens and keeps a mutex-guarded map from each to its handler, so a stale
 * token finds nothing instead of a dangling pointer.
 */
#include "app/HandlerRegistry.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace zolt {
namespace {

struct Entry {
  BHandler* handler;
  BLooper* looper;
};

struct Table {
  std::mutex mutex;
  std::unordered_map<int32, Entry> handlers;  // guarded by mutex
  int32 next_token = 1;                       // guarded by mutex
};

Table& table() {
  // Never destroyed: looper threads may still finish deleting a looper after main() returns.
  static Table* const instance = std::make_unique<Table>().release();
  return *instance;
}

}  // namespace

int32 HandlerRegistry::Add(BHandler* handler) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.mutex);
  const int32 token = t.next_token++;
  // The looper stays null until BLooper's constructor calls MarkLooper, since the BHandler
  // constructor runs first.
  t.handlers.emplace(token, Entry{handler, nullptr});
  return token;
}

void HandlerRegistry::MarkLooper(int32 token, BLooper* looper) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.mutex);
  if (const auto it = t.handlers.find(token); it != t.handlers.end()) it->second.looper = looper;
}

void HandlerRegistry::Remove(int32 token) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.mutex);
  // Erasing an absent token does nothing, which ~BLooper relies on: it removes the token, then
  // ~BHandler does so again.
  t.handlers.erase(token);
}

void HandlerRegistry::With(int32 token, const std::function<void(BHandler*, BLooper*)>& fn) {
  Table& t = table();
  // Held while fn runs, so a destructor calling Remove waits until fn is done with the pointers.
  std::lock_guard<std::mutex> guard(t.mutex);
  const auto it = t.handlers.find(token);
  if (it == t.handlers.end()) {
    fn(nullptr, nullptr);
  } else {
    fn(it->second.handler, it->second.looper);
  }
}

}  // namespace zolt
