/*
 * Writes and reads framebuffers as PNG files through libpng's simplified API, with a png_image on
 * the stack as the control block of each call. Both directions use the framebuffer's own byte
 * order, so no channel swapping is done here.
 */
#include "testing/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace zolt::testing {

namespace {

// The framebuffer's memory order, B, G, R, A, as libpng names it.
constexpr png_uint_32 kFormat = PNG_FORMAT_BGRA;
// At 32768 pixels a row takes 131072 bytes, so the stride fits png_int_32 easily.
constexpr png_uint_32 kMaxSide = 1 << 15;

}  // namespace

bool WritePng(const Framebuffer& frame, const std::string& path) {
  if (frame.Width() <= 0 || frame.Height() <= 0) return false;
  png_image image;
  // libpng expects the control block zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(frame.Width());
  image.height = png_uint_32(frame.Height());
  image.format = kFormat;
  const int ok =
      png_image_write_to_file(&image, path.c_str(), 0, frame.Pixels(), png_int_32(frame.BytesPerRow()), nullptr);
  png_image_free(&image);
  return ok != 0;
}

bool ReadPng(const std::string& path, Framebuffer* out) {
  if (out == nullptr) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    return false;
  }
  image.format = kFormat;
  // Decoded into a separate buffer first, so a file that fails halfway leaves *out as it was.
  std::vector<uint32> pixels(size_t(image.width) * image.height);
  if (png_image_finish_read(&image, nullptr, pixels.data(), png_int_32(image.width * 4), nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  out->Resize(int32(image.width), int32(image.height));
  std::memcpy(out->Pixels(), pixels.data(), pixels.size() * sizeof(uint32));
  return true;
}

}  // namespace zolt::testing
