// BPicture: a recorded sequence of drawing operations (see PictureFormat.h for
// the byte stream), replayed onto any DrawTarget. Copies copy the operations.
// Archives to "_ver" 1, "_endian" 0 and "_data" (the stream); instantiating a
// corrupt archive gives NULL. A plain value; one thread at a time.
#pragma once

#include <span>
#include <vector>

#include "app/Archivable.h"
#include "support/Point.h"

class BMessage;

namespace zolt {
class DrawTarget;
}

class BPicture : public BArchivable {
 public:
  BPicture();
  BPicture(const BPicture& other);
  BPicture& operator=(const BPicture& other);
  // From an archive; InitCheck() says whether it was a sound picture archive.
  explicit BPicture(BMessage* archive);
  ~BPicture() override;

  status_t InitCheck() const { return status_; }

  // Replays the operations: the state settings change the target's state (DrawPicture on a
  // view saves and restores it). Coordinates are offset by `offset` in the target's
  // device terms; playing stops at the first malformed operation.
  void Play(zolt::DrawTarget& target) const;
  void Play(zolt::DrawTarget& target, BPoint offset) const;

  status_t Archive(BMessage* into, bool deep = true) const override;
  static BArchivable* Instantiate(BMessage* from);

  // Behind the API: the recorded stream, for the recorder and the player.
  std::span<const uint8> Data() const { return data_; }
  std::vector<uint8>& MutableData() { return data_; }

 protected:
  const char* ArchiveClassName() const override { return "BPicture"; }

 private:
  status_t status_ = B_OK;
  std::vector<uint8> data_;
};
