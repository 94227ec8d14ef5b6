// PNG files of framebuffers, for test screenshots and reference images.
// Pixels are stored as 8-bit RGBA, so a write and a read give the same values back.
// Stateless; any thread.
#pragma once

#include <string>

#include "surface/Framebuffer.h"

namespace zolt::testing {

[[nodiscard]] bool WritePng(const Framebuffer& frame, const std::string& path);
// Resizes *out to the image; false (and *out untouched) for a missing or malformed file.
[[nodiscard]] bool ReadPng(const std::string& path, Framebuffer* out);

}  // namespace zolt::testing
