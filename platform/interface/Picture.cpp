/*
 * Keeps recorded drawing operations as raw bytes and moves them in and out of archives. The
 * archive constructor accepts the bytes only when the version and endian fields match and a trial
 * run of the player succeeds; otherwise it records an error status. Instantiate turns that status
 * into a null result, and Play hands the stored bytes to the player.
 */
#include "interface/Picture.h"

#include <memory>

#include "app/Message.h"
#include "interface/PicturePlayer.h"

namespace {

constexpr int32 kVersion = 1;
constexpr int8 kLittleEndian = 0;

const bool kRegistered = register_instantiation_func("BPicture", &BPicture::Instantiate);

}  // namespace

BPicture::BPicture() = default;

BPicture::BPicture(const BPicture& other) : BArchivable(), status_(other.status_), data_(other.data_) {}

BPicture& BPicture::operator=(const BPicture& other) {
  status_ = other.status_;
  data_ = other.data_;
  return *this;
}

BPicture::BPicture(BMessage* archive) : BArchivable(archive) {
  int32 version = 0;
  int8 endian = -1;
  const void* data = nullptr;
  ssize_t size = 0;
  if (archive == nullptr || archive->FindInt32("_ver", &version) != B_OK || version != kVersion ||
      archive->FindInt8("_endian", &endian) != B_OK || endian != kLittleEndian ||
      archive->FindData("_data", B_RAW_TYPE, &data, &size) != B_OK || size < 0) {
    status_ = B_BAD_VALUE;
    return;
  }
  const auto* bytes = static_cast<const uint8*>(data);
  // A null target makes this a check of the stream without drawing. It comes before the copy, so a
  // rejected picture stays empty.
  if (!zolt::PicturePlayer::Play(std::span<const uint8>(bytes, size_t(size)), nullptr, BPoint())) {
    status_ = B_BAD_DATA;
    return;
  }
  // Copying frees the picture from the archive's lifetime.
  data_.assign(bytes, bytes + size);
}

BPicture::~BPicture() = default;

void BPicture::Play(zolt::DrawTarget& target) const { Play(target, BPoint()); }

void BPicture::Play(zolt::DrawTarget& target, BPoint offset) const {
  (void)zolt::PicturePlayer::Play(data_, &target, offset);
}

status_t BPicture::Archive(BMessage* into, bool deep) const {
  status_t status = BArchivable::Archive(into, deep);
  if (status == B_OK) status = into->AddInt32("_ver", kVersion);
  if (status == B_OK) status = into->AddInt8("_endian", kLittleEndian);
  if (status == B_OK) status = into->AddData("_data", B_RAW_TYPE, data_.data(), ssize_t(data_.size()));
  return status;
}

BArchivable* BPicture::Instantiate(BMessage* from) {
  // Reading the constant here also ties instantiation to a successful registration.
  if (!kRegistered || !validate_instantiation(from, "BPicture")) return nullptr;
  auto picture = std::make_unique<BPicture>(from);
  if (picture->InitCheck() != B_OK) return nullptr;
  return picture.release();  // the caller owns it
}
