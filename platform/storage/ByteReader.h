// ByteReader: reads little-endian fields from a byte span, refusing every
// read that would pass its end. For parsers of untrusted file data.
// One thread at a time; it does not own the bytes it reads.
#pragma once

#include <concepts>
#include <span>

#include "support/SupportDefs.h"

namespace zolt {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8> bytes) : bytes_(bytes) {}

  [[nodiscard]] size_t Position() const { return position_; }
  [[nodiscard]] size_t Remaining() const { return bytes_.size() - position_; }

  [[nodiscard]] bool Seek(size_t position) {
    if (position > bytes_.size()) return false;
    position_ = position;
    return true;
  }

  template <std::unsigned_integral T>
  [[nodiscard]] bool Read(T* value) {
    if (Remaining() < sizeof(T)) return false;
    T result = 0;
    for (size_t i = 0; i < sizeof(T); ++i) result |= static_cast<T>(bytes_[position_ + i]) << (8 * i);
    position_ += sizeof(T);
    *value = result;
    return true;
  }

  [[nodiscard]] bool ReadBytes(size_t count, std::span<const uint8>* out) {
    if (Remaining() < count) return false;
    *out = bytes_.subspan(position_, count);
    position_ += count;
    return true;
  }

 private:
  std::span<const uint8> bytes_;
  size_t position_ = 0;
};

}  // namespace zolt
