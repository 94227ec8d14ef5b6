/*
 * Checks that BResources finds the resource section of an ELF file, parses the blob in it and
 * serves the entries by id, name or index. Entries() is the shared reference: Blob() encodes it,
 * BuildElfImage() wraps the blob in an image, Load() writes that to a file and attaches it, and
 * ExpectAllResources() compares the outcome with Entries(). The corrupt cases edit the image
 * before it is written. The last test works on a copy of the running program instead, changed by
 * objcopy and strip.
 */
#include <gtest/gtest.h>

#include <elf.h>

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ElfImage.h"
#include "TempDir.h"
#include "storage/File.h"
#include "storage/ResourceFormat.h"
#include "storage/Resources.h"

namespace storage_test {
namespace {

// Built on the first call and then shared, so the blob and the comparisons see the same values.
// The second entry has 80 * 320 = 25600 bytes, and the last is four NULs, which a comparison of C
// strings would take for empty.
const std::vector<zolt::ResourceEntry>& Entries() {
  static const std::vector<zolt::ResourceEntry> entries = {
      {'RAWT', 0, "up.bmp", "picture zero"},
      {'RAWT', 11, "bk", std::string(80 * 320, '\x7f')},
      {'MIMS', 1, "BEOS:APP_SIG", "application/x-vnd.Be.Zolt"},
      {'APPF', 1, "BEOS:APP_FLAGS", std::string(4, '\0')},
  };
  return entries;
}

// Encoded once and kept, since nearly all the tests here start from the same blob.
const std::string& Blob() {
  static const std::string blob = zolt::BuildResourceBlob(Entries());
  return blob;
}

class BResourcesTest : public ::testing::Test {
 protected:
  // Writes bytes to a file of the temporary directory and reads its resources.
  status_t Load(const std::string& bytes, BResources* resources) {
    // Counting files_ up gives each call a new name, elf1, elf2 and so on, so a test can load
    // several images without one overwriting another.
    const std::string path = temp_ / ("elf" + std::to_string(++files_));
    // WriteFile() takes a name inside the temporary directory, so the directory and the slash
    // after it are cut off again.
    temp_.WriteFile(path.substr(temp_.Path().size() + 1), bytes);
    return LoadFile(path, resources);
  }

  // If the file cannot be opened, its status is returned and resources is left as it was,
  // including its own status. Otherwise the result is that of SetTo(). The BFile ends with this
  // call, so whatever callers look up afterwards has to come from the BResources alone.
  static status_t LoadFile(const std::string& path, BResources* resources) {
    BFile file(path.c_str(), B_READ_ONLY);
    if (file.InitCheck() != B_OK) return file.InitCheck();
    return resources->SetTo(&file);
  }

