// BMediaFile: a sound file opened for decoding, with its one audio track. One
// thread at a time; owns the open stream and the track it hands out until that
// track is released (deleting the file releases it too).
#pragma once

#include <memory>
#include <span>

#include "storage/EntryRef.h"
#include "support/Result.h"
#include "support/SupportDefs.h"

class BMediaTrack;

namespace zolt {
class SoundStream;
}

class BMediaFile {
 public:
  explicit BMediaFile(const entry_ref* ref);
  // Behind the API: decodes a copy of a file's bytes, through the same code as a file.
  explicit BMediaFile(std::span<const uint8> bytes);
  ~BMediaFile();
  BMediaFile(const BMediaFile&) = delete;
  BMediaFile& operator=(const BMediaFile&) = delete;

  // B_OK (also for a valid header without frames), or why the file is no sound: its open
  // error, B_IS_A_DIRECTORY, B_MEDIA_BAD_FORMAT (not a sound file).
  status_t InitCheck() const { return status_; }
  int32 CountTracks() const;
  // Track 0 while it is not released: asking again gives the same track. NULL for any other
  // index, a file that failed, or a stream that cannot be rewound for a new track.
  BMediaTrack* TrackAt(int32 index);
  status_t ReleaseTrack(BMediaTrack* track);

 private:
  void Adopt(Result<std::unique_ptr<zolt::SoundStream>> opened);

  std::unique_ptr<zolt::SoundStream> stream_;
  std::unique_ptr<BMediaTrack> track_;  // reads stream_, so declared after it
  status_t status_ = B_NO_INIT;
};
