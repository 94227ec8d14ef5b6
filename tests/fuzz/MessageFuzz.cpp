// Unflatten of arbitrary bytes: never crashes or over-reads, and whatever it
// accepts flattens back to exactly the same bytes, nested messages included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Message.h"

namespace {

void Check(const BMessage& message, const char* data, size_t size) {
  std::string flat;
  if (message.Flatten(&flat) != B_OK || flat.size() != size || flat.compare(0, size, data, size) != 0) std::abort();
  char* name = nullptr;
  type_code type = 0;
  int32 count = 0;
  for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; ++i) {
    if (type != B_MESSAGE_TYPE) continue;
    for (int32 j = 0; j < count; ++j) {
      BMessage nested;
      if (message.FindMessage(name, j, &nested) != B_OK) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BMessage message;
  const char* bytes = reinterpret_cast<const char*>(data);
  if (message.Unflatten(bytes, static_cast<ssize_t>(size)) == B_OK) Check(message, bytes, size);
  return 0;
}
