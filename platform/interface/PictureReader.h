// PictureReader: reads the values of one picture operation (PictureFormat.h) from
// its payload; any read past the end marks it failed and gives zeros, never an
// over-read. A short-lived value over bytes the caller owns.
#pragma once

#include <cstring>
#include <span>

#include "interface/PictureFormat.h"
#include "support/Rect.h"
#include "surface/GraphicsDefs.h"

namespace zolt {

class PictureReader {
 public:
  explicit PictureReader(std::span<const uint8> in) : in_(in) {}
  bool Ok() const { return ok_; }
  size_t Left() const { return in_.size() - pos_; }
  uint8 Get8() {
    uint8 v = 0;
    Read(&v, 1);
    return v;
  }
  uint16 Get16() {
    uint16 v = 0;
    Read(&v, 2);
    return v;
  }
  uint32 Get32() {
    uint32 v = 0;
    Read(&v, 4);
    return v;
  }
  float GetFloat() {
    float v = 0;
    Read(&v, 4);
    return v;
  }
  rgb_color GetColor() {
    rgb_color c{0, 0, 0, 0};
    Read(&c, 4);
    return c;
  }
  BPoint GetPoint() {
    const float x = GetFloat();
    return BPoint(x, GetFloat());
  }
  BRect GetRect() {
    const float l = GetFloat(), t = GetFloat(), r = GetFloat();
    return BRect(l, t, r, GetFloat());
  }
  std::span<const uint8> GetBytes(size_t size) {
    if (!ok_ || Left() < size) {
      ok_ = false;
      return {};
    }
    const auto bytes = in_.subspan(pos_, size);
    pos_ += size;
    return bytes;
  }

 private:
  void Read(void* out, size_t size) {
    const auto bytes = GetBytes(size);
    if (!bytes.empty()) std::memcpy(out, bytes.data(), size);
  }
  std::span<const uint8> in_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace zolt
