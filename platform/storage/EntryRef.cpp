/*
 * Holds a directory string and a malloc'ed leaf name, and builds such pairs from paths. Every
 * change of the name goes through set_name, which keeps a single owner for the buffer the
 * destructor frees. get_ref_for_path resolves only the directory part, so a leaf that is a link
 * stays a link.
 */
#include "storage/EntryRef.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "storage/PathNames.h"
#include "storage/StorageDefs.h"

entry_ref::entry_ref() = default;

entry_ref::entry_ref(const char* directory_path, const char* leaf)
    : directory(directory_path != nullptr ? directory_path : "") {
  set_name(leaf);
}

entry_ref::entry_ref(const entry_ref& other) : directory(other.directory) { set_name(other.name); }

entry_ref& entry_ref::operator=(const entry_ref& other) {
  // set_name frees the old name before it copies, so self-assignment would read freed memory.
  if (this != &other) {
    directory = other.directory;
    set_name(other.name);
  }
  return *this;
}

entry_ref::~entry_ref() { std::free(name); }

// For the same reason leaf must not point into the current name. When memory runs out the
// reference is left empty.
status_t entry_ref::set_name(const char* leaf) {
  std::free(name);
  name = nullptr;
  if (leaf == nullptr) return B_OK;
  name = strdup(leaf);
  return name != nullptr ? B_OK : B_NO_MEMORY;
}

std::string entry_ref::path() const {
  if (name == nullptr) return std::string();
  if (std::strcmp(name, "/") == 0) return "/";
  // Appended rather than concatenated: GCC 12 warns falsely (-Wrestrict) on "/" + string.
  if (directory.empty() || directory == "/") return std::string(1, '/').append(name);
  return directory + "/" + name;
}

bool entry_ref::operator==(const entry_ref& other) const {
  if (directory != other.directory) return false;
  if (name == nullptr || other.name == nullptr) return name == other.name;
  return std::strcmp(name, other.name) == 0;
}

status_t get_ref_for_path(const char* path, entry_ref* ref) {
  if (path == nullptr || ref == nullptr || *path == '\0') return B_BAD_VALUE;
  std::string full = zolt::storage::CleanPath(path);
  char resolved[PATH_MAX];
  // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole text is the leaf.
  std::string leaf = full.substr(full.rfind('/') + 1);
  if (leaf == "." || leaf == "..") {
    // These name no entry of their own: refer to the directory they stand for.
    if (realpath(full.c_str(), resolved) == nullptr) return errno != 0 ? errno : B_ENTRY_NOT_FOUND;
    full = resolved;
    leaf = full.substr(full.rfind('/') + 1);
  }
  // Also reached when "." or ".." resolved to the root, as with "/usr/..".
  if (full == "/") {
    ref->directory.assign(1, '/');
    return ref->set_name("/");
  }
  if (leaf.size() >= static_cast<size_t>(B_FILE_NAME_LENGTH)) return B_NAME_TOO_LONG;
  // A bare "notes" has no directory part, so it is looked up in the working directory.
  const std::string dir = full.find('/') == std::string::npos ? "." : zolt::storage::ParentOf(full);
  if (realpath(dir.c_str(), resolved) == nullptr) return errno != 0 ? errno : B_ENTRY_NOT_FOUND;
  struct stat info;
  if (stat(resolved, &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return B_NOT_A_DIRECTORY;
  // The checks are done; up to here a failure leaves ref as the caller passed it.
  ref->directory = resolved;
  return ref->set_name(leaf.c_str());
}
