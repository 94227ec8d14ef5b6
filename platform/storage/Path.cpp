/*
 * Builds absolute path names and keeps them as text. The other SetTo forms and Append come down to
 * the one taking a dir and a leaf, which joins, makes absolute, optionally resolves, and cleans
 * before it stores. path_ is meaningful only while status_ is B_OK, and then begins with a slash.
 * A failed SetTo clears the object, whereas a failed Append does not.
 */
#include "storage/Path.h"

#include "storage/Directory.h"
#include "storage/Entry.h"
#include "storage/PathNames.h"

BPath::BPath() = default;

BPath::BPath(const char* dir, const char* leaf, bool normalize) { SetTo(dir, leaf, normalize); }

BPath::BPath(const BDirectory* dir, const char* leaf, bool normalize) { SetTo(dir, leaf, normalize); }

BPath::BPath(const entry_ref* ref) { SetTo(ref); }

status_t BPath::SetTo(const char* dir, const char* leaf, bool normalize) {
  using namespace zolt::storage;
  if (dir == nullptr || *dir == '\0' || (leaf != nullptr && *leaf == '/')) {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  // Built aside first: dir may point into path_ (Append does that).
  Result<std::string> absolute = MakeAbsolute(JoinPath(dir, leaf != nullptr ? leaf : ""));
  if (absolute.ok() && normalize) absolute = ResolvePath(absolute.value());
  std::string clean = absolute.ok() ? CleanPath(absolute.value()) : std::string();
  status_t status = absolute.status();
  // The text must leave room for its NUL, so B_PATH_NAME_LENGTH - 1 characters is the longest that
  // passes.
  if (status == B_OK && clean.size() >= static_cast<size_t>(B_PATH_NAME_LENGTH)) status = B_NAME_TOO_LONG;
  if (status != B_OK) {
    Unset();
    return status_ = status;
  }
  path_ = std::move(clean);
  return status_ = B_OK;
}

status_t BPath::SetTo(const BDirectory* dir, const char* leaf, bool normalize) {
  if (dir == nullptr) {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  // The directory is asked for its entry and the entry for its path, so a dir that is not set
  // fails here with its own status.
  BEntry entry;
  BPath dirPath;
  status_t status = dir->GetEntry(&entry);
  if (status == B_OK) status = entry.GetPath(&dirPath);
  if (status != B_OK) {
    Unset();
    return status_ = status;
  }
  return SetTo(dirPath.Path(), leaf, normalize);
}

status_t BPath::SetTo(const entry_ref* ref) {
  if (ref == nullptr || ref->name == nullptr) {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  return SetTo(ref->path().c_str());
}

status_t BPath::Append(const char* path, bool normalize) {
  if (status_ != B_OK) return status_;
  // A separate object takes the result, because SetTo on this one would clear the path on failure.
  BPath appended;
  const status_t status = appended.SetTo(path_.c_str(), path, normalize);
  if (status == B_OK) *this = appended;
  return status;
}

void BPath::Unset() {
  path_.clear();
  status_ = B_NO_INIT;
}

const char* BPath::Path() const { return status_ == B_OK ? path_.c_str() : nullptr; }

const char* BPath::Leaf() const {
  if (status_ != B_OK) return nullptr;
  // In "/a/b" the last slash is at 2, so the leaf starts at 3. The pointer goes into path_ and
  // does not outlive a change to it.
  return path_.c_str() + path_.rfind('/') + 1;
}

status_t BPath::GetParent(BPath* parent) const {
  if (parent == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  if (path_ == "/") return B_ENTRY_NOT_FOUND;
  // A copy, so parent may be this very object.
  const std::string dir = zolt::storage::ParentOf(path_);
  return parent->SetTo(dir.c_str());
}

bool BPath::operator==(const BPath& other) const { return status_ == other.status_ && path_ == other.path_; }

bool BPath::operator==(const char* path) const {
  // A path that is not set equals a null pointer and nothing else.
  if (status_ != B_OK || path == nullptr) return status_ != B_OK && path == nullptr;
  return path_ == path;
}
