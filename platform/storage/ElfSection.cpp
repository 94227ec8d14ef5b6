/*
 * Finds one section of an ELF image by name and returns its bytes, reading a few ranges rather
 * than the whole file. The steps depend on each other: the file header locates the section table,
 * one entry of that table locates the name table, and the two together let section names be
 * compared. Offsets and sizes taken from the file pass Fits before ReadRange sees them, because
 * ReadRange allocates whatever it is asked for. Reads go through ReadAt, so the file's current
 * position plays no part.
 */
#include "storage/ElfSection.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "storage/ByteReader.h"
#include "storage/File.h"
#include "support/Debug.h"

namespace zolt {
namespace {

using Bytes = Result<std::vector<uint8>>;

constexpr size_t kHeaderSize = 64;         // Elf64_Ehdr
constexpr size_t kSectionHeaderSize = 64;  // Elf64_Shdr
// Section names of real executables take a few kilobytes.
constexpr uint64 kMaxNameTableSize = 16ull << 20;

struct Header {
  uint64 sectionTableOffset;
  uint16 sectionHeaderSize;
  uint16 sectionCount;
  uint16 nameTableIndex;
};

struct Section {
  uint32 name;
  uint32 type;
  uint64 offset;
  uint64 size;
};

// [offset, offset + size) lies inside a file of fileSize bytes, without wrapping.
bool Fits(uint64 offset, uint64 size, uint64 fileSize) { return offset <= fileSize && size <= fileSize - offset; }

Bytes ReadRange(BFile& file, uint64 offset, uint64 size) {
  std::vector<uint8> bytes(size);
  // Returns before ReadAt, which refuses a null buffer, and data() of an empty vector may be null.
  if (size == 0) return bytes;
  const ssize_t got = file.ReadAt(static_cast<off_t>(offset), bytes.data(), bytes.size());
  // ReadAt negates its statuses; this turns the value back into a plain one.
  if (got < 0) return Bytes::Failure(static_cast<status_t>(-got));
  // The file shrank since its size was taken.
  if (static_cast<uint64>(got) != size) return Bytes::Failure(B_BAD_DATA);
  return bytes;
}

Result<Header> ParseHeader(std::span<const uint8> bytes) {
  // The order of the tests picks the status: a 3-byte file is B_BAD_TYPE, while 10 bytes that
  // begin with the magic are B_BAD_DATA.
  if (bytes.size() < SELFMAG || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) {
    return Result<Header>::Failure(B_BAD_TYPE);
  }
  if (bytes.size() < EI_NIDENT) return Result<Header>::Failure(B_BAD_DATA);
  // Judged before the full length, because a 32-bit header has only 52 bytes and a tiny 32-bit
  // file should be B_UNSUPPORTED, not corrupt.
  if (bytes[EI_CLASS] != ELFCLASS64 || bytes[EI_DATA] != ELFDATA2LSB) return Result<Header>::Failure(B_UNSUPPORTED);
  if (bytes[EI_VERSION] != EV_CURRENT || bytes.size() < kHeaderSize) return Result<Header>::Failure(B_BAD_DATA);
  ByteReader reader(bytes);
  Header header;
  // e_shoff at 40, then e_flags, e_ehsize, e_phentsize, e_phnum, e_shentsize at 58.
  if (!reader.Seek(40) || !reader.Read(&header.sectionTableOffset) || !reader.Seek(58) ||
      !reader.Read(&header.sectionHeaderSize) || !reader.Read(&header.sectionCount) ||
      !reader.Read(&header.nameTableIndex)) {
    return Result<Header>::Failure(B_BAD_DATA);
  }
  return header;
}

Section ParseSection(std::span<const uint8> table, size_t index) {
  // The caller keeps index below the section count; index 2 takes bytes 128 to 191 of the table.
  ByteReader reader(table.subspan(index * kSectionHeaderSize, kSectionHeaderSize));
  Section section{};
  // Read only to move the reader on to the offset field at byte 24 (4 + 4 + 8 + 8).
  uint64 flags;
  uint64 address;
  const bool whole = reader.Read(&section.name) && reader.Read(&section.type) && reader.Read(&flags) &&
                     reader.Read(&address) && reader.Read(&section.offset) && reader.Read(&section.size);
  ZOLT_ASSERT(whole);  // the caller sized the table
  return section;
}

// The NUL-terminated name at index, or nothing when it runs off the table.
std::optional<std::string_view> NameAt(const std::vector<uint8>& names, uint32 index) {
  if (index >= names.size()) return std::nullopt;
  const auto* start = reinterpret_cast<const char*>(names.data()) + index;
  const void* end = std::memchr(start, '\0', names.size() - index);
  if (end == nullptr) return std::nullopt;
  // The view points into names and is valid only as long as that vector.
  return std::string_view(start, static_cast<const char*>(end) - start);
}

}  // namespace

Bytes ReadElfSection(BFile& file, std::string_view name, uint64 maxSize) {
  off_t signedSize = 0;
  if (const status_t status = file.GetSize(&signedSize); status != B_OK) return Bytes::Failure(status);
  const auto fileSize = static_cast<uint64>(signedSize);

  Bytes headerBytes = ReadRange(file, 0, std::min<uint64>(kHeaderSize, fileSize));
  if (!headerBytes.ok()) return headerBytes;
  Result<Header> header = ParseHeader(headerBytes.value());
  if (!header.ok()) return Bytes::Failure(header.status());
  // An ELF file may lack a section table or section names, so this counts as not found rather than
  // corrupt.
  if (header->sectionTableOffset == 0 || header->sectionCount == 0 || header->nameTableIndex == SHN_UNDEF) {
    return Bytes::Failure(B_ENTRY_NOT_FOUND);
  }
  // The product cannot overflow: 65535 sections of 64 bytes make 4194240.
  if (header->sectionHeaderSize != kSectionHeaderSize || header->nameTableIndex >= header->sectionCount ||
      !Fits(header->sectionTableOffset, uint64{header->sectionCount} * kSectionHeaderSize, fileSize)) {
    return Bytes::Failure(B_BAD_DATA);
  }

  Bytes table = ReadRange(file, header->sectionTableOffset, uint64{header->sectionCount} * kSectionHeaderSize);
  if (!table.ok()) return table;
  const Section nameTable = ParseSection(table.value(), header->nameTableIndex);
  if (nameTable.type != SHT_STRTAB || nameTable.size == 0 || nameTable.size > kMaxNameTableSize ||
      !Fits(nameTable.offset, nameTable.size, fileSize)) {
    return Bytes::Failure(B_BAD_DATA);
  }
  Bytes names = ReadRange(file, nameTable.offset, nameTable.size);
  if (!names.ok()) return names;

  std::optional<Section> found;
  // Runs on after a match, so that a second section of the same name, or a bad name offset further
  // on, is still noticed.
  for (size_t i = 0; i < header->sectionCount; ++i) {
    const Section section = ParseSection(table.value(), i);
    const std::optional<std::string_view> sectionName = NameAt(names.value(), section.name);
    if (!sectionName) return Bytes::Failure(B_BAD_DATA);
    if (*sectionName != name) continue;
    if (found) return Bytes::Failure(B_BAD_DATA);
    found = section;
  }
  if (!found) return Bytes::Failure(B_ENTRY_NOT_FOUND);
  // A SHT_NOBITS section has a size but no bytes in the file. The maxSize test comes before
  // ReadRange allocates.
  if (found->type == SHT_NOBITS || found->size > maxSize || !Fits(found->offset, found->size, fileSize)) {
    return Bytes::Failure(B_BAD_DATA);
  }
  return ReadRange(file, found->offset, found->size);
}

}  // namespace zolt
