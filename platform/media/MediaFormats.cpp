/*
 * Supplies the all-zero wildcard format, the media_format default built from it, and the sample
 * size of each raw-audio code.
 */
#include "media/MediaFormats.h"

const media_raw_audio_format media_raw_audio_format::wildcard = {0.0f, 0, 0, 0, 0};

media_format::media_format() : type(B_MEDIA_UNKNOWN_TYPE) { u.raw_audio = media_raw_audio_format::wildcard; }

namespace zolt {

size_t RawAudioSampleSize(uint32 format) {
  switch (format) {
    case media_raw_audio_format::B_AUDIO_UCHAR:
    case media_raw_audio_format::B_AUDIO_CHAR: return 1;
    case media_raw_audio_format::B_AUDIO_SHORT: return 2;
    case media_raw_audio_format::B_AUDIO_INT:
    case media_raw_audio_format::B_AUDIO_FLOAT: return 4;
    // DecodedFormat relies on this 0 to tell an unknown code from a usable one.
    default: return 0;
  }
}

}  // namespace zolt
