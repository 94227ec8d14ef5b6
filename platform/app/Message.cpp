// Flattened form of a BMessage (all integers little-endian, no padding):
//
//   uint32 magic      'ZMSG' (0x5A4D5347)
//   uint32 size       bytes of the whole flattened message, header included
//   uint32 what
//   uint32 fieldCount
//   fieldCount times:
//     uint32 type       type code of the field
//     uint32 nameLength name bytes, no terminator; 1 or more
//     nameLength bytes
//     uint32 count      values of the field; 1 or more
//     count times:
//       uint32 valueSize
//       valueSize bytes
//
// Value bytes: numbers, BPoint and BRect as in memory (little-endian x86);
// bool one byte 0 or 1; a string its bytes and a terminating NUL; a pointer its
// eight bytes (meaningless in another process); an entry_ref as
// uint32 dirLength + directory + uint32 nameLength + name (length 0: no name);
// a nested message its own flattened form, at most kMaxDepth levels deep.
// Field names are unique within a message. Unflatten checks every length
// against the bytes left before using or allocating it.
#include "app/Message.h"

#include <bit>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <span>
#include <unordered_set>
#include <utility>

// Integers and fixed-size values are moved with memcpy, so a big-endian build would read and write
// a different layout.
static_assert(std::endian::native == std::endian::little, "flattened messages are written in host order");

// All values of a field share its type, and values is not left empty: RemoveData drops the field
// together with its last value, because Parse rejects a count of 0.
struct BMessage::Field {
  std::string name;
  type_code type = 0;
  std::vector<std::string> values;  // each one valid for the type (see CheckValue)
};

namespace {

// Written low byte first, so a flattened message starts with the bytes 47 53 4D 5A.
constexpr uint32 kMagic = 'ZMSG';
constexpr size_t kHeaderSize = 16;
// The outermost message counts as level 1. The limit bounds the mutual recursion of Parse and
// CheckValue, so deeply nested input can't exhaust the stack.
constexpr int kMaxDepth = 32;
// type, name length, one name byte, count, one value size: the least a field takes.
constexpr size_t kMinFieldSize = 4 + 4 + 1 + 4 + 4;

// Size of the values of fixed-size types; 0 for the variable ones.
size_t FixedSize(type_code type) {
  // Each size must equal sizeof the C++ type that FindFixed and Load copy out, since neither
  // checks the length again. A result of 0 sends CheckValue on to its per-type rules.
  switch (type) {
    case B_BOOL_TYPE:
    case B_INT8_TYPE:
    case B_UINT8_TYPE:
    case B_CHAR_TYPE: return 1;
    case B_INT16_TYPE:
    case B_UINT16_TYPE: return 2;
    case B_INT32_TYPE:
    case B_UINT32_TYPE:
    case B_FLOAT_TYPE: return 4;
    case B_INT64_TYPE:
    case B_UINT64_TYPE:
    case B_DOUBLE_TYPE:
    case B_POINTER_TYPE:
    case B_POINT_TYPE: return 8;
    case B_RECT_TYPE: return 16;
    default: return 0;
  }
}

// Bounds-checked cursor over untrusted bytes.
class Reader {
 public:
  explicit Reader(std::span<const uint8> bytes) : bytes_(bytes) {}
  // Both read methods check before they advance, so pos_ never passes the end and this subtraction
  // can't wrap.
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool ReadU32(uint32* value) {
    if (Remaining() < 4) return false;
    // Names and values have arbitrary lengths, so the integer may sit at an unaligned address,
    // which memcpy allows.
    std::memcpy(value, bytes_.data() + pos_, 4);
    pos_ += 4;
    return true;
  }
  bool ReadBytes(size_t length, std::string* out) {
    // Comparing with the bytes left, instead of adding length to pos_, keeps a huge length from
    // overflowing. A length that fails allocates nothing.
    if (Remaining() < length) return false;
    out->assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }

