// The 'APPV' version record: the application's part followed by the system's,
// each 340 bytes, little-endian:
//   uint32 major, middle, minor, variety (0 development .. 5 final; 2 beta), internal
//   char   short_info[64]   NUL-terminated, NUL-padded
//   char   long_info[256]   NUL-terminated, NUL-padded; lines end with '\n'
// Stateless; any thread.
#pragma once

#include <span>
#include <string>

#include "support/SupportDefs.h"

namespace zolt::art {

inline constexpr size_t kShortInfoSize = 64;
inline constexpr size_t kLongInfoSize = 256;
inline constexpr size_t kVersionPartSize = 5 * 4 + kShortInfoSize + kLongInfoSize;
inline constexpr size_t kVersionRecordSize = 2 * kVersionPartSize;
inline constexpr uint32 kVarietyBeta = 2;

struct VersionInfo {
  uint32 major = 0, middle = 0, minor = 0, variety = 0, internal = 0;
  std::string short_info;
  std::string long_info;
};

VersionInfo ZoltVersion();
VersionInfo SystemVersion();

// Texts longer than their fields are cut to leave the NUL.
std::string EncodeVersionRecord(const VersionInfo& app, const VersionInfo& system);
// B_BAD_DATA unless data is one whole record with both texts NUL-terminated.
[[nodiscard]] status_t DecodeVersionRecord(std::span<const uint8> data, VersionInfo* app, VersionInfo* system);

}  // namespace zolt::art
