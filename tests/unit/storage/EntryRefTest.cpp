/*
 * Checks how get_ref_for_path splits a path into a resolved directory and a leaf name, and how an
 * entry_ref joins, copies and compares the two. The table drives one test per row; the remaining
 * tests cover joining, bad arguments and ownership of the name.
 */
#include <gtest/gtest.h>

#include <string>

#include "StorageFixture.h"
#include "storage/EntryRef.h"
#include "storage/StorageDefs.h"

namespace storage_test {
namespace {

// The last two fields are null where the call fails, and are not read then.
struct RefCase {
  const char* path;  // "R" stands for the tree's root
  status_t status;
  const char* directory;
  const char* name;
};

// Trailing slashes, doubled slashes and dot parts are worked out before the split, so R/a/b/..
// gives the leaf a inside R.
const RefCase kRefCases[] = {
    {"R/a/c", B_OK, "R/a", "c"},
    {"R/a/missing", B_OK, "R/a", "missing"},  // the entry need not exist
    {"R/link_to_a/c", B_OK, "R/a", "c"},      // the directory is resolved
    {"R/link_to_a", B_OK, "R", "link_to_a"},  // the leaf is not
    {"R/a/", B_OK, "R", "a"},
    {"R//a//c", B_OK, "R/a", "c"},
    {"R/a/.", B_OK, "R", "a"},
    {"R/a/b/..", B_OK, "R", "a"},
    {"R/./a/../file", B_OK, "R", "file"},
    {"a/c", B_OK, "R/a", "c"},  // against the working directory
    {"file", B_OK, "R", "file"},
    {"/", B_OK, "/", "/"},
    {"R/missing/x", B_ENTRY_NOT_FOUND, nullptr, nullptr},
    {"R/file/x", B_NOT_A_DIRECTORY, nullptr, nullptr},
    {"", B_BAD_VALUE, nullptr, nullptr},
};

class GetRefForPath : public StorageTest, public ::testing::WithParamInterface<RefCase> {};

TEST_P(GetRefForPath, SplitsIntoResolvedDirectoryAndLeaf) {
  const RefCase& c = GetParam();
  entry_ref ref;
  ASSERT_EQ(get_ref_for_path(Rooted(c.path).c_str(), &ref), c.status);
  if (c.status != B_OK) return;
  EXPECT_EQ(ref.directory, Rooted(c.directory));
  // The name is a plain pointer, so null is ruled out before it is compared as a string.
  ASSERT_NE(ref.name, nullptr);
  EXPECT_STREQ(ref.name, c.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetRefForPath, ::testing::ValuesIn(kRefCases));

using EntryRefTest = StorageTest;

TEST_F(EntryRefTest, PathJoinsDirectoryAndName) {
  EXPECT_EQ(entry_ref("/dir", "leaf").path(), "/dir/leaf");
  // The root already ends in a slash, so no second one is added.
  EXPECT_EQ(entry_ref("/", "top").path(), "/top");
  EXPECT_EQ(entry_ref("/", "/").path(), "/");
  EXPECT_EQ(entry_ref().path(), "");
}

TEST_F(EntryRefTest, RejectsNullArgumentsAndOverlongNames) {
  entry_ref ref;
  EXPECT_EQ(get_ref_for_path(nullptr, &ref), B_BAD_VALUE);
  EXPECT_EQ(get_ref_for_path("/tmp", nullptr), B_BAD_VALUE);
  // A name of this length leaves no room for the closing NUL in a buffer of B_FILE_NAME_LENGTH.
  const std::string longName(B_FILE_NAME_LENGTH, 'n');
  EXPECT_EQ(get_ref_for_path((temp_ / longName).c_str(), &ref), B_NAME_TOO_LONG);
}

TEST_F(EntryRefTest, CopiesOwnTheirName) {
  entry_ref original(temp_.Path().c_str(), "one");
  entry_ref copy = original;
  ASSERT_EQ(original.set_name("two"), B_OK);
  // Had the copy shared the name's memory, renaming the original would have changed or freed it.
  EXPECT_STREQ(copy.name, "one");
  EXPECT_NE(copy, original);
  // Here the target already holds a name, which the assignment has to replace.
  copy = original;
  EXPECT_EQ(copy, original);
}

}  // namespace
}  // namespace storage_test
