/*
 * Wraps a drawn frame in a bitmap or a picture and flattens that object's archive to bytes. Both
 * routes start at BitmapFromFrame; the picture route then records a single bitmap draw. A frame
 * without pixels, or a bitmap that fails its InitCheck, ends as B_BAD_VALUE, while archiving
 * errors are passed on unchanged.
 */
#include "ImageArchive.h"

#include <cstring>

#include "app/AppDefs.h"
#include "app/Message.h"
#include "interface/Bitmap.h"
#include "interface/Picture.h"
#include "interface/PictureRecorder.h"

namespace zolt::art {
namespace {

// Archive fills the message with the object's fields, from which instantiate_object can later
// recreate it. Nothing is flattened if that step fails.
status_t FlattenArchive(const BArchivable& object, std::string* out) {
  BMessage archive(B_ARCHIVED_OBJECT);
  const status_t status = object.Archive(&archive);
  if (status != B_OK) return status;
  return archive.Flatten(out);
}

}  // namespace

std::unique_ptr<BBitmap> BitmapFromFrame(const Framebuffer& frame) {
  if (frame.Width() <= 0 || frame.Height() <= 0) return nullptr;
  // BRect edges are inclusive, so a frame 13 pixels wide needs a right edge of 12.
  auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, float(frame.Width() - 1), float(frame.Height() - 1)), B_RGB32);
  if (bitmap->InitCheck() != B_OK) return nullptr;
  auto* bits = static_cast<uint8*>(bitmap->Bits());
  for (int32 y = 0; y < frame.Height(); y++)
    std::memcpy(bits + size_t(y) * size_t(bitmap->BytesPerRow()), frame.Row(y), frame.BytesPerRow());
  return bitmap;
}

status_t RecordPicture(const Framebuffer& frame, BPicture* picture) {
  if (picture == nullptr) return B_BAD_VALUE;
  const std::unique_ptr<BBitmap> image = BitmapFromFrame(frame);
  if (image == nullptr) return B_BAD_VALUE;
  PictureRecorder recorder(*picture);
  // The drawing state is recorded ahead of the bitmap, so copy mode is already in force when
  // playback reaches the draw.
  recorder.SetHighColor(rgb_color{0, 0, 0, 255});
  recorder.SetLowColor(rgb_color{255, 255, 255, 255});
  recorder.SetPenSize(1.0f);
  recorder.SetDrawingMode(B_OP_COPY);
  recorder.DrawBitmap(image.get(), image->Bounds(), image->Bounds());
  return B_OK;
}

status_t FlattenPictureOf(const Framebuffer& frame, std::string* out) {
  BPicture picture;
  const status_t status = RecordPicture(frame, &picture);
  return status == B_OK ? FlattenArchive(picture, out) : status;
}

status_t FlattenBitmapOf(const Framebuffer& frame, std::string* out) {
  const std::unique_ptr<BBitmap> bitmap = BitmapFromFrame(frame);
  return bitmap != nullptr ? FlattenArchive(*bitmap, out) : B_BAD_VALUE;
}

}  // namespace zolt::art
