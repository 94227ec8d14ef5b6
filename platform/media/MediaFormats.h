// Format descriptions that a decoder and its caller agree on. A zero field is
// a wildcard: "whatever the decoder likes".
#pragma once

#include <cstddef>

#include "media/MediaDefs.h"
#include "support/SupportDefs.h"

struct media_raw_audio_format {
  enum : uint32 {
    B_AUDIO_FLOAT = 0x24,  // 32-bit float, -1.0 to 1.0
    B_AUDIO_INT = 0x4,     // signed 32-bit
    B_AUDIO_SHORT = 0x2,   // signed 16-bit
    B_AUDIO_UCHAR = 0x11,  // unsigned 8-bit, silence at 128
    B_AUDIO_CHAR = 0x1,    // signed 8-bit
  };

  float frame_rate;
  uint32 channel_count;
  uint32 format;
  uint32 byte_order;
  size_t buffer_size;  // bytes of one buffer that ReadFrames fills

  static const media_raw_audio_format wildcard;
};

struct media_format {
  media_format();  // every field a wildcard

  media_type type;
  union {
    media_raw_audio_format raw_audio;
  } u;
};

namespace zolt {
// Bytes of one sample of a raw-audio format code, or 0 when the code is none of them.
[[nodiscard]] size_t RawAudioSampleSize(uint32 format);
}  // namespace zolt
