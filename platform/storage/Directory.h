// BDirectory: an open directory of the file system, for listing its entries
// and asking what it contains. One thread at a time per object; it owns the
// open directory stream, closed when the object goes or is set anew.
#pragma once

#include <dirent.h>

#include <memory>
#include <string>

#include "storage/EntryRef.h"
#include "storage/StorageDefs.h"

class BEntry;

class BDirectory {
 public:
  BDirectory();
  explicit BDirectory(const char* path);
  explicit BDirectory(const entry_ref* ref);
  explicit BDirectory(const BEntry* entry);
  // A relative path is taken inside dir.
  BDirectory(const BDirectory* dir, const char* path);
  BDirectory(const BDirectory&) = delete;
  BDirectory& operator=(const BDirectory&) = delete;
  ~BDirectory();

  // Links are followed; anything but a directory is B_NOT_A_DIRECTORY.
  status_t SetTo(const char* path);
  status_t SetTo(const entry_ref* ref);
  status_t SetTo(const BEntry* entry);
  status_t SetTo(const BDirectory* dir, const char* path);
  void Unset();

  [[nodiscard]] status_t InitCheck() const { return status_; }
  bool IsRootDirectory() const;
  status_t GetEntry(BEntry* entry) const;

  // Whether path (relative: inside this directory) names an existing node of
  // one of the kinds in nodeFlags anywhere below this directory.
  bool Contains(const char* path, int32 nodeFlags = B_ANY_NODE) const;
  bool Contains(const BEntry* entry, int32 nodeFlags = B_ANY_NODE) const;

  // Walk the entries, "." and ".." left out, in the file system's order;
  // B_ENTRY_NOT_FOUND after the last one. With traverse, a link that cannot
  // be followed (dangling, looping) is given as the link itself.
  status_t GetNextEntry(BEntry* entry, bool traverse = false);
  status_t GetNextRef(entry_ref* ref);
  status_t Rewind();
  // Counts from the start and rewinds; a negated status on failure.
  int32 CountEntries();

 private:
  struct StreamCloser {
    void operator()(DIR* stream) const { closedir(stream); }
  };
  [[nodiscard]] status_t NextName(std::string* name);

  std::string path_;  // resolved, absolute
  std::unique_ptr<DIR, StreamCloser> stream_;
  status_t status_ = B_NO_INIT;
};
