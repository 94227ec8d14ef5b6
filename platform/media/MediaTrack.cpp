/*
 * Decodes frames from the file's stream into the caller's buffer, in a settled sample format. The
 * constructor rewinds the stream and starts from its native format, DecodedFormat may change the
 * format and buffer size, and ReadFrames then delivers one buffer per call. position_ follows the
 * stream through successful seeks and reads, and bounds what may still be read.
 */
#include "media/MediaTrack.h"

#include <algorithm>

#include "media/SoundStream.h"

namespace {

constexpr int64 kBufferFrames = 4096;
constexpr int64 kMaxBufferBytes = int64(1) << 20;  // caps the buffer of files with many channels

// Gives the whole frames that fit the requested bytes, or the default for a request of 0, held
// between 1 and the byte cap. With 4-byte frames, 10,000 bytes give 2500 frames, and 3 bytes still
// give 1, which is more than was asked. frame_size must not be 0, as it is the divisor.
int64 BufferFramesFor(size_t frame_size, size_t requested_bytes) {
  const int64 size = static_cast<int64>(frame_size);
  const int64 frames = requested_bytes != 0 ? static_cast<int64>(requested_bytes) / size : kBufferFrames;
  return std::clamp<int64>(frames, 1, std::max<int64>(1, kMaxBufferBytes / size));
}

}  // namespace

// Relies on the declaration order of the members: format_ must be set before buffer_frames_ is
// worked out from it. The rewind makes the stream agree with position_ starting at 0, even if an
// earlier track has read from it.
BMediaTrack::BMediaTrack(zolt::SoundStream& stream)
    : stream_(stream),
      init_(stream.Seek(0) ? B_OK : B_FILE_ERROR),
      format_(stream.NativeFormat()),
      buffer_frames_(BufferFramesFor(zolt::RawAudioSampleSize(format_) * stream.Channels(), 0)) {}

BMediaTrack::~BMediaTrack() = default;

// A mismatch only sets the status; the layout is settled and written back all the same. Asking a
// 44,100 Hz file for floats at 22,050 Hz gives B_MEDIA_BAD_FORMAT, yet the track now delivers
// floats at 44,100 Hz.
status_t BMediaTrack::DecodedFormat(media_format* inout) {
  if (inout == nullptr) return B_BAD_VALUE;
  // Copied first, because *inout is reset to wildcards before the answer is filled in.
  const media_raw_audio_format want = inout->u.raw_audio;
  status_t status = B_OK;
  if (inout->type != B_MEDIA_UNKNOWN_TYPE && inout->type != B_MEDIA_RAW_AUDIO) status = B_MEDIA_BAD_FORMAT;
  uint32 format = stream_.NativeFormat();
  if (want.format != 0) {
    if (zolt::RawAudioSampleSize(want.format) != 0)
      format = want.format;
    else
      status = B_MEDIA_BAD_FORMAT;
  }
  if ((want.frame_rate != 0.0f && want.frame_rate != stream_.FrameRate()) ||
      (want.channel_count != 0 && want.channel_count != stream_.Channels()) ||
      (want.byte_order != 0 && want.byte_order != B_MEDIA_HOST_ENDIAN))
    status = B_MEDIA_BAD_FORMAT;

  // Must precede the buffer size, since FrameSize reads format_.
  format_ = format;
  buffer_frames_ = BufferFramesFor(FrameSize(), want.buffer_size);
  *inout = media_format();
  inout->type = B_MEDIA_RAW_AUDIO;
  media_raw_audio_format& out = inout->u.raw_audio;
  out.frame_rate = stream_.FrameRate();
  out.channel_count = stream_.Channels();
  out.format = format_;
  out.byte_order = B_MEDIA_HOST_ENDIAN;
  out.buffer_size = static_cast<size_t>(buffer_frames_) * FrameSize();
  return status;
}

int64 BMediaTrack::CountFrames() const { return stream_.Frames(); }

bigtime_t BMediaTrack::Duration() const {
  // For example, 66,150 frames at 44,100 Hz give 1,500,000 µs.
  return static_cast<bigtime_t>(static_cast<double>(stream_.Frames()) * 1e6 / stream_.FrameRate());
}

status_t BMediaTrack::SeekToFrame(int64* frame, int32 /*flags*/) {
  if (frame == nullptr) return B_BAD_VALUE;
  if (init_ != B_OK) return init_;
  const int64 target = std::clamp<int64>(*frame, 0, stream_.Frames());
  // On failure both position_ and *frame keep their old values.
  if (!stream_.Seek(target)) return B_FILE_ERROR;
  position_ = target;
  *frame = target;
  return B_OK;
}

status_t BMediaTrack::ReadFrames(void* buffer, int64* frameCount, media_header* header) {
  if (buffer == nullptr || frameCount == nullptr) return B_BAD_VALUE;
  *frameCount = 0;
  if (init_ != B_OK) return init_;
  // Never past the frame count, so that a caller sizing its block by CountFrames stays inside it.
  const int64 wanted = std::min(buffer_frames_, stream_.Frames() - position_);
  // With 10,000 frames and a 4096-frame buffer, successive full reads deliver 4096, 4096 and 1808
  // frames; the next call decodes nothing and gives B_LAST_BUFFER_ERROR.
  const int64 got = wanted > 0 ? Decode(buffer, wanted) : 0;
  // Filled before position_ advances, so start_time belongs to the buffer's first frame. At the
  // end of the track it is still filled, with size_used 0.
  if (header != nullptr) {
    header->type = B_MEDIA_RAW_AUDIO;
    header->start_time = static_cast<bigtime_t>(static_cast<double>(position_) * 1e6 / stream_.FrameRate());
    header->size_used = static_cast<size_t>(got) * FrameSize();
  }
  if (got == 0) return B_LAST_BUFFER_ERROR;
  position_ += got;
  *frameCount = got;
  return B_OK;
}

int64 BMediaTrack::Decode(void* buffer, int64 frames) {
  switch (format_) {
    case media_raw_audio_format::B_AUDIO_SHORT: return stream_.Read(static_cast<int16*>(buffer), frames);
    case media_raw_audio_format::B_AUDIO_INT: return stream_.Read(static_cast<int32*>(buffer), frames);
    case media_raw_audio_format::B_AUDIO_FLOAT: return stream_.Read(static_cast<float*>(buffer), frames);
    default: return DecodeNarrow(static_cast<uint8*>(buffer), frames);
  }
}

int64 BMediaTrack::DecodeNarrow(uint8* out, int64 frames) {
  const size_t samples = static_cast<size_t>(frames) * stream_.Channels();
  // The scratch only grows, so later reads of the same size or less do not allocate.
  if (narrow_scratch_.size() < samples) narrow_scratch_.resize(samples);
  const int64 got = stream_.Read(narrow_scratch_.data(), frames);
  // Unsigned 8-bit is the signed value offset by 128, which the wrap of the cast gives.
  const int bias = format_ == media_raw_audio_format::B_AUDIO_UCHAR ? 0x80 : 0;
  const size_t got_samples = static_cast<size_t>(got) * stream_.Channels();
  // The shift keeps the high byte: -32768, 0 and 32767 become -128, 0 and 127, or 0, 128 and 255
  // once the unsigned bias is added.
  for (size_t i = 0; i < got_samples; ++i) out[i] = static_cast<uint8>((narrow_scratch_[i] >> 8) + bias);
  return got;
}

size_t BMediaTrack::FrameSize() const { return zolt::RawAudioSampleSize(format_) * stream_.Channels(); }
