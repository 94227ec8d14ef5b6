// The content of the ".zolt.rsrc" section that carries an executable's
// resources. All integers are little-endian:
//
//   magic    4 bytes  "ZRSC"
//   version  uint32   1
//   count    uint32   number of entries
//   count entries, each:
//     type       uint32  type code
//     id         int32
//     name size  uint32, then that many bytes of name (no NUL inside)
//     data size  uint32, then that many bytes of data
//
// Nothing may follow the last entry, and no two entries share a type and id.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "support/SupportDefs.h"

namespace zolt {

inline constexpr char kResourceSectionName[] = ".zolt.rsrc";
inline constexpr uint32 kResourceFormatVersion = 1;
// Larger sections are refused before they are read.
inline constexpr uint64 kMaxResourceSectionSize = 64ull << 20;

struct ResourceEntry {
  type_code type;
  int32 id;
  std::string name;
  std::string data;
};

// B_OK when the entries can be stored: B_BAD_VALUE for a name holding a NUL or
// a name or data of 4 GiB or more, B_NAME_IN_USE for a type and id given twice.
[[nodiscard]] status_t CheckResourceEntries(const std::vector<ResourceEntry>& entries);

// The section's content for these entries, which must pass CheckResourceEntries.
std::string BuildResourceBlob(const std::vector<ResourceEntry>& entries);

// B_OK and the entries, or B_BAD_DATA for anything malformed (out untouched),
// B_UNSUPPORTED for another version, B_BAD_VALUE for a NULL out.
[[nodiscard]] status_t ParseResourceBlob(std::span<const uint8> blob, std::vector<ResourceEntry>* out);

}  // namespace zolt