 private:
  std::span<const uint8> bytes_;
  size_t pos_ = 0;
};

void AppendU32(std::string* out, uint32 value) {
  char bytes[4];
  std::memcpy(bytes, &value, 4);
  out->append(bytes, 4);
}

// A directory "/tmp" and a name "a" give 4 + 4 + 4 + 1 = 13 bytes. A null name and an empty one
// both get length 0, so DecodeRef turns either into a null name.
std::string EncodeRef(const entry_ref& ref) {
  std::string out;
  AppendU32(&out, static_cast<uint32>(ref.directory.size()));
  out += ref.directory;
  const size_t nameLength = ref.name != nullptr ? std::strlen(ref.name) : 0;
  AppendU32(&out, static_cast<uint32>(nameLength));
  out.append(ref.name != nullptr ? ref.name : "", nameLength);
  return out;
}

// With a null ref this only validates, which is how CheckValue uses it. The two parts must use up
// the value exactly.
bool DecodeRef(const std::string& value, entry_ref* ref) {
  Reader reader(std::span(reinterpret_cast<const uint8*>(value.data()), value.size()));
  uint32 length = 0;
  std::string directory, name;
  if (!reader.ReadU32(&length) || !reader.ReadBytes(length, &directory)) return false;
  if (!reader.ReadU32(&length) || !reader.ReadBytes(length, &name) || reader.Remaining() != 0) return false;
  // The name is passed on as a C string, so an embedded NUL would silently cut it short.
  if (directory.find('\0') != std::string::npos || name.find('\0') != std::string::npos) return false;
  if (ref != nullptr) {
    ref->directory = directory;
    if (ref->set_name(name.empty() ? nullptr : name.c_str()) != B_OK) return false;
  }
  return true;
}

std::span<const uint8> AsBytes(const std::string& s) {
  return std::span(reinterpret_cast<const uint8*>(s.data()), s.size());
}

}  // namespace

// Reads and prints the fields of BMessage; a class so that it may see BMessage::Field.
class BMessageFormat {
 public:
  static status_t Parse(std::span<const uint8> bytes, int depth, uint32* what, std::vector<BMessage::Field>* fields);
  static bool CheckValue(type_code type, const std::string& value, int depth);
  static void PrintFields(const std::vector<BMessage::Field>& fields, int indent);
  static void PrintValue(type_code type, const std::string& value, int indent);
};

// AddData, ReplaceData and Parse pass each value through here before it is kept, so the typed
// getters and PrintValue can copy or decode without further checks. depth is the level of the
// message that holds the value.
bool BMessageFormat::CheckValue(type_code type, const std::string& value, int depth) {
  if (const size_t fixed = FixedSize(type); fixed != 0) {
    if (value.size() != fixed) return false;
    // The size test above guarantees that value[0] exists.
    return type != B_BOOL_TYPE || static_cast<uint8>(value[0]) <= 1;
  }
  switch (type) {
    case B_STRING_TYPE:
    // FindString hands out a pointer to these bytes, so the terminator must lie inside the value;
    // an empty value has none.
    case B_MIME_TYPE: return !value.empty() && value.back() == '\0';
    case B_REF_TYPE: return DecodeRef(value, nullptr);
    case B_MESSAGE_TYPE: {
      uint32 what = 0;
      std::vector<BMessage::Field> nested;
      // The parsed fields are thrown away: parsing is the check, and messages nested deeper are
      // checked by the same recursion.
      return Parse(AsBytes(value), depth + 1, &what, &nested) == B_OK;
    }
    // Types without a rule here may hold bytes of any content and length, including none.
    default: return true;
  }
}

// Reads one whole message at level depth. On failure what and fields may be partly filled, so
// callers pass locals and use them only after B_OK.
status_t BMessageFormat::Parse(std::span<const uint8> bytes, int depth, uint32* what,
                               std::vector<BMessage::Field>* fields) {
  if (depth > kMaxDepth) return B_BAD_DATA;
  Reader reader(bytes);
  uint32 magic = 0, size = 0, fieldCount = 0;
  if (!reader.ReadU32(&magic) || magic != kMagic) return B_BAD_DATA;
  // The size in the header must equal the span exactly, so a truncated message fails before any
  // field is read.
  if (!reader.ReadU32(&size) || size != bytes.size()) return B_BAD_DATA;
  if (!reader.ReadU32(what) || !reader.ReadU32(&fieldCount)) return B_BAD_DATA;
  // A field takes at least 17 bytes, so 100 bytes left allow at most 5 fields. A larger count is
  // refused before reserve can allocate for it.
  if (fieldCount > reader.Remaining() / kMinFieldSize) return B_BAD_DATA;
  fields->clear();
  fields->reserve(fieldCount);
  std::unordered_set<std::string> names;
  for (uint32 f = 0; f < fieldCount; ++f) {
    BMessage::Field field;
    uint32 nameLength = 0, count = 0;
    if (!reader.ReadU32(&field.type) || !reader.ReadU32(&nameLength) || nameLength == 0) return B_BAD_DATA;
    // Lookups compare against C strings, so a name containing a NUL could never be found.
    if (!reader.ReadBytes(nameLength, &field.name) || field.name.find('\0') != std::string::npos) return B_BAD_DATA;
    // FindField stops at the first match, so a second field of the same name would be unreachable.
    if (!names.insert(field.name).second) return B_BAD_DATA;
    // Each value needs at least its 4-byte size, so 40 bytes left allow a count of 10 at most.
    // This keeps the resize below in proportion to the input.
    if (!reader.ReadU32(&count) || count == 0 || count > reader.Remaining() / 4) return B_BAD_DATA;
    field.values.resize(count);
    for (std::string& value : field.values) {
      uint32 valueSize = 0;
      if (!reader.ReadU32(&valueSize) || !reader.ReadBytes(valueSize, &value)) return B_BAD_DATA;
      // depth is passed on unchanged; CheckValue adds 1 only when it enters a nested message.
      if (!CheckValue(field.type, value, depth)) return B_BAD_DATA;
    }
    fields->push_back(std::move(field));
  }
  // Bytes left after the last field mean that the counts and the size disagree.
  return reader.Remaining() == 0 ? B_OK : B_BAD_DATA;
}

