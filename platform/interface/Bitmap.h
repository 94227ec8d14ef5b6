// BBitmap: an image in memory, rows of BytesPerRow() bytes (each row padded to
// four bytes). B_RGB32 and B_RGBA32 are drawn; B_RGB24, B_CMAP8 and B_GRAY8 are
// only stored. Archives to "_frame", "_cspace", "_bmflags", "_rowbytes" and "_data".
// Owns its bits; one thread at a time.
#pragma once

#include <vector>

#include "app/Archivable.h"
#include "support/Rect.h"
#include "surface/GraphicsDefs.h"

class BMessage;

enum : uint32 {
  B_BITMAP_CLEAR_TO_WHITE = 0x00000001,
  B_BITMAP_ACCEPTS_VIEWS = 0x00000002,
};

class BBitmap : public BArchivable {
 public:
  BBitmap(BRect bounds, color_space space, bool acceptsViews = false, bool needsContiguous = false);
  // From an archive; InitCheck() reports whether every field was present and consistent.
  explicit BBitmap(BMessage* archive);
  BBitmap(const BBitmap&) = delete;
  BBitmap& operator=(const BBitmap&) = delete;
  ~BBitmap() override;

  status_t InitCheck() const { return status_; }
  bool IsValid() const { return status_ == B_OK; }
  void* Bits() const { return const_cast<uint8*>(bits_.data()); }
  int32 BitsLength() const { return static_cast<int32>(bits_.size()); }
  int32 BytesPerRow() const { return bytes_per_row_; }
  BRect Bounds() const { return bounds_; }
  color_space ColorSpace() const { return space_; }
  int32 Width() const { return width_; }    // in pixels, 0 when invalid
  int32 Height() const { return height_; }  // in pixels, 0 when invalid

  // Copies length bytes to offset bytes into the bits; the colour space must be the bitmap's.
  void SetBits(const void* data, int32 length, int32 offset, color_space space);

  status_t Archive(BMessage* into, bool deep = true) const override;
  static BArchivable* Instantiate(BMessage* from);

 protected:
  const char* ArchiveClassName() const override { return "BBitmap"; }

 private:
  status_t Allocate(BRect bounds, color_space space);

  status_t status_ = B_NO_INIT;
  BRect bounds_;
  color_space space_ = B_NO_COLOR_SPACE;
  uint32 flags_ = B_BITMAP_CLEAR_TO_WHITE;
  int32 width_ = 0;
  int32 height_ = 0;
  int32 bytes_per_row_ = 0;
  std::vector<uint8> bits_;
};
