// Every field kind through Add/Find/Replace, with the platform's statuses, and
// through a flatten round trip.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "app/Message.h"

namespace {

// One field kind: adds, finds and replaces value number v (0..2) of its table.
struct Kind {
  // Also becomes the suffix of the test name in the instantiation at the end, so it must be unique
  // among the kinds and hold nothing but letters, digits or underscores.
  const char* label;
  // The type GetInfo must report for the field. SetUp also looks at it to pick a second field of a
  // different type.
  type_code type;
  std::function<status_t(BMessage&, const char*, int v)> add;
  // Finds the value at index and reports whether it equals value v.
  std::function<status_t(const BMessage&, const char*, int32 index, int v, bool* equal)> find;
  // Index and v are independent: index 1 with v 2 stores the table's last value in the middle
  // slot.
  std::function<status_t(BMessage&, const char*, int32 index, int v)> replace;
};

// Builds a Kind for values that fit in a plain T. Callers name T explicitly, so the parameter
// types can select the right overload where a method name has several forms, such as FindInt32,
// which can return a status or the value itself.
template <typename T>
Kind Fixed(const char* label, type_code type, std::array<T, 3> values, status_t (BMessage::*add)(const char*, T),
           status_t (BMessage::*find)(const char*, int32, T*) const,
           status_t (BMessage::*replace)(const char*, int32, T)) {
  // The lambdas capture the values and the member pointers by copy, because they live on inside
  // the Kind after this call has returned.
  return Kind{label, type, [=](BMessage& m, const char* n, int v) { return (m.*add)(n, values[v]); },
              [=](const BMessage& m, const char* n, int32 i, int v, bool* equal) {
                // Zeroed so that a failed find still leaves defined bytes to compare. The result
                // may then be equal to an all-zero table value, so callers must check the status
                // as well as equal.
                T found{};
                // The comparison that follows is on bytes, not with ==, so a float or double must
                // come back bit for bit.
                const status_t s = (m.*find)(n, i, &found);
                *equal = std::memcmp(&found, &values[v], sizeof(T)) == 0;
                return s;
              },
              [=](BMessage& m, const char* n, int32 i, int v) { return (m.*replace)(n, i, values[v]); }};
}

// Both fields derive from value, so a finder can work out what to expect from the number alone.
BMessage Nested(uint32 what, int32 value) {
  BMessage m(what);
  m.AddInt32("inner", value);
  m.AddString("label", std::to_string(value));
  return m;
}

// The lengths differ, so replacing value 1 by value 2 grows the stored text from 9 to 27
// characters.
const std::array<const char*, 3> kStrings = {"", "snare.wav", "a longer string with spaces"};
// The last ref has a directory but a null name, which takes a nameless ref through every test of
// the kind.
const std::array<entry_ref, 3> kRefs = {entry_ref("/tmp", "kick.wav"), entry_ref("/", "x"),
                                        entry_ref("/home/u", nullptr)};
// The first value needs its explicit length, since its leading zero byte would otherwise end it at
// once. The second is longer than one byte can count, and the third has no bytes at all.
const std::array<std::string, 3> kRaw = {std::string("\0\1\2", 3), std::string(300, 'r'), std::string()};
// Supplies two distinct non-null addresses for the pointer kind; the tests compare the addresses
// and do not read the elements.
int dummy[3];

std::vector<Kind> AllKinds() {
  std::vector<Kind> kinds = {
      Fixed<bool>("bool", B_BOOL_TYPE, {true, false, true}, &BMessage::AddBool, &BMessage::FindBool,
                  &BMessage::ReplaceBool),
      Fixed<int8>("int8", B_INT8_TYPE, {-128, 0, 127}, &BMessage::AddInt8, &BMessage::FindInt8, &BMessage::ReplaceInt8),
      Fixed<int16>("int16", B_INT16_TYPE, {-32768, 7, 32767}, &BMessage::AddInt16, &BMessage::FindInt16,
                   &BMessage::ReplaceInt16),
      Fixed<int32>("int32", B_INT32_TYPE, {INT32_MIN, 42, INT32_MAX}, &BMessage::AddInt32, &BMessage::FindInt32,
                   &BMessage::ReplaceInt32),
      Fixed<int64>("int64", B_INT64_TYPE, {INT64_MIN, -1, INT64_MAX}, &BMessage::AddInt64, &BMessage::FindInt64,
                   &BMessage::ReplaceInt64),
      Fixed<uint8>("uint8", B_UINT8_TYPE, {0, 1, 255}, &BMessage::AddUInt8, &BMessage::FindUInt8,
                   &BMessage::ReplaceUInt8),
      Fixed<uint16>("uint16", B_UINT16_TYPE, {0, 300, 65535}, &BMessage::AddUInt16, &BMessage::FindUInt16,
                    &BMessage::ReplaceUInt16),
      Fixed<uint32>("uint32", B_UINT32_TYPE, {0, 'play', UINT32_MAX}, &BMessage::AddUInt32, &BMessage::FindUInt32,
                    &BMessage::ReplaceUInt32),
      Fixed<uint64>("uint64", B_UINT64_TYPE, {0, 1ull << 40, UINT64_MAX}, &BMessage::AddUInt64, &BMessage::FindUInt64,
                    &BMessage::ReplaceUInt64),
      Fixed<float>("float", B_FLOAT_TYPE, {-1.5f, 0.0f, 3.25e10f}, &BMessage::AddFloat, &BMessage::FindFloat,
                   &BMessage::ReplaceFloat),
      Fixed<double>("double", B_DOUBLE_TYPE, {-2.0, 1e-300, 6.02e23}, &BMessage::AddDouble, &BMessage::FindDouble,
                    &BMessage::ReplaceDouble),
      Fixed<const void*>("pointer", B_POINTER_TYPE, {nullptr, &dummy[1], &dummy[2]}, &BMessage::AddPointer,
                         &BMessage::FindPointer, &BMessage::ReplacePointer),
      Fixed<BPoint>("point", B_POINT_TYPE, {BPoint(0, 0), BPoint(-3.5f, 8), BPoint(1e6f, -1e6f)}, &BMessage::AddPoint,
                    &BMessage::FindPoint, &BMessage::ReplacePoint),
      Fixed<BRect>("rect", B_RECT_TYPE, {BRect(), BRect(0, 0, 79, 79), BRect(-1, -2, 3.5f, 4)}, &BMessage::AddRect,
                   &BMessage::FindRect, &BMessage::ReplaceRect),
  };
  kinds.push_back(Kind{"string", B_STRING_TYPE,
                       [](BMessage& m, const char* n, int v) { return m.AddString(n, kStrings[v]); },
                       [](const BMessage& m, const char* n, int32 i, int v, bool* equal) {
                         // Stays null if nothing is found, and the null check then keeps strcmp
                         // from running.
                         const char* found = nullptr;
                         const status_t s = m.FindString(n, i, &found);
                         *equal = found != nullptr && std::strcmp(found, kStrings[v]) == 0;
                         return s;
                       },
                       [](BMessage& m, const char* n, int32 i, int v) { return m.ReplaceString(n, i, kStrings[v]); }});
  kinds.push_back(Kind{"ref", B_REF_TYPE, [](BMessage& m, const char* n, int v) { return m.AddRef(n, &kRefs[v]); },
                       [](const BMessage& m, const char* n, int32 i, int v, bool* equal) {
                         entry_ref found;
                         const status_t s = m.FindRef(n, i, &found);
                         *equal = found == kRefs[v];
                         return s;
                       },
                       [](BMessage& m, const char* n, int32 i, int v) { return m.ReplaceRef(n, i, &kRefs[v]); }});
  kinds.push_back(Kind{"message", B_MESSAGE_TYPE,
                       [](BMessage& m, const char* n, int v) {
                         // The code and the contents both vary with v: for v = 2 the code is
                         // 'nst2', "inner" is 20 and "label" is "20".
                         const BMessage nested = Nested('nst0' + v, v * 10);
                         return m.AddMessage(n, &nested);
                       },
                       [](const BMessage& m, const char* n, int32 i, int v, bool* equal) {
                         BMessage found;
                         // The value form of FindInt32 returns 0 for a missing field, which is
                         // also the right answer for v = 0. Checking the code and the label as
                         // well tells the two apart.
                         const status_t s = m.FindMessage(n, i, &found);
                         *equal = found.what == static_cast<uint32>('nst0' + v) && found.FindInt32("inner") == v * 10 &&
                                  std::string(found.FindString("label") ? found.FindString("label") : "") ==
                                      std::to_string(v * 10);
                         return s;
                       },
                       [](BMessage& m, const char* n, int32 i, int v) {
                         const BMessage nested = Nested('nst0' + v, v * 10);
                         return m.ReplaceMessage(n, i, &nested);
                       }});
  kinds.push_back(Kind{"raw", B_RAW_TYPE,
                       [](BMessage& m, const char* n, int v) {
                         return m.AddData(n, B_RAW_TYPE, kRaw[v].data(), static_cast<ssize_t>(kRaw[v].size()));
                       },
                       [](const BMessage& m, const char* n, int32 i, int v, bool* equal) {
                         // A zero-length value must still come back with a non-null pointer, or
                         // the third table entry would count as not equal.
                         const void* data = nullptr;
                         // Not a usable length. If the find leaves data null, the && stops before
                         // a string is built with this size.
                         ssize_t size = -1;
                         const status_t s = m.FindData(n, B_RAW_TYPE, i, &data, &size);
                         *equal = data != nullptr && std::string(static_cast<const char*>(data), size) == kRaw[v];
                         return s;
                       },
                       [](BMessage& m, const char* n, int32 i, int v) {
                         return m.ReplaceData(n, B_RAW_TYPE, i, kRaw[v].data(), static_cast<ssize_t>(kRaw[v].size()));
                       }});
  return kinds;
}

// Runs each test below once per Kind, on a fresh message that SetUp fills.
class MessageFields : public testing::TestWithParam<Kind> {
 protected:
  // "values" holds values 0, 1, 2; "other" is a field of another type.
  void SetUp() override {
    const Kind& kind = GetParam();
    // A fatal failure here makes gtest skip the test body, so the tests can rely on three values
    // being present.
    for (int v = 0; v < 3; ++v) ASSERT_EQ(kind.add(message_, "values", v), B_OK) << v;
    // "other" must differ in type from the kind under test, or the B_BAD_TYPE checks would meet a
    // matching field. Int32 therefore gets a string and the other kinds get an int32.
    if (kind.type == B_INT32_TYPE) {
      ASSERT_EQ(message_.AddString("other", "x"), B_OK);
    } else {
      ASSERT_EQ(message_.AddInt32("other", 1), B_OK);
    }
  }
  // The numbers in expected are table positions, not values: {0, 2, 2} means that index 1 now
  // holds the same value as index 2.
  void ExpectValues(const BMessage& m, std::array<int, 3> expected) {
    for (int32 i = 0; i < 3; ++i) {
      bool equal = false;
      EXPECT_EQ(GetParam().find(m, "values", i, expected[i], &equal), B_OK) << i;
      EXPECT_TRUE(equal) << "index " << i;
    }
  }
  BMessage message_{'test'};
};

TEST_P(MessageFields, KeepsEveryValueUnderOneName) {
  type_code type = 0;
  int32 count = 0;
  ASSERT_EQ(message_.GetInfo("values", &type, &count), B_OK);
  EXPECT_EQ(type, GetParam().type);
  EXPECT_EQ(count, 3);
  ExpectValues(message_, {0, 1, 2});
}

TEST_P(MessageFields, FindReportsTheFault) {
  const Kind& kind = GetParam();
  bool equal = false;
  // The valid indexes are 0 to 2, so this is the first one past the end. equal is ignored
  // throughout this test.
  EXPECT_EQ(kind.find(message_, "values", 3, 0, &equal), B_BAD_INDEX);
  EXPECT_EQ(kind.find(message_, "values", -1, 0, &equal), B_BAD_INDEX);
  EXPECT_EQ(kind.find(message_, "missing", 0, 0, &equal), B_NAME_NOT_FOUND);
  // Index 0 exists in "other", which leaves the type as the one thing wrong.
  EXPECT_EQ(kind.find(message_, "other", 0, 0, &equal), B_BAD_TYPE);
}

TEST_P(MessageFields, AddToANameOfAnotherTypeFails) {
  EXPECT_EQ(GetParam().add(message_, "other", 0), B_BAD_TYPE);
  int32 count = 0;
  ASSERT_EQ(message_.GetInfo("other", nullptr, &count), B_OK);
  // The refused add must not have appended anything.
  EXPECT_EQ(count, 1);
}

TEST_P(MessageFields, ReplaceChangesOneValue) {
  const Kind& kind = GetParam();
  // For the raw kind this swaps 300 bytes for none, so the neighbours must survive a change of
  // size.
  ASSERT_EQ(kind.replace(message_, "values", 1, 2), B_OK);
  ExpectValues(message_, {0, 2, 2});
  EXPECT_EQ(kind.replace(message_, "values", 3, 0), B_BAD_INDEX);
  EXPECT_EQ(kind.replace(message_, "missing", 0, 0), B_NAME_NOT_FOUND);
  EXPECT_EQ(kind.replace(message_, "other", 0, 0), B_BAD_TYPE);
  // The three refused replacements must leave the values as they were.
  ExpectValues(message_, {0, 2, 2});
}

TEST_P(MessageFields, SurvivesFlattenRoundTrip) {
  std::string flat;
  ASSERT_EQ(message_.Flatten(&flat), B_OK);
  // Callers size their buffers by FlattenedSize, so it must agree exactly with what Flatten
  // writes.
  EXPECT_EQ(static_cast<ssize_t>(flat.size()), message_.FlattenedSize());
  BMessage copy;
  ASSERT_EQ(copy.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);
  EXPECT_EQ(copy.what, static_cast<uint32>('test'));
  // Counts names, not values: "values" and "other".
  EXPECT_EQ(copy.CountNames(B_ANY_TYPE), 2);
  ExpectValues(copy, {0, 1, 2});
}

TEST_P(MessageFields, CopiesAreIndependent) {
  BMessage copy(message_);
  // Changes the copy at index 0; if the two shared storage, the original would no longer read {0,
  // 1, 2}.
  ASSERT_EQ(GetParam().replace(copy, "values", 0, 1), B_OK);
  ExpectValues(message_, {0, 1, 2});
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageFields, testing::ValuesIn(AllKinds()),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.label); });

}  // namespace
