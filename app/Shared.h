// Access to the plain fields that the player thread reads while another thread writes
// them (line and step fields, secs, current, track_count). Relaxed atomics: each value
// is read whole, and no ordering between fields is promised.
#pragma once

#include <atomic>

template <typename T>
T LoadShared(const T& field) {
  static_assert(std::atomic_ref<T>::is_always_lock_free);
  return std::atomic_ref<T>(const_cast<T&>(field)).load(std::memory_order_relaxed);
}

template <typename T, typename V>
void StoreShared(T& field, V value) {
  static_assert(std::atomic_ref<T>::is_always_lock_free);
  std::atomic_ref<T>(field).store(static_cast<T>(value), std::memory_order_relaxed);
}
