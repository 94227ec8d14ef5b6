// Media kit basics: media types, byte orders and the header that describes
// one buffer of decoded frames.
#pragma once

#include <cstddef>

#include "support/SupportDefs.h"

enum media_type {
  B_MEDIA_NO_TYPE = -1,
  B_MEDIA_UNKNOWN_TYPE = 0,  // also the wildcard
  B_MEDIA_RAW_AUDIO = 1,
  B_MEDIA_RAW_VIDEO,
  B_MEDIA_ENCODED_AUDIO,
  B_MEDIA_ENCODED_VIDEO,
};

enum : uint32 {
  B_MEDIA_BIG_ENDIAN = 1,
  B_MEDIA_LITTLE_ENDIAN = 2,
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  B_MEDIA_HOST_ENDIAN = B_MEDIA_BIG_ENDIAN,
#else
  B_MEDIA_HOST_ENDIAN = B_MEDIA_LITTLE_ENDIAN,
#endif
};

// Filled by BMediaTrack::ReadFrames for the buffer it delivered.
struct media_header {
  media_type type = B_MEDIA_NO_TYPE;
  bigtime_t start_time = 0;  // time of the buffer's first frame from the start of the track, µs
  size_t size_used = 0;      // bytes of the buffer that hold frames
};
