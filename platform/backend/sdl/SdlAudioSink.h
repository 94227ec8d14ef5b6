// SdlAudioSink: plays through an SDL2 audio device, 16-bit stereo at the requested rate.
// Implements: Open (starts SDL's audio subsystem alone, which needs no main thread, and opens
// the default device: PulseAudio, PipeWire, ALSA, or SDL's disk driver with
// SDL_AUDIODRIVER=disk), Close. The device's own thread calls the source with the time of each
// callback. Not implemented: choosing a device, hot-plug (a lost device falls silent).
#pragma once

#include "backend/AudioSink.h"

namespace zolt {

class SdlAudioSink final : public AudioSink {
 public:
  SdlAudioSink() = default;
  ~SdlAudioSink() override;
  SdlAudioSink(const SdlAudioSink&) = delete;
  SdlAudioSink& operator=(const SdlAudioSink&) = delete;

  [[nodiscard]] status_t Open(int32 frameRate, AudioSource* source) override;
  void Close() override;
  [[nodiscard]] const char* Name() const override { return "sdl"; }

 private:
  static void Callback(void* self, uint8* stream, int length);

  uint32 device_ = 0;  // SDL_AudioDeviceID, 0 while closed
  AudioSource* source_ = nullptr;
};

}  // namespace zolt
