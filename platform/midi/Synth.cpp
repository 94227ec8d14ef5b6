/*
 * Creates the one synthesizer and guards its settings before they reach the mixer and the output.
 * Values out of range return B_BAD_VALUE and change nothing. Sample players share its mixer
 * directly, so a start passes through here just to have the output opened.
 */
#include "midi/Synth.h"

#include "midi/AudioOutput.h"
#include "midi/Mixer.h"

// Constant-initialised, so it reads NULL until the first synthesizer is made, whatever order
// the other translation units' statics are built in.
BSynth* be_synth = nullptr;

namespace {
constexpr int32 kMinRate = 8000;
constexpr int32 kMaxRate = 192000;
constexpr int16 kMaxSynthVoices = 32;
constexpr int16 kMaxThreshold = 32;
}  // namespace

namespace zolt {

BSynth& SharedSynth() {
  // The language builds a local static once, even when several threads make the first call, and it
  // works during other units' static construction.
  static BSynth synth;
  return synth;
}

void InstallAudioSink(std::unique_ptr<AudioSink> sink) { SharedSynth().output_->Install(std::move(sink)); }

}  // namespace zolt

// The output takes a reference to the mixer, so mixer_ must stay declared before output_ in the
// class.
BSynth::BSynth() : mixer_(std::make_unique<zolt::Mixer>()), output_(std::make_unique<zolt::AudioOutput>(*mixer_)) {
  be_synth = this;
}

BSynth::~BSynth() {
  // The output goes first, while the mixer it refers to still exists.
  output_.reset();
  // The program may have changed be_synth itself; another value is left as it is.
  if (be_synth == this) be_synth = nullptr;
}

status_t BSynth::SetInterpolation(interpolation_mode mode) {
  if (mode < B_DROP_SAMPLE || mode > B_LINEAR_INTERPOLATION) return B_BAD_VALUE;
  mixer_->SetInterpolation(mode);
  return B_OK;
}

interpolation_mode BSynth::Interpolation() const { return mixer_->Interpolation(); }

status_t BSynth::SetSamplingRate(int32 rate) {
  if (rate < kMinRate || rate > kMaxRate) return B_BAD_VALUE;
  // Stored before opening, so the rate is kept even if the open fails and a later EnsureOutput
  // tries it again.
  sampling_rate_.store(rate, std::memory_order_relaxed);
  return output_->EnsureOpen(rate);
}

int32 BSynth::SamplingRate() const { return sampling_rate_.load(std::memory_order_relaxed); }

status_t BSynth::SetVoiceLimits(int16 maxSynthVoices, int16 maxSampleVoices, int16 limiterThreshhold) {
  // All three are checked before the first store: limits of 0, 65 and 8 fail on the 65 and leave
  // the old settings whole.
  if (maxSynthVoices < 0 || maxSynthVoices > kMaxSynthVoices || maxSampleVoices < 1 ||
      maxSampleVoices > zolt::Mixer::kMaxVoices || limiterThreshhold < 1 || limiterThreshhold > kMaxThreshold) {
    return B_BAD_VALUE;
  }
  max_synth_voices_.store(maxSynthVoices, std::memory_order_relaxed);
  mixer_->SetVoiceLimit(maxSampleVoices);
  mixer_->SetLimiterThreshold(limiterThreshhold);
  return B_OK;
}

int16 BSynth::MaxSynthVoices() const { return max_synth_voices_.load(std::memory_order_relaxed); }

int16 BSynth::MaxSampleVoices() const { return mixer_->VoiceLimit(); }

int16 BSynth::LimiterThreshhold() const { return mixer_->LimiterThreshold(); }

void BSynth::Unload() { output_->Close(); }

int32 BSynth::GetAudio(int16* pLeft, int16* pRight, int32 max_samples) const {
  return mixer_->GetAudio(pLeft, pRight, max_samples);
}

void BSynth::DropVoicesUsing(const void* data, size_t size) { mixer_->DropVoicesUsing(data, size); }

zolt::MixerCounters BSynth::Counters() const { return mixer_->Counters(); }

// Reads the rate at each call, so an output opened again after Unload gets the last valid rate
// that was set.
status_t BSynth::EnsureOutput() { return output_->EnsureOpen(SamplingRate()); }
