// CommandQueue: a bounded lock-free queue that hands fixed-size records from any number of
// producer threads to one consumer (the audio thread). Neither side blocks or allocates: Push
// fails when the queue is full, Pop fails when it is empty. Items keep their Push order.
//
// Each cell carries a sequence number: a producer claims a ticket with a CAS on the tail and
// publishes its cell by advancing the cell's sequence; the consumer takes a cell once its sequence
// shows it published. A producer preempted between claim and publish only delays the cells behind
// it; the consumer sees the queue as empty meanwhile and never waits. Tickets and the consumer's
// count of items taken give callers a way to tell when an item of theirs has been taken.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace zolt {

// Test seam: called by a producer between claiming its cell and publishing it.
using QueueClaimHook = void (*)();

template <typename T, size_t Capacity>
class CommandQueue {
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity is a power of two");
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  CommandQueue() {
    for (size_t i = 0; i < Capacity; ++i) cells_[i].sequence.store(i, std::memory_order_relaxed);
  }
  CommandQueue(const CommandQueue&) = delete;
  CommandQueue& operator=(const CommandQueue&) = delete;

  // Any thread. `ticket` (optional) receives the item's place in the queue's order: the item
  // is taken once Taken() exceeds it.
  [[nodiscard]] bool Push(const T& item, size_t* ticket_out = nullptr) {
    size_t ticket = tail_.load(std::memory_order_relaxed);
    for (;;) {
      Cell& cell = cells_[ticket & (Capacity - 1)];
      const size_t sequence = cell.sequence.load(std::memory_order_acquire);
      const auto lag = static_cast<std::ptrdiff_t>(sequence - ticket);
      if (lag == 0) {
        if (tail_.compare_exchange_weak(ticket, ticket + 1, std::memory_order_relaxed)) {
          if (const QueueClaimHook hook = claim_hook_.load(std::memory_order_acquire)) hook();
          cell.item = item;
          cell.sequence.store(ticket + 1, std::memory_order_release);
          if (ticket_out != nullptr) *ticket_out = ticket;
          return true;
        }
      } else if (lag < 0) {
        return false;  // full: the consumer has not freed this cell yet
      } else {
        ticket = tail_.load(std::memory_order_relaxed);
      }
    }
  }

  // The one consumer thread (or whoever holds the consumer's role while it does not run).
  [[nodiscard]] bool Pop(T* out) {
    Cell& cell = cells_[head_ & (Capacity - 1)];
    const size_t sequence = cell.sequence.load(std::memory_order_acquire);
    if (sequence != head_ + 1) return false;
    *out = cell.item;
    cell.sequence.store(head_ + Capacity, std::memory_order_release);
    ++head_;
    return true;
  }

  // The consumer: how many items it has taken so far.
  [[nodiscard]] size_t Taken() const { return head_; }

  void SetClaimHook(QueueClaimHook hook) { claim_hook_.store(hook, std::memory_order_release); }

 private:
  struct alignas(64) Cell {
    std::atomic<size_t> sequence;
    T item;
  };
  std::array<Cell, Capacity> cells_;
  alignas(64) std::atomic<size_t> tail_{0};
  alignas(64) size_t head_ = 0;  // consumer only
  std::atomic<QueueClaimHook> claim_hook_{nullptr};
};

}  // namespace zolt
