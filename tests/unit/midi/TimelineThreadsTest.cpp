// The timeline's line crosses threads: the renderer publishes it, any thread reads it. A reader
// never waits for the renderer, and never sees half of one line and half of another.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "midi/Timeline.h"

namespace zolt {
namespace {

// The renderer's publish, held at its `hold_at`-th half-written copy until released.
std::atomic<int> g_calls{0};
std::atomic<int> g_hold_at{0};
std::atomic<bool> g_held{false};
std::atomic<bool> g_release{false};

void HoldPublish() {
  if (g_calls.fetch_add(1) + 1 != g_hold_at.load()) return;
  g_held.store(true);
  while (!g_release.load()) std::this_thread::yield();
}

struct HoldCase {
  int hold_at;          // 1: the first copy (readers still on the old line), 2: the second
  int64 frame_at_10_s;  // what a reader gets meanwhile
};

class TimelineHoldTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(TimelineHoldTest, AReaderGetsAWholeLineWhileThePublishIsHeld) {
  Timeline timeline;
  timeline.Reset(44100);
  timeline.Report(441000, 10'000'000);  // frame 441000 plays at 10 s
  g_calls = 0;
  g_hold_at = GetParam().hold_at;
  g_held = false;
  g_release = false;
  timeline.SetPublishHook(&HoldPublish);
  // A new output at 48000 Hz: frame 0 at 0 s, so frame 480000 at 10 s.
  std::thread renderer([&timeline] { timeline.Reset(48000); });
  while (!g_held.load()) std::this_thread::yield();
  EXPECT_EQ(GetParam().frame_at_10_s, timeline.FrameAt(10'000'000));
  g_release = true;
  renderer.join();
  timeline.SetPublishHook(nullptr);
  EXPECT_EQ(480000, timeline.FrameAt(10'000'000));
}

INSTANTIATE_TEST_SUITE_P(Holds, TimelineHoldTest, ::testing::Values(HoldCase{1, 441000}, HoldCase{2, 480000}));

TEST(TimelineThreadsTest, ReadersNeverSeeATornLine) {
  Timeline timeline;
  timeline.Reset(44100);
  std::atomic<bool> done{false};
  std::thread renderer([&] {
    // Every line puts 10 s at frame 441000 (44100 Hz) or 480000 (48000 Hz); a mix of two of
    // them would not.
    for (int i = 0; i < 20000; ++i) {
      timeline.Reset(44100);
      timeline.Report(441000, 10'000'000);
      timeline.Reset(48000);
      timeline.Report(960000, 20'000'000);
    }
    done = true;
  });
  int64 reads = 0;
  while (!done.load()) {
    const int64 frame = timeline.FrameAt(10'000'000);
    ASSERT_TRUE(frame == 441000 || frame == 480000) << frame;
    ++reads;
  }
  renderer.join();
  EXPECT_GT(reads, 0);
}

}  // namespace
}  // namespace zolt
