/*
 * Passes the synthesizer's calls on to a sink chosen in Open: the SDL device, or the null sink
 * when that fails. sink_ owns the choice, and device_ points into it only while it is the SDL
 * device, so Close knows whether there are notes to collect.
 */
#include "ReportingSink.h"

#include <cstdio>

#include "backend/headless/NullAudioSink.h"

namespace {
// Buffers a log holds at the most: 25 minutes of 512-frame buffers at 44100 Hz.
constexpr size_t kNotedBuffers = size_t(1) << 17;
}  // namespace

status_t ReportingSink::Open(int32 frameRate, zolt::AudioSource* source) {
  if (sink_ != nullptr) return B_BUSY;
  auto device = std::make_unique<zolt::SdlAudioSink>();
  if (log_ != nullptr) device->NoteBuffers(kNotedBuffers);
  status_t status = device->Open(frameRate, source);
  if (status == B_OK) {
    device_ = device.get();
    sink_ = std::move(device);
    return B_OK;
  }
  fprintf(stderr, "zolt-play: no audio device opens; playing silently to the null sink\n");
  auto null = std::make_unique<zolt::NullAudioSink>();
  status = null->Open(frameRate, source);
  // If this fails too, sink_ stays empty and Open may be called again.
  if (status == B_OK) sink_ = std::move(null);
  return status;
}

void ReportingSink::Close() {
  if (sink_ == nullptr) return;
  sink_->Close();
  // Before the reset below, which destroys the device holding the notes.
  if (log_ != nullptr && device_ != nullptr) log_->AddBuffers(device_->Notes());
  device_ = nullptr;
  sink_.reset();
}

const char* ReportingSink::Name() const { return sink_ != nullptr ? sink_->Name() : "none"; }
