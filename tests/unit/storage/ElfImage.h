// ElfImage: the bytes of a minimal 64-bit little-endian ELF file, built by the
// test, with the offsets of the fields that the resource reader checks so that
// tests can corrupt them. Sections: null, .shstrtab, .text and, when given,
// .zolt.rsrc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace storage_test {

struct ElfImage {
  // ELF header fields.
  static constexpr size_t kClass = 4;
  static constexpr size_t kData = 5;
  static constexpr size_t kVersion = 6;
  static constexpr size_t kSectionTableOffset = 40;
  static constexpr size_t kSectionHeaderSize = 58;
  static constexpr size_t kSectionCount = 60;
  static constexpr size_t kNameTableIndex = 62;
  // Fields of a section header, from its start.
  static constexpr size_t kName = 0;
  static constexpr size_t kType = 4;
  static constexpr size_t kOffset = 24;
  static constexpr size_t kSize = 32;

  std::string bytes;
  size_t sectionTable = 0;
  size_t nameTableHeader = 0;
  size_t textHeader = 0;
  size_t resourceHeader = 0;  // 0 when there is no resource section
  size_t nameTable = 0;       // where the names are, and their size
  size_t nameTableSize = 0;
  size_t resource = 0;  // where the section's content is

  void Put16(size_t at, uint16_t value);
  void Put32(size_t at, uint32_t value);
  void Put64(size_t at, uint64_t value);
};

ElfImage BuildElfImage(const std::optional<std::string>& resourceSection);

}  // namespace storage_test
