// BMessage: a command code ("what") and named, typed fields, each holding one or
// more values. Messages are copied when posted; a message belongs to one thread
// at a time. Flatten/Unflatten use Zolt's own little-endian format, described
// in Message.cpp; Unflatten rejects malformed input with a status.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "storage/EntryRef.h"
#include "support/Point.h"
#include "support/Rect.h"
#include "support/SupportDefs.h"
#include "support/TypeConstants.h"

class BHandler;
class BMessenger;

class BMessage {
 public:
  BMessage();
  explicit BMessage(uint32 what);
  BMessage(const BMessage& other);
  BMessage& operator=(const BMessage& other);
  virtual ~BMessage();

  uint32 what = 0;

  // Fields.
  status_t GetInfo(type_code type, int32 index, char** nameFound, type_code* typeFound,
                   int32* countFound = nullptr) const;
  status_t GetInfo(const char* name, type_code* typeFound, int32* countFound = nullptr) const;
  int32 CountNames(type_code type) const;  // B_ANY_TYPE counts every field
  bool HasField(const char* name, type_code type = B_ANY_TYPE) const;
  bool IsEmpty() const;
  status_t MakeEmpty();
  status_t RemoveName(const char* name);
  status_t RemoveData(const char* name, int32 index = 0);
  void PrintToStream() const;

  // Generic data. Adding to an existing name appends a value; the type must match.
  status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes, bool isFixedSize = true,
                   int32 count = 1);
  status_t FindData(const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const;
  status_t FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const;
  status_t ReplaceData(const char* name, type_code type, int32 index, const void* data, ssize_t numBytes);
  status_t ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes);

  // Typed access. Find* return B_NAME_NOT_FOUND for a missing name, B_BAD_TYPE
  // for a field of another type, B_BAD_INDEX past the last value.
#define ZOLT_MESSAGE_TYPED(Name, T)                                   \
  status_t Add##Name(const char* name, T value);                      \
  status_t Find##Name(const char* name, T* value) const;              \
  status_t Find##Name(const char* name, int32 index, T* value) const; \
  status_t Replace##Name(const char* name, T value);                  \
  status_t Replace##Name(const char* name, int32 index, T value);
  ZOLT_MESSAGE_TYPED(Bool, bool)
  ZOLT_MESSAGE_TYPED(Int8, int8)
  ZOLT_MESSAGE_TYPED(Int16, int16)
  ZOLT_MESSAGE_TYPED(Int32, int32)
  ZOLT_MESSAGE_TYPED(Int64, int64)
  ZOLT_MESSAGE_TYPED(UInt8, uint8)
  ZOLT_MESSAGE_TYPED(UInt16, uint16)
  ZOLT_MESSAGE_TYPED(UInt32, uint32)
  ZOLT_MESSAGE_TYPED(UInt64, uint64)
  ZOLT_MESSAGE_TYPED(Float, float)
  ZOLT_MESSAGE_TYPED(Double, double)
  ZOLT_MESSAGE_TYPED(Pointer, const void*)
  ZOLT_MESSAGE_TYPED(Point, BPoint)
  ZOLT_MESSAGE_TYPED(Rect, BRect)
#undef ZOLT_MESSAGE_TYPED
  status_t FindPointer(const char* name, void** value) const;
  status_t FindPointer(const char* name, int32 index, void** value) const;

  status_t AddString(const char* name, const char* value);
  status_t AddString(const char* name, const std::string& value);
  status_t FindString(const char* name, const char** value) const;
  status_t FindString(const char* name, int32 index, const char** value) const;
  status_t FindString(const char* name, std::string* value) const;
  status_t FindString(const char* name, int32 index, std::string* value) const;
  status_t ReplaceString(const char* name, const char* value);
  status_t ReplaceString(const char* name, int32 index, const char* value);

  status_t AddRef(const char* name, const entry_ref* ref);
  status_t FindRef(const char* name, entry_ref* ref) const;
  status_t FindRef(const char* name, int32 index, entry_ref* ref) const;
  status_t ReplaceRef(const char* name, const entry_ref* ref);
  status_t ReplaceRef(const char* name, int32 index, const entry_ref* ref);

  status_t AddMessage(const char* name, const BMessage* message);
  status_t FindMessage(const char* name, BMessage* message) const;
  status_t FindMessage(const char* name, int32 index, BMessage* message) const;
  status_t ReplaceMessage(const char* name, const BMessage* message);
  status_t ReplaceMessage(const char* name, int32 index, const BMessage* message);

  // Value-returning forms: a missing or mistyped field reads as the default.
  int16 FindInt16(const char* name, int32 index = 0) const;
  int32 FindInt32(const char* name, int32 index = 0) const;
  const char* FindString(const char* name, int32 index = 0) const;
  bool FindBool(const char* name, int32 index = 0) const;

  // Serialised form.
  ssize_t FlattenedSize() const;
  status_t Flatten(char* buffer, ssize_t size) const;
  status_t Flatten(std::string* out) const;
  status_t Unflatten(const char* buffer, ssize_t size);
  // Older unbounded form: the size is read from the buffer's own header.
  status_t Unflatten(const char* flatBuffer);

  // Delivery information, set by the looper that delivers the message.
  bool WasDropped() const;
  BPoint DropPoint(BPoint* offset = nullptr) const;
  bool IsSourceWaiting() const { return false; }

 private:
  friend class BLooper;
  friend class BMessageDelivery;
  friend class BMessageFormat;

  struct Field;
  std::vector<Field> fields_;
  Field* FindField(const char* name);
  const Field* FindField(const char* name) const;

  // Delivery state (not flattened).
  bool was_dropped_ = false;
  BPoint drop_point_;
  int32 target_token_ = -1;  // handler token chosen by the poster; -1 = the looper's preferred handler
};

// Four-character code as text, for traces ("'play'" or "0x...").
std::string zolt_format_what(uint32 what);
