// Writes the resource reader's seed corpus: section contents and tiny 64-bit ELF files that
// carry one. Usage: resources_seeds <dir>
#include <elf.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "storage/ResourceFormat.h"

namespace {

using zolt::ResourceEntry;

// Values with zero bytes are built with an explicit length. From the bare literal, std::string
// would stop at the first zero: "flags" would keep one byte of its four, and the last entry none
// of its seven.
const std::vector<ResourceEntry> kEntries = {
    {'MIMS', 1, "signature", "application/x-vnd.Be.Zolt"},
    {'APPF', 1, "flags", std::string("\x01\x00\x00\x00", 4)},
    {'RAWT', 100, "", std::string("\x00\xff\x10ZOLT", 7)},
};

// Copies the value's bytes as they lie in memory, so T must be a plain struct or number. The ELF
// header below declares little-endian data, which holds when the host is little-endian.
template <typename T>
void Append(std::string* out, const T& value) {
  out->append(reinterpret_cast<const char*>(&value), sizeof(value));
}

Elf64_Shdr SectionHeader(uint32_t name, uint32_t type, uint64_t offset, uint64_t size) {
  Elf64_Shdr header{};
  header.sh_name = name;
  header.sh_type = type;
  header.sh_offset = offset;
  header.sh_size = size;
  // An alignment of 1 lets a section start at whatever offset the bytes before it end. Fields not
  // set here stay zero.
  header.sh_addralign = 1;
  return header;
}

// Header, names, section content, then the section table: null, .shstrtab, the section.
std::string ElfWithSection(const char* section_name, const std::string& content) {
  // The literal is 11 bytes: a zero, the nine characters of ".shstrtab" and a zero. The section's
  // own name therefore starts at offset 11; its length is given because the literal begins with a
  // zero.
  const std::string names = std::string("\0.shstrtab\0", 11) + section_name + '\0';
  const uint64_t names_at = sizeof(Elf64_Ehdr);
  const uint64_t content_at = names_at + names.size();
  // Rounds up to a multiple of 8 for the section table. With ".comment" and "zolt" the names take
  // 20 bytes, the content starts at 84 and ends at 88, and the table stays at 88; an end of 89
  // would give 96.
  const uint64_t table_at = (content_at + content.size() + 7) / 8 * 8;

  Elf64_Ehdr header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS64;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_REL;
  header.e_machine = EM_X86_64;
  header.e_version = EV_CURRENT;
  header.e_shoff = table_at;
  header.e_ehsize = sizeof(Elf64_Ehdr);
  header.e_shentsize = sizeof(Elf64_Shdr);
  // The count and the index of the name table must match the order in which the three headers are
  // appended below.
  header.e_shnum = 3;
  header.e_shstrndx = 1;

  std::string bytes;
  Append(&bytes, header);
  bytes += names;
  bytes += content;
  // Fills the gap with zeros so that the table really starts at e_shoff. It never cuts content, as
  // table_at is not below the content's end.
  bytes.resize(table_at, '\0');
  Append(&bytes, Elf64_Shdr{});
  // 1 and 11 are offsets into names: just past the leading zero, and just past the literal.
  Append(&bytes, SectionHeader(1, SHT_STRTAB, names_at, names.size()));
  Append(&bytes, SectionHeader(11, SHT_PROGBITS, content_at, content.size()));
  return bytes;
}

bool Write(const std::string& dir, const char* name, const std::string& bytes) {
  const std::string path = dir + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state as well, so this one check covers opening
  // and writing.
  if (!out) std::fprintf(stderr, "%s: cannot write\n", path.c_str());
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const std::string blob = zolt::BuildResourceBlob(kEntries);
  // The same blob is written bare and inside an ELF file, so both seeds carry equal entries.
  const bool ok = Write(dir, "blob-empty", zolt::BuildResourceBlob({})) && Write(dir, "blob-entries", blob) &&
                  Write(dir, "elf-resources", ElfWithSection(zolt::kResourceSectionName, blob)) &&
                  Write(dir, "elf-other-section", ElfWithSection(".comment", "zolt"));
  return ok ? 0 : 1;
}
