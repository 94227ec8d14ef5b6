/*
 * Converts resource entries to and from one flat block of bytes. BuildResourceBlob writes a header
 * and then each entry through the Append helpers, and ParseResourceBlob reads the same fields back
 * in the same order, so a change to one needs the matching change in the other. Both apply
 * CheckResourceEntries: the writer aborts when it fails, the reader reports bad data.
 */
#include "storage/ResourceFormat.h"

#include <cstring>
#include <limits>
#include <set>
#include <utility>

#include "storage/ByteReader.h"
#include "support/Debug.h"

namespace zolt {
namespace {

constexpr uint8 kMagic[4] = {'Z', 'R', 'S', 'C'};
// type, id, name size and data size: the least an entry takes.
constexpr size_t kMinEntrySize = 16;

void AppendUint32(std::string* out, uint32 value) {
  // Shifting makes the byte order independent of the host: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void AppendSized(std::string* out, const std::string& bytes) {
  AppendUint32(out, static_cast<uint32>(bytes.size()));
  out->append(bytes);
}

[[nodiscard]] bool ReadSized(ByteReader* reader, std::string* out) {
  uint32 size;
  std::span<const uint8> bytes;
  if (!reader->Read(&size) || !reader->ReadBytes(size, &bytes)) return false;
  // Copies the bytes, so the entry does not depend on the blob after parsing.
  out->assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

status_t CheckResourceEntries(const std::vector<ResourceEntry>& entries) {
  constexpr size_t kMaxField = std::numeric_limits<uint32>::max();
  if (entries.size() > kMaxField) return B_BAD_VALUE;
  std::set<std::pair<type_code, int32>> keys;
  for (const ResourceEntry& entry : entries) {
    // Names are handed out as C strings; a NUL inside would cut them short.
    if (entry.name.find('\0') != std::string::npos) return B_BAD_VALUE;
    if (entry.name.size() > kMaxField || entry.data.size() > kMaxField) return B_BAD_VALUE;
    // The set holds type and id together, so one id may appear under several types; names are not
    // compared.
    if (!keys.emplace(entry.type, entry.id).second) return B_NAME_IN_USE;
  }
  return B_OK;
}

std::string BuildResourceBlob(const std::vector<ResourceEntry>& entries) {
  // A blob that the reader would refuse must not reach an executable unnoticed.
  ZOLT_ASSERT(CheckResourceEntries(entries) == B_OK);
  // The length is given because kMagic has no terminating NUL.
  std::string blob(reinterpret_cast<const char*>(kMagic), sizeof(kMagic));
  AppendUint32(&blob, kResourceFormatVersion);
  AppendUint32(&blob, static_cast<uint32>(entries.size()));
  for (const ResourceEntry& entry : entries) {
    AppendUint32(&blob, entry.type);
    AppendUint32(&blob, static_cast<uint32>(entry.id));
    AppendSized(&blob, entry.name);
    AppendSized(&blob, entry.data);
  }
  return blob;
}

status_t ParseResourceBlob(std::span<const uint8> blob, std::vector<ResourceEntry>* out) {
  if (out == nullptr) return B_BAD_VALUE;
  ByteReader reader(blob);
  std::span<const uint8> magic;
  uint32 version;
  uint32 count;
  if (!reader.ReadBytes(sizeof(kMagic), &magic) || std::memcmp(magic.data(), kMagic, sizeof(kMagic)) != 0 ||
      !reader.Read(&version)) {
    return B_BAD_DATA;
  }
  // Tested before the count is read, because another version may lay out the rest differently.
  if (version != kResourceFormatVersion) return B_UNSUPPORTED;
  // Checked before reserving, so that a forged count cannot ask for much memory.
  if (!reader.Read(&count) || count > reader.Remaining() / kMinEntrySize) return B_BAD_DATA;

  // Filled apart from out, so that a failure halfway leaves the caller's vector as it was.
  std::vector<ResourceEntry> entries;
  entries.reserve(count);
  for (uint32 i = 0; i < count; ++i) {
    ResourceEntry entry;
    uint32 id;
    if (!reader.Read(&entry.type) || !reader.Read(&id) || !ReadSized(&reader, &entry.name) ||
        !ReadSized(&reader, &entry.data)) {
      return B_BAD_DATA;
    }
    // Undoes the cast made when writing: id -1 is stored as 0xffffffff and comes back as -1.
    entry.id = static_cast<int32>(id);
    entries.push_back(std::move(entry));
  }
  if (reader.Remaining() != 0 || CheckResourceEntries(entries) != B_OK) return B_BAD_DATA;
  *out = std::move(entries);
  return B_OK;
}

}  // namespace zolt
