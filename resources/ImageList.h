// The program's image resources: type 'RAWT', each an archived BPicture (a
// picture button's face) or BBitmap (the track area's tile), by id and name.
// Constant data; any thread.
#pragma once

#include <span>

#include "surface/Framebuffer.h"

namespace zolt::art {

enum class ImageClass { kPicture, kBitmap };

struct ImageResource {
  int32 id;
  const char* name;
  ImageClass kind;
  int32 side;  // every image is square
  Framebuffer (*draw)();
};

std::span<const ImageResource> AppImages();

}  // namespace zolt::art
