// BEntry: a named location in the file system, kept as an entry_ref (the
// resolved directory and the leaf name). The entry itself need not exist,
// but its directory must. Queries look at the entry, not through a link.
// One thread at a time per object; it owns no file descriptor.
#pragma once

#include <sys/types.h>

#include "storage/EntryRef.h"
#include "storage/StorageDefs.h"

class BDirectory;
class BPath;

class BEntry {
 public:
  BEntry();
  // traverse: a symbolic link is replaced by what it points to, link after link.
  explicit BEntry(const char* path, bool traverse = false);
  explicit BEntry(const entry_ref* ref, bool traverse = false);
  // A relative path is taken inside dir.
  BEntry(const BDirectory* dir, const char* path, bool traverse = false);

  status_t SetTo(const char* path, bool traverse = false);
  status_t SetTo(const entry_ref* ref, bool traverse = false);
  status_t SetTo(const BDirectory* dir, const char* path, bool traverse = false);
  void Unset();

  [[nodiscard]] status_t InitCheck() const { return status_; }
  bool Exists() const;
  bool IsFile() const;
  bool IsDirectory() const;
  bool IsSymLink() const;
  status_t GetSize(off_t* size) const;

  status_t GetRef(entry_ref* ref) const;
  status_t GetPath(BPath* path) const;
  // buffer must hold B_FILE_NAME_LENGTH bytes.
  status_t GetName(char* buffer) const;
  // The root has no parent: B_ENTRY_NOT_FOUND.
  status_t GetParent(BEntry* entry) const;
  status_t GetParent(BDirectory* dir) const;

  bool operator==(const BEntry& other) const;
  bool operator!=(const BEntry& other) const { return !(*this == other); }

 private:
  entry_ref ref_;
  status_t status_ = B_NO_INIT;
};