// ---- construction -----------------------------------------------------------

BMessage::BMessage() = default;

BMessage::BMessage(uint32 command) : what(command) {}

// Besides duplicating every stored value, a copy carries over the delivery state (drop flag, drop
// point and target token), which Flatten leaves out.
BMessage::BMessage(const BMessage& other) = default;

BMessage& BMessage::operator=(const BMessage& other) = default;

// Defined here because destroying fields_ needs the complete Field type, and the header only
// declares it.
BMessage::~BMessage() = default;

// ---- fields -----------------------------------------------------------------

BMessage::Field* BMessage::FindField(const char* name) {
  // Casting const away is sound because this overload is chosen only for a non-const message. The
  // pointer goes stale once fields_ gains or loses an element.
  return const_cast<Field*>(std::as_const(*this).FindField(name));
}

const BMessage::Field* BMessage::FindField(const char* name) const {
  // A null name simply finds nothing, so methods that report it as B_BAD_VALUE test for it before
  // calling.
  if (name == nullptr) return nullptr;
  for (const Field& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// index counts only the fields that match type. With fields a (int32), b (string) and c (int32),
// asking for B_INT32_TYPE at index 1 skips b and finds c. The out parameters are optional and stay
// untouched on failure.
status_t BMessage::GetInfo(type_code type, int32 index, char** nameFound, type_code* typeFound,
                           int32* countFound) const {
  if (index < 0) return B_BAD_INDEX;
  bool anyOfType = false;
  int32 seen = 0;
  for (const Field& field : fields_) {
    if (type != B_ANY_TYPE && field.type != type) continue;
    anyOfType = true;
    if (seen++ != index) continue;
    // Points into the field's own name, so it is valid only until fields are added to or removed
    // from the message.
    if (nameFound != nullptr) *nameFound = const_cast<char*>(field.name.c_str());
    if (typeFound != nullptr) *typeFound = field.type;
    if (countFound != nullptr) *countFound = static_cast<int32>(field.values.size());
    return B_OK;
  }
  // Having no field of the type gives B_BAD_TYPE, so an empty message returns that even for
  // B_ANY_TYPE. Having some, but not enough for index, gives B_BAD_INDEX.
  return anyOfType ? B_BAD_INDEX : B_BAD_TYPE;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const {
  if (name == nullptr) return B_BAD_VALUE;
  const Field* field = FindField(name);
  if (field == nullptr) return B_NAME_NOT_FOUND;
  if (typeFound != nullptr) *typeFound = field->type;
  if (countFound != nullptr) *countFound = static_cast<int32>(field->values.size());
  return B_OK;
}

// For the same type, the indexed GetInfo accepts indexes from 0 to this count minus 1.
int32 BMessage::CountNames(type_code type) const {
  int32 count = 0;
  for (const Field& field : fields_) {
    if (type == B_ANY_TYPE || field.type == type) ++count;
  }
  return count;
}

bool BMessage::HasField(const char* name, type_code type) const {
  const Field* field = FindField(name);
  return field != nullptr && (type == B_ANY_TYPE || field->type == type);
}

bool BMessage::IsEmpty() const { return fields_.empty(); }

status_t BMessage::MakeEmpty() {
  // Only the fields go; what and the delivery state keep their values.
  fields_.clear();
  return B_OK;
}

status_t BMessage::RemoveName(const char* name) {
  if (name == nullptr) return B_BAD_VALUE;
  const Field* field = FindField(name);
  if (field == nullptr) return B_NAME_NOT_FOUND;
  // fields_ is contiguous, so the pointer difference is the field's index. Later fields keep their
  // order but move down one place, which shifts the indexes GetInfo uses.
  fields_.erase(fields_.begin() + (field - fields_.data()));
  return B_OK;
}

status_t BMessage::RemoveData(const char* name, int32 index) {
  if (name == nullptr) return B_BAD_VALUE;
  Field* field = FindField(name);
  if (field == nullptr) return B_NAME_NOT_FOUND;
  if (index < 0 || static_cast<size_t>(index) >= field->values.size()) return B_BAD_INDEX;
  field->values.erase(field->values.begin() + index);
  // A field without values would flatten into a form that Parse rejects, so removing the last
  // value takes the name with it.
  if (field->values.empty()) return RemoveName(name);
  return B_OK;
}

// ---- generic data -----------------------------------------------------------

status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes, bool, int32) {
  // B_ANY_TYPE is the wildcard of the lookups and can't be given to a new field. The two unnamed
  // parameters have no effect.
  if (name == nullptr || *name == '\0' || type == B_ANY_TYPE || numBytes < 0) return B_BAD_VALUE;
  if (data == nullptr && numBytes > 0) return B_BAD_VALUE;
  // Copying first allows data to point into this message, whose vectors may reallocate further
  // down.
  std::string value(static_cast<const char*>(data), static_cast<size_t>(numBytes));
  // Text may arrive without its terminator: "abc" passed as 3 bytes is stored as 4, and passed as
  // 4 bytes with its NUL it stays at 4.
  if ((type == B_STRING_TYPE || type == B_MIME_TYPE) && (value.empty() || value.back() != '\0')) value += '\0';
  // Checking before a field is created means a rejected value can't leave an empty field behind.
  // This message counts as level 1, so a nested one is parsed at level 2.
  if (!BMessageFormat::CheckValue(type, value, 1)) return B_BAD_VALUE;
  Field* field = FindField(name);
  if (field == nullptr) {
    fields_.push_back(Field{name, type, {}});
    // Taken after push_back, which may have moved the fields to new storage.
    field = &fields_.back();
  } else if (field->type != type) {
    return B_BAD_TYPE;
  }
  field->values.push_back(std::move(value));
  return B_OK;
}

// Hands out the stored bytes, not a copy, so the pointer holds only until the message is changed.
// B_ANY_TYPE accepts whatever type is stored, and numBytes may be null.
status_t BMessage::FindData(const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const {
  if (name == nullptr || data == nullptr) return B_BAD_VALUE;
  const Field* field = FindField(name);
  if (field == nullptr) return B_NAME_NOT_FOUND;
  if (type != B_ANY_TYPE && field->type != type) return B_BAD_TYPE;
  if (index < 0 || static_cast<size_t>(index) >= field->values.size()) return B_BAD_INDEX;
  const std::string& value = field->values[static_cast<size_t>(index)];
  *data = value.data();
  if (numBytes != nullptr) *numBytes = static_cast<ssize_t>(value.size());
  return B_OK;
}

status_t BMessage::FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const {
  return FindData(name, type, 0, data, numBytes);
}

// Overwrites one existing value and never adds one. The type must be that of the field; unlike in
// FindData, B_ANY_TYPE is not treated as a wildcard.
status_t BMessage::ReplaceData(const char* name, type_code type, int32 index, const void* data, ssize_t numBytes) {
  if (name == nullptr || numBytes < 0 || (data == nullptr && numBytes > 0)) return B_BAD_VALUE;
  Field* field = FindField(name);
  if (field == nullptr) return B_NAME_NOT_FOUND;
  if (field->type != type) return B_BAD_TYPE;
  if (index < 0 || static_cast<size_t>(index) >= field->values.size()) return B_BAD_INDEX;
  std::string value(static_cast<const char*>(data), static_cast<size_t>(numBytes));
  if ((type == B_STRING_TYPE || type == B_MIME_TYPE) && (value.empty() || value.back() != '\0')) value += '\0';
  // A rejected value leaves the old one in place.
  if (!BMessageFormat::CheckValue(type, value, 1)) return B_BAD_VALUE;
  field->values[static_cast<size_t>(index)] = std::move(value);
  return B_OK;
}

status_t BMessage::ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes) {
  return ReplaceData(name, type, 0, data, numBytes);
}

// ---- typed access -----------------------------------------------------------

namespace {

// Common path of the fixed-size getters. *value is written only on success, so a caller's default
// survives a failed lookup.
template <typename T>
status_t FindFixed(const BMessage& message, const char* name, type_code type, int32 index, T* value) {
  if (value == nullptr) return B_BAD_VALUE;
  const void* data = nullptr;
  ssize_t size = 0;
  const status_t status = message.FindData(name, type, index, &data, &size);
  if (status != B_OK) return status;
  // The lookup matched the exact type, whose size CheckValue enforced, so data holds sizeof(T)
  // bytes. They need not be aligned for T.
  std::memcpy(value, data, sizeof(T));
  return B_OK;
}

}  // namespace

// Each use defines the five methods that ZOLT_MESSAGE_TYPED declares in the header, with the forms
// lacking an index acting on value 0. sizeof(T) must equal FixedSize(Code), or the Add method
// returns B_BAD_VALUE.
#define ZOLT_MESSAGE_TYPED_IMPL(Name, T, Code)                                                                       \
  status_t BMessage::Add##Name(const char* name, T value) { return AddData(name, Code, &value, sizeof(T)); }         \
  status_t BMessage::Find##Name(const char* name, T* value) const { return FindFixed(*this, name, Code, 0, value); } \
  status_t BMessage::Find##Name(const char* name, int32 index, T* value) const {                                     \
    return FindFixed(*this, name, Code, index, value);                                                               \
  }                                                                                                                  \
  status_t BMessage::Replace##Name(const char* name, T value) {                                                      \
    return ReplaceData(name, Code, 0, &value, sizeof(T));                                                            \
  }                                                                                                                  \
  status_t BMessage::Replace##Name(const char* name, int32 index, T value) {                                         \
    return ReplaceData(name, Code, index, &value, sizeof(T));                                                        \
  }
