// A contact sheet of the artwork as the executable carries it: every image
// resource and both icons, rebuilt from the resource data, shown 8 times
// enlarged with their ids and names, and once more at actual size.
// Stateless; any thread.
#pragma once

#include <vector>

#include "storage/ResourceFormat.h"
#include "surface/Framebuffer.h"

namespace zolt::art {

inline constexpr int32 kSheetZoom = 8;

// B_OK and the sheet, or B_BAD_DATA when a resource cannot be rebuilt.
[[nodiscard]] status_t RenderContactSheet(const std::vector<ResourceEntry>& entries, Framebuffer* sheet);

}  // namespace zolt::art
