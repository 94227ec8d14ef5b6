/*
 * Writes numbered frames into an OutputRing and checks what Read copies out: silence while nothing
 * was written, then the newest frames with the oldest first, also while another thread keeps
 * writing. Frames builds the pattern, so a sample's value tells which frame it came from, and the
 * right channel is the left one negated.
 */
#include "midi/OutputRing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace zolt {
namespace {

// Frame n carries n in its left channel and -n in its right (both modulo 2^15).
std::vector<int16> Frames(int64 first, int32 count) {
  std::vector<int16> out;
  for (int64 n = first; n < first + count; ++n) {
    out.push_back(int16(n & 0x7fff));
    out.push_back(int16(-(n & 0x7fff)));
  }
  return out;
}

TEST(OutputRingTest, SilenceBeforeAnythingIsWritten) {
  const OutputRing ring;
  std::vector<int16> left(1024, 99);
  std::vector<int16> right(1024, 99);
  ASSERT_EQ(1024, ring.Read(left.data(), right.data(), 1024));
  EXPECT_EQ(std::vector<int16>(1024, 0), left);
  EXPECT_EQ(std::vector<int16>(1024, 0), right);
}

TEST(OutputRingTest, ReadsTheLatestFramesOldestFirstAcrossTheWrap) {
  OutputRing ring;
  int64 written = 0;
  // 10501 frames in all, so the read below must return frames 6405 to 10500, which come from the
  // last three writes.
  for (int32 size : {5000, 3000, 2500, 1}) {
    ring.Write(Frames(written, size).data(), size);
    written += size;
  }
  std::vector<int16> left(4096);
  std::vector<int16> right(4096);
  ASSERT_EQ(4096, ring.Read(left.data(), right.data(), 4096));
  for (int32 i = 0; i < 4096; ++i) {
    const int64 n = written - 4096 + i;
    ASSERT_EQ(int16(n & 0x7fff), left[i]);
    ASSERT_EQ(int16(-(n & 0x7fff)), right[i]);
  }
  // A short write after fewer frames than asked for leaves silence in front.
  OutputRing fresh;
  // Numbering starts at 1 so that the first written frame differs from silence: of 20 frames read,
  // 0 to 9 are zero and 10 to 19 hold 1 to 10.
  fresh.Write(Frames(1, 10).data(), 10);
  ASSERT_EQ(20, fresh.Read(left.data(), right.data(), 20));
  EXPECT_EQ(0, left[9]);
  EXPECT_EQ(1, left[10]);
  EXPECT_EQ(10, left[19]);
}

TEST(OutputRingTest, AReaderRacingTheWriterGetsOneUnbrokenStretch) {
  OutputRing ring;
  std::atomic<bool> done{false};
  std::thread writer([&] {
    int64 written = 0;
    while (!done.load()) {
      ring.Write(Frames(written, 256).data(), 256);
      written += 256;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  });
  std::vector<int16> left(1024);
  std::vector<int16> right(1024);
  for (int read = 0; read < 2000; ++read) {
    ASSERT_EQ(1024, ring.Read(left.data(), right.data(), 1024));
    for (int32 i = 0; i < 1024; ++i) {
      ASSERT_EQ(-left[i], right[i]);  // each frame whole
      // A zero may be silence from before the first write, which any frame can follow, so its
      // successor is not checked.
      if (i > 0 && left[i - 1] != 0) {
        ASSERT_EQ((left[i - 1] + 1) & 0x7fff, left[i]) << i;
      }
    }
  }
  done.store(true);
  writer.join();
}

}  // namespace
}  // namespace zolt