// Bool is in the header's list but not in this one, because its methods are written by hand below.
// Any other type added to one list needs an entry in the other.
ZOLT_MESSAGE_TYPED_IMPL(Int8, int8, B_INT8_TYPE)
ZOLT_MESSAGE_TYPED_IMPL(Int16, int16, B_INT16_TYPE)
ZOLT_MESSAGE_TYPED_IMPL(Int32, int32, B_INT32_TYPE)
ZOLT_MESSAGE_TYPED_IMPL(Int64, int64, B_INT64_TYPE)
ZOLT_MESSAGE_TYPED_IMPL(UInt8, uint8, B_UINT8_TYPE)
ZOLT_MESSAGE_TYPED_IMPL(UInt16, uint16, B_UINT16_TYPE)
ZOLT_MESSAGE_TYPED_IMPL(UInt32, uint32, B_UINT32_TYPE)
ZOLT_MESSAGE_TYPED_IMPL(UInt64, uint64, B_UINT64_TYPE)
ZOLT_MESSAGE_TYPED_IMPL(Float, float, B_FLOAT_TYPE)
ZOLT_MESSAGE_TYPED_IMPL(Double, double, B_DOUBLE_TYPE)
ZOLT_MESSAGE_TYPED_IMPL(Pointer, const void*, B_POINTER_TYPE)
ZOLT_MESSAGE_TYPED_IMPL(Point, BPoint, B_POINT_TYPE)
ZOLT_MESSAGE_TYPED_IMPL(Rect, BRect, B_RECT_TYPE)
#undef ZOLT_MESSAGE_TYPED_IMPL

