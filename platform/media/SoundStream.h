// SoundStream: one open sound file read through libsndfile, from a path or from
// bytes in memory, with the facts the media kit reports about it (layout, frame
// count bounded by what the file can hold). One thread at a time; owns the
// libsndfile handle and the descriptor or bytes under it.
#pragma once

#include <memory>
#include <span>
#include <sndfile.h>

#include "support/Result.h"
#include "support/SupportDefs.h"

namespace zolt {

class MemorySource;

class SoundStream {
  struct Key {  // only this class constructs, while make_unique does the allocation
    explicit Key() = default;
  };

 public:
  using Opened = Result<std::unique_ptr<SoundStream>>;

  // Only regular files: a directory, FIFO or device is refused before libsndfile sees it.
  [[nodiscard]] static Opened OpenPath(const char* path);
  [[nodiscard]] static Opened OpenBytes(std::span<const uint8> bytes);
  SoundStream(Key, SNDFILE* file, const SF_INFO& info, int64 file_bytes, int fd, std::unique_ptr<MemorySource> memory);
  ~SoundStream();
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  uint32 Channels() const { return static_cast<uint32>(info_.channels); }
  float FrameRate() const { return static_cast<float>(info_.samplerate); }
  int64 Frames() const { return frames_; }
  // The raw-audio format code closest to the file's own sample layout.
  uint32 NativeFormat() const { return native_format_; }

  // Each reads up to `frames` interleaved frames and returns how many came (0 at the end or on error).
  [[nodiscard]] int64 Read(int16* out, int64 frames);
  [[nodiscard]] int64 Read(int32* out, int64 frames);
  [[nodiscard]] int64 Read(float* out, int64 frames);
  [[nodiscard]] bool Seek(int64 frame);

 private:
  static Opened Adopt(SNDFILE* file, const SF_INFO& info, int64 file_bytes, int fd,
                      std::unique_ptr<MemorySource> memory);

  std::unique_ptr<MemorySource> memory_;  // outlives file_, which reads from it
  int fd_;                                // -1 for a memory stream; closed after file_
  SNDFILE* file_;
  SF_INFO info_;
  int64 frames_;
  uint32 native_format_;
};

}  // namespace zolt