  TempDir temp_;
  int files_ = 0;
};

// Every resource of Entries() can be found by id and by name, and nothing else.
void ExpectAllResources(BResources& resources) {
  for (const zolt::ResourceEntry& entry : Entries()) {
    size_t size = 0;
    const void* data = resources.LoadResource(entry.type, entry.id, &size);
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // line.
    ASSERT_NE(data, nullptr) << entry.name;
    EXPECT_EQ(std::string(static_cast<const char*>(data), size), entry.data);
    // Expects the very pointer that the lookup by id gave, so both ways must lead to one stored
    // copy of the data.
    EXPECT_EQ(resources.LoadResource(entry.type, entry.name.c_str(), &size), data);
    EXPECT_TRUE(resources.HasResource(entry.type, entry.id));
    EXPECT_TRUE(resources.HasResource(entry.type, entry.name.c_str()));
  }
  // These misses lie close to hits: id 12 is next to 11, bk2 begins with the existing name bk, and
  // MIMS has an id 1 but no 2. A null name finds nothing and is not an error.
  EXPECT_EQ(resources.LoadResource('RAWT', 12, nullptr), nullptr);
  EXPECT_EQ(resources.LoadResource('PICT', 0, nullptr), nullptr);  // right id, other type
  EXPECT_EQ(resources.LoadResource('RAWT', "bk2", nullptr), nullptr);
  EXPECT_EQ(resources.LoadResource('RAWT', static_cast<const char*>(nullptr), nullptr), nullptr);
  EXPECT_FALSE(resources.HasResource('MIMS', 2));
}

TEST_F(BResourcesTest, ReadsTheSectionOfAHandBuiltElf) {
  BResources resources;
  ASSERT_EQ(Load(BuildElfImage(Blob()).bytes, &resources), B_OK);
  ExpectAllResources(resources);
}

TEST_F(BResourcesTest, ListsResourcesInFileOrder) {
  BResources resources;
  ASSERT_EQ(Load(BuildElfImage(Blob()).bytes, &resources), B_OK);
  // The sample types run RAWT, RAWT, MIMS, APPF, so a list sorted by ascending type code would
  // fail here.
  for (int32 i = 0; i < static_cast<int32>(Entries().size()); ++i) {
    type_code type = 0;
    int32 id = -1;
    const char* name = nullptr;
    size_t size = 0;
    ASSERT_TRUE(resources.GetResourceInfo(i, &type, &id, &name, &size));
    EXPECT_EQ(type, Entries()[i].type);
    EXPECT_EQ(id, Entries()[i].id);
    EXPECT_STREQ(name, Entries()[i].name.c_str());
    EXPECT_EQ(size, Entries()[i].data.size());
  }
  // Outputs that are not wanted may be null, and the answer then tells only whether the index
  // exists. Valid indexes run from 0 to the count less one, and the two values just outside that
  // range are refused.
  EXPECT_TRUE(resources.GetResourceInfo(0, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(resources.GetResourceInfo(static_cast<int32>(Entries().size()), nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(resources.GetResourceInfo(-1, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(BResourcesTest, DataStaysWithTheObjectAfterTheFileCloses) {
  BResources resources;
  {
    const std::string path = temp_ / "elf";
    temp_.WriteFile("elf", BuildElfImage(Blob()).bytes);
    BFile file(path.c_str(), B_READ_ONLY);
    ASSERT_EQ(resources.SetTo(&file), B_OK);
  }
  size_t size = 0;
  // The BFile went out of scope with the block above, so the data must be held by the BResources
  // itself.
  const void* data = resources.LoadResource('MIMS', 1, &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(data), size), "application/x-vnd.Be.Zolt");
}

TEST_F(BResourcesTest, RefusesBadFilesAndClobbering) {
  BResources resources;
  EXPECT_EQ(resources.InitCheck(), B_NO_INIT);
  EXPECT_EQ(resources.SetTo(nullptr), B_BAD_VALUE);
  BFile unset;
  // A null pointer is a bad argument, whereas an unset BFile leads to its own status, B_NO_INIT.
  EXPECT_EQ(resources.SetTo(&unset), B_NO_INIT);
  temp_.WriteFile("elf", BuildElfImage(Blob()).bytes);
  BFile file((temp_ / "elf").c_str(), B_READ_ONLY);
  // The file is a good one, so B_UNSUPPORTED answers the second argument alone. The lookup after
  // it shows that nothing was loaded all the same.
  EXPECT_EQ(resources.SetTo(&file, true), B_UNSUPPORTED);
  EXPECT_EQ(resources.LoadResource('RAWT', 0, nullptr), nullptr);

  BFile writeOnly((temp_ / "elf").c_str(), B_WRITE_ONLY);
  EXPECT_NE(resources.SetTo(&writeOnly), B_OK);  // cannot be read
}

TEST_F(BResourcesTest, FailedSetToDropsTheOldResources) {
  BResources resources;
  ASSERT_EQ(Load(BuildElfImage(Blob()).bytes, &resources), B_OK);
  // Loads into an object that is already filled. The failure has to replace the status and remove
  // the entries, or lookups would go on answering for the earlier file.
  EXPECT_EQ(Load("plain text, not an executable\n", &resources), B_BAD_TYPE);
  EXPECT_EQ(resources.InitCheck(), B_BAD_TYPE);
  EXPECT_FALSE(resources.HasResource('RAWT', 0));
  EXPECT_FALSE(resources.GetResourceInfo(0, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(BResourcesTest, FilesWithoutResources) {
  BResources resources;
  // A missing section and an empty one are told apart. An ELF image without the section gives
  // B_ENTRY_NOT_FOUND, while a section whose blob has no entries is B_OK with nothing to list.
  // Files that are not ELF at all, the empty file among them, are B_BAD_TYPE.
  EXPECT_EQ(Load(BuildElfImage(std::nullopt).bytes, &resources), B_ENTRY_NOT_FOUND);
  EXPECT_EQ(Load("", &resources), B_BAD_TYPE);
  EXPECT_EQ(Load("#!/bin/sh\necho hello\n", &resources), B_BAD_TYPE);
  EXPECT_EQ(Load(BuildElfImage(zolt::BuildResourceBlob({})).bytes, &resources), B_OK);
  EXPECT_FALSE(resources.GetResourceInfo(0, nullptr, nullptr, nullptr, nullptr));
}

// One way to damage a good image. The edits find their places through the offsets that ElfImage
// records, such as resourceHeader and nameTable. The bare name offsets 17 and 11 in the table are
// the exception: they count into the name table that BuildElfImage() lays out and must follow any
// change to its section names.
struct ElfMutation {
  const char* what;
  std::function<void(ElfImage*)> mutate;
  status_t status;
};

// The status tells how far the reader got. Without the ELF magic the file is B_BAD_TYPE; another
// class or byte order is B_UNSUPPORTED; a file that merely has no sections, no name table or no
// section of the right name is B_ENTRY_NOT_FOUND; offsets, sizes and contents that contradict the
// file are B_BAD_DATA. A cut at 3 bytes falls inside the magic, while one at 63 is a byte short of
// the 64-byte ELF header, so the two differ.
const ElfMutation kElfMutations[] = {
    {"truncated in the magic", [](ElfImage* e) { e->bytes.resize(3); }, B_BAD_TYPE},
    {"truncated in the ident", [](ElfImage* e) { e->bytes.resize(10); }, B_BAD_DATA},
    {"truncated in the header", [](ElfImage* e) { e->bytes.resize(63); }, B_BAD_DATA},
    {"truncated in the names", [](ElfImage* e) { e->bytes.resize(e->nameTable + 5); }, B_BAD_DATA},
    {"truncated in the content", [](ElfImage* e) { e->bytes.resize(e->resource + 10); }, B_BAD_DATA},
    {"truncated in the section table", [](ElfImage* e) { e->bytes.resize(e->sectionTable + 100); }, B_BAD_DATA},
    {"last byte cut", [](ElfImage* e) { e->bytes.pop_back(); }, B_BAD_DATA},
    {"bad magic", [](ElfImage* e) { e->bytes[1] = 'e'; }, B_BAD_TYPE},
    {"32-bit class", [](ElfImage* e) { e->bytes[ElfImage::kClass] = ELFCLASS32; }, B_UNSUPPORTED},
    {"no class", [](ElfImage* e) { e->bytes[ElfImage::kClass] = ELFCLASSNONE; }, B_UNSUPPORTED},
    {"big-endian", [](ElfImage* e) { e->bytes[ElfImage::kData] = ELFDATA2MSB; }, B_UNSUPPORTED},
    {"ident version 0", [](ElfImage* e) { e->bytes[ElfImage::kVersion] = 0; }, B_BAD_DATA},
    {"zero sections", [](ElfImage* e) { e->Put16(ElfImage::kSectionCount, 0); }, B_ENTRY_NOT_FOUND},
    {"no section table", [](ElfImage* e) { e->Put64(ElfImage::kSectionTableOffset, 0); }, B_ENTRY_NOT_FOUND},
    {"no name table", [](ElfImage* e) { e->Put16(ElfImage::kNameTableIndex, SHN_UNDEF); }, B_ENTRY_NOT_FOUND},
    {"section table past the end", [](ElfImage* e) { e->Put64(ElfImage::kSectionTableOffset, e->bytes.size() + 64); },
     B_BAD_DATA},
    {"section table ends past the end",
     [](ElfImage* e) { e->Put64(ElfImage::kSectionTableOffset, e->sectionTable + 8); }, B_BAD_DATA},
    {"section table offset wraps", [](ElfImage* e) { e->Put64(ElfImage::kSectionTableOffset, ~uint64_t{0} - 63); },
     B_BAD_DATA},
    {"section count too large", [](ElfImage* e) { e->Put16(ElfImage::kSectionCount, 0xffff); }, B_BAD_DATA},
    {"section header size 32", [](ElfImage* e) { e->Put16(ElfImage::kSectionHeaderSize, 32); }, B_BAD_DATA},
    {"section header size 128", [](ElfImage* e) { e->Put16(ElfImage::kSectionHeaderSize, 128); }, B_BAD_DATA},
    {"name table index past the sections", [](ElfImage* e) { e->Put16(ElfImage::kNameTableIndex, 4); }, B_BAD_DATA},
    {"extended name table index", [](ElfImage* e) { e->Put16(ElfImage::kNameTableIndex, SHN_XINDEX); }, B_BAD_DATA},
    {"name table is not a string table", [](ElfImage* e) { e->Put16(ElfImage::kNameTableIndex, 2); }, B_BAD_DATA},
    {"name table past the end", [](ElfImage* e) { e->Put64(e->nameTableHeader + ElfImage::kOffset, e->bytes.size()); },
     B_BAD_DATA},
    {"name table size wraps", [](ElfImage* e) { e->Put64(e->nameTableHeader + ElfImage::kSize, ~uint64_t{0}); },
     B_BAD_DATA},
    {"name table one byte too long",
     [](ElfImage* e) { e->Put64(e->nameTableHeader + ElfImage::kOffset, e->bytes.size() - e->nameTableSize + 1); },
     B_BAD_DATA},
    {"empty name table", [](ElfImage* e) { e->Put64(e->nameTableHeader + ElfImage::kSize, 0); }, B_BAD_DATA},
    {"name index past the names",
     [](ElfImage* e) { e->Put32(e->textHeader + ElfImage::kName, static_cast<uint32_t>(e->nameTableSize)); },
     B_BAD_DATA},
    {"name index far past the names", [](ElfImage* e) { e->Put32(e->resourceHeader + ElfImage::kName, ~0u); },
     B_BAD_DATA},
    {"last name unterminated", [](ElfImage* e) { e->bytes[e->nameTable + e->nameTableSize - 1] = 'x'; }, B_BAD_DATA},
    {"name table shortened into the last name",
     [](ElfImage* e) { e->Put64(e->nameTableHeader + ElfImage::kSize, e->nameTableSize - 3); }, B_BAD_DATA},
    {"section named twice", [](ElfImage* e) { e->Put32(e->textHeader + ElfImage::kName, 17); }, B_BAD_DATA},
    {"section renamed away", [](ElfImage* e) { e->Put32(e->resourceHeader + ElfImage::kName, 11); }, B_ENTRY_NOT_FOUND},
    {"content without file bytes", [](ElfImage* e) { e->Put32(e->resourceHeader + ElfImage::kType, SHT_NOBITS); },
     B_BAD_DATA},
    {"content past the end", [](ElfImage* e) { e->Put64(e->resourceHeader + ElfImage::kOffset, e->bytes.size() + 1); },
     B_BAD_DATA},
    {"content one byte too long",
     [](ElfImage* e) { e->Put64(e->resourceHeader + ElfImage::kSize, e->bytes.size() - e->resource + 1); }, B_BAD_DATA},
    {"content size wraps", [](ElfImage* e) { e->Put64(e->resourceHeader + ElfImage::kSize, ~uint64_t{0}); },
     B_BAD_DATA},
    {"content offset wraps", [](ElfImage* e) { e->Put64(e->resourceHeader + ElfImage::kOffset, ~uint64_t{0} - 4); },
     B_BAD_DATA},
    {"content shortened", [](ElfImage* e) { e->Put64(e->resourceHeader + ElfImage::kSize, 40); }, B_BAD_DATA},
    {"content not a resource blob", [](ElfImage* e) { e->bytes[e->resource] = 'X'; }, B_BAD_DATA},
};

// WithParamInterface adds only the parameter, because the Test base already comes in through
// BResourcesTest; TestWithParam would bring in a second one.
class BResourcesCorruptElf : public BResourcesTest, public ::testing::WithParamInterface<ElfMutation> {};

TEST_P(BResourcesCorruptElf, FailsWithAStatus) {
  ElfImage image = BuildElfImage(Blob());
  // The wrapping cases aim at sums that overflow. A section table at ~0 - 63 starts 64 bytes below
  // 2^64, so adding one 64-byte header gives 0, which a plain test of offset plus size against the
  // file size would accept. A content size of 40 is fine as ELF but ends the blob inside its first
  // entry, whose data runs from 34 to 45, so there the blob parser has to object.
  GetParam().mutate(&image);
  BResources resources;
  EXPECT_EQ(Load(image.bytes, &resources), GetParam().status);
  // The object must remember the same status that SetTo() returned and must offer no entries,
  // however far the reading got.
  EXPECT_EQ(resources.InitCheck(), GetParam().status);
  EXPECT_EQ(resources.LoadResource('RAWT', 0, nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, BResourcesCorruptElf, ::testing::ValuesIn(kElfMutations),
                         [](const ::testing::TestParamInfo<ElfMutation>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c != '\0'; ++c) {
                             // Descriptions that differ only in punctuation would give the same
                             // name, and GoogleTest requires the names of a suite to be unique.
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

TEST_F(BResourcesTest, EveryTruncationOfTheFileFails) {
  // Uses a single entry with 8 bytes of data instead of Blob() with its 25600, since the loop
  // writes and reads one file for each length.
  const std::string bytes = BuildElfImage(zolt::BuildResourceBlob({{'RAWT', 4, "a", "eight px"}})).bytes;
  for (size_t length = 0; length < bytes.size(); ++length) {
    BResources resources;
    // Asks only for a failure, because the status depends on where the cut falls: B_BAD_TYPE
    // inside the magic, B_BAD_DATA further on.
    EXPECT_NE(Load(bytes.substr(0, length), &resources), B_OK) << length;
  }
}

// The size limit holds even where the file is large enough to hold the section.
TEST_F(BResourcesTest, RefusesASectionAboveTheSizeLimit) {
  ElfImage image = BuildElfImage(Blob());
  // Claims one byte more than the limit allows. The bytes of the blob stay as they are; only the
  // size in the section header changes.
  image.Put64(image.resourceHeader + ElfImage::kSize, zolt::kMaxResourceSectionSize + 1);
  const std::string path = temp_ / "huge";
  temp_.WriteFile("huge", image.bytes);
  {
    // Opened without B_ERASE_FILE, so the image written above stays in place and the file only
    // grows. The block ends the BFile before the file is read.
    BFile grow(path.c_str(), B_WRITE_ONLY);
    // The claimed section ends at resource + limit + 1, which is 15 bytes before the new end of
    // the file, so it does lie within the file.
    ASSERT_EQ(grow.SetSize(static_cast<off_t>(image.resource + zolt::kMaxResourceSectionSize + 16)), B_OK);
  }
  BResources resources;
  EXPECT_EQ(LoadFile(path, &resources), B_BAD_DATA);
}

// The way the build adds resources to the real executable: objcopy adds the
// section to a linked program (here a copy of this test), and strip keeps it.
class BResourcesObjcopy : public BResourcesTest {
 protected:
  void SetUp() override {
    // A skip in SetUp() also keeps the test body from running, so a machine without objcopy
    // reports a skipped test and not a failed one.
    if (std::system("objcopy --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "objcopy is not installed";
  }

  // Sends error output the same way as normal output, so messages of the tools appear with the
  // test's own. The result is 0 only if the command ran and succeeded.
  static int Run(const std::string& command) { return std::system((command + " 2>&1").c_str()); }
};

TEST_F(BResourcesObjcopy, ReadsTheSectionAddedToALinkedProgramAlsoAfterStrip) {
  const std::string exe = temp_ / "exe";
  const std::string blob = temp_ / "blob";
  const std::string withResources = temp_ / "exe.rsrc";
  // Resolved here: in the shell, /proc/self/exe would be cp itself.
  char self[PATH_MAX];
  // readlink() does not add a closing NUL, so one byte of the buffer is held back for it and set
  // below. The length is checked first, because -1 would index before the array.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
  ASSERT_GT(length, 0);
  self[length] = '\0';
  ASSERT_EQ(Run("cp '" + std::string(self) + "' '" + exe + "'"), 0);
  temp_.WriteFile("blob", Blob());
  // Writes the result to a second file, so exe stays without the section for the check below. With
  // noload the section is not meant to be brought into memory when the program runs, so its
  // content is read from the file.
  ASSERT_EQ(Run("objcopy --add-section .zolt.rsrc='" + blob + "' --set-section-flags .zolt.rsrc=noload,readonly '" +
                exe + "' '" + withResources + "'"),
            0);

  BResources resources;
  // The plain copy is a valid program that lacks only the section. The same object then loads the
  // other file, which shows that a failed SetTo() does not spoil it for later use.
  EXPECT_EQ(LoadFile(exe, &resources), B_ENTRY_NOT_FOUND);
  ASSERT_EQ(LoadFile(withResources, &resources), B_OK);
  ExpectAllResources(resources);

  // strip rewrites the file in place and may move sections and their names, so the file is loaded
  // afresh and each entry is compared again.
  ASSERT_EQ(Run("strip '" + withResources + "'"), 0);
  ASSERT_EQ(LoadFile(withResources, &resources), B_OK);
  ExpectAllResources(resources);
}

}  // namespace
}  // namespace storage_test
