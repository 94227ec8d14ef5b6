// TempDir: a fresh directory under the system's temporary directory, removed
// with everything in it when the object goes. Its path is resolved (no links).
#pragma once

#include <string>

namespace storage_test {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::string& Path() const { return path_; }
  // Path() + "/" + relative.
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  void WriteFile(const std::string& relative, const std::string& content) const;
  void MakeDir(const std::string& relative) const;
  void MakeLink(const std::string& relative, const std::string& target) const;

 private:
  std::string path_;
};

// Reads a whole file, for checking what a test wrote.
std::string ReadWholeFile(const std::string& path);

}  // namespace storage_test
