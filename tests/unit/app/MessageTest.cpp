// Field bookkeeping, nesting, printing, and Unflatten of malformed bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/Message.h"

namespace {

// Writes the flattened format independently of BMessage, to forge bad input.
class FlatWriter {
 public:
  // Appends the four bytes in the host's own order, and returns the writer so that calls can be
  // chained.
  FlatWriter& U32(uint32 v) {
    bytes_.append(reinterpret_cast<const char*>(&v), 4);
    return *this;
  }
  // Adds no length of its own, which lets a case put a false length in front of the bytes.
  FlatWriter& Bytes(const std::string& s) {
    bytes_ += s;
    return *this;
  }
  // magic, size (patched by Finish), what, field count
  FlatWriter& Header(uint32 what, uint32 fields) { return U32('ZMSG').U32(0).U32(what).U32(fields); }
  // Layout: type, name length, name, value count, then a length and the bytes for each value, with
  // no padding. One int32 named "n" takes 4 + 4 + 1 + 4 + 4 + 4 = 21 bytes.
  FlatWriter& Field(type_code type, const std::string& name, std::initializer_list<std::string> values) {
    U32(type).U32(static_cast<uint32>(name.size())).Bytes(name).U32(static_cast<uint32>(values.size()));
    for (const std::string& v : values) U32(static_cast<uint32>(v.size())).Bytes(v);
    return *this;
  }
  // Writes the total size, header included, at offset 4, so a header with no fields gives 16. At
  // least 8 bytes must have been written before. The size thus matches the input even in forged
  // cases, leaving the intended fault to be found.
  std::string Finish() {
    const uint32 size = static_cast<uint32>(bytes_.size());
    std::memcpy(bytes_.data() + 4, &size, 4);
    return bytes_;
  }

