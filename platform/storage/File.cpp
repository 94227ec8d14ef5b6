/*
 * Wraps one file descriptor and turns system call results into statuses or byte counts. The SetTo
 * forms for references, entries and directories reduce their argument to a path and hand it to the
 * path form, which opens, checks and only then stores the descriptor. Transfers share TransferAll,
 * which loops over short and interrupted calls. Read, Write and Seek work on the descriptor's own
 * position, while the -At forms carry their offset with them and leave that position alone. After
 * a failed SetTo, fd_ is -1 and status_ holds the reason, which later calls report.
 */
#include "storage/File.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <limits>

#include "storage/Directory.h"
#include "storage/Entry.h"
#include "storage/Path.h"

namespace {

constexpr uint32 kKnownModeBits = B_ACCESS_MODE_MASK | B_FAIL_IF_EXISTS | B_CREATE_FILE | B_ERASE_FILE | B_OPEN_AT_END;

// open(2) flags for an open mode, or -1 for a mode that makes no sense.
int OpenFlags(uint32 openMode) {
  // Refused rather than ignored, so a mistaken mode does not open the file in some other way.
  if ((openMode & ~kKnownModeBits) != 0) return -1;
  int flags;
  switch (openMode & B_ACCESS_MODE_MASK) {
    case B_READ_ONLY: flags = O_RDONLY; break;
    case B_WRITE_ONLY: flags = O_WRONLY; break;
    case B_READ_WRITE: flags = O_RDWR; break;
    default: return -1;
  }
  if (openMode & B_FAIL_IF_EXISTS) flags |= O_EXCL;
  if (openMode & B_CREATE_FILE) flags |= O_CREAT;
  if (openMode & B_ERASE_FILE) flags |= O_TRUNC;
  if (openMode & B_OPEN_AT_END) flags |= O_APPEND;
  // Programs started later through exec do not inherit the descriptor.
  return flags | O_CLOEXEC;
}

// Repeats a partial or interrupted transfer until it is whole, at the end of
// the file, or fails.
template <typename Transfer>
ssize_t TransferAll(size_t size, Transfer transfer) {
  // The count is returned as ssize_t; anything larger would come out negative and look like an
  // error.
  size = std::min<size_t>(size, SSIZE_MAX);
  size_t done = 0;
  while (done < size) {
    const ssize_t moved = transfer(done, size - done);
    if (moved < 0) {
      if (errno == EINTR) continue;
      // Bytes already moved take precedence over the error: if 4 of 10 bytes move and the next
      // call fails, the result is 4. A failure that lasts shows up on the next call, when done is
      // 0 again.
      return done > 0 ? static_cast<ssize_t>(done) : -errno;
    }
    // For a read this is the end of the file; for a write it keeps a call that makes no progress
    // from looping forever.
    if (moved == 0) break;
    done += static_cast<size_t>(moved);
  }
  return static_cast<ssize_t>(done);
}

// A transfer at location may not run past the largest file offset.
size_t ClampToOffsets(off_t location, size_t size) {
  // Needs location >= 0, or the subtraction overflows; ReadAt and WriteAt test that first. At 10
  // below the largest offset, a size of 100 becomes 10.
  const auto room = static_cast<uint64>(std::numeric_limits<off_t>::max() - location);
  return static_cast<size_t>(std::min<uint64>(size, room));
}

}  // namespace

BFile::BFile() = default;

BFile::BFile(const char* path, uint32 openMode) { SetTo(path, openMode); }

BFile::BFile(const entry_ref* ref, uint32 openMode) { SetTo(ref, openMode); }

BFile::BFile(const BEntry* entry, uint32 openMode) { SetTo(entry, openMode); }

BFile::BFile(const BDirectory* dir, const char* path, uint32 openMode) { SetTo(dir, path, openMode); }

BFile::~BFile() { Unset(); }

status_t BFile::SetTo(const char* path, uint32 openMode) {
  Unset();
  const int flags = OpenFlags(openMode);
  if (path == nullptr || *path == '\0' || flags < 0) return status_ = B_BAD_VALUE;
  // Non-blocking only while opening, so that a FIFO without a writer cannot hang us.
  const int fd = open(path, flags | O_NONBLOCK, 0666);
  if (fd < 0) return status_ = errno;
  struct stat info;
  status_t status = B_OK;
  // Asks about the descriptor, not the path, so the answer concerns the very file that was opened
  // even if the name has since moved.
  if (fstat(fd, &info) != 0) {
    status = errno;
  } else if (S_ISDIR(info.st_mode)) {
    // open accepts a directory for reading only, so it has to be turned away here.
    status = B_IS_A_DIRECTORY;
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    status = errno;
  }
  if (status != B_OK) {
    // The status was saved before, because close may change errno.
    close(fd);
    return status_ = status;
  }
  // Set only on success, so a descriptor is held exactly while status_ is B_OK.
  fd_ = fd;
  mode_ = openMode;
  return status_ = B_OK;
}

