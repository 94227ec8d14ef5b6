// BResources: the resources carried by an executable file, read once from
// its ".zolt.rsrc" ELF section when set to the file. Read-only: this kit does
// not write resources. One thread at a time per object; it owns every
// resource's data, valid until it is deleted or set anew.
#pragma once

#include <vector>

#include "storage/ResourceFormat.h"
#include "support/SupportDefs.h"

class BFile;

class BResources {
 public:
  BResources();
  // clobber (erase the file's resources) is refused with B_UNSUPPORTED.
  explicit BResources(BFile* file, bool clobber = false);
  BResources(const BResources&) = delete;
  BResources& operator=(const BResources&) = delete;
  ~BResources();

  // B_BAD_TYPE: not ELF; B_UNSUPPORTED: an ELF class or byte order not read;
  // B_ENTRY_NOT_FOUND: no resource section; B_BAD_DATA: anything corrupt.
  status_t SetTo(BFile* file, bool clobber = false);
  void Unset();
  [[nodiscard]] status_t InitCheck() const { return status_; }

  // NULL when there is no such resource. outSize may be NULL.
  const void* LoadResource(type_code type, int32 id, size_t* outSize);
  const void* LoadResource(type_code type, const char* name, size_t* outSize);
  bool HasResource(type_code type, int32 id) const;
  bool HasResource(type_code type, const char* name) const;
  // The index-th resource in file order; false past the end. Any out may be NULL.
  bool GetResourceInfo(int32 index, type_code* type, int32* id, const char** name, size_t* size) const;

 private:
  const zolt::ResourceEntry* Find(type_code type, int32 id) const;
  const zolt::ResourceEntry* Find(type_code type, const char* name) const;

  std::vector<zolt::ResourceEntry> entries_;
  status_t status_ = B_NO_INIT;
};
