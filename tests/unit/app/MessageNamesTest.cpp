// Field names that are prefixes of one another ("byte" and "bytes", as key messages carry):
// every lookup names exactly one field, whichever was added first, and across a flatten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Message.h"

namespace {

// The tests expect shorter to be a true prefix of longer. shorter_first sets the order in which
// Build adds the two fields, so a lookup that stops at the first partial match is caught either
// way.
struct NamePair {
  const char* shorter;
  const char* longer;
  bool shorter_first;
};

// Substitutes a marker for null, because a std::string must not be built from a null pointer.
std::string StringAt(const BMessage& m, const char* name, int32 index) {
  const char* value = m.FindString(name, index);
  return value != nullptr ? value : "(none)";
}

// The tests store 1, 5 and 9, so -1 can stand for a failed find.
int8 Int8Of(const BMessage& m, const char* name) {
  int8 value = 0;
  return m.FindInt8(name, &value) == B_OK ? value : int8(-1);
}

// Lets gtest show a failing parameter as readable text instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const NamePair& p) {
  return out << p.shorter << "/" << p.longer << (p.shorter_first ? " shorter first" : " longer first");
}

class MessageNamesTest : public ::testing::TestWithParam<NamePair> {
 protected:
  // "shorter" holds an int8 1, "longer" a string "ab" and then "cd".
  BMessage Build() const {
    const NamePair& p = GetParam();
    BMessage m('keyd');
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // that returns a message.
    auto add_shorter = [&] { EXPECT_EQ(m.AddInt8(p.shorter, 1), B_OK); };
    auto add_longer = [&] {
      EXPECT_EQ(m.AddString(p.longer, "ab"), B_OK);
      EXPECT_EQ(m.AddString(p.longer, "cd"), B_OK);
    };
    if (p.shorter_first) {
      add_shorter();
      add_longer();
    } else {
      add_longer();
      add_shorter();
    }
    return m;
  }

  // The counts of 1 and 2 would shift if a value had landed in the wrong field, and the crossed
  // types at the end must match neither.
  static void ExpectBoth(const BMessage& m, const NamePair& p) {
    EXPECT_EQ(Int8Of(m, p.shorter), 1);
    EXPECT_EQ(StringAt(m, p.longer, 1), "cd");
    type_code type = 0;
    int32 count = 0;
    ASSERT_EQ(m.GetInfo(p.shorter, &type, &count), B_OK);
    EXPECT_EQ(type, B_INT8_TYPE);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(m.GetInfo(p.longer, &type, &count), B_OK);
    EXPECT_EQ(type, B_STRING_TYPE);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(m.HasField(p.shorter, B_STRING_TYPE));
    EXPECT_FALSE(m.HasField(p.longer, B_INT8_TYPE));
  }
};

TEST_P(MessageNamesTest, EachLookupFindsOnlyItsOwnField) {
  const NamePair& p = GetParam();
  const BMessage m = Build();
  ExpectBoth(m, p);
  // A name between the two, or shorter still, names neither.
  const std::string stem(p.shorter, std::string(p.shorter).size() - 1);
  // The stem drops the last character of the shorter name: "byte" gives "byt".
  EXPECT_FALSE(m.HasField(stem.c_str()));
}

TEST_P(MessageNamesTest, ReplacingAndRemovingOneLeavesTheOther) {
  const NamePair& p = GetParam();
  BMessage m = Build();
  EXPECT_EQ(m.ReplaceInt8(p.shorter, 5), B_OK);
  EXPECT_EQ(StringAt(m, p.longer, 0), "ab");
  EXPECT_EQ(m.ReplaceString(p.longer, 0, "xy"), B_OK);
  // Checks the int8 after the string was replaced, as the line before last checked the string
  // after the int8 was.
  EXPECT_EQ(Int8Of(m, p.shorter), 5);
  EXPECT_EQ(m.RemoveName(p.shorter), B_OK);
  EXPECT_FALSE(m.HasField(p.shorter));
  EXPECT_EQ(StringAt(m, p.longer, 0), "xy");
  EXPECT_EQ(m.AddInt8(p.shorter, 9), B_OK);  // a new field, not a value of the other
  // Removes in the opposite direction, now that the shorter name has been added again.
  EXPECT_EQ(m.RemoveName(p.longer), B_OK);
  EXPECT_EQ(Int8Of(m, p.shorter), 9);
  EXPECT_FALSE(m.HasField(p.longer));
}

TEST_P(MessageNamesTest, AFlattenRoundTripKeepsThemApart) {
  const BMessage m = Build();
  std::vector<char> buffer(size_t(m.FlattenedSize()));
  ASSERT_EQ(m.Flatten(buffer.data(), ssize_t(buffer.size())), B_OK);
  BMessage copy;
  // No length is passed, so the extent of the input has to come from the flattened bytes.
  ASSERT_EQ(copy.Unflatten(buffer.data()), B_OK);
  ExpectBoth(copy, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Prefixes, MessageNamesTest,
                         ::testing::Values(NamePair{"byte", "bytes", true}, NamePair{"byte", "bytes", false},
                                           NamePair{"be:value", "be:values", true}, NamePair{"ab", "abc", false}));

}  // namespace
