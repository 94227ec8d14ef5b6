/*
 * Packs two VersionInfo values into a fixed-size record and unpacks them again. Both directions
 * share one layout per part: five numbers, then the short and the long text, with the
 * application's part ahead of the system's. PutText pads every text to its full field, which is
 * what lets DecodePart find everything at fixed offsets. Decoding checks the total size first, and
 * the part reader relies on that.
 */
#include "AppVersion.h"

#include <cstring>

namespace zolt::art {
namespace {

// Appends exactly `field` bytes, which must be at least 1. "R4.5" in a 64-byte field gives 4
// characters and 60 NULs; a 70-character text gives 63 and one NUL.
void PutText(std::string& out, const std::string& text, size_t field) {
  const size_t length = std::min(text.size(), field - 1);
  out.append(text, 0, length);
  out.append(field - length, '\0');
}

// The search is bounded by the field, so an unterminated text fails instead of running into the
// next field. Bytes after the first NUL are ignored.
bool GetText(std::span<const uint8> field, std::string* text) {
  const auto* chars = reinterpret_cast<const char*>(field.data());
  const void* end = std::memchr(chars, '\0', field.size());
  if (end == nullptr) return false;
  text->assign(chars, static_cast<const char*>(end));
  return true;
}

// Needs a full 340-byte part: numbers in bytes 0 to 19, short text in 20 to 83, long text in 84 to
// 339. A false return may leave info partly filled.
bool DecodePart(std::span<const uint8> part, VersionInfo* info) {
  uint32 numbers[5];
  for (int i = 0; i < 5; i++)
    numbers[i] = uint32(part[4 * i]) | uint32(part[4 * i + 1]) << 8 | uint32(part[4 * i + 2]) << 16 |
                 uint32(part[4 * i + 3]) << 24;
  info->major = numbers[0], info->middle = numbers[1], info->minor = numbers[2];
  info->variety = numbers[3], info->internal = numbers[4];
  return GetText(part.subspan(20, kShortInfoSize), &info->short_info) &&
         GetText(part.subspan(20 + kShortInfoSize, kLongInfoSize), &info->long_info);
}

}  // namespace

VersionInfo ZoltVersion() {
  return VersionInfo{0,
                     2,
                     0,
                     kVarietyBeta,
                     0,
                     "Zolt -- beta 0.1",
                     "Zolt: a small drum-loop maker. Drop sounds in, light the steps, press Play.\n"
                     "Made for fun: it is not a professional tool.\n"
                     "by the Zolt developers\n"};
}

VersionInfo SystemVersion() { return VersionInfo{4, 5, 0, 0, 0, "R4.5", ""}; }

std::string EncodeVersionRecord(const VersionInfo& app, const VersionInfo& system) {
  std::string out;
  out.reserve(kVersionRecordSize);
  for (const VersionInfo* info : {&app, &system}) {
    for (uint32 n : {info->major, info->middle, info->minor, info->variety, info->internal})
      for (int shift = 0; shift < 32; shift += 8) out.push_back(char(n >> shift));
    PutText(out, info->short_info, kShortInfoSize);
    PutText(out, info->long_info, kLongInfoSize);
  }
  return out;
}

status_t DecodeVersionRecord(std::span<const uint8> data, VersionInfo* app, VersionInfo* system) {
  if (app == nullptr || system == nullptr) return B_BAD_VALUE;
  if (data.size() != kVersionRecordSize) return B_BAD_DATA;
  // Both parts go into locals first, so bad text in the second part leaves the caller's app and
  // system unchanged.
  VersionInfo a, s;
  if (!DecodePart(data.first(kVersionPartSize), &a) || !DecodePart(data.subspan(kVersionPartSize), &s))
    return B_BAD_DATA;
  *app = std::move(a);
  *system = std::move(s);
  return B_OK;
}

}  // namespace zolt::art
