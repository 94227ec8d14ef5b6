// Mixer: the synthesizer's engine. Producers on any thread hand it voices through a lock-free
// queue; the audio thread (the sink's Render) mixes them in float at the output rate, limits the
// sum and writes stereo int16, keeping the latest output for GetAudio. Owned by BSynth.
//
// The renderer's role (everything marked "renderer only") belongs to whoever holds the render
// sequence at an odd value: the audio thread for each buffer, or, while no buffer is being
// rendered, a thread that must finish a request itself (a full queue, closing the output).
// Render never waits for it: a buffer that finds the role taken comes out silent and is counted.
#pragma once

#include <array>
#include <atomic>
#include <vector>

#include "backend/AudioSink.h"
#include "midi/CommandQueue.h"
#include "midi/Limiter.h"
#include "midi/OutputRing.h"
#include "midi/PlayerTable.h"
#include "midi/Timeline.h"
#include "midi/Voice.h"

namespace zolt {

struct MixerCounters {
  uint64 accepted_starts = 0;
  uint64 rejected_starts = 0;  // bad arguments, or a player without a slot
  uint64 dropped_starts = 0;   // the queue was full
  uint64 late_onsets = 0;      // onset frame already rendered when the voice arrived
  uint64 stolen_voices = 0;    // ended early by the voice limit
  uint64 missed_buffers = 0;   // rendered silent because the renderer's role was taken
};

class Mixer final : public AudioSource {
 public:
  static constexpr int32 kMaxVoices = 64;
  // A voice sounds this long after its stamp, so that it reaches the audio thread in time.
  static constexpr bigtime_t kOutputLatency = 20'000;

  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Any thread. False when the queue is full (the request is dropped and counted).
  [[nodiscard]] bool Submit(const VoiceRequest& request);
  // Any thread but the audio thread (and no exit hook): ends every voice that reads
  // [data, data + size), starts queued before the call included, and returns once the renderer
  // has acted on this drop, so no rendering can read that block any more. While nobody renders,
  // the caller does the renderer's work itself; a buffer due meanwhile comes out silent.
  void DropVoicesUsing(const void* data, size_t size);

  void SetInterpolation(interpolation_mode mode);
  [[nodiscard]] interpolation_mode Interpolation() const;
  void SetVoiceLimit(int16 voices);  // 1 .. kMaxVoices
  [[nodiscard]] int16 VoiceLimit() const;
  void SetLimiterThreshold(int16 threshold);
  [[nodiscard]] int16 LimiterThreshold() const;
  int32 GetAudio(int16* left, int16* right, int32 max) const;
  void NoteRejectedStart();
  [[nodiscard]] PlayerTable& Players() { return players_; }
  [[nodiscard]] MixerCounters Counters() const;

  // Only while no sink pulls. Restart begins a new output at frame 0 and `frame_rate`; EndAll
  // ends every voice and every request still queued, and appends their exit hooks to `exits`
  // for the caller to run once it holds no lock that a hook starting a sound would need.
  void Restart(int32 frame_rate);
  void EndAll(std::vector<ExitCall>& exits);
  // True on the thread that holds the renderer's role now: inside Render, and in the exit hooks
  // it runs. Such a thread must not wait for anything that waits for a buffer to end.
  [[nodiscard]] static bool RenderingHere();
  // Test seam: every producer of the start queue calls `hook` between claim and publish.
  void SetQueueClaimHook(QueueClaimHook hook) { commands_.SetClaimHook(hook); }

  void Render(int16* interleaved, int32 frames, bigtime_t firstFrameTime) override;

 private:
  static constexpr int32 kBlockFrames = 1024;
  static constexpr size_t kQueueSize = 256;

  struct Command {
    enum class Kind : uint8 { kStart, kDrop } kind = Kind::kStart;
    VoiceRequest start;
    const uint8* drop_begin = nullptr;
    const uint8* drop_end = nullptr;
  };

  [[nodiscard]] bool TryClaim();
  void ClaimWaiting();
  void Release();
  // Does the renderer's work if nobody holds its role (a queue nobody else empties).
  void ServeQueueIfIdle();

  // Renderer only.
  void ProcessCommands();
  void AddVoice(const VoiceRequest& request);
  void EndVoice(int32 index);
  [[nodiscard]] ExitCall RemoveVoice(int32 index);
  void PublishTaken();
  void EndVoicesReading(const uint8* begin, const uint8* end);
  void EndVoicesOverLimit(int32 limit);
  void EndStoppedVoices();
  void MixBlock(int16* out, int32 frames, interpolation_mode mode);

  CommandQueue<Command, kQueueSize> commands_;
  std::atomic<uint64> render_sequence_{0};  // odd while the renderer's role is held
  // The queue's count of commands taken, published once the renderer has acted on them.
  std::atomic<size_t> commands_done_{0};

  // Renderer only.
  std::array<Voice, kMaxVoices> voices_;
  int32 voice_count_ = 0;
  uint64 next_serial_ = 0;
  Timeline timeline_;
  int64 frame_ = 0;  // output frame at the start of the next buffer
  int32 rate_ = 44100;
  Limiter limiter_;
  std::array<float, 2 * kBlockFrames> mix_{};

  // Any thread.
  std::atomic<int> interpolation_{B_DROP_SAMPLE};
  std::atomic<int16> voice_limit_{32};
  std::atomic<int16> threshold_{8};
  OutputRing ring_;
  PlayerTable players_;
  std::atomic<uint64> accepted_starts_{0};
  std::atomic<uint64> rejected_starts_{0};
  std::atomic<uint64> dropped_starts_{0};
  std::atomic<uint64> late_onsets_{0};
  std::atomic<uint64> stolen_voices_{0};
  std::atomic<uint64> missed_buffers_{0};
};

}  // namespace zolt
