/*
 * Keeps, for each slot, the numbers that decide whether a voice still belongs to its player.
 * BeginVoice counts a voice and returns the slot's epoch and stop generation as its ticket; the
 * ticket fails IsCurrent once either has moved, and VoiceEnded gives the count back. Epoch and
 * live count share one word, so one atomic step changes the count and checks whose it is. Calls
 * that take a ticket, and BeginVoice, index the table unchecked, so their slot must come from a
 * successful Acquire.
 */
#include "midi/PlayerTable.h"

namespace zolt {

namespace {
constexpr uint32 EpochOf(uint64 word) { return uint32(word >> 32); }
constexpr uint32 LiveOf(uint64 word) { return uint32(word); }
}  // namespace

int32 PlayerTable::Acquire() {
  for (int32 i = 0; i < kSlots; ++i) {
    bool expected = false;
    if (slots_[i].used.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
      slots_[i].volume.store(1.0f, std::memory_order_relaxed);
      return i;
    }
  }
  return -1;
}

void PlayerTable::Release(int32 slot) {
  if (slot < 0 || slot >= kSlots) return;
  Slot& s = slots_[slot];
  const uint32 epoch = EpochOf(s.epoch_and_live.load(std::memory_order_relaxed));
  // Epoch 3 with 2 live voices becomes epoch 4 with none, so a late VoiceEnded for epoch 3 finds
  // no match.
  s.epoch_and_live.store(uint64(epoch + 1) << 32, std::memory_order_release);
  s.stop_generation.fetch_add(1, std::memory_order_release);
  // Freed last: the next Acquire to win this slot then also sees the new epoch and generation.
  s.used.store(false, std::memory_order_release);
}

PlayerRef PlayerTable::BeginVoice(int32 slot) {
  Slot& s = slots_[slot];
  const uint64 word = s.epoch_and_live.fetch_add(1, std::memory_order_acq_rel);
  return PlayerRef{slot, EpochOf(word), s.stop_generation.load(std::memory_order_acquire)};
}

void PlayerTable::CancelVoice(const PlayerRef& ref) { VoiceEnded(ref); }

void PlayerTable::Stop(int32 slot) {
  if (slot < 0 || slot >= kSlots) return;
  slots_[slot].stop_generation.fetch_add(1, std::memory_order_release);
}

bool PlayerTable::IsPlaying(int32 slot, uint32 stop_generation) const {
  if (slot < 0 || slot >= kSlots) return false;
  const Slot& s = slots_[slot];
  // After Stop the count stays up until the voices are ended, but the generation has moved, so the
  // answer turns false at once.
  return LiveOf(s.epoch_and_live.load(std::memory_order_acquire)) > 0 &&
         s.stop_generation.load(std::memory_order_acquire) == stop_generation;
}

void PlayerTable::SetVolume(int32 slot, float volume) {
  if (slot < 0 || slot >= kSlots) return;
  slots_[slot].volume.store(volume, std::memory_order_relaxed);
}

float PlayerTable::Volume(int32 slot) const {
  if (slot < 0 || slot >= kSlots) return 0.0f;
  return slots_[slot].volume.load(std::memory_order_relaxed);
}

bool PlayerTable::IsCurrent(const PlayerRef& ref) const {
  const Slot& s = slots_[ref.slot];
  return EpochOf(s.epoch_and_live.load(std::memory_order_acquire)) == ref.epoch &&
         s.stop_generation.load(std::memory_order_acquire) == ref.stop_generation;
}

void PlayerTable::VoiceEnded(const PlayerRef& ref) {
  std::atomic<uint64>& word = slots_[ref.slot].epoch_and_live;
  uint64 current = word.load(std::memory_order_relaxed);
  // A voice of a player that has gone leaves the slot's next owner alone.
  while (EpochOf(current) == ref.epoch && LiveOf(current) > 0) {
    // A failed exchange reloads current, so the loop tests epoch and count again before it
    // subtracts; the count cannot borrow from the epoch half.
    if (word.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel)) return;
  }
}

}  // namespace zolt
