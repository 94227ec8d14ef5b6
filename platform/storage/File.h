// BFile: a regular file opened for reading and/or writing, with errno-based
// statuses. One thread at a time per object; it owns its file descriptor.
// Read, Write and their -At forms return the bytes moved, or a status negated
// (below zero) on failure; Seek and Position likewise.
#pragma once

#include <sys/types.h>

#include <unistd.h>

#include "storage/EntryRef.h"
#include "storage/StorageDefs.h"

class BDirectory;
class BEntry;

class BFile {
 public:
  BFile();
  BFile(const char* path, uint32 openMode);
  BFile(const entry_ref* ref, uint32 openMode);
  BFile(const BEntry* entry, uint32 openMode);
  // A relative path is taken inside dir.
  BFile(const BDirectory* dir, const char* path, uint32 openMode);
  BFile(const BFile&) = delete;
  BFile& operator=(const BFile&) = delete;
  ~BFile();

  // A directory fails with B_IS_A_DIRECTORY; unknown mode bits with B_BAD_VALUE.
  status_t SetTo(const char* path, uint32 openMode);
  status_t SetTo(const entry_ref* ref, uint32 openMode);
  status_t SetTo(const BEntry* entry, uint32 openMode);
  status_t SetTo(const BDirectory* dir, const char* path, uint32 openMode);
  void Unset();

  [[nodiscard]] status_t InitCheck() const { return status_; }
  bool IsReadable() const;
  bool IsWritable() const;

  ssize_t Read(void* buffer, size_t size);
  ssize_t ReadAt(off_t location, void* buffer, size_t size);
  ssize_t Write(const void* buffer, size_t size);
  ssize_t WriteAt(off_t location, const void* buffer, size_t size);
  // seekMode: SEEK_SET, SEEK_CUR or SEEK_END.
  off_t Seek(off_t position, uint32 seekMode);
  off_t Position() const;

  status_t GetSize(off_t* size) const;
  status_t SetSize(off_t size);

 private:
  int fd_ = -1;
  uint32 mode_ = 0;
  status_t status_ = B_NO_INIT;
};
