/*
 * Builds the tree and enters it before each test, then goes back to the previous directory before
 * temp_ deletes the tree.
 */
#include "StorageFixture.h"

#include <climits>
#include <unistd.h>

namespace storage_test {

void StorageTest::SetUp() {
  ASSERT_FALSE(temp_.Path().empty());
  temp_.MakeDir("a/b");
  temp_.WriteFile("a/b/deep", "");
  temp_.WriteFile("a/c", "cee");
  temp_.WriteFile("file", "0123456789");
  temp_.MakeLink("link_to_a", "a");
  temp_.MakeLink("abs_link", temp_ / "a/c");
  temp_.MakeLink("dangling", "nowhere/x");
  temp_.MakeLink("loop1", "loop2");
  temp_.MakeLink("loop2", "loop1");
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  savedCwd_ = cwd;
  ASSERT_EQ(chdir(temp_.Path().c_str()), 0);
}

void StorageTest::TearDown() {
  // Empty when SetUp stopped before recording the directory; there is then nowhere to return to.
  if (!savedCwd_.empty()) {
    EXPECT_EQ(chdir(savedCwd_.c_str()), 0);
  }
}

std::string StorageTest::Rooted(const std::string& path) const {
  if (path == "R") return temp_.Path();
  // Dropping only the "R" keeps the slash, and "Rx" passes through unchanged.
  if (path.rfind("R/", 0) == 0) return temp_.Path() + path.substr(1);
  return path;
}

}  // namespace storage_test
