/*
 * Builds a small ELF file in memory, front to back: the 64-byte header, the section names, 16
 * bytes of code, the optional resource content, then the section headers. Each part's offset is
 * noted in the ElfImage as it is appended, and the two header fields that depend on the later
 * layout are filled in at the end through the Put methods.
 */
#include "ElfImage.h"

namespace storage_test {
namespace {

// Section headers name themselves by offset into this block: the first NUL is 0, .shstrtab fills 1
// to 9 with its NUL at 10, so .text starts at 11 and .zolt.rsrc at 17. A changed name shifts the
// offsets after it.
constexpr char kNames[] = "\0.shstrtab\0.text\0.zolt.rsrc";  // the literal's own NUL ends the last
constexpr uint32_t kShStrTabName = 1;
constexpr uint32_t kTextName = 11;
constexpr uint32_t kResourceName = 17;

// The low byte goes first: 0x0102 with width 2 gives 02 01.
void Append(std::string* bytes, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes->push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The widths add up to 64, the section header size stated in the file header.
void AppendSectionHeader(std::string* bytes, uint32_t name, uint32_t type, uint64_t offset, uint64_t size) {
  Append(bytes, name, 4);
  Append(bytes, type, 4);
  Append(bytes, 0, 8);  // flags
  Append(bytes, 0, 8);  // address
  Append(bytes, offset, 8);
  Append(bytes, size, 8);
  Append(bytes, 0, 4);  // link
  Append(bytes, 0, 4);  // info
  Append(bytes, 1, 8);  // alignment
  Append(bytes, 0, 8);  // entry size
}

}  // namespace

// The Put methods overwrite bytes in place and never grow the image; at() throws when the position
// is past the end.
void ElfImage::Put16(size_t at, uint16_t value) {
  for (int i = 0; i < 2; ++i) bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xff);
}

void ElfImage::Put32(size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xff);
}

void ElfImage::Put64(size_t at, uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xff);
}

// No value leaves the section out, while an empty string still gives it a header, with size 0.
ElfImage BuildElfImage(const std::optional<std::string>& resourceSection) {
  ElfImage image;
  std::string& bytes = image.bytes;
  bytes.assign(
      "\x7f"
      "ELF",
      4);
  bytes += '\x02';  // 64-bit
  bytes += '\x01';  // little-endian
  bytes += '\x01';  // version 1
  bytes.resize(16, '\0');
  Append(&bytes, 2, 2);   // executable
  Append(&bytes, 62, 2);  // x86-64
  Append(&bytes, 1, 4);   // version
  Append(&bytes, 0, 8);   // entry
  Append(&bytes, 0, 8);   // program headers
  Append(&bytes, 0, 8);   // section table, set below
  Append(&bytes, 0, 4);   // flags
  Append(&bytes, 64, 2);  // header size
  Append(&bytes, 0, 2);   // program header size
  Append(&bytes, 0, 2);   // program header count
  Append(&bytes, 64, 2);  // section header size
  Append(&bytes, 0, 2);   // section count, set below
  // The null header is number 0, so the name table's header must stay the second one written.
  Append(&bytes, 1, 2);   // index of the name table

  image.nameTable = bytes.size();
  image.nameTableSize = sizeof(kNames);
  bytes.append(kNames, sizeof(kNames));
  const size_t text = bytes.size();
  bytes.append(16, '\x90');
  image.resource = bytes.size();
  if (resourceSection) bytes += *resourceSection;
  // Rounds up to a multiple of 8 for the section table: without resources, 108 becomes 112. The
  // padding is not part of the section's recorded size.
  bytes.resize((bytes.size() + 7) / 8 * 8, '\0');

  image.sectionTable = bytes.size();
  AppendSectionHeader(&bytes, 0, 0, 0, 0);
  image.nameTableHeader = bytes.size();
  AppendSectionHeader(&bytes, kShStrTabName, 3, image.nameTable, image.nameTableSize);
  image.textHeader = bytes.size();
  AppendSectionHeader(&bytes, kTextName, 1, text, 16);
  uint16_t count = 3;
  if (resourceSection) {
    image.resourceHeader = bytes.size();
    AppendSectionHeader(&bytes, kResourceName, 1, image.resource, resourceSection->size());
    ++count;
  }
  image.Put64(ElfImage::kSectionTableOffset, image.sectionTable);
  image.Put16(ElfImage::kSectionCount, count);
  return image;
}

}  // namespace storage_test
