/*
 * Opens directories by path, reference, entry and parent directory, then checks what they list,
 * count and contain. Two suites take their cases from tables, one test per row, with Rooted
 * putting the fixture tree's root in place of R; the other tests build on the same tree directly.
 * The listing tests depend on the read position inside a BDirectory: each GetNextEntry call moves
 * it on, and Rewind brings it back. The expected names and counts mirror the fixture's tree, so a
 * change to that tree must be carried over to them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "StorageFixture.h"
#include "storage/Directory.h"
#include "storage/Entry.h"
#include "storage/Path.h"

namespace storage_test {
namespace {

// A null resolved goes with a failing status; the test returns before it would read it.
struct OpenCase {
  const char* path;
  status_t status;
  const char* resolved;
};

// Failures are told apart by cause: a path that ends at a file, a missing name, links that go
// round in a circle, and an empty path each have their own status.
const OpenCase kOpenCases[] = {
    {"R/a", B_OK, "R/a"},
    {"R/link_to_a", B_OK, "R/a"},  // links are followed
    {"R/a/b/..", B_OK, "R/a"},
    {"a", B_OK, "R/a"},  // against the working directory
    {"/", B_OK, "/"},
    {"R/file", B_NOT_A_DIRECTORY, nullptr},
    {"R/abs_link", B_NOT_A_DIRECTORY, nullptr},
    {"R/missing", B_ENTRY_NOT_FOUND, nullptr},
    {"R/dangling", B_ENTRY_NOT_FOUND, nullptr},
    {"R/loop1", B_LINK_LIMIT, nullptr},
    {"", B_BAD_VALUE, nullptr},
};

class BDirectorySetTo : public StorageTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(BDirectorySetTo, OpensDirectoriesOnly) {
  const OpenCase& c = GetParam();
  BDirectory dir(Rooted(c.path).c_str());
  ASSERT_EQ(dir.InitCheck(), c.status);
  BEntry entry;
  if (c.status != B_OK) {
    // A directory that failed to open keeps its error and hands the same status to later calls.
    EXPECT_EQ(dir.GetEntry(&entry), c.status);
    return;
  }
  ASSERT_EQ(dir.GetEntry(&entry), B_OK);
  BPath path;
  ASSERT_EQ(entry.GetPath(&path), B_OK);
  EXPECT_STREQ(path.Path(), Rooted(c.resolved).c_str());
  // Only the row for / expects true here.
  EXPECT_EQ(dir.IsRootDirectory(), std::string(c.resolved) == "/");
}

INSTANTIATE_TEST_SUITE_P(Cases, BDirectorySetTo, ::testing::ValuesIn(kOpenCases));

using BDirectoryTest = StorageTest;

TEST_F(BDirectoryTest, SetFromRefEntryAndDirectory) {
  entry_ref ref(temp_.Path().c_str(), "a");
  BDirectory fromRef(&ref);
  EXPECT_EQ(fromRef.InitCheck(), B_OK);
  EXPECT_TRUE(fromRef.Contains("c"));

  BEntry entry((temp_ / "link_to_a").c_str());
  BDirectory fromEntry(&entry);
  EXPECT_EQ(fromEntry.InitCheck(), B_OK);
  EXPECT_TRUE(fromEntry.Contains("c"));

  // The leaf is looked up inside an open directory, so this is R/a/b.
  BDirectory inside(&fromEntry, "b");
  EXPECT_EQ(inside.InitCheck(), B_OK);
  EXPECT_TRUE(inside.Contains("deep"));
  // The object is both the starting point and the result, so .. must be resolved from R/a/b before
  // the old state is dropped. It then stands at R/a, where c is found.
  EXPECT_EQ(inside.SetTo(&inside, ".."), B_OK);  // in place
  EXPECT_TRUE(inside.Contains("c"));
  EXPECT_EQ(inside.SetTo(&fromEntry, "c"), B_NOT_A_DIRECTORY);

  BEntry unset;
  // An unset entry passes on its own B_NO_INIT, while an empty reference counts as a bad argument.
  EXPECT_EQ(BDirectory(&unset).InitCheck(), B_NO_INIT);
  entry_ref empty;
  EXPECT_EQ(BDirectory(&empty).InitCheck(), B_BAD_VALUE);
}

TEST_F(BDirectoryTest, ListsEveryEntryOnceWithoutDotEntries) {
  BDirectory dir(temp_.Path().c_str());
  // These are the seven names at the top level only; b, c and deep lie further down and must not
  // be listed or counted.
  const std::set<std::string> expected = {"a", "file", "link_to_a", "abs_link", "dangling", "loop1", "loop2"};
  EXPECT_EQ(dir.CountEntries(), static_cast<int32>(expected.size()));

  std::set<std::string> seen;
  BEntry entry;
  status_t status;
  while ((status = dir.GetNextEntry(&entry)) == B_OK) {
    char name[B_FILE_NAME_LENGTH];
    ASSERT_EQ(entry.GetName(name), B_OK);
    // The insertion reports false for a name already seen, which catches an entry listed twice.
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
  EXPECT_EQ(status, B_ENTRY_NOT_FOUND);
  EXPECT_EQ(seen, expected);
  // The end is stable: asking again gives the same status and does not start over.
  EXPECT_EQ(dir.GetNextEntry(&entry), B_ENTRY_NOT_FOUND);

  // The listing stands at its end, so it is rewound before the same seven names are read as
  // references.
  ASSERT_EQ(dir.Rewind(), B_OK);
  seen.clear();
  entry_ref ref;
  while (dir.GetNextRef(&ref) == B_OK) {
    EXPECT_EQ(ref.directory, temp_.Path());
    seen.insert(ref.name);
  }
  EXPECT_EQ(seen, expected);
}

// With true as second argument, each link is replaced by its target where that can be reached. The
// broken link and the two looping ones do not end the listing or drop out of it, but come back as
// the links themselves.
TEST_F(BDirectoryTest, TraversingListFollowsTheLinksThatLeadSomewhere) {
  BDirectory dir(temp_.Path().c_str());
  std::set<std::string> links;
  std::set<std::string> others;
  BEntry entry;
  while (dir.GetNextEntry(&entry, true) == B_OK) {
    char name[B_FILE_NAME_LENGTH];
    ASSERT_EQ(entry.GetName(name), B_OK);
    (entry.IsSymLink() ? links : others).insert(name);
    ASSERT_LT(links.size() + others.size(), 100u);
  }
  EXPECT_EQ(links, (std::set<std::string>{"dangling", "loop1", "loop2"}));
  // link_to_a and abs_link come back as what they point to.
  EXPECT_EQ(others, (std::set<std::string>{"a", "file", "c"}));
  // Seven entries are read but six names remain, because a and link_to_a both come back as a.
  EXPECT_EQ(others.size() + links.size(), 6u);
}

TEST_F(BDirectoryTest, EmptyAndUnsetDirectories) {
  BDirectory empty((temp_ / "a/b").c_str());
  ASSERT_EQ(empty.InitCheck(), B_OK);
  // R/a/b holds just deep.
  EXPECT_EQ(empty.CountEntries(), 1);
  temp_.MakeDir("void");
  BDirectory none((temp_ / "void").c_str());
  EXPECT_EQ(none.CountEntries(), 0);
  BEntry entry;
  EXPECT_EQ(none.GetNextEntry(&entry), B_ENTRY_NOT_FOUND);

  BDirectory unset;
  EXPECT_EQ(unset.InitCheck(), B_NO_INIT);
  // The count of an unset directory is negative, so it can't be mistaken for the 0 of a directory
  // with nothing in it.
  EXPECT_LT(unset.CountEntries(), 0);
  EXPECT_EQ(unset.GetNextEntry(&entry), B_NO_INIT);
  EXPECT_EQ(unset.Rewind(), B_NO_INIT);
  EXPECT_FALSE(unset.Contains("a"));
}

// The flags are a mask: a node matches when its kind is one of those joined with |.
struct ContainsCase {
  const char* path;  // relative ones are taken inside R/a
  int32 flags;
  bool contained;
};

const ContainsCase kContainsCases[] = {
    {"c", B_ANY_NODE, true},
    {"c", B_FILE_NODE, true},
    {"c", B_DIRECTORY_NODE, false},
    {"b", B_DIRECTORY_NODE, true},
    {"b", B_FILE_NODE | B_SYMLINK_NODE, false},
    {"b/deep", B_FILE_NODE, true},  // anywhere below
    {"R/a/b/deep", B_ANY_NODE, true},
    {"R/link_to_a/c", B_ANY_NODE, true},
    {"missing", B_ANY_NODE, false},
    {"../file", B_ANY_NODE, false},  // beside, not inside
    {"R/file", B_ANY_NODE, false},
    {"R/a", B_ANY_NODE, false},  // not itself
    {".", B_ANY_NODE, false},
    {"", B_ANY_NODE, false},
};

class BDirectoryContains : public StorageTest, public ::testing::WithParamInterface<ContainsCase> {};

TEST_P(BDirectoryContains, FindsNodesBelowIt) {
  const ContainsCase& c = GetParam();
  BDirectory dir((temp_ / "a").c_str());
  ASSERT_EQ(dir.InitCheck(), B_OK);
  EXPECT_EQ(dir.Contains(Rooted(c.path).c_str(), c.flags), c.contained);
  // The same question is asked again through the BEntry overload. A path that can't form an entry
  // is left to the string check above.
  BEntry entry(&dir, Rooted(c.path).c_str());
  if (entry.InitCheck() == B_OK) {
    EXPECT_EQ(dir.Contains(&entry, c.flags), c.contained);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BDirectoryContains, ::testing::ValuesIn(kContainsCases));

// The kind is taken from the link and not from its target: link_to_a leads to a directory yet does
// not match B_DIRECTORY_NODE, and dangling is found although its target is missing.
TEST_F(BDirectoryTest, ContainsSeesLinksAsLinks) {
  BDirectory root(temp_.Path().c_str());
  EXPECT_TRUE(root.Contains("link_to_a", B_SYMLINK_NODE));
  EXPECT_FALSE(root.Contains("link_to_a", B_DIRECTORY_NODE));
  EXPECT_TRUE(root.Contains("dangling", B_SYMLINK_NODE));
  // The casts choose the overload, as a bare nullptr would fit both.
  EXPECT_FALSE(root.Contains(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(root.Contains(static_cast<const BEntry*>(nullptr)));
}

}  // namespace
}  // namespace storage_test
