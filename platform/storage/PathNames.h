// Text operations on path names shared by BPath, BEntry, BDirectory and BFile.
#pragma once

#include <string>
#include <string_view>

#include "support/Result.h"

namespace zolt::storage {

// dir + "/" + leaf, leaf left out when empty.
std::string JoinPath(std::string_view dir, std::string_view leaf);
// A relative path is taken against the working directory.
[[nodiscard]] Result<std::string> MakeAbsolute(std::string_view path);
// Duplicate and trailing slashes dropped.
std::string CleanPath(std::string_view path);
// An absolute path with ".", ".." and symbolic links resolved. Every component
// but the last must exist (B_ENTRY_NOT_FOUND) and be a directory (B_NOT_A_DIRECTORY).
[[nodiscard]] Result<std::string> ResolvePath(std::string_view absolute);
// The part before the last slash of a clean absolute path ("/" for a top-level entry).
std::string ParentOf(std::string_view clean);

}  // namespace zolt::storage
