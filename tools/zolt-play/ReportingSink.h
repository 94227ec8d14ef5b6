// ReportingSink: the synthesizer's usual output, the default SDL device or the null sink when
// none opens, that says on stderr when it has to fall back, so that a silent run is explained.
// Opened and closed by the synthesizer under its output lock; owns the sink in use.
#pragma once

#include <memory>

#include "backend/AudioSink.h"

class ReportingSink final : public zolt::AudioSink {
 public:
  [[nodiscard]] status_t Open(int32 frameRate, zolt::AudioSource* source) override;
  void Close() override;
  [[nodiscard]] const char* Name() const override;

 private:
  std::unique_ptr<zolt::AudioSink> sink_;
};
