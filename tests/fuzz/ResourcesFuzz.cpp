// The resource reader over arbitrary bytes, taken both as a section's content and as a whole
// file: never crashes or over-reads; a blob it accepts rebuilds to exactly the same bytes; and
// BResources on a file serves exactly the entries of the section that the file carries.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "storage/ElfSection.h"
#include "storage/File.h"
#include "storage/ResourceFormat.h"
#include "storage/Resources.h"

namespace {

using zolt::ResourceEntry;

bool SameBytes(const std::string& built, std::span<const uint8> bytes) {
  return built.size() == bytes.size() && std::memcmp(built.data(), bytes.data(), bytes.size()) == 0;
}

void CheckBlob(std::span<const uint8> bytes) {
  std::vector<ResourceEntry> entries{{'SENT', 7, "sentinel", "kept"}};
  if (zolt::ParseResourceBlob(bytes, &entries) != B_OK) {
    // A refused blob leaves the caller's entries alone.
    if (entries.size() != 1 || entries[0].name != "sentinel" || entries[0].data != "kept") std::abort();
    return;
  }
  if (zolt::CheckResourceEntries(entries) != B_OK) std::abort();
  if (!SameBytes(zolt::BuildResourceBlob(entries), bytes)) std::abort();
}

// One scratch file per fuzzing process, rewritten for every input and removed at exit.
class ScratchFile {
 public:
  ScratchFile() {
    const int fd = mkstemp(path_.data());
    if (fd < 0) std::abort();
    close(fd);
  }
  ~ScratchFile() { unlink(path_.c_str()); }
  const char* Path() const { return path_.c_str(); }

 private:
  std::string path_ = "/tmp/zolt-fuzz-resources-XXXXXX";
};

const char* ScratchPath() {
  static const ScratchFile file;
  return file.Path();
}

void WriteScratch(std::span<const uint8> bytes) {
  const int fd = open(ScratchPath(), O_WRONLY | O_TRUNC);
  if (fd < 0) std::abort();
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) std::abort();
    written += static_cast<size_t>(n);
  }
  close(fd);
}

void CheckFile(std::span<const uint8> bytes) {
  WriteScratch(bytes);
  BFile file(ScratchPath(), B_READ_ONLY);
  if (file.InitCheck() != B_OK) std::abort();
  BResources resources(&file);

  auto section = zolt::ReadElfSection(file, zolt::kResourceSectionName, zolt::kMaxResourceSectionSize);
  std::vector<ResourceEntry> parsed;
  const bool readable = section.ok() && zolt::ParseResourceBlob(section.value(), &parsed) == B_OK;
  if ((resources.InitCheck() == B_OK) != readable) std::abort();
  if (!readable) {
    if (resources.GetResourceInfo(0, nullptr, nullptr, nullptr, nullptr)) std::abort();
    return;
  }

  // What the public calls hand out, entry by entry, must rebuild the section exactly.
  std::vector<ResourceEntry> served;
  type_code type;
  int32 id;
  const char* name;
  size_t size;
  for (int32 i = 0; resources.GetResourceInfo(i, &type, &id, &name, &size); ++i) {
    size_t loaded = 0;
    const void* data = resources.LoadResource(type, id, &loaded);
    if (data == nullptr || loaded != size || !resources.HasResource(type, id)) std::abort();
    if (resources.LoadResource(type, name, nullptr) == nullptr) std::abort();
    served.push_back({type, id, name, std::string(static_cast<const char*>(data), size)});
  }
  if (served.size() != parsed.size()) std::abort();
  if (!SameBytes(zolt::BuildResourceBlob(served), section.value())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8> bytes(data, size);
  CheckBlob(bytes);
  CheckFile(bytes);
  return 0;
}
