/*
 * Checks how BPath builds, normalises, extends and compares path text. A table covers construction
 * from a directory and a leaf, with and without normalisation; the single tests cover refs,
 * directories, parents and changes to an existing path. Without normalisation the text is only
 * tidied, while with it the file system is consulted, so links are resolved and missing
 * directories are errors. A failed SetTo() drops the old path, but a failed Append() keeps it.
 */
#include <gtest/gtest.h>

#include <string>

#include "StorageFixture.h"
#include "storage/Directory.h"
#include "storage/Path.h"

namespace storage_test {
namespace {

// One construction of a BPath and its outcome. The expected path is null in the rows that fail,
// because no text is compared there.
struct PathCase {
  const char* dir;  // "R" stands for the tree's root
  const char* leaf;
  bool normalize;
  status_t status;
  const char* path;  // expected when status is B_OK
};

// Plain joining removes doubled and trailing slashes but keeps . and .. as written, so R//a///b//
// becomes R/a/b while R/a/./b/../c stays. Normalising looks components up instead of folding the
// text: R/missing/.. fails, though cutting off both parts would leave R. A leaf that starts with a
// slash is refused in both modes.
const PathCase kPathCases[] = {
    {"R/a", "c", false, B_OK, "R/a/c"},
    {"R/a", "b/deep", false, B_OK, "R/a/b/deep"},
    {"R/a", "x/y/z", false, B_OK, "R/a/x/y/z"},  // without normalisation nothing need exist
    {"R/a", "", false, B_OK, "R/a"},
    {"R/a", nullptr, false, B_OK, "R/a"},
    {"R/a/./b/../c", nullptr, false, B_OK, "R/a/./b/../c"},
    {"R/a/./b/../c", nullptr, true, B_OK, "R/a/c"},
    {"R/a", "./b/../c", true, B_OK, "R/a/c"},
    {"R//a///b//", nullptr, false, B_OK, "R/a/b"},
    {"R/a/", nullptr, false, B_OK, "R/a"},
    {"R/a//", "b/", true, B_OK, "R/a/b"},
    {"R/a/..", nullptr, true, B_OK, "R"},
    {"R/link_to_a/c", nullptr, false, B_OK, "R/link_to_a/c"},
    {"R/link_to_a/c", nullptr, true, B_OK, "R/a/c"},
    {"R/abs_link", nullptr, true, B_OK, "R/a/c"},
    {"R/link_to_a/../file", nullptr, true, B_OK, "R/file"},  // ".." of the link's target
    {"R/link_to_a", "missing", true, B_OK, "R/a/missing"},   // only the last may be missing
    {"R/missing/x", nullptr, true, B_ENTRY_NOT_FOUND, nullptr},
    {"R/missing/..", nullptr, true, B_ENTRY_NOT_FOUND, nullptr},
    {"R/file/x", nullptr, true, B_NOT_A_DIRECTORY, nullptr},
    {"R/loop1", "x", true, B_LINK_LIMIT, nullptr},
    {"R/dangling", nullptr, true, B_ENTRY_NOT_FOUND, nullptr},  // its target's directory is missing
    {"/", nullptr, false, B_OK, "/"},
    {"/..", nullptr, true, B_OK, "/"},
    {"///", nullptr, false, B_OK, "/"},
    {"R/a", "/etc", false, B_BAD_VALUE, nullptr},
    {"R/a", "/etc", true, B_BAD_VALUE, nullptr},
    {"", nullptr, false, B_BAD_VALUE, nullptr},
    {nullptr, "c", false, B_BAD_VALUE, nullptr},
    // Relative to the working directory, which the fixture sets to the root.
    {"a", "c", false, B_OK, "R/a/c"},
    {".", nullptr, true, B_OK, "R"},
    {"a/b/..", "c", true, B_OK, "R/a/c"},
    {"link_to_a", nullptr, true, B_OK, "R/a"},
};

class BPathSetTo : public StorageTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(BPathSetTo, GivesThePathOrAStatus) {
  const PathCase& c = GetParam();
  // A null dir does not go through Rooted(), so that row reaches BPath as a null pointer and not
  // as an empty string.
  const std::string dir = c.dir != nullptr ? Rooted(c.dir) : std::string();
  BPath path(c.dir != nullptr ? dir.c_str() : nullptr, c.leaf, c.normalize);
  ASSERT_EQ(path.InitCheck(), c.status);
  if (c.status == B_OK) {
    EXPECT_STREQ(path.Path(), Rooted(c.path).c_str());
  } else {
    EXPECT_EQ(path.Path(), nullptr);
    EXPECT_EQ(path.Leaf(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BPathSetTo, ::testing::ValuesIn(kPathCases));

using BPathTest = StorageTest;

TEST_F(BPathTest, UnsetPathHasNoText) {
  BPath path;
  EXPECT_EQ(path.InitCheck(), B_NO_INIT);
  EXPECT_EQ(path.Path(), nullptr);
  EXPECT_EQ(path.Leaf(), nullptr);
  BPath parent;
  // Neither GetParent() nor Append() can start from an unset path, so Append() is no substitute
  // for SetTo().
  EXPECT_EQ(path.GetParent(&parent), B_NO_INIT);
  EXPECT_EQ(path.Append("x"), B_NO_INIT);
}

TEST_F(BPathTest, FailedSetToForgetsTheOldPath) {
  BPath path(temp_.Path().c_str(), "a");
  ASSERT_EQ(path.InitCheck(), B_OK);
  // A valid path is in place before this call. The failure must replace the status and remove the
  // text together, or callers could go on using the old path.
  EXPECT_EQ(path.SetTo(temp_.Path().c_str(), "/abs"), B_BAD_VALUE);
  EXPECT_EQ(path.InitCheck(), B_BAD_VALUE);
  EXPECT_EQ(path.Path(), nullptr);
}

TEST_F(BPathTest, TooLongPathIsRefused) {
  // The leaf alone has B_PATH_NAME_LENGTH characters and the slash adds one, so the text is over
  // the limit whether or not the limit counts the closing NUL.
  const std::string leaf(B_PATH_NAME_LENGTH, 'x');
  BPath path("/", leaf.c_str());
  EXPECT_EQ(path.InitCheck(), B_NAME_TOO_LONG);
}

TEST_F(BPathTest, AppendAddsRelativePathsAndKeepsThePathOnFailure) {
  BPath path(temp_.Path().c_str());
  ASSERT_EQ(path.Append("a"), B_OK);
  ASSERT_EQ(path.Append("b/"), B_OK);
  EXPECT_STREQ(path.Path(), (temp_ / "a/b").c_str());
  EXPECT_EQ(path.Append("/etc"), B_BAD_VALUE);
  EXPECT_STREQ(path.Path(), (temp_ / "a/b").c_str());
  // Looked up as a/b/../c, which leaves a/c.
  EXPECT_EQ(path.Append("../c", true), B_OK);
  EXPECT_STREQ(path.Path(), (temp_ / "a/c").c_str());
  EXPECT_EQ(path.Append("x", true), B_NOT_A_DIRECTORY);  // c is a file
  EXPECT_STREQ(path.Path(), (temp_ / "a/c").c_str());
  // Steps back from the file a/c to the directory a, because a normalising Append() cannot go
  // below a file.
  ASSERT_EQ(path.GetParent(&path), B_OK);
  EXPECT_EQ(path.Append("missing", true), B_OK);  // the last component may be missing
  EXPECT_STREQ(path.Path(), (temp_ / "a/missing").c_str());
}

TEST_F(BPathTest, LeafIsTheLastComponent) {
  // The root has a leaf, but an empty one; a null leaf belongs to a path that is not set. The
  // slash at the end of R/a/ does not produce an empty leaf.
  const struct {
    const char* path;
    const char* leaf;
  } cases[] = {{"R/a/c", "c"}, {"R/a/", "a"}, {"/", ""}, {"/top", "top"}};
  for (const auto& c : cases) {
    BPath path(Rooted(c.path).c_str());
    ASSERT_EQ(path.InitCheck(), B_OK) << c.path;
    EXPECT_STREQ(path.Leaf(), c.leaf) << c.path;
  }
}

TEST_F(BPathTest, GetParentWalksUpToTheRootAndNoFurther) {
  BPath path((temp_ / "a/c").c_str());
  BPath parent;
  ASSERT_EQ(path.GetParent(&parent), B_OK);
  EXPECT_STREQ(parent.Path(), (temp_ / "a").c_str());

  BPath top("/top");
  ASSERT_EQ(top.GetParent(&parent), B_OK);
  EXPECT_STREQ(parent.Path(), "/");
  // The root has no parent. The output is the object itself here, so a call that cleared its
  // output before failing would lose the path.
  EXPECT_EQ(parent.GetParent(&parent), B_ENTRY_NOT_FOUND);
  EXPECT_STREQ(parent.Path(), "/");
  EXPECT_EQ(path.GetParent(nullptr), B_BAD_VALUE);

  // Since source and output are the same object, the parent has to be worked out before the old
  // text is given up.
  ASSERT_EQ(path.GetParent(&path), B_OK);  // in place
  EXPECT_STREQ(path.Path(), (temp_ / "a").c_str());
}

TEST_F(BPathTest, SetToRefGivesItsPath) {
  entry_ref ref(temp_.Path().c_str(), "file");
  BPath path(&ref);
  ASSERT_EQ(path.InitCheck(), B_OK);
  EXPECT_STREQ(path.Path(), (temp_ / "file").c_str());
  EXPECT_STREQ(path.Leaf(), "file");

  entry_ref empty;
  EXPECT_EQ(path.SetTo(&empty), B_BAD_VALUE);
  EXPECT_EQ(path.SetTo(static_cast<const entry_ref*>(nullptr)), B_BAD_VALUE);
}

TEST_F(BPathTest, SetToDirectoryTakesTheLeafInsideIt) {
  // Opened through a link, yet the paths below start at a: the result comes from the directory
  // that was reached, not from the text used to open it, even where no normalisation is asked for.
  BDirectory dir((temp_ / "link_to_a").c_str());
  ASSERT_EQ(dir.InitCheck(), B_OK);
  BPath path(&dir, "c");
  ASSERT_EQ(path.InitCheck(), B_OK);
  EXPECT_STREQ(path.Path(), (temp_ / "a/c").c_str());
  EXPECT_EQ(path.SetTo(&dir, nullptr), B_OK);
  EXPECT_STREQ(path.Path(), (temp_ / "a").c_str());
  EXPECT_EQ(path.SetTo(&dir, "b/../c", true), B_OK);
  EXPECT_STREQ(path.Path(), (temp_ / "a/c").c_str());
  EXPECT_EQ(path.SetTo(&dir, "/c"), B_BAD_VALUE);

  BDirectory unset;
  EXPECT_EQ(path.SetTo(&unset, "c"), B_NO_INIT);
  // The cast selects the BDirectory overload, as a bare nullptr would fit the text overload just
  // as well.
  EXPECT_EQ(path.SetTo(static_cast<const BDirectory*>(nullptr), "c"), B_BAD_VALUE);
}

TEST_F(BPathTest, ComparesByText) {
  BPath one((temp_ / "a").c_str());
  // The slash is dropped when the path is built, which is why a comparison of plain text finds the
  // two equal.
  BPath two(temp_.Path().c_str(), "a/");
  EXPECT_TRUE(one == two);
  EXPECT_TRUE(one == (temp_ / "a").c_str());
  EXPECT_TRUE(one != "/elsewhere");
  BPath copy = one;
  EXPECT_TRUE(copy == one);
  // An unset path has null text and so equals null, while a path that has text does not.
  EXPECT_TRUE(BPath() == static_cast<const char*>(nullptr));
  EXPECT_FALSE(one == static_cast<const char*>(nullptr));
}

}  // namespace
}  // namespace storage_test
