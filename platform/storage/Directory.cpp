/*
 * Opens a directory by path, ref, entry or parent, iterates over its entries and tests what lies
 * beneath it. The SetTo overloads end in the one taking a plain path, which fills path_, stream_
 * and status_ together; a failure leaves no path or stream and keeps the error in status_.
 * GetNextEntry and GetNextRef draw on one stream position through NextName, so calls to them
 * interleave, and Rewind and CountEntries move that position for both.
 */
#include "storage/Directory.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "storage/Entry.h"
#include "storage/Path.h"
#include "storage/PathNames.h"

BDirectory::BDirectory() = default;

// A constructor cannot return the result, so it stays in status_.
BDirectory::BDirectory(const char* path) { SetTo(path); }

BDirectory::BDirectory(const entry_ref* ref) { SetTo(ref); }

BDirectory::BDirectory(const BEntry* entry) { SetTo(entry); }

BDirectory::BDirectory(const BDirectory* dir, const char* path) { SetTo(dir, path); }

BDirectory::~BDirectory() = default;

status_t BDirectory::SetTo(const char* path) {
  // This clears path_, so `path` must not point into this object's own string.
  Unset();
  if (path == nullptr || *path == '\0') return status_ = B_BAD_VALUE;
  char resolved[PATH_MAX];
  // The resolved path is absolute and free of links and dot components, which IsRootDirectory and
  // the prefix test in Contains rely on.
  if (realpath(path, resolved) == nullptr) return status_ = errno;
  struct stat info;
  if (stat(resolved, &info) != 0) return status_ = errno;
  if (!S_ISDIR(info.st_mode)) return status_ = B_NOT_A_DIRECTORY;
  stream_.reset(opendir(resolved));
  if (stream_ == nullptr) return status_ = errno;
  path_ = resolved;
  return status_ = B_OK;
}

status_t BDirectory::SetTo(const entry_ref* ref) {
  if (ref == nullptr || ref->name == nullptr) {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  // The temporary string lives until the call returns.
  return SetTo(ref->path().c_str());
}

status_t BDirectory::SetTo(const BEntry* entry) {
  BPath path;
  const status_t status = entry != nullptr ? entry->GetPath(&path) : B_BAD_VALUE;
  if (status != B_OK) {
    Unset();
    return status_ = status;
  }
  return SetTo(path.Path());
}

status_t BDirectory::SetTo(const BDirectory* dir, const char* path) {
  if (dir == nullptr || path == nullptr) {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  // An absolute path ignores `dir`, though a null `dir` has already been refused.
  if (*path == '/') return SetTo(path);
  const BPath full(dir, path);  // before Unset: dir may be this
  if (full.InitCheck() != B_OK) {
    Unset();
    return status_ = full.InitCheck();
  }
  return SetTo(full.Path());
}

void BDirectory::Unset() {
  stream_.reset();
  path_.clear();
  status_ = B_NO_INIT;
}

bool BDirectory::IsRootDirectory() const { return status_ == B_OK && path_ == "/"; }

status_t BDirectory::GetEntry(BEntry* entry) const {
  if (entry == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  return entry->SetTo(path_.c_str(), false);
}

bool BDirectory::Contains(const char* path, int32 nodeFlags) const {
  if (status_ != B_OK || path == nullptr || *path == '\0') return false;
  const std::string full = *path == '/' ? std::string(path) : zolt::storage::JoinPath(path_, path);
  entry_ref ref;
  if (get_ref_for_path(full.c_str(), &ref) != B_OK) return false;
  const std::string resolved = ref.path();
  // The trailing slash keeps "/a/bc" from counting as inside "/a/b"; the root already ends in one.
  // Matches at any depth count, but the directory itself does not, being shorter than the prefix.
  const std::string prefix = path_ == "/" ? path_ : path_ + "/";
  if (resolved.size() <= prefix.size() || resolved.compare(0, prefix.size(), prefix) != 0) return false;
  struct stat info;
  // lstat does not follow a final link, so a link is tested as a link and not as its target.
  if (lstat(resolved.c_str(), &info) != 0) return false;
  if (S_ISREG(info.st_mode)) return (nodeFlags & B_FILE_NODE) != 0;
  if (S_ISDIR(info.st_mode)) return (nodeFlags & B_DIRECTORY_NODE) != 0;
  if (S_ISLNK(info.st_mode)) return (nodeFlags & B_SYMLINK_NODE) != 0;
  // Other kinds, such as sockets and devices, match just when the caller asked for B_ANY_NODE
  // exactly.
  return nodeFlags == B_ANY_NODE;
}

bool BDirectory::Contains(const BEntry* entry, int32 nodeFlags) const {
  BPath path;
  if (entry == nullptr || entry->GetPath(&path) != B_OK) return false;
  return Contains(path.Path(), nodeFlags);
}

status_t BDirectory::NextName(std::string* name) {
  if (status_ != B_OK) return status_;
  for (;;) {
    // readdir returns null both at the end and on an error, and leaves errno alone at the end, so
    // it must be zeroed before each call to tell them apart.
    errno = 0;
    const dirent* item = readdir(stream_.get());
    if (item == nullptr) return errno != 0 ? errno : B_ENTRY_NOT_FOUND;
    if (std::strcmp(item->d_name, ".") == 0 || std::strcmp(item->d_name, "..") == 0) continue;
    *name = item->d_name;
    return B_OK;
  }
}

status_t BDirectory::GetNextEntry(BEntry* entry, bool traverse) {
  if (entry == nullptr) return B_BAD_VALUE;
  std::string name;
  const status_t status = NextName(&name);
  if (status != B_OK) return status;
  const std::string path = zolt::storage::JoinPath(path_, name);
  // A link that cannot be followed falls through to the entry for the link itself. The name has
  // been consumed either way, so a failure here does not repeat it on the next call.
  if (traverse && entry->SetTo(path.c_str(), true) == B_OK) return B_OK;
  return entry->SetTo(path.c_str(), false);
}

status_t BDirectory::GetNextRef(entry_ref* ref) {
  if (ref == nullptr) return B_BAD_VALUE;
  std::string name;
  const status_t status = NextName(&name);
  if (status != B_OK) return status;
  ref->directory = path_;
  return ref->set_name(name.c_str());
}

status_t BDirectory::Rewind() {
  if (status_ != B_OK) return status_;
  rewinddir(stream_.get());
  return B_OK;
}

// Counts by reading the whole stream, without "." and "..", and leaves it at the start: calling
// this in the middle of an iteration begins that iteration again. Errors come back as the negated
// status, so an errno value is below zero and cannot pass for a count.
int32 BDirectory::CountEntries() {
  if (status_ != B_OK) return -status_;
  Rewind();
  int32 count = 0;
  std::string name;
  status_t status;
  while ((status = NextName(&name)) == B_OK) ++count;
  Rewind();
  return status == B_ENTRY_NOT_FOUND ? count : -status;
}
