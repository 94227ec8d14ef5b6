/*
 * Holds pixel rows in one byte vector and converts them to and from message archives. Both
 * constructors go through Allocate, which checks the colour space and bounds and works out the row
 * size; its result is kept in status_. SetBits and Archive refuse to work unless that status is
 * B_OK, so callers should look at InitCheck() after construction.
 */
#include "interface/Bitmap.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "app/Message.h"

namespace {

constexpr int32 kMaxSide = 16384;
constexpr int64 kMaxBytes = int64(1) << 28;

int32 BytesPerPixel(color_space space) {
  switch (space) {
    case B_RGB32:
    case B_RGBA32: return 4;
    case B_RGB24: return 3;
    case B_CMAP8:
    case B_GRAY8: return 1;
    default: return 0;
  }
}

// Initialising this constant registers the class, so archives can be turned back into bitmaps by
// name. Instantiate gives up if it is false.
const bool kRegistered = register_instantiation_func("BBitmap", &BBitmap::Instantiate);

}  // namespace

BBitmap::BBitmap(BRect bounds, color_space space, bool acceptsViews, bool) {
  flags_ = acceptsViews ? B_BITMAP_CLEAR_TO_WHITE | B_BITMAP_ACCEPTS_VIEWS : B_BITMAP_CLEAR_TO_WHITE;
  status_ = Allocate(bounds, space);
  if (status_ == B_OK) std::memset(bits_.data(), 0xff, bits_.size());
}

BBitmap::BBitmap(BMessage* archive) : BArchivable(archive) {
  BRect frame;
  int32 space = 0, rowBytes = 0, flags = B_BITMAP_CLEAR_TO_WHITE;
  const void* data = nullptr;
  ssize_t size = 0;
  if (archive == nullptr || archive->FindRect("_frame", &frame) != B_OK ||
      archive->FindInt32("_cspace", &space) != B_OK || archive->FindInt32("_rowbytes", &rowBytes) != B_OK ||
      archive->FindData("_data", B_RAW_TYPE, &data, &size) != B_OK) {
    status_ = B_BAD_VALUE;
    return;
  }
  if (archive->FindInt32("_bmflags", &flags) == B_OK) flags_ = uint32(flags);
  status_ = Allocate(frame, color_space(uint32(space)));
  if (status_ != B_OK) return;
  // The archived sizes must equal those Allocate derived from the frame and colour space.
  // Otherwise the copy below could read past the archived data or shift the rows.
  if (rowBytes != bytes_per_row_ || size != ssize_t(bits_.size())) {
    status_ = B_BAD_DATA;
    bits_.clear();
    return;
  }
  std::memcpy(bits_.data(), data, bits_.size());
}

BBitmap::~BBitmap() = default;

status_t BBitmap::Allocate(BRect bounds, color_space space) {
  const int32 bpp = BytesPerPixel(space);
  if (bpp == 0) return B_BAD_VALUE;
  if (!std::isfinite(bounds.left) || !std::isfinite(bounds.top) || !std::isfinite(bounds.right) ||
      !std::isfinite(bounds.bottom) || !bounds.IsValid()) {
    return B_BAD_VALUE;
  }
  const double width = std::floor(double(bounds.right) - bounds.left + 1.0);
  const double height = std::floor(double(bounds.bottom) - bounds.top + 1.0);
  // Checked while still double, because converting a value outside the range of int32 is
  // undefined.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return B_BAD_VALUE;
  width_ = static_cast<int32>(width);
  height_ = static_cast<int32>(height);
  // Rounds up to a multiple of four: 5 pixels of B_RGB24 take 15 bytes, and (15 + 3) & ~3 gives
  // 16.
  bytes_per_row_ = (width_ * bpp + 3) & ~3;
  if (int64(bytes_per_row_) * height_ > kMaxBytes) return B_NO_MEMORY;
  bounds_ = bounds;
  space_ = space;
  bits_.assign(size_t(bytes_per_row_) * size_t(height_), 0);
  return B_OK;
}

void BBitmap::SetBits(const void* data, int32 length, int32 offset, color_space space) {
  if (status_ != B_OK || data == nullptr || space != space_ || length < 0 || offset < 0) return;
  // Added in 64 bits, so a large offset plus length cannot wrap round and pass the check. A copy
  // that would run past the end is dropped whole, not shortened.
  if (int64(offset) + length > int64(bits_.size())) return;
  std::memcpy(bits_.data() + offset, data, size_t(length));
}

status_t BBitmap::Archive(BMessage* into, bool deep) const {
  if (status_ != B_OK) return status_;
  status_t status = BArchivable::Archive(into, deep);
  if (status == B_OK) status = into->AddRect("_frame", bounds_);
  if (status == B_OK) status = into->AddInt32("_cspace", int32(space_));
  if (status == B_OK) status = into->AddInt32("_bmflags", int32(flags_));
  if (status == B_OK) status = into->AddInt32("_rowbytes", bytes_per_row_);
  if (status == B_OK) status = into->AddData("_data", B_RAW_TYPE, bits_.data(), ssize_t(bits_.size()));
  return status;
}

BArchivable* BBitmap::Instantiate(BMessage* from) {
  if (!kRegistered || !validate_instantiation(from, "BBitmap")) return nullptr;
  auto bitmap = std::make_unique<BBitmap>(from);
  if (bitmap->InitCheck() != B_OK) return nullptr;
  return bitmap.release();  // the caller owns it
}
