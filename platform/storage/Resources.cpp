/*
 * Loads a file's resources into memory and answers lookups from there. SetTo reads the ELF
 * section, parses it into entries_ and records the outcome in status_; the lookups then search
 * entries_ without touching the file. After a failed SetTo the list is empty, so lookups find
 * nothing.
 */
#include "storage/Resources.h"

#include <cstring>

#include "storage/ElfSection.h"
#include "storage/File.h"

BResources::BResources() = default;

// The result of SetTo is kept in status_, so callers learn of a failure through InitCheck.
BResources::BResources(BFile* file, bool clobber) { SetTo(file, clobber); }

BResources::~BResources() = default;

status_t BResources::SetTo(BFile* file, bool clobber) {
  // Dropping the old entries first means that no early return below leaves them behind, and
  // pointers from earlier lookups end here.
  Unset();
  if (file == nullptr) return status_ = B_BAD_VALUE;
  if (file->InitCheck() != B_OK) return status_ = file->InitCheck();
  if (clobber) return status_ = B_UNSUPPORTED;
  Result<std::vector<uint8>> section =
      zolt::ReadElfSection(*file, zolt::kResourceSectionName, zolt::kMaxResourceSectionSize);
  if (!section.ok()) return status_ = section.status();
  return status_ = zolt::ParseResourceBlob(section.value(), &entries_);
}

void BResources::Unset() {
  entries_.clear();
  status_ = B_NO_INIT;
}

const void* BResources::LoadResource(type_code type, int32 id, size_t* outSize) {
  const zolt::ResourceEntry* entry = Find(type, id);
  if (entry == nullptr) return nullptr;
  if (outSize != nullptr) *outSize = entry->data.size();
  // Points into entries_, not to a copy. A resource with no data still gives a non-NULL pointer
  // with size 0, which tells it from a missing one; when nothing is found, outSize is not written.
  return entry->data.data();
}

const void* BResources::LoadResource(type_code type, const char* name, size_t* outSize) {
  const zolt::ResourceEntry* entry = Find(type, name);
  if (entry == nullptr) return nullptr;
  if (outSize != nullptr) *outSize = entry->data.size();
  return entry->data.data();
}

bool BResources::HasResource(type_code type, int32 id) const { return Find(type, id) != nullptr; }

bool BResources::HasResource(type_code type, const char* name) const { return Find(type, name) != nullptr; }

bool BResources::GetResourceInfo(int32 index, type_code* type, int32* id, const char** name, size_t* size) const {
  // The sign is tested first, as a negative index would turn into a huge size_t.
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return false;
  const zolt::ResourceEntry& entry = entries_[static_cast<size_t>(index)];
  if (type != nullptr) *type = entry.type;
  if (id != nullptr) *id = entry.id;
  if (name != nullptr) *name = entry.name.c_str();
  if (size != nullptr) *size = entry.data.size();
  return true;
}

const zolt::ResourceEntry* BResources::Find(type_code type, int32 id) const {
  for (const zolt::ResourceEntry& entry : entries_) {
    if (entry.type == type && entry.id == id) return &entry;
  }
  return nullptr;
}

// Names need not be unique within a type, so the first match in file order wins.
const zolt::ResourceEntry* BResources::Find(type_code type, const char* name) const {
  if (name == nullptr) return nullptr;
  for (const zolt::ResourceEntry& entry : entries_) {
    if (entry.type == type && entry.name == name) return &entry;
  }
  return nullptr;
}
