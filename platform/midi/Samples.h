// BSamples: a sample player. Start plays a block of sample data through be_synth without
// copying it (the block stays the caller's and must outlive the voice: see
// BSynth::DropVoicesUsing). Each Start adds a voice; none cuts another. Any thread may call it;
// Start never blocks or allocates once the output is open; from an exit or loop hook it never
// opens the output (a sound started while the output closes plays from its next open). Owns a slot of the mixer's
// player table, released (ending its voices) on destruction.
#pragma once

#include <atomic>

#include "midi/MidiDefs.h"
#include "support/SupportDefs.h"

class BSamples {
 public:
  BSamples();
  virtual ~BSamples();
  BSamples(const BSamples&) = delete;
  BSamples& operator=(const BSamples&) = delete;

  // pitch: source frames per second (the data's own rate plays it at its speed); loop_end is
  // exclusive, and loop_end > loop_start loops while the loop hook (none: always) says so;
  // volume: linear gain; stereoPosition: -5 (left) .. 0 (centre) .. +5 (right), constant power;
  // for stereo data the same left and right gains apply to its two channels.
  // raw_format 0: by size (1 = unsigned 8, 2 = signed 16, 4 = signed 32); else a
  // media_raw_audio_format code (0x1, 0x2, 0x4, 0x11, 0x24). Bad arguments are ignored. The voice
  // sounds Mixer::kOutputLatency after the call, on the exact frame.
  void Start(void* sampleData, int32 frames, int16 bytes_per_sample, int16 channel_count, double pitch, int32 loopStart,
             int32 loopEnd, double sampleVolume, double stereoPosition, int32 hookArg,
             sample_loop_hook pLoopContinueProc, sample_exit_hook pDoneProc, uint32 raw_format = 0);
  // True while a voice started since the last Stop is scheduled or sounding.
  bool IsPlaying();
  // Ends this player's voices (at the next output buffer).
  void Stop();
  // A gain on all of this player's voices, 1.0 by default.
  void SetVolume(double volume);
  double Volume();

 private:
  int32 slot_ = -1;
  std::atomic<uint32> stop_generation_{0};  // the one the latest Start ran under
};
