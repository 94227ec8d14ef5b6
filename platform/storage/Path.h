// BPath: an absolute path name held as text. Without normalisation it only
// drops duplicate and trailing slashes; with it, "." and ".." and symbolic
// links are resolved (every component but the last must then exist).
// One thread at a time per object; it owns its string and touches no file.
#pragma once

#include <string>

#include "storage/EntryRef.h"
#include "storage/StorageDefs.h"

class BDirectory;

class BPath {
 public:
  BPath();
  // A relative dir is taken against the working directory; leaf may hold
  // several components but must be relative (an absolute one is B_BAD_VALUE).
  BPath(const char* dir, const char* leaf = nullptr, bool normalize = false);
  BPath(const BDirectory* dir, const char* leaf, bool normalize = false);
  explicit BPath(const entry_ref* ref);

  status_t SetTo(const char* dir, const char* leaf = nullptr, bool normalize = false);
  status_t SetTo(const BDirectory* dir, const char* leaf, bool normalize = false);
  status_t SetTo(const entry_ref* ref);
  // Appends a relative path; on failure the path stays as it was.
  status_t Append(const char* path, bool normalize = false);
  void Unset();

  [[nodiscard]] status_t InitCheck() const { return status_; }
  // NULL while the path is not set.
  const char* Path() const;
  // The last component ("" for the root), or NULL while the path is not set.
  const char* Leaf() const;
  // Fails with B_ENTRY_NOT_FOUND for the root.
  status_t GetParent(BPath* parent) const;

  bool operator==(const BPath& other) const;
  bool operator==(const char* path) const;
  bool operator!=(const BPath& other) const { return !(*this == other); }
  bool operator!=(const char* path) const { return !(*this == path); }

 private:
  std::string path_;
  status_t status_ = B_NO_INIT;
};