// bool is stored as one byte 0/1 whatever sizeof(bool) is.
status_t BMessage::AddBool(const char* name, bool value) {
  const uint8 byte = value ? 1 : 0;
  return AddData(name, B_BOOL_TYPE, &byte, 1);
}

status_t BMessage::FindBool(const char* name, bool* value) const { return FindBool(name, 0, value); }

status_t BMessage::FindBool(const char* name, int32 index, bool* value) const {
  uint8 byte = 0;
  // A null value is passed on as null so that FindFixed returns B_BAD_VALUE. B_OK therefore proves
  // that value can be written through.
  const status_t status = FindFixed(*this, name, B_BOOL_TYPE, index, value != nullptr ? &byte : nullptr);
  if (status == B_OK) *value = byte != 0;
  return status;
}

status_t BMessage::ReplaceBool(const char* name, bool value) { return ReplaceBool(name, 0, value); }

status_t BMessage::ReplaceBool(const char* name, int32 index, bool value) {
  const uint8 byte = value ? 1 : 0;
  return ReplaceData(name, B_BOOL_TYPE, index, &byte, 1);
}

// The macro's version takes a const void**, to which a void** does not convert, so callers holding
// a plain void* need these overloads.
status_t BMessage::FindPointer(const char* name, void** value) const { return FindPointer(name, 0, value); }

status_t BMessage::FindPointer(const char* name, int32 index, void** value) const {
  return FindFixed(*this, name, B_POINTER_TYPE, index, value);
}

status_t BMessage::AddString(const char* name, const char* value) {
  if (value == nullptr) return B_BAD_VALUE;
  // The terminator is stored as part of the value, so "hi" takes 3 bytes.
  return AddData(name, B_STRING_TYPE, value, static_cast<ssize_t>(std::strlen(value)) + 1);
}

status_t BMessage::AddString(const char* name, const std::string& value) {
  return AddData(name, B_STRING_TYPE, value.c_str(), static_cast<ssize_t>(value.size()) + 1);
}

status_t BMessage::FindString(const char* name, const char** value) const { return FindString(name, 0, value); }

