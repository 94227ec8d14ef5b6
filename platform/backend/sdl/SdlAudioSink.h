// SdlAudioSink: plays through an SDL2 audio device, 16-bit stereo at the requested rate.
// Implements: Open (starts SDL's audio subsystem alone, which needs no main thread, and opens
// the default device: PulseAudio, PipeWire, ALSA, or SDL's disk driver with
// SDL_AUDIODRIVER=disk), Close. The device's own thread calls the source with the time of each
// callback, and can note when each buffer goes to the device, to time the device's own clock.
// Not implemented: choosing a device, hot-plug (a lost device falls silent).
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "backend/AudioSink.h"

namespace zolt {

// One buffer handed to the device: its first output frame since Open and the system time.
struct HandedBuffer {
  int64 frame = 0;
  bigtime_t time = 0;
};

class SdlAudioSink final : public AudioSink {
 public:
  SdlAudioSink() = default;
  ~SdlAudioSink() override;
  SdlAudioSink(const SdlAudioSink&) = delete;
  SdlAudioSink& operator=(const SdlAudioSink&) = delete;

  [[nodiscard]] status_t Open(int32 frameRate, AudioSource* source) override;
  void Close() override;
  [[nodiscard]] const char* Name() const override { return "sdl"; }

  // While closed: from the next Open on, notes the first `capacity` buffers handed over.
  void NoteBuffers(size_t capacity);
  // Any thread: the buffers noted since the last Open, oldest first.
  [[nodiscard]] std::vector<HandedBuffer> Notes() const;

 private:
  static void Callback(void* self, uint8* stream, int length);

  uint32 device_ = 0;  // SDL_AudioDeviceID, 0 while closed
  AudioSource* source_ = nullptr;
  // Written by the device's thread below noted_, which publishes them; sized while closed.
  std::unique_ptr<HandedBuffer[]> notes_;
  size_t note_capacity_ = 0;
  std::atomic<size_t> noted_{0};
  int64 frames_handed_ = 0;  // the device's thread's, set while closed
};

}  // namespace zolt
