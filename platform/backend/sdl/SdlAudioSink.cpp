#include "backend/sdl/SdlAudioSink.h"

#include <SDL.h>

#include "app/MainThread.h"
#include "kernel/OS.h"

namespace zolt {

namespace {
constexpr int kBufferFrames = 512;  // 11.6 ms at 44100 Hz, well inside the mixer's latency
constexpr int kFrameBytes = 2 * int(sizeof(int16));

// SDL keeps state for each thread that calls it (its error text) and frees it only for
// threads of its own; the synthesizer opens and closes its output from ours.
struct ThreadStateRelease {
  ~ThreadStateRelease() {
    if (!IsMainThread()) SDL_TLSCleanup();
  }
};
}  // namespace

SdlAudioSink::~SdlAudioSink() { Close(); }

status_t SdlAudioSink::Open(int32 frameRate, AudioSource* source) {
  if (device_ != 0) return B_BUSY;
  if (source == nullptr || frameRate <= 0) return B_BAD_VALUE;
  const ThreadStateRelease release;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return B_ERROR;
  SDL_AudioSpec wanted{};
  wanted.freq = frameRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = [](void* self, Uint8* stream, int length) { Callback(self, stream, length); };
  wanted.userdata = this;
  source_ = source;
  frames_handed_ = 0;
  noted_.store(0, std::memory_order_relaxed);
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
  const ThreadStateRelease release;
  SDL_CloseAudioDevice(device_);  // joins the device thread
  device_ = 0;
  source_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioSink::NoteBuffers(size_t capacity) {
  if (device_ != 0) return;
  notes_ = std::make_unique<HandedBuffer[]>(capacity);
  note_capacity_ = capacity;
  noted_.store(0, std::memory_order_relaxed);
}

std::vector<HandedBuffer> SdlAudioSink::Notes() const {
  const size_t count = noted_.load(std::memory_order_acquire);
  return std::vector<HandedBuffer>(notes_.get(), notes_.get() + count);
}

void SdlAudioSink::Callback(void* self, uint8* stream, int length) {
  auto* sink = static_cast<SdlAudioSink*>(self);
  const int32 frames = length / kFrameBytes;
  sink->source_->Render(reinterpret_cast<int16*>(stream), frames, system_time());
  // SDL hands the buffer over as the callback returns.
  const size_t noted = sink->noted_.load(std::memory_order_relaxed);
  if (noted < sink->note_capacity_) {
    sink->notes_[noted] = HandedBuffer{sink->frames_handed_, system_time()};
    sink->noted_.store(noted + 1, std::memory_order_release);
  }
  sink->frames_handed_ += frames;
}

}  // namespace zolt
