// ReportingSink: the synthesizer's usual output, the default SDL device or the null sink when
// none opens, that says on stderr when it has to fall back, so that a silent run is explained.
// Given a timing log, it has the device note each buffer it is handed and adds those notes to
// the log at Close. Opened and closed by the synthesizer under its output lock; owns the sink
// in use, not the log.
#pragma once

#include <memory>

#include "TimingLog.h"
#include "backend/AudioSink.h"
#include "backend/sdl/SdlAudioSink.h"

class ReportingSink final : public zolt::AudioSink {
 public:
  explicit ReportingSink(TimingLog* log) : log_(log) {}

  [[nodiscard]] status_t Open(int32 frameRate, zolt::AudioSource* source) override;
  void Close() override;
  [[nodiscard]] const char* Name() const override;

 private:
  TimingLog* log_;  // nullptr: nothing is noted
  std::unique_ptr<zolt::AudioSink> sink_;
  zolt::SdlAudioSink* device_ = nullptr;  // sink_, when it is the device
};
