#include "ReportingSink.h"

#include <cstdio>

#include "backend/headless/NullAudioSink.h"
#include "backend/sdl/SdlAudioSink.h"

status_t ReportingSink::Open(int32 frameRate, zolt::AudioSource* source) {
  if (sink_ != nullptr) return B_BUSY;
  auto device = std::make_unique<zolt::SdlAudioSink>();
  status_t status = device->Open(frameRate, source);
  if (status == B_OK) {
    sink_ = std::move(device);
    return B_OK;
  }
  fprintf(stderr, "zolt-play: no audio device opens; playing silently to the null sink\n");
  auto null = std::make_unique<zolt::NullAudioSink>();
  status = null->Open(frameRate, source);
  if (status == B_OK) sink_ = std::move(null);
  return status;
}

void ReportingSink::Close() {
  if (sink_ == nullptr) return;
  sink_->Close();
  sink_.reset();
}

const char* ReportingSink::Name() const { return sink_ != nullptr ? sink_->Name() : "none"; }
