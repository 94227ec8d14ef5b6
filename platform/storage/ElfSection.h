// Reads one named section of a 64-bit little-endian ELF file through BFile,
// with every header, offset, size and name checked against the file.
#pragma once

#include <string_view>
#include <vector>

#include "support/Result.h"

class BFile;

namespace zolt {

// The section's bytes, or: B_BAD_TYPE (not ELF), B_UNSUPPORTED (32-bit or
// big-endian ELF), B_ENTRY_NOT_FOUND (no such section), B_BAD_DATA (corrupt
// headers or tables, the section has no file content, is named twice, or is
// larger than maxSize), or the file's own error.
[[nodiscard]] Result<std::vector<uint8>> ReadElfSection(BFile& file, std::string_view name, uint64 maxSize);

}  // namespace zolt
