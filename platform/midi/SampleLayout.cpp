/*
 * Turns a caller's sample size, channel count and format code into a SampleLayout, or an error
 * that tells which of them did not fit. A zero code is first replaced by a default for the size,
 * then goes through the same table as an explicit one.
 */
#include "midi/SampleLayout.h"

#include "media/MediaFormats.h"

namespace zolt {

namespace {

struct FormatCode {
  uint32 raw_format;
  int16 bytes;
  SampleEncoding encoding;
};

constexpr FormatCode kCodes[] = {
    {media_raw_audio_format::B_AUDIO_UCHAR, 1, SampleEncoding::kUnsigned8},
    {media_raw_audio_format::B_AUDIO_CHAR, 1, SampleEncoding::kSigned8},
    {media_raw_audio_format::B_AUDIO_SHORT, 2, SampleEncoding::kSigned16},
    {media_raw_audio_format::B_AUDIO_INT, 4, SampleEncoding::kSigned32},
    {media_raw_audio_format::B_AUDIO_FLOAT, 4, SampleEncoding::kFloat32},
};

}  // namespace

Result<SampleLayout> SampleLayoutFor(int16 bytes_per_sample, int16 channels, uint32 raw_format) {
  if (channels != 1 && channels != 2) return Result<SampleLayout>::Failure(B_BAD_VALUE);
  if (raw_format == 0) {
    switch (bytes_per_sample) {
      case 1: raw_format = media_raw_audio_format::B_AUDIO_UCHAR; break;
      case 2: raw_format = media_raw_audio_format::B_AUDIO_SHORT; break;
      // Four bytes alone mean integers; float data has the same size and must name its code.
      case 4: raw_format = media_raw_audio_format::B_AUDIO_INT; break;
      default: return Result<SampleLayout>::Failure(B_BAD_VALUE);
    }
  }
  for (const FormatCode& code : kCodes) {
    if (code.raw_format != raw_format) continue;
    // A known code with the wrong size, such as B_AUDIO_SHORT with 1 byte, stops here; an unknown
    // code falls through to B_BAD_TYPE.
    if (code.bytes != bytes_per_sample) return Result<SampleLayout>::Failure(B_MISMATCHED_VALUES);
    return SampleLayout{code.encoding, bytes_per_sample, channels};
  }
  return Result<SampleLayout>::Failure(B_BAD_TYPE);
}

}  // namespace zolt
