// Turns a drawn image into the archived object its resource holds: a B_RGB32
// BBitmap, or a BPicture made of one block of drawing-state settings and one
// draw of the image at the origin, flattened as a B_ARCHIVED_OBJECT message.
// Stateless; any thread.
#pragma once

#include <memory>
#include <string>

#include "support/SupportDefs.h"
#include "surface/Framebuffer.h"

class BBitmap;
class BPicture;

namespace zolt::art {

// NULL for an empty frame.
std::unique_ptr<BBitmap> BitmapFromFrame(const Framebuffer& frame);
[[nodiscard]] status_t RecordPicture(const Framebuffer& frame, BPicture* picture);
[[nodiscard]] status_t FlattenPictureOf(const Framebuffer& frame, std::string* out);
[[nodiscard]] status_t FlattenBitmapOf(const Framebuffer& frame, std::string* out);

}  // namespace zolt::art