status_t BFile::SetTo(const entry_ref* ref, uint32 openMode) {
  if (ref == nullptr || ref->name == nullptr) {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  return SetTo(ref->path().c_str(), openMode);
}

status_t BFile::SetTo(const BEntry* entry, uint32 openMode) {
  BPath path;
  // The entry's own status is passed on when it is not set, rather than a general one.
  const status_t status = entry != nullptr ? entry->GetPath(&path) : B_BAD_VALUE;
  if (status != B_OK) {
    Unset();
    return status_ = status;
  }
  return SetTo(path.Path(), openMode);
}

status_t BFile::SetTo(const BDirectory* dir, const char* path, uint32 openMode) {
  if (dir == nullptr || path == nullptr) {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  if (*path == '/') return SetTo(path, openMode);
  const BPath full(dir, path);
  if (full.InitCheck() != B_OK) {
    Unset();
    return status_ = full.InitCheck();
  }
  return SetTo(full.Path(), openMode);
}

void BFile::Unset() {
  // The test makes a repeated Unset harmless, as when the destructor follows an explicit call.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  mode_ = 0;
  status_ = B_NO_INIT;
}

bool BFile::IsReadable() const { return status_ == B_OK && (mode_ & B_ACCESS_MODE_MASK) != B_WRITE_ONLY; }

bool BFile::IsWritable() const { return status_ == B_OK && (mode_ & B_ACCESS_MODE_MASK) != B_READ_ONLY; }

ssize_t BFile::Read(void* buffer, size_t size) {
  if (status_ != B_OK) return -status_;
  if (buffer == nullptr) return -B_BAD_VALUE;
  return TransferAll(size,
                     [&](size_t done, size_t count) { return read(fd_, static_cast<char*>(buffer) + done, count); });
}

ssize_t BFile::ReadAt(off_t location, void* buffer, size_t size) {
  if (status_ != B_OK) return -status_;
  if (buffer == nullptr || location < 0) return -B_BAD_VALUE;
  // Keeps location + done from overflowing in the lambda; at the largest offset the size becomes 0
  // and so does the result.
  size = ClampToOffsets(location, size);
  return TransferAll(size, [&](size_t done, size_t count) {
    return pread(fd_, static_cast<char*>(buffer) + done, count, location + static_cast<off_t>(done));
  });
}

ssize_t BFile::Write(const void* buffer, size_t size) {
  if (status_ != B_OK) return -status_;
  if (buffer == nullptr) return -B_BAD_VALUE;
  return TransferAll(
      size, [&](size_t done, size_t count) { return write(fd_, static_cast<const char*>(buffer) + done, count); });
}

ssize_t BFile::WriteAt(off_t location, const void* buffer, size_t size) {
  if (status_ != B_OK) return -status_;
  if (buffer == nullptr || location < 0) return -B_BAD_VALUE;
  size = ClampToOffsets(location, size);
  return TransferAll(size, [&](size_t done, size_t count) {
    return pwrite(fd_, static_cast<const char*>(buffer) + done, count, location + static_cast<off_t>(done));
  });
}

off_t BFile::Seek(off_t position, uint32 seekMode) {
  if (status_ != B_OK) return -status_;
  // lseek may know further modes on some systems, such as SEEK_DATA; only these three are let
  // through.
  if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END) return -B_BAD_VALUE;
  const off_t result = lseek(fd_, position, static_cast<int>(seekMode));
  return result >= 0 ? result : -errno;
}

off_t BFile::Position() const {
  if (status_ != B_OK) return -status_;
  // Moving by 0 from the current position reports it without changing it.
  const off_t result = lseek(fd_, 0, SEEK_CUR);
  return result >= 0 ? result : -errno;
}

status_t BFile::GetSize(off_t* size) const {
  if (size == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  struct stat info;
  if (fstat(fd_, &info) != 0) return errno;
  *size = info.st_size;
  return B_OK;
}

status_t BFile::SetSize(off_t size) {
  if (status_ != B_OK) return status_;
  if (size < 0) return B_BAD_VALUE;
  // Growing a file this way fills the new part with zeros. The read and write position stays put,
  // even when it now lies past the end.
  return ftruncate(fd_, size) == 0 ? B_OK : errno;
}