 private:
  std::string bytes_;
};

std::string Int32Bytes(int32 v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// Other tests depend on this exact content: four names, with "ID" second and holding two values,
// and one string field.
BMessage Sample() {
  BMessage m('DATA');
  entry_ref ref("/tmp", "loop.wav");
  m.AddRef("refs", &ref);
  m.AddInt16("ID", 3);
  m.AddInt16("ID", 4);
  m.AddString("name", "kick");
  BMessage inner('innr');
  inner.AddBool("on", true);
  m.AddMessage("inner", &inner);
  return m;
}

std::string Flat(const BMessage& m) {
  std::string out;
  EXPECT_EQ(m.Flatten(&out), B_OK);
  return out;
}

// Checks reading and writing against bytes that BMessage did not produce, so a matching mistake in
// Flatten and Unflatten cannot hide.
TEST(Message, HandWrittenFormatUnflattens) {
  const std::string flat = FlatWriter()
                               .Header('abo', 2)
                               .Field(B_INT32_TYPE, "be:value", {Int32Bytes(7), Int32Bytes(-2)})
                               .Field(B_STRING_TYPE, "s", {std::string("hi\0", 3)})
                               .Finish();
  BMessage m;
  ASSERT_EQ(m.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);
  // A three-character code leaves the top byte zero.
  EXPECT_EQ(m.what, 0x0061626Fu);
  EXPECT_EQ(m.FindInt32("be:value", 1), -2);
  EXPECT_STREQ(m.FindString("s"), "hi");
  // Flattening again must give identical bytes, which also fixes the order of fields and values.
  EXPECT_EQ(Flat(m), flat);
}

TEST(Message, ValueFormsReadMissingFieldsAsDefaults) {
  BMessage m;
  // The field exists but holds a string, so a type mismatch must read as 0 just like a missing
  // name.
  m.AddString("int16", "not a number");
  EXPECT_EQ(m.FindInt16("int16"), 0);
  EXPECT_EQ(m.FindInt16("missing"), 0);
  EXPECT_EQ(m.FindInt32("missing"), 0);
  EXPECT_EQ(m.FindString("missing"), nullptr);
  EXPECT_FALSE(m.FindBool("missing"));
  m.AddInt16("ID", 5);
  m.AddInt16("ID", 6);
  EXPECT_EQ(m.FindInt16("ID", 0), 5);
  EXPECT_EQ(m.FindInt16("ID", 1), 6);
  // Past the end also reads as 0, so the value form cannot tell a stored 0 from a failure.
  EXPECT_EQ(m.FindInt16("ID", 2), 0);
}

TEST(Message, CountsAndEnumeratesFields) {
  BMessage m = Sample();
  EXPECT_FALSE(m.IsEmpty());
  EXPECT_EQ(m.CountNames(B_ANY_TYPE), 4);
  // "ID" holds two values but counts as one name.
  EXPECT_EQ(m.CountNames(B_INT16_TYPE), 1);
  EXPECT_EQ(m.CountNames(B_FLOAT_TYPE), 0);

  char* name = nullptr;
  type_code type = 0;
  int32 count = 0;
  ASSERT_EQ(m.GetInfo(B_ANY_TYPE, 1, &name, &type, &count), B_OK);
  EXPECT_STREQ(name, "ID");
  EXPECT_EQ(type, B_INT16_TYPE);
  EXPECT_EQ(count, 2);
  // With a specific type, the index runs over fields of that type alone: "name" was added third
  // but is string field 0.
  ASSERT_EQ(m.GetInfo(B_STRING_TYPE, 0, &name, &type), B_OK);
  EXPECT_STREQ(name, "name");
  // One string field exists, so index 1 is out of range; with no float field at all, the next call
  // reports the type instead.
  EXPECT_EQ(m.GetInfo(B_STRING_TYPE, 1, &name, &type), B_BAD_INDEX);
  EXPECT_EQ(m.GetInfo(B_FLOAT_TYPE, 0, &name, &type), B_BAD_TYPE);
  EXPECT_EQ(m.GetInfo("nothing", &type), B_NAME_NOT_FOUND);
  EXPECT_TRUE(m.HasField("refs", B_REF_TYPE));
  EXPECT_FALSE(m.HasField("refs", B_STRING_TYPE));

  // Removing value 0 moves 4 down to index 0, so index 1 is out of range afterwards. Removing the
  // last value then removes the field itself.
  EXPECT_EQ(m.RemoveData("ID", 0), B_OK);
  EXPECT_EQ(m.FindInt16("ID"), 4);
  EXPECT_EQ(m.RemoveData("ID", 1), B_BAD_INDEX);
  EXPECT_EQ(m.RemoveData("ID", 0), B_OK);
  EXPECT_FALSE(m.HasField("ID"));
  EXPECT_EQ(m.RemoveName("name"), B_OK);
  EXPECT_EQ(m.RemoveName("name"), B_NAME_NOT_FOUND);
  EXPECT_EQ(m.MakeEmpty(), B_OK);
  EXPECT_TRUE(m.IsEmpty());
  // MakeEmpty drops the fields but keeps the code.
  EXPECT_EQ(m.what, static_cast<uint32>('DATA'));
}

TEST(Message, NestsMessagesAndKeepsThemThroughFlatten) {
  BMessage level3('l3');
  level3.AddString("deep", "bottom");
  BMessage level2('l2');
  level2.AddMessage("child", &level3);
  BMessage top('top');
  top.AddMessage("child", &level2);
  // level3 is now present twice, directly at index 1 and inside level2 at index 0, so the checks
  // can tell siblings from children.
  top.AddMessage("child", &level3);

  BMessage copy;
  const std::string flat = Flat(top);
  ASSERT_EQ(copy.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);
  BMessage found2, found3;
  ASSERT_EQ(copy.FindMessage("child", 0, &found2), B_OK);
  EXPECT_EQ(found2.what, static_cast<uint32>('l2'));
  ASSERT_EQ(found2.FindMessage("child", &found3), B_OK);
  EXPECT_STREQ(found3.FindString("deep"), "bottom");
  ASSERT_EQ(copy.FindMessage("child", 1, &found3), B_OK);
  EXPECT_EQ(found3.what, static_cast<uint32>('l3'));
  EXPECT_EQ(copy.FindMessage("child", 2, &found3), B_BAD_INDEX);
}

// Finds the limit by wrapping until AddMessage refuses, and does not assume its value beyond a
// minimum of 16.
TEST(Message, NestingDepthIsBounded) {
  BMessage chain('end');
  int depth = 1;
  for (;; ++depth) {
    BMessage outer('wrap');
    if (outer.AddMessage("m", &chain) != B_OK) break;
    // Reached after a successful add, so when the loop breaks, chain is still the deepest accepted
    // message and depth is its number of levels.
    chain = outer;
    // Ends the loop if no limit is enforced.
    ASSERT_LT(depth, 1000);
  }
  // The deepest message that could be built still round-trips.
  EXPECT_GE(depth, 16);
  BMessage copy;
  const std::string flat = Flat(chain);
  EXPECT_EQ(copy.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);

  // A forged chain far deeper than that is refused.
  std::string forged = FlatWriter().Header('end', 0).Finish();
  // Wraps the flat bytes directly, since AddMessage would refuse. Each level adds 33 bytes, 16 of
  // header and 17 of field, and the result has depth + 51 levels.
  for (int i = 0; i < depth + 50; ++i)
    forged = FlatWriter().Header('wrap', 1).Field(B_MESSAGE_TYPE, "m", {forged}).Finish();
  EXPECT_NE(copy.Unflatten(forged.data(), static_cast<ssize_t>(forged.size())), B_OK);
}

// Printable codes appear as quoted text, including one of three characters; the others appear as
// eight hex digits, padded with zeros.
TEST(Message, FormatsWhatCodes) {
  const struct {
    uint32 what;
    const char* text;
  } cases[] = {
      {'play', "'play'"}, {'abo', "'abo'"}, {'_QRQ', "'_QRQ'"}, {0x01020304, "0x01020304"}, {0, "0x00000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(zolt_format_what(c.what), c.text) << c.text;
}

TEST(Message, PrintsCodeFieldsTypesAndValues) {
  BMessage m = Sample();
  m.AddFloat("level", 0.5f);
  testing::internal::CaptureStdout();
  m.PrintToStream();
  const std::string out = testing::internal::GetCapturedStdout();
  // Searches for fragments, so spacing and layout may change, but the two "ID" values must appear
  // together as "3, 4".
  for (const char* expected : {"'DATA'", "\"refs\"", "/tmp/loop.wav", "\"ID\"", "'SHRT'", "3, 4", "\"kick\"", "'innr'",
                               "\"on\"", "true", "0.5"}) {
    EXPECT_NE(out.find(expected), std::string::npos) << expected << " in\n" << out;
  }
}

// Tries each length from 0 to one byte short of the whole.
TEST(Message, UnflattenRejectsEveryTruncation) {
  const std::string flat = Flat(Sample());
  for (size_t length = 0; length < flat.size(); ++length) {
    // A heap copy of exactly that length, so that ASan sees any over-read.
    std::unique_ptr<char[]> bytes(new char[length + 1]);
    std::memcpy(bytes.get(), flat.data(), length);
    // Starts with content of its own, to show that a failed Unflatten leaves both the code and the
    // fields as they were.
    BMessage m('keep');
    m.AddInt32("kept", 1);
    EXPECT_NE(m.Unflatten(bytes.get(), static_cast<ssize_t>(length)), B_OK) << length;
    EXPECT_EQ(m.what, static_cast<uint32>('keep'));
    EXPECT_EQ(m.FindInt32("kept"), 1);
  }
}

TEST(Message, UnflattenRejectsForgedFields) {
  // Close to the top of the range, so that careless 32-bit sums wrap: adding 16 gives 0, which
  // would pass a check against the input size.
  const uint32 huge = 0xFFFFFFF0u;
  const struct {
    const char* label;
    std::function<std::string()> build;
  } cases[] = {
      {"bad magic", [] { return FlatWriter().U32('XMSG').U32(16).U32(0).U32(0).Bytes("").Finish(); }},
      {"trailing bytes", [] { return FlatWriter().Header('a', 0).Bytes("x").Finish(); }},
      {"field count huge", [&] { return FlatWriter().Header('a', huge).Finish(); }},
      {"field count one too many",
       [] { return FlatWriter().Header('a', 2).Field(B_INT32_TYPE, "n", {Int32Bytes(1)}).Finish(); }},
      {"name length huge",
       [&] { return FlatWriter().Header('a', 1).U32(B_INT32_TYPE).U32(huge).Bytes("name").Finish(); }},
      {"empty name", [] { return FlatWriter().Header('a', 1).Field(B_INT32_TYPE, "", {Int32Bytes(1)}).Finish(); }},
      {"value count zero", [] { return FlatWriter().Header('a', 1).Field(B_INT32_TYPE, "n", {}).Finish(); }},
      {"value count huge",
       [&] { return FlatWriter().Header('a', 1).U32(B_RAW_TYPE).U32(1).Bytes("n").U32(huge).U32(0).Finish(); }},
      {"value size huge",
       [&] {
         // One value claims the huge size while four bytes follow.
         return FlatWriter().Header('a', 1).U32(B_RAW_TYPE).U32(1).Bytes("n").U32(1).U32(huge).Bytes("abcd").Finish();
       }},
      {"int32 of three bytes", [] { return FlatWriter().Header('a', 1).Field(B_INT32_TYPE, "n", {"abc"}).Finish(); }},
      {"bool of value 2", [] { return FlatWriter().Header('a', 1).Field(B_BOOL_TYPE, "n", {"\x02"}).Finish(); }},
      {"string without terminator",
       [] { return FlatWriter().Header('a', 1).Field(B_STRING_TYPE, "n", {"abc"}).Finish(); }},
      {"ref with short name",
       [] {
         // The value is ten bytes long: the numbers 0 and 9, then two characters where 9 would
         // promise more.
         return FlatWriter().Header('a', 1).Field(B_REF_TYPE, "n", {Int32Bytes(0) + Int32Bytes(9) + "ab"}).Finish();
       }},
      {"nested garbage", [] { return FlatWriter().Header('a', 1).Field(B_MESSAGE_TYPE, "n", {"garbage!"}).Finish(); }},
      {"duplicate names",
       [] {
         // Each field is valid alone; the fault is that both have the same name, while a message
         // keeps one field per name.
         return FlatWriter()
             .Header('a', 2)
             .Field(B_INT32_TYPE, "n", {Int32Bytes(1)})
             .Field(B_INT32_TYPE, "n", {Int32Bytes(2)})
             .Finish();
       }},
  };
  for (const auto& c : cases) {
    const std::string flat = c.build();
    BMessage m;
    EXPECT_NE(m.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK) << c.label;
    // Shows that nothing read before the fault is kept, such as the valid first field in the case
    // whose field count is one too many.
    EXPECT_TRUE(m.IsEmpty()) << c.label;
  }
}

TEST(Message, SizeHeaderMustMatchTheInput) {
  std::string flat = Flat(Sample());
  BMessage m;
  // The unbounded form takes its size from the header.
  EXPECT_EQ(m.Unflatten(flat.data()), B_OK);
  EXPECT_EQ(m.FindInt16("ID", 1), 4);
  // One less than the true size, written over the header's size at offset 4; the rest of the bytes
  // stay valid.
  const uint32 wrong = static_cast<uint32>(flat.size()) - 1;
  std::memcpy(flat.data() + 4, &wrong, 4);
  EXPECT_EQ(m.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())), B_BAD_DATA);
  EXPECT_EQ(m.Unflatten(nullptr, 10), B_BAD_VALUE);
}

TEST(Message, FlattenIntoABufferChecksItsSize) {
  const BMessage m = Sample();
  std::string buffer(static_cast<size_t>(m.FlattenedSize()), '\0');
  // One byte too few must be refused, while the exact size on the next line must be enough.
  EXPECT_EQ(m.Flatten(buffer.data(), m.FlattenedSize() - 1), B_BAD_VALUE);
  ASSERT_EQ(m.Flatten(buffer.data(), m.FlattenedSize()), B_OK);
  EXPECT_EQ(buffer, Flat(m));
}

TEST(Message, RejectsBadArguments) {
  BMessage m;
  EXPECT_EQ(m.AddInt32(nullptr, 1), B_BAD_VALUE);
  EXPECT_EQ(m.AddInt32("", 1), B_BAD_VALUE);
  // The cast gives the null the type const char*, as a C string argument would have.
  EXPECT_EQ(m.AddString("s", static_cast<const char*>(nullptr)), B_BAD_VALUE);
  // Two bytes cannot be an int32, which takes four.
  EXPECT_EQ(m.AddData("x", B_INT32_TYPE, "ab", 2), B_BAD_VALUE);
  // Passes all 13 characters, so the length is right and the content is what must be refused: it
  // is no flattened message.
  EXPECT_EQ(m.AddData("x", B_MESSAGE_TYPE, "not a message", 13), B_BAD_VALUE);
  // "x" does not exist, since both adds were refused, yet the null result pointer is reported and
  // not the missing name.
  EXPECT_EQ(m.FindInt32("x", static_cast<int32*>(nullptr)), B_BAD_VALUE);
  EXPECT_TRUE(m.IsEmpty());
}

}  // namespace
