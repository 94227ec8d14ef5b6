/*
 * Checks BFile against the small tree of files that the StorageTest fixture provides under temp_.
 * A table of path, mode and expected status drives the opening cases; the single tests then cover
 * reading, writing, seeking and the other ways to open a file. Two return conventions run through
 * the checks: calls that yield a status return it as it is, while calls that yield a count or an
 * offset return it negated, so a value below zero is a failure.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "StorageFixture.h"
#include "storage/Directory.h"
#include "storage/Entry.h"
#include "storage/File.h"

namespace storage_test {
namespace {

struct OpenCase {
  const char* path;
  uint32 mode;
  status_t status;
};

// B_CREATE_FILE creates the last component only, so R/missing/x still fails for its missing
// directory, and B_WRITE_ONLY alone creates nothing. Links are followed before the type is judged,
// which is why link_to_a gives the same status as a.
const OpenCase kOpenCases[] = {
    {"R/file", B_READ_ONLY, B_OK},
    {"R/file", B_READ_WRITE, B_OK},
    {"R/abs_link", B_READ_ONLY, B_OK},  // a link to a file opens the file
    {"R/missing", B_READ_ONLY, B_ENTRY_NOT_FOUND},
    {"R/missing", B_WRITE_ONLY, B_ENTRY_NOT_FOUND},
    {"R/missing/x", B_WRITE_ONLY | B_CREATE_FILE, B_ENTRY_NOT_FOUND},
    {"R/file/x", B_READ_ONLY, B_NOT_A_DIRECTORY},
    {"R/a", B_READ_ONLY, B_IS_A_DIRECTORY},
    {"R/a", B_READ_WRITE, B_IS_A_DIRECTORY},
    {"R/link_to_a", B_READ_ONLY, B_IS_A_DIRECTORY},
    {"R/loop1", B_READ_ONLY, B_LINK_LIMIT},
    {"R/file", B_CREATE_FILE | B_FAIL_IF_EXISTS | B_WRITE_ONLY, B_FILE_EXISTS},
    {"R/file", 0x3, B_BAD_VALUE},                    // no such access mode
    {"R/file", B_READ_ONLY | 0x10000, B_BAD_VALUE},  // unknown flag
    {"", B_READ_ONLY, B_BAD_VALUE},
};

class BFileSetTo : public StorageTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(BFileSetTo, OpensFilesOnly) {
  const OpenCase& c = GetParam();
  BFile file(Rooted(c.path).c_str(), c.mode);
  EXPECT_EQ(file.InitCheck(), c.status);
  char byte;
  if (c.status != B_OK) {
    // A failed open leaves its status in the object, and a later Read() returns that same status
    // negated instead of a general error.
    EXPECT_EQ(file.Read(&byte, 1), -c.status);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BFileSetTo, ::testing::ValuesIn(kOpenCases));

using BFileTest = StorageTest;

TEST_F(BFileTest, ReadAdvancesAndStopsAtTheEnd) {
  BFile file((temp_ / "file").c_str(), B_READ_ONLY);
  ASSERT_EQ(file.InitCheck(), B_OK);
  char buffer[16] = {};
  EXPECT_EQ(file.Read(buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  EXPECT_EQ(file.Position(), 4);
  // Asks for 16 bytes when 6 of the 10 are left: a short count is a success, and the 0 from the
  // next call means the end.
  EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 6);
  EXPECT_EQ(std::string(buffer, 6), "456789");
  EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0);
  EXPECT_EQ(file.Read(nullptr, 1), -B_BAD_VALUE);
}

TEST_F(BFileTest, ReadAtLeavesThePositionAlone) {
  // The file holds ten bytes, so {8, 10} gets just the two bytes 89, while offsets 10 and 1000
  // both give 0 instead of an error.
  const struct {
    off_t at;
    size_t size;
    const char* expected;
  } cases[] = {{0, 10, "0123456789"}, {3, 4, "3456"}, {8, 10, "89"}, {10, 4, ""}, {1000, 4, ""}, {5, 0, ""}};
  BFile file((temp_ / "file").c_str(), B_READ_ONLY);
  ASSERT_EQ(file.InitCheck(), B_OK);
  for (const auto& c : cases) {
    char buffer[16] = {};
    const ssize_t got = file.ReadAt(c.at, buffer, c.size);
    EXPECT_EQ(got, static_cast<ssize_t>(std::string(c.expected).size())) << c.at;
    // A negative count would turn into a huge length in the string constructor, so it is replaced
    // by 0 here.
    EXPECT_EQ(std::string(buffer, got > 0 ? got : 0), c.expected) << c.at;
  }
  EXPECT_EQ(file.Position(), 0);
  char byte;
  EXPECT_EQ(file.ReadAt(-1, &byte, 1), -B_BAD_VALUE);
}

TEST_F(BFileTest, WritesCreateEraseAndAppend) {
  const std::string path = temp_ / "out";
  {
    // B_FAIL_IF_EXISTS lets the open succeed only if this call creates the file, so the fixture
    // must not contain one named out.
    BFile file(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS);
    ASSERT_EQ(file.InitCheck(), B_OK);
    EXPECT_TRUE(file.IsWritable());
    EXPECT_FALSE(file.IsReadable());
    EXPECT_EQ(file.Write("hello world", 11), 11);
    // Replaces bytes 6 to 10 and leaves the position at 11, where Write() put it.
    EXPECT_EQ(file.WriteAt(6, "WORLD", 5), 5);
    EXPECT_EQ(file.Position(), 11);
    char byte;
    EXPECT_LT(file.Read(&byte, 1), 0);  // write-only
  }
  EXPECT_EQ(ReadWholeFile(path), "hello WORLD");
  {
    // The position starts at the end, so the mark lands at offset 11 instead of replacing the
    // first letter.
    BFile file(path.c_str(), B_WRITE_ONLY | B_OPEN_AT_END);
    ASSERT_EQ(file.InitCheck(), B_OK);
    EXPECT_EQ(file.Write("!", 1), 1);
  }
  EXPECT_EQ(ReadWholeFile(path), "hello WORLD!");
  {
    BFile file(path.c_str(), B_READ_WRITE | B_ERASE_FILE);
    ASSERT_EQ(file.InitCheck(), B_OK);
    // Starts at -1 so that a GetSize() that leaves it alone cannot pass for an empty file.
    off_t size = -1;
    ASSERT_EQ(file.GetSize(&size), B_OK);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(file.Write("abc", 3), 3);
  }
  EXPECT_EQ(ReadWholeFile(path), "abc");
  BFile readOnly(path.c_str(), B_READ_ONLY);
  EXPECT_LT(readOnly.Write("x", 1), 0);
  EXPECT_EQ(ReadWholeFile(path), "abc");
}

TEST_F(BFileTest, SeekSizeAndSetSize) {
  BFile file((temp_ / "file").c_str(), B_READ_WRITE);
  ASSERT_EQ(file.InitCheck(), B_OK);
  // In a file of ten bytes the three seeks give 4, then 4 + 2 = 6, then 10 - 1 = 9, the offset of
  // the last byte.
  EXPECT_EQ(file.Seek(4, SEEK_SET), 4);
  EXPECT_EQ(file.Seek(2, SEEK_CUR), 6);
  EXPECT_EQ(file.Seek(-1, SEEK_END), 9);
  char byte = 0;
  EXPECT_EQ(file.Read(&byte, 1), 1);
  EXPECT_EQ(byte, '9');
  EXPECT_EQ(file.Seek(-100, SEEK_SET), -B_BAD_VALUE);
  EXPECT_EQ(file.Seek(0, 7), -B_BAD_VALUE);

  ASSERT_EQ(file.SetSize(4), B_OK);
  off_t size = 0;
  ASSERT_EQ(file.GetSize(&size), B_OK);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(file.SetSize(-1), B_BAD_VALUE);
  EXPECT_EQ(file.GetSize(nullptr), B_BAD_VALUE);
  // Looks at the file by its path while the BFile is still open, so the cut must have reached the
  // file itself.
  EXPECT_EQ(ReadWholeFile(temp_ / "file"), "0123");
}

TEST_F(BFileTest, OpensFromRefEntryAndDirectory) {
  entry_ref ref((temp_ / "a").c_str(), "c");
  BEntry entry((temp_ / "a/c").c_str());
  BDirectory dir((temp_ / "a").c_str());
  // Each object opens the same file for itself and has its own position, so all three read cee
  // from the start.
  BFile fromRef(&ref, B_READ_ONLY);
  BFile fromEntry(&entry, B_READ_ONLY);
  BFile fromDir(&dir, "c", B_READ_ONLY);
  for (BFile* file : {&fromRef, &fromEntry, &fromDir}) {
    ASSERT_EQ(file->InitCheck(), B_OK);
    char buffer[3];
    EXPECT_EQ(file->Read(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "cee");
  }
  // These calls also cover reuse of an open object. An empty ref is a bad argument, whereas an
  // unset BEntry leads to B_NO_INIT.
  EXPECT_EQ(fromDir.SetTo(&dir, "b", B_READ_ONLY), B_IS_A_DIRECTORY);
  entry_ref empty;
  EXPECT_EQ(fromRef.SetTo(&empty, B_READ_ONLY), B_BAD_VALUE);
  BEntry unset;
  EXPECT_EQ(fromEntry.SetTo(&unset, B_READ_ONLY), B_NO_INIT);
}

TEST_F(BFileTest, UnsetFileRefusesEverything) {
  BFile file;
  EXPECT_EQ(file.InitCheck(), B_NO_INIT);
  // The calls below get valid pointers, so the status can only come from the missing file and not
  // from a bad argument.
  char byte;
  off_t size;
  EXPECT_EQ(file.Read(&byte, 1), -B_NO_INIT);
  EXPECT_EQ(file.ReadAt(0, &byte, 1), -B_NO_INIT);
  EXPECT_EQ(file.Write(&byte, 1), -B_NO_INIT);
  EXPECT_EQ(file.Seek(0, SEEK_SET), -B_NO_INIT);
  EXPECT_EQ(file.GetSize(&size), B_NO_INIT);
  EXPECT_FALSE(file.IsReadable());
}

// A FIFO without a writer would block a plain open for reading.
TEST_F(BFileTest, OpeningAFifoDoesNotWaitForAWriter) {
  const std::string path = temp_ / "fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // An open that waited for a writer would hang the test here rather than fail it.
  BFile file(path.c_str(), B_READ_ONLY);
  ASSERT_EQ(file.InitCheck(), B_OK);
  char byte;
  EXPECT_EQ(file.Read(&byte, 1), 0);
}

}  // namespace
}  // namespace storage_test
