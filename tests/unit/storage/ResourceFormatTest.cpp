/*
 * Pins down the byte format of a resource blob and the rules its parser enforces.
 * BuildResourceBlob() turns entries into bytes and ParseResourceBlob() turns them back, so the
 * tests compare one layout byte by byte, make round trips, and then damage good blobs by
 * truncation or single edits. The builder refuses a repeated type and id, which
 * CheckResourceEntries() reports beforehand. A failed parse must leave the caller's vector as it
 * was.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "storage/ResourceFormat.h"

namespace storage_test {
namespace {

using zolt::ResourceEntry;

// Returns a view and not a copy, so the string must outlive the span and stay unchanged while it
// is in use.
std::span<const uint8> Bytes(const std::string& blob) {
  return {reinterpret_cast<const uint8*>(blob.data()), blob.size()};
}

// Covers a NUL inside data, a size of 300 that needs a second length byte, a negative id, and an
// entry with neither name nor data. The mutation offsets below count on the first entry's
// six-letter name and four data bytes, so changing that entry moves them.
std::vector<ResourceEntry> SampleEntries() {
  return {
      {'RAWT', 0, "up.bmp", std::string("\x01\x02\0\x03", 4)},
      {'RAWT', 11, "bk", std::string(300, 'b')},
      {'MIMS', 1, "BEOS:APP_SIG", "application/x-vnd.Be.Zolt"},
      {'APPF', -5, "", ""},
  };
}

// Order counts: the same entries in another sequence are not equal.
bool SameEntries(const std::vector<ResourceEntry>& a, const std::vector<ResourceEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].type != b[i].type || a[i].id != b[i].id || a[i].name != b[i].name || a[i].data != b[i].data) {
      return false;
    }
  }
  return true;
}

TEST(ResourceBlob, LaysOutHeaderAndEntriesLittleEndian) {
  const std::string blob = zolt::BuildResourceBlob({{'RAWT', 258, "ab", "xyz"}});
  // The length is given because the text contains NULs and would otherwise end at the first one.
  // It adds up as 12 for the header, 4 + 4 for type and id, 4 + 2 for the name and 4 + 3 for the
  // data, 33 in all.
  const std::string expected(
      "ZRSC"
      "\x01\0\0\0"    // version
      "\x01\0\0\0"    // count
      "TWAR"          // 'RAWT' as a little-endian uint32
      "\x02\x01\0\0"  // id 258
      "\x02\0\0\0"
      "ab"
      "\x03\0\0\0"
      "xyz",
      33);
  EXPECT_EQ(blob, expected);
}

TEST(ResourceBlob, RoundTripsEveryField) {
  const std::vector<ResourceEntry> entries = SampleEntries();
  const std::string blob = zolt::BuildResourceBlob(entries);
  std::vector<ResourceEntry> parsed;
  ASSERT_EQ(zolt::ParseResourceBlob(Bytes(blob), &parsed), B_OK);
  EXPECT_TRUE(SameEntries(parsed, entries));

  const std::string empty = zolt::BuildResourceBlob({});
  // parsed still holds the four entries of the first round, so a parse that added to its output
  // instead of replacing it would fail here.
  ASSERT_EQ(zolt::ParseResourceBlob(Bytes(empty), &parsed), B_OK);
  EXPECT_TRUE(parsed.empty());
}

TEST(ResourceBlob, RejectsEveryTruncation) {
  const std::string blob = zolt::BuildResourceBlob(SampleEntries());
  for (size_t length = 0; length < blob.size(); ++length) {
    // A copy of exactly that length, so that ASan sees any read past it.
    const std::vector<uint8> cut(blob.begin(), blob.begin() + static_cast<std::ptrdiff_t>(length));
    // The one entry marks the output, so a parser that clears or fills it before it fails is
    // caught.
    std::vector<ResourceEntry> parsed = {{'KEEP', 1, "", ""}};
    EXPECT_EQ(zolt::ParseResourceBlob(cut, &parsed), B_BAD_DATA) << length;
    ASSERT_EQ(parsed.size(), 1u) << "output touched at length " << length;
  }
}

struct BlobMutation {
  const char* what;
  std::function<void(std::string*)> mutate;
  status_t status;
};

// Overwrites four bytes, low byte first, so 7 becomes 07 00 00 00. The blob does not grow, so at +
// 3 must lie inside it.
void PutUint32(std::string* blob, size_t at, uint32 value) {
  for (int i = 0; i < 4; ++i) (*blob)[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Offsets into a blob of SampleEntries(): header 12 bytes, then the first entry
// (type 12, id 16, name size 20, name 24..29, data size 30, data 34..37).
const BlobMutation kBlobMutations[] = {
    {"magic", [](std::string* b) { (*b)[0] = 'X'; }, B_BAD_DATA},
    {"newer version", [](std::string* b) { PutUint32(b, 4, 2); }, B_UNSUPPORTED},
    {"version 0", [](std::string* b) { PutUint32(b, 4, 0); }, B_UNSUPPORTED},
    {"one entry too many", [](std::string* b) { PutUint32(b, 8, 5); }, B_BAD_DATA},
    {"one entry too few", [](std::string* b) { PutUint32(b, 8, 3); }, B_BAD_DATA},  // leaves trailing bytes
    {"huge count", [](std::string* b) { PutUint32(b, 8, 0xffffffff); }, B_BAD_DATA},
    {"name past the end", [](std::string* b) { PutUint32(b, 20, 0xfffffff0); }, B_BAD_DATA},
    {"name one byte longer", [](std::string* b) { PutUint32(b, 20, 7); }, B_BAD_DATA},
    {"data past the end", [](std::string* b) { PutUint32(b, 30, 0xffffffff); }, B_BAD_DATA},
    {"NUL inside a name", [](std::string* b) { (*b)[26] = '\0'; }, B_BAD_DATA},
    {"duplicate type and id", [](std::string* b) { PutUint32(b, 38 + 4, 0); }, B_BAD_DATA},  // 2nd entry's id
    {"trailing byte", [](std::string* b) { b->push_back('\0'); }, B_BAD_DATA},
};

class ResourceBlobMutation : public ::testing::TestWithParam<BlobMutation> {};

TEST_P(ResourceBlobMutation, IsRejected) {
  std::string blob = zolt::BuildResourceBlob(SampleEntries());
  // An edit can show its effect further on. A name size of 7 takes in the first byte of the data
  // size, so that size is then read from offset 31 as 00 00 00 01, which is 16777216 and far past
  // the end.
  GetParam().mutate(&blob);
  std::vector<ResourceEntry> parsed;
  EXPECT_EQ(zolt::ParseResourceBlob(Bytes(blob), &parsed), GetParam().status);
  EXPECT_TRUE(parsed.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ResourceBlobMutation, ::testing::ValuesIn(kBlobMutations),
                         [](const ::testing::TestParamInfo<BlobMutation>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c != '\0'; ++c) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. The cast is needed because isalnum() is undefined for
                             // negative char values.
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

TEST(ResourceBlob, SameNameUnderDifferentIdsIsAllowed) {
  // Only the pair of type and id has to be unique: RAWT 1 and MIMS 1 share an id, and two RAWT
  // entries share a name.
  const std::string blob =
      zolt::BuildResourceBlob({{'RAWT', 1, "same", "x"}, {'RAWT', 2, "same", "y"}, {'MIMS', 1, "other", "z"}});
  std::vector<ResourceEntry> parsed;
  EXPECT_EQ(zolt::ParseResourceBlob(Bytes(blob), &parsed), B_OK);
  EXPECT_EQ(parsed.size(), 3u);
}

TEST(ResourceBlob, ChecksEntriesBeforeTheyAreStored) {
  // The parser reports both of these faults as B_BAD_DATA, while this check gives each its own
  // status. The repeated pair is not adjacent, so comparing neighbours alone would miss it.
  const struct {
    std::vector<ResourceEntry> entries;
    status_t status;
  } cases[] = {
      {SampleEntries(), B_OK},
      {{}, B_OK},
      {{{'RAWT', 1, std::string("a\0b", 3), "x"}}, B_BAD_VALUE},
      {{{'RAWT', 1, "a", "x"}, {'MIMS', 1, "b", "y"}, {'RAWT', 1, "c", "z"}}, B_NAME_IN_USE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zolt::CheckResourceEntries(c.entries), c.status) << c.entries.size();
  }
}

TEST(ResourceBlobDeathTest, RefusesToBuildWhatCannotBeRead) {
  const std::vector<ResourceEntry> twice = {{'RAWT', 1, "a", "x"}, {'RAWT', 1, "b", "y"}};
  // The statement runs in a child process, and its error output must contain the given text, so
  // dying for another reason does not pass.
  EXPECT_DEATH(zolt::BuildResourceBlob(twice), "CheckResourceEntries");
}

TEST(ResourceBlob, NeedsSomewhereToPutTheEntries) {
  const std::string blob = zolt::BuildResourceBlob({});
  EXPECT_EQ(zolt::ParseResourceBlob(Bytes(blob), nullptr), B_BAD_VALUE);
}

}  // namespace
}  // namespace storage_test
