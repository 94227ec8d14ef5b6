// The resources the compiler writes: each under its type, id and name, with
// the content the platform and the program read from it.
#include <gtest/gtest.h>

#include <cstring>

#include "ResourceTestSupport.h"
#include "app/AppDefs.h"
#include "app/Message.h"
#include "resources/AppResources.h"
#include "resources/AppVersion.h"
#include "resources/ImageList.h"
#include "support/TypeConstants.h"

namespace resources_test {
namespace {

// The generated entries are checked first as a list, by type, id, name and size, and then by
// content. Strings and flags are compared as bytes, while the file types, the version record and
// the images go through the decoders that read them. The version code is also given damaged
// records and texts that are too long. A Listed row with size 0 leaves the length open.
struct Listed {
  type_code type;
  int32 id;
  const char* name;
  size_t size;  // 0: any
};

TEST(AppResourcesTest, HoldsExactlyTheListedResources) {
  const Listed expected[] = {
      {'RAWT', 0, "up.bmp", 0},
      {'RAWT', 1, "up_d.bmp", 0},
      {'RAWT', 2, "down.bmp", 0},
      {'RAWT', 3, "down_d.bmp", 0},
      {'RAWT', 4, "a", 0},
      {'RAWT', 5, "b", 0},
      {'RAWT', 10, "dis", 0},
      {'RAWT', 11, "bk", 0},
      {'RAWT', 100, "check_no", 0},
      {'RAWT', 101, "check_yes", 0},
      {'MIMS', 1, "BEOS:APP_SIG", sizeof(zolt::art::kAppSignature)},
      {'MIMS', 2, "BEOS:TYPE", sizeof(zolt::art::kAppFileType)},
      {'APPF', 1, "BEOS:APP_FLAGS", 4},
      {'APPV', 1, "BEOS:APP_VERSION", zolt::art::kVersionRecordSize},
      {'ICON', 101, "BEOS:L:STD_ICON", 1024},
      {'MICN', 101, "BEOS:M:STD_ICON", 256},
      {'MSGG', 1, "BEOS:FILE_TYPES", 0},
  };
  const auto& entries = AppEntries();
  // The listed pairs of type and id are all different, so with equal counts and every pair found
  // there is no room for an unlisted resource. The order is not checked.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (const Listed& listed : expected) {
    const zolt::ResourceEntry* entry = FindEntry(listed.type, listed.id);
    ASSERT_NE(entry, nullptr) << listed.name;
    EXPECT_EQ(entry->name, listed.name);
    // Lengths are fixed only for the strings, flags, version and icons.
    if (listed.size != 0) {
      EXPECT_EQ(entry->data.size(), listed.size) << listed.name;
    }
  }
}

TEST(AppResourcesTest, StringsAndFlagsHaveTheirValues) {
  // The lengths include the closing NUL: the signature has 25 characters and is stored as 26
  // bytes, the file type has 34 and takes 35. The strings are built with a length or a count
  // because a plain C string would lose the zero bytes.
  const struct {
    type_code type;
    int32 id;
    std::string data;
  } cases[] = {
      {'MIMS', 1, std::string("application/x-vnd.Be.Zolt", 26)},
      {'MIMS', 2, std::string("application/x-vnd.Be-elfexecutable", 35)},
      {'APPF', 1, std::string(4, '\0')},
  };
  for (const auto& c : cases) {
    const zolt::ResourceEntry* entry = FindEntry(c.type, c.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->data, c.data) << entry->name;
  }
}

TEST(AppResourcesTest, FileTypesAreAnEmptyMessage) {
  const zolt::ResourceEntry* entry = FindEntry('MSGG', 1);
  ASSERT_NE(entry, nullptr);
  BMessage types(1234);
  // Empty means a valid message without fields, not an entry without bytes, so unflattening must
  // succeed first.
  ASSERT_EQ(types.Unflatten(entry->data.data(), ssize_t(entry->data.size())), B_OK);
  EXPECT_TRUE(types.IsEmpty());
  EXPECT_EQ(types.CountNames(B_ANY_TYPE), 0);
}

TEST(AppResourcesTest, VersionRecordSaysBetaZeroTwoOnRelease45) {
  const zolt::ResourceEntry* entry = FindEntry('APPV', 1);
  ASSERT_NE(entry, nullptr);
  zolt::art::VersionInfo app, system;
  // One record holds two parts, the program's version followed by the system's, and both are
  // filled by one call.
  ASSERT_EQ(zolt::art::DecodeVersionRecord(
                std::span(reinterpret_cast<const uint8*>(entry->data.data()), entry->data.size()), &app, &system),
            B_OK);
  EXPECT_EQ(app.major, 0u);
  EXPECT_EQ(app.middle, 2u);
  EXPECT_EQ(app.minor, 0u);
  EXPECT_EQ(app.variety, 2u);
  EXPECT_EQ(app.internal, 0u);
  EXPECT_EQ(app.short_info, "Zolt -- beta 0.1");
  // Three lines: what it is, made for fun, the credit.
  EXPECT_EQ(std::count(app.long_info.begin(), app.long_info.end(), '\n'), 3);
  EXPECT_NE(app.long_info.find("drum-loop maker"), std::string::npos);
  EXPECT_NE(app.long_info.find("fun"), std::string::npos);
  EXPECT_NE(app.long_info.find("not a professional tool"), std::string::npos);
  EXPECT_NE(app.long_info.find("by the Zolt developers"), std::string::npos);
  EXPECT_EQ(system.major, 4u);
  EXPECT_EQ(system.middle, 5u);
  EXPECT_EQ(system.minor, 0u);
  EXPECT_EQ(system.short_info, "R4.5");
  // Little-endian on disk whatever the host.
  EXPECT_EQ(uint8(entry->data[4]), 2);
  // The system part begins right after the program part, so this is the low byte of its major
  // version 4.
  EXPECT_EQ(uint8(entry->data[zolt::art::kVersionPartSize]), 4);
}

TEST(AppVersionTest, RejectsMalformedRecordsAndCutsLongTexts) {
  const std::string good = zolt::art::EncodeVersionRecord(zolt::art::ZoltVersion(), zolt::art::SystemVersion());
  std::string unterminated = good;
  // Five numbers of four bytes come first, so the short text starts at byte 20. Filling the whole
  // field leaves it without an end, while the record keeps its proper size.
  std::memset(unterminated.data() + 20, 'x', zolt::art::kShortInfoSize);
  // The size must match exactly: one byte less or one more is refused like an empty record.
  const struct {
    const char* what;
    std::string data;
  } bad[] = {{"empty", ""},
             {"short", good.substr(0, good.size() - 1)},
             {"long", good + "x"},
             {"short text without its NUL", unterminated}};
  for (const auto& c : bad) {
    zolt::art::VersionInfo app, system;
    EXPECT_EQ(zolt::art::DecodeVersionRecord(std::span(reinterpret_cast<const uint8*>(c.data.data()), c.data.size()),
                                             &app, &system),
              B_BAD_DATA)
        << c.what;
  }

  zolt::art::VersionInfo wordy = zolt::art::ZoltVersion();
  // Both texts are longer than their fields: of 100 characters 63 remain, and of 300 characters
  // 255, each leaving room for the NUL that decoding demands.
  wordy.short_info = std::string(100, 's');
  wordy.long_info = std::string(300, 'l');
  const std::string cut = zolt::art::EncodeVersionRecord(wordy, zolt::art::SystemVersion());
  // Long texts are cut and never make the record grow.
  ASSERT_EQ(cut.size(), zolt::art::kVersionRecordSize);
  zolt::art::VersionInfo app, system;
  ASSERT_EQ(
      zolt::art::DecodeVersionRecord(std::span(reinterpret_cast<const uint8*>(cut.data()), cut.size()), &app, &system),
      B_OK);
  EXPECT_EQ(app.short_info, std::string(63, 's'));
  EXPECT_EQ(app.long_info, std::string(255, 'l'));
  // Shows that the long texts did not run over into the second part.
  EXPECT_EQ(system.short_info, "R4.5");
}

TEST(AppResourcesTest, ImagesAreArchivesWithExactlyTheirClassFields) {
  for (const auto& image : zolt::art::AppImages()) {
    const zolt::ResourceEntry* entry = FindEntry(B_RAW_TYPE, image.id);
    ASSERT_NE(entry, nullptr);
    BMessage archive;
    ASSERT_EQ(archive.Unflatten(entry->data.data(), ssize_t(entry->data.size())), B_OK) << image.name;
    EXPECT_EQ(archive.what, uint32(B_ARCHIVED_OBJECT)) << image.name;
    const void* data = nullptr;
    ssize_t size = 0;
    // Both classes keep their content under the same name; the bitmap branch below also checks its
    // size.
    ASSERT_EQ(archive.FindData("_data", B_RAW_TYPE, &data, &size), B_OK) << image.name;
    if (image.kind == zolt::art::ImageClass::kBitmap) {
      EXPECT_STREQ(archive.FindString("class"), "BBitmap");
      BRect frame;
      ASSERT_EQ(archive.FindRect("_frame", &frame), B_OK);
      EXPECT_EQ(frame, BRect(0, 0, 79, 79));
      EXPECT_EQ(archive.FindInt32("_cspace"), 8);
      EXPECT_EQ(archive.FindInt32("_bmflags"), 1);
      // 80 pixels of four bytes make 320 bytes a row, and 80 such rows make the 25600 bytes of
      // data.
      EXPECT_EQ(archive.FindInt32("_rowbytes"), 320);
      EXPECT_EQ(size, 25600);
      // The class name, the four values above and the data make six, so an additional field fails
      // here.
      EXPECT_EQ(archive.CountNames(B_ANY_TYPE), 6);
    } else {
      EXPECT_STREQ(archive.FindString("class"), "BPicture") << image.name;
      EXPECT_EQ(archive.FindInt32("_ver"), 1);
      // Starts at -1 so that the 0 expected below must come from the archive.
      int8 endian = -1;
      ASSERT_EQ(archive.FindInt8("_endian", &endian), B_OK);
      EXPECT_EQ(endian, 0);
      // The class name, version, endian mark and data are the whole archive of a picture.
      EXPECT_EQ(archive.CountNames(B_ANY_TYPE), 4) << image.name;
    }
  }
}

}  // namespace
}  // namespace resources_test
