#include "midi/OutputRing.h"

#include <algorithm>

namespace zolt {

namespace {
constexpr uint64 kMask = OutputRing::kCapacity - 1;
constexpr int kReadAttempts = 16;
static_assert((OutputRing::kCapacity & kMask) == 0);
static_assert(OutputRing::kReadable + OutputRing::kChunk < OutputRing::kCapacity);
}  // namespace

void OutputRing::Write(const int16* interleaved, int32 frames) {
  while (frames > 0) {
    const int32 chunk = std::min(frames, kChunk);
    WriteChunk(interleaved, chunk);
    interleaved += 2 * chunk;
    frames -= chunk;
  }
}

void OutputRing::WriteChunk(const int16* interleaved, int32 frames) {
  const uint64 start = published_.load(std::memory_order_relaxed);
  claimed_.store(start + uint64(frames), std::memory_order_relaxed);
  // Release stores: a reader that sees a new cell also sees the claim made before it.
  for (int32 i = 0; i < frames; ++i) {
    const uint32 packed = uint32(uint16(interleaved[2 * i])) | (uint32(uint16(interleaved[2 * i + 1])) << 16);
    cells_[(start + uint64(i)) & kMask].store(packed, std::memory_order_release);
  }
  published_.store(start + uint64(frames), std::memory_order_release);
}

int32 OutputRing::Read(int16* left, int16* right, int32 max) const {
  if (left == nullptr || right == nullptr || max <= 0) return 0;
  const int32 count = std::min(max, kReadable);
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    const uint64 end = published_.load(std::memory_order_acquire);
    const uint64 first = end - uint64(count);  // wraps before the first write: silent cells
    for (int32 i = 0; i < count; ++i) {
      const uint32 packed = cells_[(first + uint64(i)) & kMask].load(std::memory_order_acquire);
      left[i] = int16(uint16(packed & 0xffff));
      right[i] = int16(uint16(packed >> 16));
    }
    // The copy is whole unless the writer has since claimed a cell that held one of our frames.
    if (claimed_.load(std::memory_order_relaxed) <= first + kCapacity) break;
  }
  return count;
}

}  // namespace zolt
