// Every resource the Zolt executable carries: its images ('RAWT'), signature,
// file type, launch flags, version record, icons and file-type list. The
// resource compiler writes them; tests compare the executable against them.
// Stateless; any thread.
#pragma once

#include <vector>

#include "storage/ResourceFormat.h"
#include "support/SupportDefs.h"
#include "surface/Framebuffer.h"

namespace zolt::art {

inline constexpr char kAppSignature[] = "application/x-vnd.Be.Zolt";
inline constexpr char kAppFileType[] = "application/x-vnd.Be-elfexecutable";

enum : type_code {
  kMimeStringType = 'MIMS',
  kAppFlagsType = 'APPF',
  kAppVersionType = 'APPV',
  kLargeIconType = 'ICON',
  kMiniIconType = 'MICN',
  kMessageType = 'MSGG',
};
inline constexpr int32 kIconId = 101;
inline constexpr int32 kLargeIconSide = 32;
inline constexpr int32 kMiniIconSide = 16;

// Strings are stored with their terminating NUL; numbers little-endian.
[[nodiscard]] status_t BuildAppResources(std::vector<ResourceEntry>* out);
// The entry of `type` and `id` in `entries`, or NULL.
const ResourceEntry* FindResource(const std::vector<ResourceEntry>& entries, type_code type, int32 id);
// An icon entry decoded through the colour map into a side x side frame, as the
// program shows it; false when its data is not side x side bytes.
bool DecodeIconEntry(const ResourceEntry& entry, int32 side, Framebuffer* out);

}  // namespace zolt::art
