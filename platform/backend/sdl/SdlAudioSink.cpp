#include "backend/sdl/SdlAudioSink.h"

#include <SDL.h>

#include "kernel/OS.h"

namespace zolt {

namespace {
constexpr int kBufferFrames = 512;  // 11.6 ms at 44100 Hz, well inside the mixer's latency
constexpr int kFrameBytes = 2 * int(sizeof(int16));
}  // namespace

SdlAudioSink::~SdlAudioSink() { Close(); }

status_t SdlAudioSink::Open(int32 frameRate, AudioSource* source) {
  if (device_ != 0) return B_BUSY;
  if (source == nullptr || frameRate <= 0) return B_BAD_VALUE;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return B_ERROR;
  SDL_AudioSpec wanted{};
  wanted.freq = frameRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = [](void* self, Uint8* stream, int length) {
    Callback(self, stream, length);
  };
  wanted.userdata = this;
  source_ = source;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the device plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    source_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return B_ERROR;
  }
  SDL_PauseAudioDevice(device_, 0);
  return B_OK;
}

void SdlAudioSink::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // joins the device thread
  device_ = 0;
  source_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioSink::Callback(void* self, uint8* stream, int length) {
  auto* sink = static_cast<SdlAudioSink*>(self);
  sink->source_->Render(reinterpret_cast<int16*>(stream), length / kFrameBytes, system_time());
}

}  // namespace zolt
