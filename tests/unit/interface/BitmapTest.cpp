/*
 * Checks that a BBitmap works out its row and buffer sizes from bounds and colour space, refuses
 * what it cannot hold, and comes back unchanged from an archive. The archive tests share one
 * patterned 80 by 80 bitmap, whose 320 bytes per row and 25600 bytes in all recur as the expected
 * numbers. It is archived into a message, checked field by field, then flattened, read back and
 * rebuilt. A table of spoiled archives takes the same path and must give no bitmap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/AppDefs.h"
#include "app/Message.h"
#include "interface/Bitmap.h"

namespace {

// BRect edges are inclusive, so 0 to 79 is 80 pixels. Rows are padded to a multiple of 4 bytes: 13
// pixels of one byte take 16, 5 pixels of three bytes take 15 and become 16, a single grey pixel
// takes 4. The length is the row size times the rows: 20 to 22 is 3 rows, hence 16 * 3.
TEST(Bitmap, HoldsRowsOfPaddedPixels) {
  struct Case {
    BRect bounds;
    color_space space;
    int32 rowBytes;
    int32 length;
  };
  const Case cases[] = {
      {BRect(0, 0, 79, 79), B_RGB32, 320, 25600},   {BRect(0, 0, 12, 12), B_RGBA32, 52, 52 * 13},
      {BRect(10, 20, 22, 22), B_CMAP8, 16, 16 * 3}, {BRect(0, 0, 4, 0), B_RGB24, 16, 16},
      {BRect(0, 0, 0, 0), B_GRAY8, 4, 4},
  };
  for (const Case& c : cases) {
    BBitmap bitmap(c.bounds, c.space);
    // Stops the test on failure, because the buffer is read below.
    ASSERT_EQ(bitmap.InitCheck(), B_OK);
    EXPECT_TRUE(bitmap.IsValid());
    EXPECT_EQ(bitmap.BytesPerRow(), c.rowBytes);
    EXPECT_EQ(bitmap.BitsLength(), c.length);
    EXPECT_EQ(bitmap.Bounds(), c.bounds);
    EXPECT_EQ(bitmap.ColorSpace(), c.space);
    const auto* bits = static_cast<const uint8*>(bitmap.Bits());
    EXPECT_EQ(bits[0], 0xff);  // starts white
    EXPECT_EQ(bits[c.length - 1], 0xff);
  }
}

// The last entry needs 16001 * 16001 * 4 bytes, about 1.02 billion, which still fits an int32, so
// it takes a limit and not an overflow check to refuse it. Comparisons with NaN are false, so a
// range check must be written to reject it.
TEST(Bitmap, RefusesBoundsAndSpacesItCannotHold) {
  const std::pair<BRect, color_space> bad[] = {
      {BRect(), B_RGB32},
      {BRect(0, 0, 9, 9), B_NO_COLOR_SPACE},
      {BRect(0, 0, 9, 9), color_space(0x1234)},
      {BRect(0, 0, 1e9f, 10), B_RGB32},
      {BRect(0, 0, std::nanf(""), 10), B_RGB32},
      {BRect(0, 0, 16000, 16000), B_RGB32},  // over the memory limit
  };
  for (const auto& [bounds, space] : bad) {
    BBitmap bitmap(bounds, space);
    EXPECT_NE(bitmap.InitCheck(), B_OK);
    EXPECT_FALSE(bitmap.IsValid());
    EXPECT_EQ(bitmap.BitsLength(), 0);
  }
}

// The bitmap is 2 by 2 with 8 bytes per row, 16 in all. Offset 8 is the second row, so the pixels
// land in bits[2] and bits[3]. Eight bytes at offset 12 would end at 20, and such a copy is
// dropped whole: a partial one would have put 0x11223344 into bits[3].
TEST(Bitmap, SetBitsCopiesInsideOnly) {
  BBitmap bitmap(BRect(0, 0, 1, 1), B_RGB32);
  const uint32 pixels[2] = {0x11223344, 0x55667788};
  bitmap.SetBits(pixels, 8, 8, B_RGB32);
  const auto* bits = static_cast<const uint32*>(bitmap.Bits());
  EXPECT_EQ(bits[0], 0xffffffffu);
  EXPECT_EQ(bits[2], 0x11223344u);
  EXPECT_EQ(bits[3], 0x55667788u);
  bitmap.SetBits(pixels, 8, 12, B_RGB32);  // would run past the end
  bitmap.SetBits(pixels, 4, 0, B_CMAP8);   // wrong space
  EXPECT_EQ(bits[0], 0xffffffffu);
  EXPECT_EQ(bits[3], 0x55667788u);
}

std::unique_ptr<BBitmap> Pattern80() {
  auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, 79, 79), B_RGB32);
  auto* bits = static_cast<uint32*>(bitmap->Bits());
  // The unsigned product wraps at 32 bits and its upper 24 bits become the colour under a full top
  // byte: pixel 0 is 0xff000000, pixel 1 is 0xff9e3779. Neighbours differ, so shifted or repeated
  // data shows in a memcmp.
  for (int32 i = 0; i < 80 * 80; ++i) bits[i] = 0xff000000u | uint32(i * 2654435761u >> 8);
  return bitmap;
}

TEST(Bitmap, ArchivesTheResourceFields) {
  const auto bitmap = Pattern80();
  BMessage archive(B_ARCHIVED_OBJECT);
  ASSERT_EQ(bitmap->Archive(&archive), B_OK);
  EXPECT_STREQ(archive.FindString("class"), "BBitmap");
  BRect frame;
  ASSERT_EQ(archive.FindRect("_frame", &frame), B_OK);
  EXPECT_EQ(frame, BRect(0, 0, 79, 79));
  EXPECT_EQ(archive.FindInt32("_cspace"), 8);
  EXPECT_EQ(archive.FindInt32("_bmflags"), 1);
  EXPECT_EQ(archive.FindInt32("_rowbytes"), 320);
  const void* data = nullptr;
  ssize_t size = 0;
  ASSERT_EQ(archive.FindData("_data", B_RAW_TYPE, &data, &size), B_OK);
  ASSERT_EQ(size, 25600);
  EXPECT_EQ(std::memcmp(data, bitmap->Bits(), 25600), 0);
}

// Goes through instantiate_object, so the class is found by the name in the archive. The
// unique_ptr owns the result and copy only borrows it.
TEST(Bitmap, SurvivesFlattenAndInstantiate) {
  const auto bitmap = Pattern80();
  BMessage archive(B_ARCHIVED_OBJECT);
  ASSERT_EQ(bitmap->Archive(&archive), B_OK);
  std::string flat;
  ASSERT_EQ(archive.Flatten(&flat), B_OK);
  BMessage back;
  ASSERT_EQ(back.Unflatten(flat.data(), ssize_t(flat.size())), B_OK);
  std::unique_ptr<BArchivable> object(instantiate_object(&back));
  auto* copy = dynamic_cast<BBitmap*>(object.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Bounds(), bitmap->Bounds());
  EXPECT_EQ(copy->ColorSpace(), B_RGB32);
  EXPECT_EQ(copy->BytesPerRow(), 320);
  ASSERT_EQ(copy->BitsLength(), 25600);
  EXPECT_EQ(std::memcmp(copy->Bits(), bitmap->Bits(), 25600), 0);
}

struct CorruptCase {
  const char* name;
  std::function<void(BMessage&)> spoil;
  bool fieldsSound = false;  // only the class is wrong: the constructor itself accepts it
};

class CorruptBitmapArchive : public ::testing::TestWithParam<CorruptCase> {};

// Each spoiled archive is tried through the general instantiate_object, the class's own
// Instantiate and the constructor. The constructor cannot return null, so it must report the
// failure through InitCheck.
TEST_P(CorruptBitmapArchive, InstantiatesToNull) {
  BMessage archive(B_ARCHIVED_OBJECT);
  ASSERT_EQ(Pattern80()->Archive(&archive), B_OK);
  GetParam().spoil(archive);
  std::unique_ptr<BArchivable> object(instantiate_object(&archive));
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(BBitmap::Instantiate(&archive), nullptr);
  if (!GetParam().fieldsSound) {
    EXPECT_NE(BBitmap(&archive).InitCheck(), B_OK);
  }
}

// Removes the old entry first so that the message holds a single "_data" of the wanted size.
void ReplaceData(BMessage& m, size_t size) {
  const std::string bytes(size, '\x7f');
  m.RemoveName("_data");
  m.AddData("_data", B_RAW_TYPE, bytes.data(), ssize_t(bytes.size()));
}

// Each case spoils one thing in a sound archive. The sizes 25599 and 25601 miss the right one by a
// byte on either side, and a frame down to 80 has 81 rows, needing 25920 bytes where 25600 are
// present.
const CorruptCase kCorruptCases[] = {
    {"NoFrame", [](BMessage& m) { m.RemoveName("_frame"); }},
    {"NoColorSpace", [](BMessage& m) { m.RemoveName("_cspace"); }},
    {"NoRowBytes", [](BMessage& m) { m.RemoveName("_rowbytes"); }},
    {"NoData", [](BMessage& m) { m.RemoveName("_data"); }},
    {"TruncatedData", [](BMessage& m) { ReplaceData(m, 25599); }},
    {"LongData", [](BMessage& m) { ReplaceData(m, 25601); }},
    {"EmptyData", [](BMessage& m) { ReplaceData(m, 0); }},
    {"RowBytesDisagree", [](BMessage& m) { m.ReplaceInt32("_rowbytes", 321); }},
    {"UnknownColorSpace", [](BMessage& m) { m.ReplaceInt32("_cspace", 77); }},
    {"InvalidFrame", [](BMessage& m) { m.ReplaceRect("_frame", BRect()); }},
    {"FrameBiggerThanData", [](BMessage& m) { m.ReplaceRect("_frame", BRect(0, 0, 79, 80)); }},
    {"HugeFrame", [](BMessage& m) { m.ReplaceRect("_frame", BRect(0, 0, 1e8f, 1e8f)); }},
    {"WrongClass", [](BMessage& m) { m.ReplaceString("class", "BPicture"); }, true},
    {"NoClass", [](BMessage& m) { m.RemoveName("class"); }, true},
    {"DataOfAnotherType",
     [](BMessage& m) {
       // The name stays present but its type is no longer raw, so finding the name alone must not
       // be enough.
       m.RemoveName("_data");
       m.AddInt32("_data", 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, CorruptBitmapArchive, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
