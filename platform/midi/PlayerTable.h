// PlayerTable: the state that each BSamples shares with the audio thread, in fixed slots so that
// a player can go away without waiting for the audio thread. A slot holds the player's count of
// live voices, its stop generation (Stop bumps it) and its epoch (bumped when the player goes).
// A voice remembers the epoch and stop generation it was started under and ends when either
// moves on. Every member is an atomic: any thread.
#pragma once

#include <array>
#include <atomic>

#include "support/SupportDefs.h"

namespace zolt {

struct PlayerRef {
  int32 slot = -1;
  uint32 epoch = 0;
  uint32 stop_generation = 0;
};

class PlayerTable {
 public:
  static constexpr int32 kSlots = 256;

  // A free slot, or -1 when every slot is taken.
  [[nodiscard]] int32 Acquire();
  // Ends the slot's voices and frees it.
  void Release(int32 slot);

  // The owner's side.
  [[nodiscard]] PlayerRef BeginVoice(int32 slot);  // counts one live voice
  void CancelVoice(const PlayerRef& ref);          // a voice that never reached the mixer
  void Stop(int32 slot);
  [[nodiscard]] bool IsPlaying(int32 slot, uint32 stop_generation) const;
  void SetVolume(int32 slot, float volume);
  [[nodiscard]] float Volume(int32 slot) const;

  // The audio thread's side.
  [[nodiscard]] bool IsCurrent(const PlayerRef& ref) const;
  void VoiceEnded(const PlayerRef& ref);

 private:
  struct Slot {
    std::atomic<bool> used{false};
    std::atomic<uint64> epoch_and_live{0};  // epoch in the high half, live voices in the low
    std::atomic<uint32> stop_generation{0};
    std::atomic<float> volume{1.0f};
  };
  std::array<Slot, kSlots> slots_;
};

}  // namespace zolt
