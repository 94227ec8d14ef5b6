// SampleLayout: how the frames of a caller's sample block are laid out, and the decoding of one
// value of each layout to a float in [-1, 1). Plain value type; any thread.
#pragma once

#include <cstring>

#include "support/Result.h"
#include "support/SupportDefs.h"

namespace zolt {

enum class SampleEncoding : uint8 { kUnsigned8, kSigned8, kSigned16, kSigned32, kFloat32 };

struct SampleLayout {
  SampleEncoding encoding = SampleEncoding::kSigned16;
  int16 bytes_per_sample = 2;
  int16 channels = 1;

  [[nodiscard]] size_t FrameBytes() const { return size_t(bytes_per_sample) * size_t(channels); }
};

// raw_format 0 picks the encoding by size (1: unsigned 8, 2: signed 16, 4: signed 32); otherwise
// it is a media_raw_audio_format code, which must agree with bytes_per_sample. One or two channels.
[[nodiscard]] Result<SampleLayout> SampleLayoutFor(int16 bytes_per_sample, int16 channels, uint32 raw_format);

template <SampleEncoding E>
[[nodiscard]] inline float DecodeSample(const uint8* p) {
  if constexpr (E == SampleEncoding::kUnsigned8) {
    return float(int(p[0]) - 128) * (1.0f / 128.0f);
  } else if constexpr (E == SampleEncoding::kSigned8) {
    return float(int8(p[0])) * (1.0f / 128.0f);
  } else if constexpr (E == SampleEncoding::kSigned16) {
    int16 v;
    std::memcpy(&v, p, sizeof v);
    return float(v) * (1.0f / 32768.0f);
  } else if constexpr (E == SampleEncoding::kSigned32) {
    int32 v;
    std::memcpy(&v, p, sizeof v);
    return float(v) * (1.0f / 2147483648.0f);
  } else {
    float v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
}

}  // namespace zolt