// The text still belongs to the message and lasts only as long as the stored value is unchanged.
// The std::string overloads make a copy that outlives it.
status_t BMessage::FindString(const char* name, int32 index, const char** value) const {
  if (value == nullptr) return B_BAD_VALUE;
  const void* data = nullptr;
  ssize_t size = 0;
  const status_t status = FindData(name, B_STRING_TYPE, index, &data, &size);
  if (status == B_OK) *value = static_cast<const char*>(data);
  return status;
}

status_t BMessage::FindString(const char* name, std::string* value) const { return FindString(name, 0, value); }

status_t BMessage::FindString(const char* name, int32 index, std::string* value) const {
  if (value == nullptr) return B_BAD_VALUE;
  const char* text = nullptr;
  const status_t status = FindString(name, index, &text);
  if (status == B_OK) *value = text;
  return status;
}

status_t BMessage::ReplaceString(const char* name, const char* value) { return ReplaceString(name, 0, value); }

status_t BMessage::ReplaceString(const char* name, int32 index, const char* value) {
  if (value == nullptr) return B_BAD_VALUE;
  return ReplaceData(name, B_STRING_TYPE, index, value, static_cast<ssize_t>(std::strlen(value)) + 1);
}

// Stores an encoded snapshot, so later changes to ref do not reach the message.
status_t BMessage::AddRef(const char* name, const entry_ref* ref) {
  if (ref == nullptr) return B_BAD_VALUE;
  const std::string value = EncodeRef(*ref);
  return AddData(name, B_REF_TYPE, value.data(), static_cast<ssize_t>(value.size()));
}

status_t BMessage::FindRef(const char* name, entry_ref* ref) const { return FindRef(name, 0, ref); }

status_t BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const {
  if (ref == nullptr) return B_BAD_VALUE;
  const void* data = nullptr;
  ssize_t size = 0;
  const status_t status = FindData(name, B_REF_TYPE, index, &data, &size);
  if (status != B_OK) return status;
  // The value already passed the same decoding when it was stored, so only set_name can fail here,
  // and that is reported as B_NO_MEMORY.
  return DecodeRef(std::string(static_cast<const char*>(data), static_cast<size_t>(size)), ref) ? B_OK : B_NO_MEMORY;
}

status_t BMessage::ReplaceRef(const char* name, const entry_ref* ref) { return ReplaceRef(name, 0, ref); }

status_t BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref) {
  if (ref == nullptr) return B_BAD_VALUE;
  const std::string value = EncodeRef(*ref);
  return ReplaceData(name, B_REF_TYPE, index, value.data(), static_cast<ssize_t>(value.size()));
}

// Stores a flattened snapshot. Flattening finishes before any field is touched, so a message can
// even be added to itself. Nesting beyond kMaxDepth is refused by AddData with B_BAD_VALUE.
status_t BMessage::AddMessage(const char* name, const BMessage* message) {
  if (message == nullptr) return B_BAD_VALUE;
  std::string flat;
  if (const status_t status = message->Flatten(&flat); status != B_OK) return status;
  return AddData(name, B_MESSAGE_TYPE, flat.data(), static_cast<ssize_t>(flat.size()));
}

status_t BMessage::FindMessage(const char* name, BMessage* message) const { return FindMessage(name, 0, message); }

// Rebuilds an independent message from the stored bytes; changing it does not alter the field. To
// write changes back, pass it to ReplaceMessage.
status_t BMessage::FindMessage(const char* name, int32 index, BMessage* message) const {
  if (message == nullptr) return B_BAD_VALUE;
  const void* data = nullptr;
  ssize_t size = 0;
  const status_t status = FindData(name, B_MESSAGE_TYPE, index, &data, &size);
  if (status != B_OK) return status;
  return message->Unflatten(static_cast<const char*>(data), size);
}

status_t BMessage::ReplaceMessage(const char* name, const BMessage* message) {
  return ReplaceMessage(name, 0, message);
}

status_t BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message) {
  if (message == nullptr) return B_BAD_VALUE;
  std::string flat;
  if (const status_t status = message->Flatten(&flat); status != B_OK) return status;
  return ReplaceData(name, B_MESSAGE_TYPE, index, flat.data(), static_cast<ssize_t>(flat.size()));
}

// The third argument selects the overload that returns a status. A stored 0 and a failed lookup
// look alike here, so callers that must tell them apart need that overload.
int16 BMessage::FindInt16(const char* name, int32 index) const {
  int16 value = 0;
  return FindInt16(name, index, &value) == B_OK ? value : 0;
}

int32 BMessage::FindInt32(const char* name, int32 index) const {
  int32 value = 0;
  return FindInt32(name, index, &value) == B_OK ? value : 0;
}

// Null means the lookup failed, while a stored empty string comes back as a pointer to its
// terminator.
const char* BMessage::FindString(const char* name, int32 index) const {
  const char* value = nullptr;
  return FindString(name, index, &value) == B_OK ? value : nullptr;
}

