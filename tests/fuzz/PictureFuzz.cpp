// Instantiation of pictures and bitmaps from arbitrary flattened archives: never
// crashes, hangs or over-reads; whatever is accepted plays, draws and archives
// back to the same data. Bytes that are no message are tried as a picture's
// stream, so that the player is reached without a sound envelope too.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/AppDefs.h"
#include "app/Message.h"
#include "interface/Bitmap.h"
#include "interface/Painter.h"
#include "interface/Picture.h"
#include "surface/Framebuffer.h"

namespace {

void CheckPicture(const BPicture& picture, zolt::Painter& painter) {
  painter.DrawPicture(&picture, BPoint(3, 4));
  const BPicture copy(picture);
  BMessage again;
  if (copy.Archive(&again) != B_OK) std::abort();
  std::unique_ptr<BArchivable> back(instantiate_object(&again));
  const auto* replayed = dynamic_cast<const BPicture*>(back.get());
  if (replayed == nullptr || replayed->Data().size() != picture.Data().size() ||
      !std::equal(replayed->Data().begin(), replayed->Data().end(), picture.Data().begin())) {
    std::abort();
  }
}

void CheckBitmap(const BBitmap& bitmap, zolt::Painter& painter) {
  painter.DrawBitmap(&bitmap, bitmap.Bounds(), BRect(0, 0, 20, 9));
  painter.TileBitmap(&bitmap, BRect(0, 0, 63, 47), BPoint(-5, 7));
  BMessage again;
  if (bitmap.Archive(&again) != B_OK) std::abort();
  const BBitmap copy(&again);
  if (copy.InitCheck() != B_OK || copy.BitsLength() != bitmap.BitsLength() ||
      std::memcmp(copy.Bits(), bitmap.Bits(), size_t(bitmap.BitsLength())) != 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BMessage archive;
  if (archive.Unflatten(reinterpret_cast<const char*>(data), ssize_t(size)) != B_OK) {
    archive = BMessage(B_ARCHIVED_OBJECT);
    archive.AddString("class", "BPicture");
    archive.AddInt32("_ver", 1);
    archive.AddInt8("_endian", 0);
    archive.AddData("_data", B_RAW_TYPE, data, ssize_t(size));
  }
  std::unique_ptr<BArchivable> object(instantiate_object(&archive));
  zolt::Framebuffer frame(64, 48);
  frame.Fill(make_color(255, 255, 255));
  zolt::Painter painter(frame);
  if (const auto* picture = dynamic_cast<const BPicture*>(object.get())) CheckPicture(*picture, painter);
  if (const auto* bitmap = dynamic_cast<const BBitmap*>(object.get())) CheckBitmap(*bitmap, painter);
  return 0;
}
