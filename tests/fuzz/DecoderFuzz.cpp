// Feeds arbitrary bytes to the decoder as a sound file, the way the program
// reads one: wildcard format, seek to 0, buffers until the end; then once more
// in a layout picked from the input, to reach the conversions.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "media/MediaFile.h"
#include "media/MediaTrack.h"
#include "support/Debug.h"

namespace {

// Some inputs claim long sounds in few bytes; a bounded read keeps each run short.
constexpr int kMaxReads = 64;

void ReadSome(BMediaTrack* track, const media_raw_audio_format& raw) {
  const size_t frame_size = zolt::RawAudioSampleSize(raw.format) * raw.channel_count;
  ZOLT_ASSERT(frame_size > 0 && raw.buffer_size >= frame_size && raw.buffer_size % frame_size == 0);
  std::vector<uint8> buffer(raw.buffer_size);
  int64 frame = 0;
  int64 total = 0;
  // A stream may fail to seek in the middle of bad data; reading on must stay safe all the same.
  if (track->SeekToFrame(&frame, 0) == B_OK) ZOLT_ASSERT(frame == 0);
  for (int read = 0; read < kMaxReads; ++read) {
    int64 count = 0;
    media_header header;
    if (track->ReadFrames(buffer.data(), &count, &header) != B_OK) break;
    ZOLT_ASSERT(count > 0 && size_t(count) * frame_size <= raw.buffer_size);
    ZOLT_ASSERT(header.size_used == size_t(count) * frame_size);
    total += count;
    ZOLT_ASSERT(total <= track->CountFrames());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BMediaFile file(std::span<const uint8>(data, size));
  BMediaTrack* track = file.TrackAt(0);
  if (file.InitCheck() != B_OK) {
    ZOLT_ASSERT(track == nullptr && file.CountTracks() == 0);
    return 0;
  }
  // A valid header without frames opens: it is a silent sound.
  ZOLT_ASSERT(track != nullptr && track->CountFrames() >= 0);
  media_format format;
  ZOLT_ASSERT(track->DecodedFormat(&format) == B_OK);
  ReadSome(track, format.u.raw_audio);

  static constexpr uint32 kLayouts[] = {media_raw_audio_format::B_AUDIO_SHORT, media_raw_audio_format::B_AUDIO_INT,
                                        media_raw_audio_format::B_AUDIO_UCHAR, media_raw_audio_format::B_AUDIO_CHAR,
                                        media_raw_audio_format::B_AUDIO_FLOAT};
  media_format asked;
  asked.u.raw_audio.format = kLayouts[size > 0 ? data[size - 1] % 5 : 0];
  ZOLT_ASSERT(track->DecodedFormat(&asked) == B_OK);
  ReadSome(track, asked.u.raw_audio);
  ZOLT_ASSERT(file.ReleaseTrack(track) == B_OK);
  return 0;
}
