/*
 * Keeps a location as a resolved directory plus a leaf name and answers questions about it by
 * asking the file system anew on each call. The SetTo forms end in the one taking a path, which
 * has get_ref_for_path build the reference and, on request, FollowLinks replace it. Nothing is
 * held open, so an answer can change between two calls. Except for Unset, operator== and the SetTo
 * forms, methods look at status_ first, and ref_ is filled only when that is B_OK.
 */
#include "storage/Entry.h"

#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/Directory.h"
#include "storage/Path.h"
#include "storage/PathNames.h"

namespace {

// As the kernel does, so that a cycle of links ends.
constexpr int kMaxLinksFollowed = 40;

// Replaces a link by its target until the reference names no link.
status_t FollowLinks(entry_ref* ref) {
  // A chain of 40 links succeeds: passes 0 to 39 each follow one and pass 40 finds no link. With
  // 41 links, pass 40 still meets one and the loop runs out.
  for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
    const std::string path = ref->path();
    struct stat info;
    // A missing target also ends the walk with B_OK, since an entry need not exist.
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return B_OK;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof(target));
    if (length < 0) return errno;
    // readlink cuts a long target without saying so, so a full buffer may hold only part of it.
    if (static_cast<size_t>(length) >= sizeof(target)) return B_NAME_TOO_LONG;
    const std::string next(target, static_cast<size_t>(length));
    // A relative target counts from the directory of the link, not the working directory: a link
    // in /a/b to ../c leads to /a/c.
    const std::string joined =
        !next.empty() && next.front() == '/' ? next : zolt::storage::JoinPath(ref->directory, next);
    const status_t status = get_ref_for_path(joined.c_str(), ref);
    if (status != B_OK) return status;
  }
  return B_LINK_LIMIT;
}

// The entry's file type bits (S_IFREG...), or 0 when it cannot be looked at.
mode_t TypeOf(const entry_ref& ref) {
  struct stat info;
  return lstat(ref.path().c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

}  // namespace

BEntry::BEntry() = default;

BEntry::BEntry(const char* path, bool traverse) { SetTo(path, traverse); }

BEntry::BEntry(const entry_ref* ref, bool traverse) { SetTo(ref, traverse); }

BEntry::BEntry(const BDirectory* dir, const char* path, bool traverse) { SetTo(dir, path, traverse); }

status_t BEntry::SetTo(const char* path, bool traverse) {
  Unset();
  // Worked on aside, so that a failure halfway through the links leaves ref_ empty.
  entry_ref ref;
  status_t status = get_ref_for_path(path, &ref);
  if (status == B_OK && traverse) status = FollowLinks(&ref);
  if (status != B_OK) return status_ = status;
  ref_ = ref;
  return status_ = B_OK;
}

status_t BEntry::SetTo(const entry_ref* ref, bool traverse) {
  if (ref == nullptr || ref->name == nullptr) {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  return SetTo(ref->path().c_str(), traverse);
}

status_t BEntry::SetTo(const BDirectory* dir, const char* path, bool traverse) {
  if (dir == nullptr || path == nullptr) {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  // Handled here because BPath refuses an absolute leaf.
  if (*path == '/') return SetTo(path, traverse);
  BPath full(dir, path);
  if (full.InitCheck() != B_OK) {
    Unset();
    return status_ = full.InitCheck();
  }
  return SetTo(full.Path(), traverse);
}

void BEntry::Unset() {
  ref_ = entry_ref();
  status_ = B_NO_INIT;
}

// TypeOf gives 0 when lstat fails, so a dangling link exists but a missing entry does not.
bool BEntry::Exists() const { return status_ == B_OK && TypeOf(ref_) != 0; }

bool BEntry::IsFile() const { return status_ == B_OK && TypeOf(ref_) == S_IFREG; }

bool BEntry::IsDirectory() const { return status_ == B_OK && TypeOf(ref_) == S_IFDIR; }

bool BEntry::IsSymLink() const { return status_ == B_OK && TypeOf(ref_) == S_IFLNK; }

status_t BEntry::GetSize(off_t* size) const {
  if (size == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  struct stat info;
  if (lstat(ref_.path().c_str(), &info) != 0) return errno;
  *size = info.st_size;
  return B_OK;
}

status_t BEntry::GetRef(entry_ref* ref) const {
  if (ref == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  *ref = ref_;
  return B_OK;
}

status_t BEntry::GetPath(BPath* path) const {
  if (path == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  return path->SetTo(&ref_);
}

status_t BEntry::GetName(char* buffer) const {
  if (buffer == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  // get_ref_for_path keeps names shorter than the buffer.
  std::strncpy(buffer, ref_.name, B_FILE_NAME_LENGTH - 1);
  buffer[B_FILE_NAME_LENGTH - 1] = '\0';
  return B_OK;
}

status_t BEntry::GetParent(BEntry* entry) const {
  if (entry == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  // The root is stored as directory "/" and name "/", so without this test it would be its own
  // parent.
  if (ref_.path() == "/") return B_ENTRY_NOT_FOUND;
  const std::string dir = ref_.directory;  // entry may be this
  return entry->SetTo(dir.c_str(), false);
}

status_t BEntry::GetParent(BDirectory* dir) const {
  if (dir == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  if (ref_.path() == "/") return B_ENTRY_NOT_FOUND;
  return dir->SetTo(ref_.directory.c_str());
}

// Compares names, not files: two hard links to one file differ, while two entries never set are
// equal.
bool BEntry::operator==(const BEntry& other) const { return status_ == other.status_ && ref_ == other.ref_; }
