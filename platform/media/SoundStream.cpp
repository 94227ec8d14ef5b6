#include "media/SoundStream.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "media/MediaFormats.h"
#include "media/MemorySource.h"

namespace zolt {

namespace {

// A ceiling for any frame count, so that a forged header of a compressed file cannot make the
// caller allocate without bound: 2^28 frames is over 100 minutes of 44.1 kHz audio.
constexpr int64 kMaxFrames = int64(1) << 28;
constexpr int kMaxChannels = 1024;

bool IsCompressedContainer(int format) {
  const int major = format & SF_FORMAT_TYPEMASK;
  return major == SF_FORMAT_FLAC || major == SF_FORMAT_OGG || major == SF_FORMAT_MPEG;
}

// Bytes one sample takes in the file, or 0 where that is not fixed.
int64 StoredSampleBytes(int format) {
  if (IsCompressedContainer(format)) return 0;
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW: return 1;
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4;
    case SF_FORMAT_DOUBLE: return 8;
    default: return 0;
  }
}

uint32 NativeRawFormat(int format) {
  if (IsCompressedContainer(format)) return media_raw_audio_format::B_AUDIO_FLOAT;
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8: return media_raw_audio_format::B_AUDIO_UCHAR;
    case SF_FORMAT_PCM_S8: return media_raw_audio_format::B_AUDIO_CHAR;
    case SF_FORMAT_PCM_16: return media_raw_audio_format::B_AUDIO_SHORT;
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32: return media_raw_audio_format::B_AUDIO_INT;
    default: return media_raw_audio_format::B_AUDIO_FLOAT;
  }
}

// Headers may claim any length; uncompressed data cannot hold more frames than the file has bytes for.
int64 BoundedFrames(const SF_INFO& info, int64 file_bytes) {
  int64 frames = std::clamp<int64>(info.frames, 0, kMaxFrames);
  if (const int64 sample_bytes = StoredSampleBytes(info.format); sample_bytes != 0)
    frames = std::min(frames, file_bytes / (sample_bytes * info.channels));
  return frames;
}

}  // namespace

SoundStream::Opened SoundStream::OpenPath(const char* path) {
  if (path == nullptr || *path == '\0') return Opened::Failure(B_BAD_VALUE);
  // O_NONBLOCK keeps a FIFO from blocking the open; regular files ignore it.
  const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return Opened::Failure(errno != 0 ? errno : B_FILE_ERROR);
  struct stat st {};
  status_t status = B_OK;
  if (fstat(fd, &st) != 0)
    status = errno != 0 ? errno : B_FILE_ERROR;
  else if (S_ISDIR(st.st_mode))
    status = B_IS_A_DIRECTORY;
  else if (!S_ISREG(st.st_mode))
    status = B_MEDIA_BAD_FORMAT;
  if (status != B_OK) {
    close(fd);
    return Opened::Failure(status);
  }
  SF_INFO info{};
  SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
  return Adopt(file, info, st.st_size, fd, nullptr);
}

SoundStream::Opened SoundStream::OpenBytes(std::span<const uint8> bytes) {
  auto memory = std::make_unique<MemorySource>(bytes);
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(MemorySource::Callbacks(), SFM_READ, &info, memory.get());
  const int64 size = memory->Size();
  return Adopt(file, info, size, -1, std::move(memory));
}

SoundStream::Opened SoundStream::Adopt(SNDFILE* file, const SF_INFO& info, int64 file_bytes, int fd,
                                       std::unique_ptr<MemorySource> memory) {
  if (file == nullptr) {
    if (fd >= 0) close(fd);
    return Opened::Failure(B_MEDIA_BAD_FORMAT);
  }
  // The stream owns file and fd from here, so every failure below closes them.
  auto stream = std::make_unique<SoundStream>(Key{}, file, info, file_bytes, fd, std::move(memory));
  // A stream that cannot go back to its start could not be read twice, nor by a second track.
  // A valid header without frames is a sound, a silent one.
  if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 || !stream->Seek(0))
    return Opened::Failure(B_MEDIA_BAD_FORMAT);
  return Opened(std::move(stream));
}

SoundStream::SoundStream(Key, SNDFILE* file, const SF_INFO& info, int64 file_bytes, int fd,
                         std::unique_ptr<MemorySource> memory)
    : memory_(std::move(memory)),
      fd_(fd),
      file_(file),
      info_(info),
      frames_(info.channels > 0 ? BoundedFrames(info, file_bytes) : 0),
      native_format_(NativeRawFormat(info.format)) {
  // Conversions between layouts saturate instead of wrapping.
  sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

SoundStream::~SoundStream() {
  sf_close(file_);
  if (fd_ >= 0) close(fd_);
}

int64 SoundStream::Read(int16* out, int64 frames) { return std::max<int64>(0, sf_readf_short(file_, out, frames)); }
int64 SoundStream::Read(int32* out, int64 frames) { return std::max<int64>(0, sf_readf_int(file_, out, frames)); }
int64 SoundStream::Read(float* out, int64 frames) { return std::max<int64>(0, sf_readf_float(file_, out, frames)); }

bool SoundStream::Seek(int64 frame) { return sf_seek(file_, frame, SEEK_SET) >= 0; }

}  // namespace zolt
