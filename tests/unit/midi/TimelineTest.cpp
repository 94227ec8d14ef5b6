#include "midi/Timeline.h"

#include <gtest/gtest.h>

namespace zolt {
namespace {

constexpr int32 kRate = 44100;

// The time a buffer at `frame` would be pulled with no jitter, from t0.
bigtime_t Exact(int64 frame) { return 5'000'000 + frame * 1'000'000 / kRate; }

TEST(TimelineTest, FramesFollowTheFirstReportExactly) {
  Timeline timeline;
  timeline.Reset(kRate);
  timeline.Report(0, Exact(0));
  EXPECT_EQ(0, timeline.FrameAt(Exact(0)));
  EXPECT_EQ(882, timeline.FrameAt(Exact(0) + 20'000));
  EXPECT_EQ(44100 * 3600LL, timeline.FrameAt(Exact(0) + 3600LL * 1'000'000));  // no drift
  EXPECT_EQ(-441, timeline.FrameAt(Exact(0) - 10'000));
  EXPECT_EQ(Exact(0) + 1'000'000, timeline.TimeOf(44100));
}

struct JitterCase {
  const char* name;
  bigtime_t error;           // reported time minus the line's time, for every later buffer
  bool moves;                // whether the line follows
  bigtime_t most_per_buffer; // how far it may move at one report
};

class TimelineJitterTest : public ::testing::TestWithParam<JitterCase> {};

TEST_P(TimelineJitterTest, SmallJitterIsIgnoredDriftIsPulledInAJumpResyncs) {
  const JitterCase c = GetParam();
  Timeline timeline;
  timeline.Reset(kRate);
  timeline.Report(0, Exact(0));
  const bigtime_t before = timeline.TimeOf(512);
  timeline.Report(512, Exact(512) + c.error);
  const bigtime_t moved = timeline.TimeOf(512) - before;
  if (!c.moves) {
    EXPECT_EQ(0, moved);
  } else {
    EXPECT_NE(0, moved);
    EXPECT_LE(std::llabs(moved), c.most_per_buffer);
    EXPECT_EQ(c.error > 0, moved > 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, TimelineJitterTest,
    ::testing::Values(JitterCase{"jitter_late", 1'900, false, 0},
                      JitterCase{"jitter_early", -1'900, false, 0},
                      JitterCase{"drift_late", 5'000, true, 5'000 / 16 + 1},
                      JitterCase{"drift_early", -5'000, true, 5'000 / 16 + 1},
                      JitterCase{"stall", 80'000, true, 80'000},
                      JitterCase{"jump_back", -80'000, true, 80'000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimelineTest, AJumpMovesTheLineOntoTheNewReport) {
  Timeline timeline;
  timeline.Reset(kRate);
  timeline.Report(0, Exact(0));
  timeline.Report(1024, Exact(1024) + 80'000);
  EXPECT_EQ(1024, timeline.FrameAt(Exact(1024) + 80'000));
}

TEST(TimelineTest, ASteadyDriftIsFollowedWithinTheTolerance) {
  Timeline timeline;
  timeline.Reset(kRate);
  // The device runs 0.1 % slow against the system clock, for a minute of 512-frame buffers.
  for (int64 frame = 0; frame < 60 * kRate; frame += 512) {
    const bigtime_t reported = Exact(frame) + Exact(frame) / 1000 - Exact(0) / 1000;
    timeline.Report(frame, reported);
    ASSERT_LE(std::llabs(timeline.TimeOf(frame) - reported), Timeline::kTolerance + 400) << frame;
  }
}

}  // namespace
}  // namespace zolt
