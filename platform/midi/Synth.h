// BSynth: the process-wide software synthesizer, be_synth. It owns the mixer that every BSamples
// plays through and the audio output, which it opens on first need: at the first Start or at
// SetSamplingRate. Any thread may call it. The first BMidiSynth or BSamples constructed creates
// it, static construction included; it lives until the process ends.
//
// Unload ends every voice and closes the output. The synthesizer stays usable: a later Start or
// SetSamplingRate opens the output again. A program may set be_synth to NULL after Unload; the
// sample players keep using the same synthesizer.
#pragma once

#include <atomic>
#include <memory>

#include "midi/MidiDefs.h"
#include "support/SupportDefs.h"

class BSynth;

namespace zolt {
class AudioOutput;
class AudioSink;
class Mixer;
struct MixerCounters;
// The one synthesizer, created on the first call (which sets be_synth).
BSynth& SharedSynth();
void InstallAudioSink(std::unique_ptr<AudioSink> sink);
}  // namespace zolt

class BSynth {
 public:
  BSynth(const BSynth&) = delete;
  BSynth& operator=(const BSynth&) = delete;

  status_t SetInterpolation(interpolation_mode mode);
  interpolation_mode Interpolation() const;
  // 8000 .. 192000 frames per second (44100 by default); opens the output at that rate.
  status_t SetSamplingRate(int32 rate);
  int32 SamplingRate() const;
  // Synth voices 0 .. 32 (kept for the API; nothing plays them), sample voices 1 .. 64 (32 by
  // default), limiter threshold 1 .. 32 (8 by default; see midi/Limiter.h for the curve).
  status_t SetVoiceLimits(int16 maxSynthVoices, int16 maxSampleVoices, int16 limiterThreshhold);
  int16 MaxSynthVoices() const;
  int16 MaxSampleVoices() const;
  int16 LimiterThreshhold() const;
  void Unload();
  // Copies the latest min(max_samples, 4096) output frames, oldest first, and returns how many;
  // silence before anything sounded. Never waits for the audio thread.
  int32 GetAudio(int16* pLeft, int16* pRight, int32 max_samples) const;

  // Behind the API.
  // Ends every voice that reads [data, data + size) and returns only once the audio thread no
  // longer reads that block, so the caller may free it. Not from the audio thread (a hook).
  void DropVoicesUsing(const void* data, size_t size);
  [[nodiscard]] zolt::MixerCounters Counters() const;

 private:
  friend class BSamples;
  friend BSynth& zolt::SharedSynth();
  friend void zolt::InstallAudioSink(std::unique_ptr<zolt::AudioSink> sink);

  BSynth();
  ~BSynth();
  [[nodiscard]] status_t EnsureOutput();

  std::unique_ptr<zolt::Mixer> mixer_;
  std::unique_ptr<zolt::AudioOutput> output_;
  std::atomic<int32> sampling_rate_{44100};
  std::atomic<int16> max_synth_voices_{0};
};

extern BSynth* be_synth;
