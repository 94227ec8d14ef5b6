// Audio output: the mixer is an AudioSource, and an AudioSink pulls stereo int16 frames from it.
//
// Which sink plays: by default the synthesizer opens an SdlAudioSink (a real device) the first
// time it needs output (the first BSamples::Start or BSynth::SetSamplingRate) and falls back to a
// NullAudioSink, which consumes frames in real time, when no device opens. A test calls
// zolt::InstallAudioSink(std::make_unique<testing::ManualAudioSink>()) before anything plays and
// then pulls the buffers itself. BSynth::Unload closes the sink; the next Start opens it again.
#pragma once

#include <memory>

#include "support/SupportDefs.h"

namespace zolt {

// Renders output frames on demand. Render is called by one thread at a time (the sink's).
class AudioSource {
 public:
  // Fills `frames` interleaved left/right frames. `firstFrameTime` is the system_time() at which
  // the sink pulls this buffer: the mixer places sample onsets on the timeline these times make.
  // Never blocks, never allocates.
  virtual void Render(int16* interleaved, int32 frames, bigtime_t firstFrameTime) = 0;

 protected:
  ~AudioSource() = default;
};

// An output: opened with a frame rate and the source to pull from, closed before it goes.
// Called from non-real-time threads; the owner serialises Open and Close.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Starts pulling from `source` at `frameRate` frames per second, two channels.
  [[nodiscard]] virtual status_t Open(int32 frameRate, AudioSource* source) = 0;
  // Returns once no Render call is running and none will follow. Harmless when not open.
  virtual void Close() = 0;
  // A short name for diagnostics: "sdl", "null", "manual".
  [[nodiscard]] virtual const char* Name() const = 0;
};

// Gives the synthesizer the sink to open from now on (closing the one in use, which ends every
// voice). nullptr restores the default: the SDL device, else the null sink.
void InstallAudioSink(std::unique_ptr<AudioSink> sink);

}  // namespace zolt
