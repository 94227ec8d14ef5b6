/*
 * Makes a uniquely named directory, resolves its path once and creates files, folders and links
 * below it. A helper that fails records a gtest failure, but its ASSERT leaves only the helper, so
 * the caller goes on.
 */
#include "TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace storage_test {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/zolt-storage-XXXXXX";
  // mkdtemp fills in the X's in place, so pattern then holds the real name. On failure path_ stays
  // empty, which the destructor checks.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp failed for " << pattern;
    return;
  }
  char resolved[PATH_MAX];
  path_ = realpath(pattern.c_str(), resolved) != nullptr ? resolved : pattern;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  // The error_code overload doesn't throw on file system errors, as a destructor must not.
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::WriteFile(const std::string& relative, const std::string& content) const {
  std::ofstream out(*this / relative, std::ios::binary | std::ios::trunc);
  out << content;
  ASSERT_TRUE(out.good()) << relative;
}

void TempDir::MakeDir(const std::string& relative) const {
  std::error_code error;
  std::filesystem::create_directories(*this / relative, error);
  ASSERT_FALSE(error) << relative << ": " << error.message();
}

// The target is stored as given and need not exist, which permits dangling links and loops.
void TempDir::MakeLink(const std::string& relative, const std::string& target) const {
  ASSERT_EQ(symlink(target.c_str(), (*this / relative).c_str()), 0) << relative;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace storage_test
