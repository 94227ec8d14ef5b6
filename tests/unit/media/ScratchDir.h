// A fresh directory under the temporary directory for one test, removed with
// everything in it when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "storage/EntryRef.h"

namespace zolt::testing {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zolt-media-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  bool ok() const { return !path_.empty(); }
  std::string Path(const std::string& leaf) const { return path_ + "/" + leaf; }
  entry_ref Ref(const std::string& leaf) const { return entry_ref(path_.c_str(), leaf.c_str()); }

 private:
  std::string path_;
};

}  // namespace zolt::testing
