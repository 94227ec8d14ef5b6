/*
 * Keeps one process-wide observer with its context and calls it directly from the thread that
 * reports a start.
 */
#include "midi/SampleStartObserver.h"

#include <atomic>

namespace zolt {

namespace {
using Observer = void (*)(const SampleStart&, void*);
// Constant-initialised: usable from static construction in any order.
constinit std::atomic<Observer> g_observer{nullptr};
constinit std::atomic<void*> g_context{nullptr};
}  // namespace

void SetSampleStartObserver(Observer observer, void* context) {
  g_observer.store(nullptr, std::memory_order_release);
  g_context.store(context, std::memory_order_release);
  // Stored after the context, so a notification that loads this observer also sees the context
  // that goes with it.
  g_observer.store(observer, std::memory_order_release);
}

void NotifySampleStart(const SampleStart& start) {
  const Observer observer = g_observer.load(std::memory_order_acquire);
  if (observer != nullptr) observer(start, g_context.load(std::memory_order_acquire));
}

}  // namespace zolt