bool BMessage::FindBool(const char* name, int32 index) const {
  bool value = false;
  return FindBool(name, index, &value) == B_OK && value;
}

// ---- flattening -------------------------------------------------------------

ssize_t BMessage::FlattenedSize() const {
  size_t size = kHeaderSize;
  for (const Field& field : fields_) {
    // 12 bytes cover the type, name length and value count. A message with one int32 field named
    // "x" takes 16 + 12 + 1 + 4 + 4 = 37 bytes.
    size += 12 + field.name.size();
    for (const std::string& value : field.values) size += 4 + value.size();
  }
  return static_cast<ssize_t>(size);
}

status_t BMessage::Flatten(std::string* out) const {
  if (out == nullptr) return B_BAD_VALUE;
  const ssize_t size = FlattenedSize();
  // The header holds the size in 32 bits, so a larger message can't be represented. Every length
  // and count inside is bounded by this total, which makes the narrowing casts below lossless.
  if (size > static_cast<ssize_t>(UINT32_MAX)) return B_NO_MEMORY;
  out->clear();
  out->reserve(static_cast<size_t>(size));
  AppendU32(out, kMagic);
  AppendU32(out, static_cast<uint32>(size));
  AppendU32(out, what);
  AppendU32(out, static_cast<uint32>(fields_.size()));
  for (const Field& field : fields_) {
    AppendU32(out, field.type);
    AppendU32(out, static_cast<uint32>(field.name.size()));
    *out += field.name;
    AppendU32(out, static_cast<uint32>(field.values.size()));
    for (const std::string& value : field.values) {
      AppendU32(out, static_cast<uint32>(value.size()));
      *out += value;
    }
  }
  return B_OK;
}

status_t BMessage::Flatten(char* buffer, ssize_t size) const {
  // Tested before writing, so a buffer that is too small stays untouched. In a larger one, the
  // bytes after the message keep their contents.
  if (buffer == nullptr || size < FlattenedSize()) return B_BAD_VALUE;
  std::string flat;
  if (const status_t status = Flatten(&flat); status != B_OK) return status;
  std::memcpy(buffer, flat.data(), flat.size());
  return B_OK;
}

status_t BMessage::Unflatten(const char* buffer, ssize_t size) {
  if (buffer == nullptr || size < 0) return B_BAD_VALUE;
  // Parsing into locals means a failure leaves this message as it was, and buffer may point into
  // one of its own values. The delivery state is not changed even on success.
  uint32 command = 0;
  std::vector<Field> fields;
  const auto bytes = std::span(reinterpret_cast<const uint8*>(buffer), static_cast<size_t>(size));
  if (const status_t status = BMessageFormat::Parse(bytes, 1, &command, &fields); status != B_OK) return status;
  what = command;
  fields_ = std::move(fields);
  return B_OK;
}

status_t BMessage::Unflatten(const char* flatBuffer) {
  if (flatBuffer == nullptr) return B_BAD_VALUE;
  uint32 magic = 0, size = 0;
  // At least eight bytes must be readable, even when the magic turns out not to match; after that,
  // as many as the header's size states.
  std::memcpy(&magic, flatBuffer, 4);
  if (magic != kMagic) return B_BAD_DATA;
  std::memcpy(&size, flatBuffer + 4, 4);
  return Unflatten(flatBuffer, static_cast<ssize_t>(size));
}

// ---- delivery ---------------------------------------------------------------

bool BMessage::WasDropped() const { return was_dropped_; }

BPoint BMessage::DropPoint(BPoint* offset) const {
  if (offset != nullptr) *offset = BPoint();
  return drop_point_;
}

// ---- printing ---------------------------------------------------------------

std::string zolt_format_what(uint32 what) {
  // The highest byte becomes the first character, so 0x706C6179 reads as 'play'.
  char chars[5] = {static_cast<char>(what >> 24), static_cast<char>(what >> 16), static_cast<char>(what >> 8),
                   static_cast<char>(what), '\0'};
  // Skipping leading zero bytes lets short codes read as text: 0x00004142 gives 'AB'. The last
  // byte is never skipped, so a code of 0 fails the printable test and gives 0x00000000.
  int first = 0;
  while (first < 3 && chars[first] == '\0') ++first;
  bool printable = true;
  // The cast matters because isprint is undefined for negative values other than EOF, which a
  // signed char can produce. One unprintable byte, such as a zero in the middle, switches the
  // whole code to hexadecimal.
  for (int i = first; i < 4; ++i) printable = printable && std::isprint(static_cast<unsigned char>(chars[i]));
  // The longest result, 0x and eight digits, needs 11 bytes with its terminator.
  char text[16];
  if (printable) {
    std::snprintf(text, sizeof(text), "'%s'", chars + first);
  } else {
    std::snprintf(text, sizeof(text), "0x%08" PRIx32, what);
  }
  return text;
}

