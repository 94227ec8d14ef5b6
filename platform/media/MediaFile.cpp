/*
 * Opens a sound from a path or from bytes and lends out one track over it. Both constructors go
 * through Adopt, which keeps the status and, on success, the stream. The track is made on the
 * first TrackAt and made afresh after a release.
 */
#include "media/MediaFile.h"

#include "media/MediaTrack.h"
#include "media/SoundStream.h"

BMediaFile::BMediaFile(const entry_ref* ref) {
  if (ref == nullptr || ref->name == nullptr) {
    status_ = B_BAD_VALUE;
    return;
  }
  Adopt(zolt::SoundStream::OpenPath(ref->path().c_str()));
}

BMediaFile::BMediaFile(std::span<const uint8> bytes) { Adopt(zolt::SoundStream::OpenBytes(bytes)); }

// Defined here because the unique_ptrs need the complete stream and track types to delete them.
BMediaFile::~BMediaFile() = default;

void BMediaFile::Adopt(Result<std::unique_ptr<zolt::SoundStream>> opened) {
  status_ = opened.status();
  if (opened.ok()) stream_ = std::move(opened.value());
}

int32 BMediaFile::CountTracks() const { return stream_ != nullptr ? 1 : 0; }

BMediaTrack* BMediaFile::TrackAt(int32 index) {
  if (index != 0 || stream_ == nullptr) return nullptr;
  if (track_ == nullptr) {
    auto track = std::make_unique<BMediaTrack>(*stream_);
    // A track that failed to rewind is not kept, so the next call tries again.
    if (track->InitCheck() != B_OK) return nullptr;
    track_ = std::move(track);
  }
  return track_.get();
}

status_t BMediaFile::ReleaseTrack(BMediaTrack* track) {
  if (track == nullptr || track != track_.get()) return B_BAD_VALUE;
  track_.reset();
  return B_OK;
}
