#include "app/ZoltDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "media/MediaFile.h"
#include "media/MediaTrack.h"

namespace {

// Bytes of one sample of the formats a record may hold, 0 for the refused ones.
int32 AcceptedSampleSize(uint32 format) {
  switch (format) {
    case media_raw_audio_format::B_AUDIO_SHORT: return 2;
    case media_raw_audio_format::B_AUDIO_INT: return 4;
    case media_raw_audio_format::B_AUDIO_UCHAR: return 1;
    case media_raw_audio_format::B_AUDIO_FLOAT: return 4;
    default: return 0;
  }
}

struct FreeDeleter {
  void operator()(void* block) const { free(block); }
};

}  // namespace

int32 ZoltDecoder::FileToZoltSample(zoltsample* record, entry_ref ref) {
  uint32 format = 0;
  const int32 status = Decode(ref, &format);
  CloseFile();
  if (status != B_OK) {
    free(decode_data);
    decode_data = nullptr;
    return status;
  }
  record->data = decode_data;
  decode_data = nullptr;
  snprintf(record->name, sizeof(record->name), "%10s", ref.name);
  record->frames = decode_frames;
  record->sample_size = static_cast<int32>(static_cast<uint32>(decode_frame_size) /
                                           static_cast<uint32>(decode_channels));
  record->frame_rate = decode_rate;
  record->channels = decode_channels;
  record->format = format;
  record->linked = 0;
  return B_OK;
}

int32 ZoltDecoder::Decode(const entry_ref& ref, uint32* format) {
  media_file = new BMediaFile(&ref);
  media_track = media_file->InitCheck() == B_OK ? media_file->TrackAt(0) : nullptr;
  if (media_track == nullptr) return B_ERROR;

  media_format decoded;
  const status_t status = media_track->DecodedFormat(&decoded);
  if (status != B_OK) return status;
  const media_raw_audio_format& raw = decoded.u.raw_audio;
  decode_frame_size = AcceptedSampleSize(raw.format);
  if (decoded.type != B_MEDIA_RAW_AUDIO || decode_frame_size == 0 || raw.channel_count == 0 ||
      raw.channel_count > INT16_MAX)
    return B_ERROR;
  *format = raw.format;

  decode_channels = static_cast<int32>(raw.channel_count);
  decode_frame_size *= decode_channels;
  decode_rate = raw.frame_rate;
  decode_buffer_size = static_cast<int32>(raw.buffer_size);
  if (raw.buffer_size > INT32_MAX || decode_buffer_size < decode_frame_size) return B_ERROR;

  std::unique_ptr<void, FreeDeleter> buffer(malloc(static_cast<size_t>(decode_buffer_size)));
  if (buffer == nullptr) return B_NO_MEMORY;
  int64 frame = 0;
  media_track->SeekToFrame(&frame, 0);

  decode_frames = media_track->CountFrames();
  if (decode_frames < 0 || decode_frames > kMaxSampleBytes / decode_frame_size)
    return B_NO_MEMORY;
  decode_bytes = decode_frames * decode_frame_size;
  // One byte at least, so that an empty sample still owns a block.
  decode_data = malloc(static_cast<size_t>(decode_bytes > 0 ? decode_bytes : 1));
  if (decode_data == nullptr) return B_NO_MEMORY;
  ReadAll(buffer.get(), raw.format);

  frame = 0;
  media_track->SeekToFrame(&frame, 0);
  return B_OK;
}

// Copies what the decoder delivers up to the block's end and drops the rest; a part it
// never delivers is left as silence.
void ZoltDecoder::ReadAll(void* buffer, uint32 format) {
  auto* block = static_cast<uint8*>(decode_data);
  const int64 capacity = decode_buffer_size / decode_frame_size;
  int64 offset = 0;
  while (offset < decode_bytes) {
    int64 count = capacity;
    media_header header;
    if (media_track->ReadFrames(buffer, &count, &header) != B_OK || count <= 0) break;
    const int64 bytes = std::min(std::min(count, capacity) * decode_frame_size,
                                 decode_bytes - offset);
    memcpy(block + offset, buffer, static_cast<size_t>(bytes));
    offset += bytes;
  }
  const int silence = format == media_raw_audio_format::B_AUDIO_UCHAR ? 0x80 : 0;
  memset(block + offset, silence, static_cast<size_t>(decode_bytes - offset));
}

void ZoltDecoder::CloseFile() {
  if (media_track != nullptr) media_file->ReleaseTrack(media_track);
  media_track = nullptr;
  delete media_file;
  media_file = nullptr;
}
