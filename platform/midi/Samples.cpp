/*
 * Turns each Start into a VoiceRequest for the shared synthesizer's mixer, while the other methods
 * only read or change the player's slot in the table. Start checks its arguments, opens the
 * output, counts the voice and then queues it. A player that got no slot keeps -1: its starts are
 * rejected, IsPlaying is false and Volume is 0.
 */
#include "midi/Samples.h"

#include <cmath>

#include "kernel/OS.h"
#include "midi/Mixer.h"
#include "midi/SampleStartObserver.h"
#include "midi/Synth.h"

BSamples::BSamples() : slot_(zolt::SharedSynth().mixer_->Players().Acquire()) {}

BSamples::~BSamples() { zolt::SharedSynth().mixer_->Players().Release(slot_); }

void BSamples::Start(void* sampleData, int32 frames, int16 bytes_per_sample, int16 channel_count, double pitch,
                     int32 loopStart, int32 loopEnd, double sampleVolume, double stereoPosition, int32 hookArg,
                     sample_loop_hook pLoopContinueProc, sample_exit_hook pDoneProc, uint32 raw_format) {
  // Taken before anything else, so time spent opening the output does not move the onset: a stamp
  // of 1,000,000 gives 1,020,000.
  const bigtime_t stamp = system_time();
  zolt::NotifySampleStart(
      {sampleData, frames, bytes_per_sample, channel_count, pitch, sampleVolume, stereoPosition, raw_format, stamp});
  BSynth& synth = zolt::SharedSynth();
  zolt::Mixer& mixer = *synth.mixer_;
  const auto layout = zolt::SampleLayoutFor(bytes_per_sample, channel_count, raw_format);
  // The negated comparison rejects NaN along with zero and negative pitches, which leaves infinity
  // for isfinite.
  if (slot_ < 0 || sampleData == nullptr || frames <= 0 || !layout.ok() || !(pitch > 0.0) || !std::isfinite(pitch)) {
    mixer.NoteRejectedStart();
    return;
  }
  // A hook on the audio thread must not wait for a close that waits for its buffer to end: its
  // voice waits in the queue for the output to be open.
  if (!zolt::Mixer::RenderingHere() && synth.EnsureOutput() != B_OK) {
    mixer.NoteRejectedStart();
    return;
  }
  zolt::VoiceRequest request;
  request.data = static_cast<const uint8*>(sampleData);
  request.frames = frames;
  request.layout = layout.value();
  request.pitch = pitch;
  request.loop_start = loopStart;
  request.loop_end = loopEnd;
  zolt::PanGains(sampleVolume, stereoPosition, &request.gain_left, &request.gain_right);
  request.hook_arg = hookArg;
  request.loop_hook = pLoopContinueProc;
  request.exit_hook = pDoneProc;
  request.onset_time = stamp + zolt::Mixer::kOutputLatency;
  // Counted before Submit, because the renderer may end the voice before Submit returns;
  // VoiceEnded would then find nothing to subtract and the later count would stay up.
  request.player = mixer.Players().BeginVoice(slot_);
  stop_generation_.store(request.player.stop_generation, std::memory_order_relaxed);
  // A request that was not queued has no renderer to end it, so its count is taken back here.
  if (!mixer.Submit(request)) mixer.Players().CancelVoice(request.player);
}

bool BSamples::IsPlaying() {
  return zolt::SharedSynth().mixer_->Players().IsPlaying(slot_, stop_generation_.load(std::memory_order_relaxed));
}

void BSamples::Stop() { zolt::SharedSynth().mixer_->Players().Stop(slot_); }

void BSamples::SetVolume(double volume) {
  // Negative, NaN and infinite gains all become silence.
  if (!(volume >= 0.0) || !std::isfinite(volume)) volume = 0.0;
  zolt::SharedSynth().mixer_->Players().SetVolume(slot_, float(volume));
}

double BSamples::Volume() { return zolt::SharedSynth().mixer_->Players().Volume(slot_); }
