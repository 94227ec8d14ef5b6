// PictureWriter: appends the values of picture operations (PictureFormat.h) to a
// stream, little-endian. A short-lived value over a vector the caller owns.
#pragma once

#include <cstring>
#include <span>
#include <vector>

#include "interface/PictureFormat.h"
#include "support/Rect.h"
#include "surface/GraphicsDefs.h"

namespace zolt {

class PictureWriter {
 public:
  explicit PictureWriter(std::vector<uint8>& out) : out_(out) {}
  // Starts an op; End() fills in its size.
  void Begin(PictureOp op) {
    Put16(static_cast<uint16>(op));
    size_at_ = out_.size();
    Put32(0);
  }
  void End() {
    const uint32 size = static_cast<uint32>(out_.size() - size_at_ - 4);
    std::memcpy(out_.data() + size_at_, &size, 4);
  }
  void Put8(uint8 v) { out_.push_back(v); }
  void Put16(uint16 v) { Bytes(&v, 2); }
  void Put32(uint32 v) { Bytes(&v, 4); }
  void PutFloat(float v) { Bytes(&v, 4); }
  void PutColor(rgb_color c) { Bytes(&c, 4); }
  void PutPoint(BPoint p) { PutFloat(p.x), PutFloat(p.y); }
  void PutRect(BRect r) { PutFloat(r.left), PutFloat(r.top), PutFloat(r.right), PutFloat(r.bottom); }
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8*>(data);
    out_.insert(out_.end(), p, p + size);
  }

 private:
  std::vector<uint8>& out_;
  size_t size_at_ = 0;
};

}  // namespace zolt