namespace {

// value must hold at least sizeof(T) bytes. Copying avoids reading a T through a pointer that may
// not be aligned for it.
template <typename T>
T Load(const std::string& value) {
  T result;
  std::memcpy(&result, value.data(), sizeof(T));
  return result;
}

}  // namespace

// Relies on the value having passed CheckValue for this type, so lengths and terminators are not
// tested again. It ends without a line break, which PrintFields adds after the last value.
void BMessageFormat::PrintValue(type_code type, const std::string& value, int indent) {
  switch (type) {
    case B_BOOL_TYPE: std::printf("%s", value[0] != 0 ? "true" : "false"); break;
    case B_INT8_TYPE: std::printf("%d", Load<int8>(value)); break;
    case B_INT16_TYPE: std::printf("%d", Load<int16>(value)); break;
    case B_INT32_TYPE: std::printf("%" PRId32, Load<int32>(value)); break;
    case B_INT64_TYPE: std::printf("%" PRId64, Load<int64>(value)); break;
    case B_UINT8_TYPE: std::printf("%u", Load<uint8>(value)); break;
    case B_UINT16_TYPE: std::printf("%u", Load<uint16>(value)); break;
    case B_UINT32_TYPE: std::printf("%" PRIu32, Load<uint32>(value)); break;
    case B_UINT64_TYPE: std::printf("%" PRIu64, Load<uint64>(value)); break;
    case B_FLOAT_TYPE: std::printf("%g", Load<float>(value)); break;
    case B_DOUBLE_TYPE: std::printf("%g", Load<double>(value)); break;
    case B_POINTER_TYPE: std::printf("%p", Load<const void*>(value)); break;
    case B_POINT_TYPE: {
      const auto p = Load<BPoint>(value);
      std::printf("BPoint(x:%g, y:%g)", p.x, p.y);
      break;
    }
    case B_RECT_TYPE: {
      const auto r = Load<BRect>(value);
      std::printf("BRect(l:%g, t:%g, r:%g, b:%g)", r.left, r.top, r.right, r.bottom);
      break;
    }
    case B_STRING_TYPE:
    case B_MIME_TYPE: std::printf("\"%s\"", value.c_str()); break;
    case B_REF_TYPE: {
      entry_ref ref;
      DecodeRef(value, &ref);
      std::printf("entry_ref(\"%s\")", ref.path().c_str());
      break;
    }
    case B_MESSAGE_TYPE: {
      std::vector<BMessage::Field> fields;
      uint32 what = 0;
      // Counting from level 1 again can't exceed the limit, since the value was parsed at a deeper
      // level when it was stored.
      if (Parse(AsBytes(value), 1, &what, &fields) == B_OK) {
        std::printf("BMessage(%s) {\n", zolt_format_what(what).c_str());
        PrintFields(fields, indent + 1);
        // Puts the brace under the start of the field's line: at indent 1 it gets 2 spaces, while
        // the nested fields get 4.
        std::printf("%*s}", indent * 2, "");
      }
      break;
    }
    default: {
      std::printf("%zu bytes:", value.size());
      // Other types are dumped in hexadecimal, up to 16 bytes: a 20-byte value shows its first 16
      // and then "...". B_CHAR_TYPE has no case above, so it prints this way too.
      const size_t shown = value.size() < 16 ? value.size() : 16;
      // Without the cast, a byte such as 0x80 in a signed char would be sign-extended and print as
      // ffffff80.
      for (size_t i = 0; i < shown; ++i) std::printf(" %02x", static_cast<uint8>(value[i]));
      if (shown < value.size()) std::printf(" ...");
    }
  }
}

// Prints a line for each field; an int32 field with the values 1 and 2 ends in "[2]: 1, 2".
// PrintValue calls back here for nested messages, and the nesting limit enforced on stored values
// bounds that recursion.
void BMessageFormat::PrintFields(const std::vector<BMessage::Field>& fields, int indent) {
  for (const BMessage::Field& field : fields) {
    std::printf("%*s\"%s\" %s[%zu]:", indent * 2, "", field.name.c_str(), zolt_format_what(field.type).c_str(),
                field.values.size());
    for (size_t i = 0; i < field.values.size(); ++i) {
      std::printf(i == 0 ? " " : ", ");
      PrintValue(field.type, field.values[i], indent);
    }
    std::printf("\n");
  }
}

void BMessage::PrintToStream() const {
  std::printf("BMessage(%s) {\n", zolt_format_what(what).c_str());
  BMessageFormat::PrintFields(fields_, 1);
  std::printf("}\n");
  // Flushing makes the trace visible at once, even when stdout is buffered.
  std::fflush(stdout);
}
