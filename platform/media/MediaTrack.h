// BMediaTrack: the audio track of a BMediaFile, decoded to raw audio in the
// layout that DecodedFormat settles (the file's own layout until then). One
// thread at a time; reads through the stream its BMediaFile owns, and is given
// back with BMediaFile::ReleaseTrack.
#pragma once

#include <vector>

#include "media/MediaDefs.h"
#include "media/MediaFormats.h"
#include "support/SupportDefs.h"

namespace zolt {
class SoundStream;
}

class BMediaTrack {
 public:
  // Behind the API: only BMediaFile makes tracks, over a stream that outlives them.
  explicit BMediaTrack(zolt::SoundStream& stream);
  ~BMediaTrack();
  BMediaTrack(const BMediaTrack&) = delete;
  BMediaTrack& operator=(const BMediaTrack&) = delete;

  status_t InitCheck() const { return init_; }

  // Wildcards get the file's own layout; a named raw format is converted to. What cannot be
  // had (another rate, channel count or byte order, a non-raw format) gets the nearest that can,
  // written back, and B_MEDIA_BAD_FORMAT. buffer_size, when given, is rounded to whole frames.
  [[nodiscard]] status_t DecodedFormat(media_format* inout);

  // What the file's header says, bounded: an uncompressed layout by the frames its bytes can hold,
  // any layout by 2^28 frames, so that a forged header cannot make a caller allocate without end.
  int64 CountFrames() const;
  bigtime_t Duration() const;
  // Moves to exactly *frame, clamped to [0, CountFrames()], and writes back where it went.
  // No flags are needed: every layout seeks to the frame.
  status_t SeekToFrame(int64* frame, int32 flags = 0);
  // Decodes the next frames into buffer, at most buffer_size bytes of them. *frameCount is only
  // written: the frames delivered. B_OK while frames come, then B_LAST_BUFFER_ERROR.
  [[nodiscard]] status_t ReadFrames(void* buffer, int64* frameCount, media_header* header = nullptr);

 private:
  int64 Decode(void* buffer, int64 frames);
  int64 DecodeNarrow(uint8* out, int64 frames);
  size_t FrameSize() const;

  zolt::SoundStream& stream_;
  status_t init_;
  uint32 format_;
  int64 buffer_frames_;
  int64 position_ = 0;
  std::vector<int16> narrow_scratch_;  // 8-bit output is narrowed from 16-bit reads
};
