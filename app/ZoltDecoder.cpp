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

// The sample player sounds mono and stereo only. Without a channel map, even channels go
// left and odd ones right, each side the mean of its channels: exact for stereo pairs.
template <typename Sample, typename Wide>
void MixToStereo(const void* in, void* out, int64 frames, int32 channels, Wide bias) {
  const auto* src = static_cast<const Sample*>(in);
  auto* dst = static_cast<Sample*>(out);
  const Wide left_count = (channels + 1) / 2;
  const Wide right_count = channels / 2;
  for (int64 f = 0; f < frames; f++, src += channels) {
    Wide left = 0;
    Wide right = 0;
    for (int32 c = 0; c < channels; c++) (c % 2 == 0 ? left : right) += Wide(src[c]) - bias;
    *dst++ = static_cast<Sample>(left / left_count + bias);
    *dst++ = static_cast<Sample>(right / right_count + bias);
  }
}

void MixToStereo(uint32 format, const void* in, void* out, int64 frames, int32 channels) {
  switch (format) {
    case media_raw_audio_format::B_AUDIO_SHORT: MixToStereo<int16, int32>(in, out, frames, channels, 0); break;
    case media_raw_audio_format::B_AUDIO_INT: MixToStereo<int32, int64>(in, out, frames, channels, 0); break;
    case media_raw_audio_format::B_AUDIO_UCHAR: MixToStereo<uint8, int32>(in, out, frames, channels, 0x80); break;
    default: MixToStereo<float, float>(in, out, frames, channels, 0.0f); break;
  }
}

}  // namespace

int32 ZoltDecoder::FileToZoltSample(zoltsample* record, entry_ref ref) {
  media_file = new BMediaFile(&ref);
  uint32 format = 0;
  const int32 status = Decode(&format);
  CloseFile();
  if (status != B_OK) {
    free(decode_data);
    decode_data = nullptr;
    return status;
  }
  // Give back what a claimed length reserved beyond the frames that came.
  if (const int64 used = std::max<int64>(decode_frames * decode_frame_size, 1); used < decode_bytes) {
    if (void* smaller = realloc(decode_data, static_cast<size_t>(used))) decode_data = smaller;
    decode_bytes = used;
  }
  record->data = decode_data;
  decode_data = nullptr;
  snprintf(record->name, sizeof(record->name), "%10s", ref.name);
  record->frames = decode_frames;
  record->sample_size =
      static_cast<int32>(static_cast<uint32>(decode_frame_size) / static_cast<uint32>(decode_channels));
  record->frame_rate = decode_rate;
  record->channels = decode_channels;
  record->format = format;
  record->linked = 0;
  return B_OK;
}

int32 ZoltDecoder::Decode(uint32* format) {
  // A file that opens but is no sound is -1; one that cannot be opened says why.
  const status_t opened = media_file->InitCheck();
  if (opened != B_OK && opened != B_MEDIA_BAD_FORMAT) return opened;
  media_track = opened == B_OK ? media_file->TrackAt(0) : nullptr;
  if (media_track == nullptr) return B_ERROR;

  media_format decoded;
  const status_t status = media_track->DecodedFormat(&decoded);
  if (status != B_OK) return status;
  const media_raw_audio_format& raw = decoded.u.raw_audio;
  const int32 sample_size = AcceptedSampleSize(raw.format);
  if (decoded.type != B_MEDIA_RAW_AUDIO || sample_size == 0 || raw.channel_count == 0 || raw.channel_count > INT16_MAX)
    return B_ERROR;
  *format = raw.format;

  const auto file_channels = static_cast<int32>(raw.channel_count);
  decode_channels = std::min(file_channels, 2);
  decode_frame_size = sample_size * decode_channels;
  decode_rate = raw.frame_rate;
  decode_buffer_size = static_cast<int32>(raw.buffer_size);
  if (raw.buffer_size > INT32_MAX || decode_buffer_size < sample_size * file_channels) return B_ERROR;

  std::unique_ptr<void, FreeDeleter> buffer(malloc(static_cast<size_t>(decode_buffer_size)));
  if (buffer == nullptr) return B_NO_MEMORY;
  int64 frame = 0;
  media_track->SeekToFrame(&frame, 0);
  decode_frames = 0;
  decode_bytes = 0;
  const int32 read = ReadAll(buffer.get(), file_channels, sample_size, raw.format);
  if (read != B_OK) return read;

  frame = 0;
  media_track->SeekToFrame(&frame, 0);
  return B_OK;
}

// Copies every frame the decoder delivers, however many the header claimed: a compressed
// file may state no length, or far more than it holds.
int32 ZoltDecoder::ReadAll(void* buffer, int32 file_channels, int32 sample_size, uint32 format) {
  const int64 claimed = std::max<int64>(media_track->CountFrames(), 0);
  if (!Reserve(std::min(claimed, kFirstBlockFrames), claimed)) return B_NO_MEMORY;
  const int64 capacity = decode_buffer_size / (sample_size * file_channels);
  for (;;) {
    int64 count = capacity;
    media_header header;
    if (media_track->ReadFrames(buffer, &count, &header) != B_OK || count <= 0) return B_OK;
    count = std::min(count, capacity);
    if (!Reserve(decode_frames + count, claimed)) return B_NO_MEMORY;
    uint8* end = static_cast<uint8*>(decode_data) + decode_frames * decode_frame_size;
    if (file_channels > 2)
      MixToStereo(format, buffer, end, count, file_channels);
    else
      memcpy(end, buffer, static_cast<size_t>(count * decode_frame_size));
    decode_frames += count;
  }
}

// Makes room for `frames` frames, doubling so that a long file is copied few times, but
// past the claimed length only as far as the frames really need.
bool ZoltDecoder::Reserve(int64 frames, int64 claimed) {
  const int64 have = decode_bytes / decode_frame_size;
  if (decode_data != nullptr && frames <= have) return true;
  int64 want = std::max(frames, std::min(have * 2, claimed));
  if (want > kMaxSampleBytes / decode_frame_size) {
    if (frames > kMaxSampleBytes / decode_frame_size) return false;
    want = frames;
  }
  // One byte at least, so that an empty sample still owns a block.
  const int64 bytes = std::max<int64>(want * decode_frame_size, 1);
  void* grown = realloc(decode_data, static_cast<size_t>(bytes));
  if (grown == nullptr) return false;
  decode_data = grown;
  decode_bytes = bytes;
  return true;
}

void ZoltDecoder::CloseFile() {
  if (media_track != nullptr) media_file->ReleaseTrack(media_track);
  media_track = nullptr;
  delete media_file;
  media_file = nullptr;
}
