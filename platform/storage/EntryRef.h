// entry_ref: a reference to a file by the absolute path of its directory and
// its leaf name. An empty reference (no name) refers to nothing; the root is
// the directory "/" with the name "/".
#pragma once

#include <string>

#include "support/SupportDefs.h"

struct entry_ref {
  entry_ref();
  entry_ref(const char* directory_path, const char* leaf);
  entry_ref(const entry_ref& other);
  entry_ref& operator=(const entry_ref& other);
  ~entry_ref();

  status_t set_name(const char* leaf);
  // The full path, or "" for an empty reference.
  std::string path() const;

  bool operator==(const entry_ref& other) const;
  bool operator!=(const entry_ref& other) const { return !(*this == other); }

  std::string directory;  // absolute, without a trailing slash (except "/")
  char* name = nullptr;   // owned; NULL for an empty reference
};

// Makes a reference from a path (absolute or relative to the working
// directory); the file itself need not exist, its directory must. The
// directory is resolved (no links, no "." or ".."); the leaf is kept as named,
// except that "." and ".." become the directory they stand for.
status_t get_ref_for_path(const char* path, entry_ref* ref);
