/*
 * Checks what a BEntry refers to when set from a path, a reference or a directory with a leaf, and
 * with or without following a final link. The table test compares status, kind and path for each
 * row and rebuilds the entry from its own reference. The other tests cover unset entries, name and
 * size, climbing to the root, and the chain of calls that leads from the running executable to its
 * directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

#include "StorageFixture.h"
#include "storage/Directory.h"
#include "storage/Entry.h"
#include "storage/Path.h"

namespace storage_test {
namespace {

enum class Kind { kNone, kFile, kDirectory, kLink };

// A B_OK status with kNone is a valid entry whose name is not there yet; with any other status,
// refers_to is null and not read.
struct EntryCase {
  const char* path;  // "R" stands for the tree's root
  bool traverse;
  status_t status;
  Kind kind;  // kNone: does not exist
  const char* refers_to;
};

// Traversal concerns the last part of the path only. Not followed, loop1 and dangling are valid
// entries that are links; followed, they fail, each with its own status.
const EntryCase kEntryCases[] = {
    {"R/file", false, B_OK, Kind::kFile, "R/file"},
    {"R/a", false, B_OK, Kind::kDirectory, "R/a"},
    {"R/a/", true, B_OK, Kind::kDirectory, "R/a"},
    {"R/link_to_a", false, B_OK, Kind::kLink, "R/link_to_a"},
    {"R/link_to_a", true, B_OK, Kind::kDirectory, "R/a"},
    {"R/abs_link", false, B_OK, Kind::kLink, "R/abs_link"},
    {"R/abs_link", true, B_OK, Kind::kFile, "R/a/c"},
    {"R/link_to_a/c", false, B_OK, Kind::kFile, "R/a/c"},  // a link in the directory part is always resolved
    {"R/loop1", false, B_OK, Kind::kLink, "R/loop1"},
    {"R/loop1", true, B_LINK_LIMIT, Kind::kNone, nullptr},
    {"R/dangling", false, B_OK, Kind::kLink, "R/dangling"},
    {"R/dangling", true, B_ENTRY_NOT_FOUND, Kind::kNone, nullptr},  // its target's directory is missing
    {"R/missing", false, B_OK, Kind::kNone, "R/missing"},           // an entry that does not exist yet
    {"R/missing", true, B_OK, Kind::kNone, "R/missing"},
    {"R/missing/x", false, B_ENTRY_NOT_FOUND, Kind::kNone, nullptr},
    {"R/file/x", false, B_NOT_A_DIRECTORY, Kind::kNone, nullptr},
    {"/", false, B_OK, Kind::kDirectory, "/"},
    {"", false, B_BAD_VALUE, Kind::kNone, nullptr},
};

class BEntrySetTo : public StorageTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(BEntrySetTo, RefersToTheEntryOrFails) {
  const EntryCase& c = GetParam();
  BEntry entry(Rooted(c.path).c_str(), c.traverse);
  ASSERT_EQ(entry.InitCheck(), c.status);
  // These four hold for failed entries too: an entry that could not be set answers false to all of
  // them.
  EXPECT_EQ(entry.Exists(), c.kind != Kind::kNone);
  EXPECT_EQ(entry.IsFile(), c.kind == Kind::kFile);
  EXPECT_EQ(entry.IsDirectory(), c.kind == Kind::kDirectory);
  EXPECT_EQ(entry.IsSymLink(), c.kind == Kind::kLink);
  BPath path;
  if (c.status != B_OK) {
    // GetPath repeats the status with which setting the entry failed.
    EXPECT_EQ(entry.GetPath(&path), c.status);
    return;
  }
  ASSERT_EQ(entry.GetPath(&path), B_OK);
  EXPECT_STREQ(path.Path(), Rooted(c.refers_to).c_str());

  // The same entry again, from its reference.
  entry_ref ref;
  ASSERT_EQ(entry.GetRef(&ref), B_OK);
  // The reference holds the resolved directory and the leaf, so it leads to an equal entry even
  // where nothing exists under that name or the leaf is a link.
  BEntry again(&ref);
  EXPECT_EQ(again, entry);
}

INSTANTIATE_TEST_SUITE_P(Cases, BEntrySetTo, ::testing::ValuesIn(kEntryCases));

using BEntryTest = StorageTest;

TEST_F(BEntryTest, UnsetEntryAnswersNoInit) {
  BEntry entry;
  EXPECT_EQ(entry.InitCheck(), B_NO_INIT);
  EXPECT_FALSE(entry.Exists());
  entry_ref ref;
  char name[B_FILE_NAME_LENGTH];
  BEntry parent;
  BDirectory dir;
  off_t size;
  EXPECT_EQ(entry.GetRef(&ref), B_NO_INIT);
  EXPECT_EQ(entry.GetName(name), B_NO_INIT);
  EXPECT_EQ(entry.GetParent(&parent), B_NO_INIT);
  EXPECT_EQ(entry.GetParent(&dir), B_NO_INIT);
  EXPECT_EQ(entry.GetSize(&size), B_NO_INIT);
  // The casts pick the overload. A null argument is reported as a bad value, not as the missing
  // setup the calls above report.
  EXPECT_EQ(entry.SetTo(static_cast<const entry_ref*>(nullptr)), B_BAD_VALUE);
  EXPECT_EQ(entry.SetTo(static_cast<const char*>(nullptr)), B_BAD_VALUE);
}

TEST_F(BEntryTest, NameRefAndSize) {
  BEntry entry((temp_ / "link_to_a/c").c_str());
  char name[B_FILE_NAME_LENGTH];
  ASSERT_EQ(entry.GetName(name), B_OK);
  EXPECT_STREQ(name, "c");
  EXPECT_EQ(entry.GetName(nullptr), B_BAD_VALUE);
  entry_ref ref;
  ASSERT_EQ(entry.GetRef(&ref), B_OK);
  // The link in the directory part is gone from the reference; R/link_to_a/c is kept as c in R/a.
  EXPECT_EQ(ref.directory, temp_ / "a");
  EXPECT_STREQ(ref.name, "c");
  off_t size = 0;
  ASSERT_EQ(entry.GetSize(&size), B_OK);
  // The fixture's file c is three bytes long.
  EXPECT_EQ(size, 3);

  // The entry itself is valid, but a size needs a node that exists.
  BEntry missing((temp_ / "missing").c_str());
  EXPECT_EQ(missing.GetSize(&size), B_ENTRY_NOT_FOUND);
}

TEST_F(BEntryTest, ParentsUpToTheRoot) {
  BEntry entry((temp_ / "a/b/deep").c_str());
  BEntry parent;
  ASSERT_EQ(entry.GetParent(&parent), B_OK);
  BPath path;
  ASSERT_EQ(parent.GetPath(&path), B_OK);
  EXPECT_STREQ(path.Path(), (temp_ / "a/b").c_str());

  BDirectory dir;
  // The BDirectory overload opens the parent, R/a/b, ready for lookups.
  ASSERT_EQ(entry.GetParent(&dir), B_OK);
  EXPECT_TRUE(dir.Contains("deep"));

  // In place, up to the root, which has no parent.
  int steps = 0;
  while (parent.GetParent(&parent) == B_OK) ASSERT_LT(++steps, PATH_MAX);
  // The failed call that ended the loop must leave the entry as it was, still at the root.
  ASSERT_EQ(parent.GetPath(&path), B_OK);
  EXPECT_STREQ(path.Path(), "/");
  EXPECT_EQ(parent.GetParent(&dir), B_ENTRY_NOT_FOUND);
}

TEST_F(BEntryTest, SetToInsideADirectory) {
  BDirectory dir((temp_ / "a").c_str());
  BEntry entry(&dir, "c");
  ASSERT_EQ(entry.InitCheck(), B_OK);
  EXPECT_TRUE(entry.IsFile());
  // The same entry object is set again and again here, each call replacing what it referred to.
  EXPECT_EQ(entry.SetTo(&dir, (temp_ / "file").c_str()), B_OK);  // absolute: dir not used
  char name[B_FILE_NAME_LENGTH];
  ASSERT_EQ(entry.GetName(name), B_OK);
  EXPECT_STREQ(name, "file");
  // The leaf may climb out of the directory: from R/a this reaches R/link_to_a, and following it
  // leads back to R/a.
  EXPECT_EQ(entry.SetTo(&dir, "../link_to_a", true), B_OK);
  EXPECT_TRUE(entry.IsDirectory());
  EXPECT_EQ(entry.SetTo(static_cast<const BDirectory*>(nullptr), "c"), B_BAD_VALUE);
}

// The walk that finds the directory of the running executable: its reference,
// the entry without following links, the parent directory, the path.
TEST_F(BEntryTest, FindsTheExecutablesDirectory) {
  char exe[PATH_MAX];
  // readlink adds no closing NUL, so one byte of the buffer is held back for it.
  const ssize_t length = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  ASSERT_GT(length, 0);
  exe[length] = '\0';
  entry_ref ref;
  ASSERT_EQ(get_ref_for_path(exe, &ref), B_OK);

  BEntry entry;
  ASSERT_EQ(entry.SetTo(&ref, false), B_OK);
  BDirectory dir;
  ASSERT_EQ(entry.GetParent(&dir), B_OK);
  BPath path;
  // With a null leaf the path is that of the directory itself.
  ASSERT_EQ(path.SetTo(&dir, nullptr, false), B_OK);
  // Both sides must be the resolved directory, reached once through the parent entry and once
  // straight from the reference.
  EXPECT_EQ(path.Path(), ref.directory);
  ASSERT_EQ(path.Append(ref.name, false), B_OK);
  char resolved[PATH_MAX];
  // realpath resolves the file name independently of the classes under test, which gives the
  // joined path something to be measured against.
  ASSERT_NE(realpath(exe, resolved), nullptr);
  EXPECT_STREQ(path.Path(), resolved);
}

}  // namespace
}  // namespace storage_test
