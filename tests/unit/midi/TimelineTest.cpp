#include "midi/Timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace zolt {
namespace {

constexpr int32 kRate = 44100;
constexpr int32 kBuffer = 512;
constexpr double kFrameUs = 1e6 / kRate;
constexpr int32 kSecond = kRate / kBuffer;  // reports in a second

// A device whose clock runs `ppm` fast and whose callbacks come up to `jitter` µs either side
// of their time, from a fixed seed. `shift` µs are added to the clock from buffer `shift_at` on.
struct Device {
  double ppm = 0;
  double jitter = 0;
  int64 shift_at = -1;
  double shift = 0;
  std::mt19937 random{7};

  // The system time at which the device plays frame `frame`.
  [[nodiscard]] double Plays(int64 frame) const {
    const double time = 5e6 + double(frame) * kFrameUs / (1.0 + ppm * 1e-6);
    return shift_at >= 0 && frame >= shift_at * kBuffer ? time + shift : time;
  }
  bigtime_t Report(int64 buffer) {
    std::uniform_real_distribution<double> noise(-jitter, jitter);
    return bigtime_t(std::llround(Plays(buffer * kBuffer) + (jitter > 0 ? noise(random) : 0.0)));
  }
};

// Frames between where the line puts an onset due when the device plays `frame` and `frame`
// itself: above 0 the onset sounds late, below early.
double ErrorFrames(const Timeline& timeline, const Device& device, int64 frame) {
  return (device.Plays(frame) - timeline.Line().TimeOf(frame)) / kFrameUs;
}

struct Band {
  double low = 1e9;
  double high = -1e9;
  void Add(double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  [[nodiscard]] double Spread() const { return high - low; }
};

TEST(TimelineTest, ExactReportsPlaceEveryFrameFromTheFirstReport) {
  for (const int32 rate : {8000, 44100, 48000, 192000}) {
    Timeline timeline;
    timeline.Reset(rate);
    timeline.Report(0, 5'000'000);
    EXPECT_EQ(0, timeline.FrameAt(5'000'000)) << rate;
    EXPECT_EQ(rate / 50, timeline.FrameAt(5'020'000)) << rate;
    EXPECT_EQ(-rate / 100, timeline.FrameAt(4'990'000)) << rate;
    EXPECT_EQ(5'000'000 + 1'000'000, timeline.TimeOf(rate)) << rate;
    for (int64 frame = 441; frame < 3600LL * rate; frame += frame / 2) {
      const bigtime_t time = std::llround(5e6 + double(frame) * 1e6 / rate);
      timeline.Report(frame, time);
      ASSERT_EQ(frame, timeline.FrameAt(time)) << rate << " Hz, frame " << frame;
      // Where an onset stamped now goes.
      ASSERT_EQ(frame + rate / 50, timeline.FrameAt(time + 20'000)) << rate << " Hz, frame " << frame;
    }
    EXPECT_EQ(0, timeline.Resyncs());
  }
}

struct TrackCase {
  const char* name;
  double ppm;
  double jitter;
  double settled_spread;  // frames, from one second on
  double late_spread;     // frames, from ten seconds on
};

class TimelineTrackTest : public ::testing::TestWithParam<TrackCase> {};

// The line lies under the reports (callbacks come late, never early), so with jitter onsets
// sound late by about the jitter: a constant offset, which nobody hears. What the fit must
// hold down is how much that offset moves.
TEST_P(TimelineTrackTest, SettlesWithinASecondAndFollowsTheDevicesRate) {
  const TrackCase c = GetParam();
  Device device{c.ppm, c.jitter};
  Timeline timeline;
  timeline.Reset(kRate);
  Band settled;
  Band late;
  for (int64 buffer = 0; buffer < 40 * kSecond; ++buffer) {
    timeline.Report(buffer * kBuffer, device.Report(buffer));
    // Where the next onset would go: the middle of the buffer after this one.
    const double error = ErrorFrames(timeline, device, (buffer + 1) * kBuffer + kBuffer / 2);
    if (buffer >= kSecond) settled.Add(error);
    if (buffer >= 10 * kSecond) late.Add(error);
  }
  EXPECT_LE(settled.Spread(), c.settled_spread);
  EXPECT_LE(late.Spread(), c.late_spread);
  const double jitter_frames = c.jitter / kFrameUs;
  EXPECT_GE(settled.low, -1.0);
  EXPECT_LE(settled.high, jitter_frames + c.settled_spread);
  EXPECT_EQ(0, timeline.Resyncs());
}

INSTANTIATE_TEST_SUITE_P(Devices, TimelineTrackTest,
                         ::testing::Values(TrackCase{"Exact", 0, 0, 0.5, 0.5},
                                           TrackCase{"Fast500ppm", 500, 0, 0.5, 0.5},
                                           TrackCase{"Slow500ppm", -500, 0, 0.5, 0.5},
                                           TrackCase{"DiskDriverFourPercentFast", 40'000, 50, 1, 0.5},
                                           // A device at its nominal rate: the line keeps still
                                           // however its callbacks jitter.
                                           TrackCase{"Jitter1500us", 0, 1500, 0.05, 0.05},
                                           TrackCase{"Jitter3000us", 0, 3000, 0.05, 0.05},
                                           TrackCase{"JitterAndDrift", 500, 1500, 11, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Over a device's first reports its jitter is not known yet: a callback that happens to come
// early or late by all of it is neither a step of the clock nor a stall.
TEST(TimelineTest, AJitteryStartIsNotTakenForAStallOrAStep) {
  for (uint32 seed = 1; seed <= 20; ++seed) {
    Device device{0, 3000};
    device.random.seed(seed);
    Timeline timeline;
    timeline.Reset(kRate);
    Band settled;
    for (int64 buffer = 0; buffer < 10 * kSecond; ++buffer) {
      timeline.Report(buffer * kBuffer, device.Report(buffer));
      if (buffer >= kSecond) settled.Add(ErrorFrames(timeline, device, (buffer + 1) * kBuffer + kBuffer / 2));
    }
    EXPECT_EQ(0, timeline.Resyncs()) << "seed " << seed;
    EXPECT_LE(settled.Spread(), 0.05) << "seed " << seed;
  }
}

// A real device's callbacks come only late, now and then by several times the usual: with
// 2 ms late on average, two in a row more than 8 ms late happen every few seconds. Such runs
// are the jitter's own tail, not a stall.
TEST(TimelineTest, TheLongTailOfLateCallbacksIsNotTakenForAStall) {
  for (uint32 seed = 1; seed <= 10; ++seed) {
    std::mt19937 random(seed);
    std::exponential_distribution<double> lateness(1.0 / 2000);
    const Device device;
    Timeline timeline;
    timeline.Reset(kRate);
    Band settled;
    for (int64 buffer = 0; buffer < 20 * kSecond; ++buffer) {
      timeline.Report(buffer * kBuffer, bigtime_t(std::llround(device.Plays(buffer * kBuffer) + lateness(random))));
      if (buffer >= kSecond) settled.Add(ErrorFrames(timeline, device, (buffer + 1) * kBuffer + kBuffer / 2));
    }
    EXPECT_EQ(0, timeline.Resyncs()) << "seed " << seed;
    EXPECT_LE(settled.Spread(), 0.05) << "seed " << seed;
  }
}

struct StepCase {
  const char* name;
  double shift;  // µs the device's clock moves at buffer 1000
  double jitter;
  int32 resyncs;
};

class TimelineStepTest : public ::testing::TestWithParam<StepCase> {};

// A stall that loses output (the device played silence meanwhile) or a step of the clock:
// within a few buffers the line is on the new clock again, and until then it never places an
// onset earlier than the device will play it, so no note lands early in a burst.
TEST_P(TimelineStepTest, ResynchronisesWithoutPlacingNotesEarly) {
  const StepCase c = GetParam();
  Device device{0, c.jitter, 1000, c.shift};
  Timeline timeline;
  timeline.Reset(kRate);
  const double jitter_frames = c.jitter / kFrameUs;
  const int64 resynced = 1000 + TimelineFit::kLateReports;
  Band first;
  Band after;
  for (int64 buffer = 0; buffer < 2000; ++buffer) {
    timeline.Report(buffer * kBuffer, device.Report(buffer));
    const double error = ErrorFrames(timeline, device, (buffer + 1) * kBuffer + kBuffer / 2);
    if (buffer >= 1000 && buffer < resynced) {
      // Not resynchronised yet: onsets wait rather than land early.
      EXPECT_GE(error, -1.0) << buffer;
    }
    if (buffer >= resynced && buffer < resynced + kSecond) first.Add(error);
    if (buffer >= resynced + kSecond) after.Add(error);
  }
  EXPECT_EQ(c.resyncs, timeline.Resyncs());
  if (c.resyncs > 0) {
    // The new line starts from a few reports, but knows the device's jitter from before: it
    // never places a note early, nor later than a third of the jitter past where it settles.
    EXPECT_GE(first.low, -1.0);
    EXPECT_LE(first.high, 1.3 * jitter_frames + 1);
  }
  EXPECT_GE(after.low, -1.0);
  EXPECT_LE(after.high, jitter_frames + 0.5);
}

INSTANTIATE_TEST_SUITE_P(Steps, TimelineStepTest,
                         ::testing::Values(StepCase{"Stall100ms", 100'000, 0, 1},
                                           StepCase{"Stall100msWithJitter", 100'000, 1500, 1},
                                           StepCase{"ClockBack50ms", -50'000, 0, 1},
                                           StepCase{"ClockBack50msWithJitter", -50'000, 1500, 1},
                                           // Inside the jitter of a late callback: followed, not a new start.
                                           StepCase{"SmallStepFollowed", 3'000, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// SDL's disk driver sleeps from buffer to buffer: when it oversleeps, its clock moves on for
// good, by less than a stall. The line follows within the last few reports.
TEST(TimelineTest, AClockThatMovesOnByLessThanAStallIsFollowedWithinAFewReports) {
  Device device{0, 50, 1000, 3'000};
  Timeline timeline;
  timeline.Reset(kRate);
  for (int64 buffer = 0; buffer < 1200; ++buffer) {
    timeline.Report(buffer * kBuffer, device.Report(buffer));
    const double error = ErrorFrames(timeline, device, (buffer + 1) * kBuffer + kBuffer / 2);
    if (buffer >= kSecond) {
      // Never early by more than the jitter and a few frames (while the rate check takes the
      // step for a change of rate).
      ASSERT_GE(error, -3.0 - device.jitter / kFrameUs) << buffer;
    }
    if (buffer >= 1000 + TimelineFit::kLast) {
      ASSERT_LE(error, 2.5 + device.jitter / kFrameUs) << buffer;
    }
  }
  EXPECT_EQ(0, timeline.Resyncs());
}

// SDL's disk driver sleeps a whole number of milliseconds for each buffer and oversleeps by a
// little every time, never catching up: its clock is where the last callback left it, a few
// percent fast and wandering. From the first second on, the line's error moves by well under a
// millisecond (44 frames).
TEST(TimelineTest, ADeviceThatSleepsFromBufferToBufferIsFollowedClosely) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> oversleep(0, 150);
  std::vector<double> plays{5e6};
  for (int64 buffer = 1; buffer <= 40 * kSecond; ++buffer) plays.push_back(plays.back() + 11'000 + oversleep(random));
  Timeline timeline;
  timeline.Reset(kRate);
  Band settled;
  for (int64 buffer = 0; buffer + 2 < int64(plays.size()); ++buffer) {
    timeline.Report(buffer * kBuffer, bigtime_t(std::llround(plays[size_t(buffer)])));
    // Where the middle of the buffer after this one plays: between its start and the next's.
    const int64 frame = (buffer + 1) * kBuffer + kBuffer / 2;
    const double plays_at = (plays[size_t(buffer + 1)] + plays[size_t(buffer + 2)]) / 2;
    if (buffer >= kSecond) settled.Add((plays_at - timeline.Line().TimeOf(frame)) / kFrameUs);
  }
  EXPECT_LE(settled.Spread(), 28.0);
  EXPECT_EQ(0, timeline.Resyncs());
}

TEST(TimelineTest, OneLateCallbackThatLosesNothingLeavesTheLineAlone) {
  Device device;
  Timeline timeline;
  timeline.Reset(kRate);
  for (int64 buffer = 0; buffer < 500; ++buffer) {
    // Buffer 300 comes 30 ms late; the device had enough queued, so its clock goes on.
    const bigtime_t late = buffer == 300 ? 30'000 : 0;
    timeline.Report(buffer * kBuffer, device.Report(buffer) + late);
    ASSERT_LE(std::fabs(ErrorFrames(timeline, device, (buffer + 1) * kBuffer)), 1.0) << buffer;
  }
  EXPECT_EQ(0, timeline.Resyncs());
}

TEST(TimelineTest, ResetStartsANewOutputAtItsRate) {
  Device device{0, 1500};
  Timeline timeline;
  timeline.Reset(kRate);
  for (int64 buffer = 0; buffer < 300; ++buffer) {
    timeline.Report(buffer * kBuffer, device.Report(buffer));
  }
  timeline.Reset(48000);
  EXPECT_EQ(0, timeline.Resyncs());
  timeline.Report(0, 90'000'000);
  EXPECT_EQ(0, timeline.FrameAt(90'000'000));
  EXPECT_EQ(48000, timeline.FrameAt(91'000'000));
}

TEST(TimelineTest, FramesThatDoNotAdvanceStartTheFitAgain) {
  Device device;
  Timeline timeline;
  timeline.Reset(kRate);
  for (int64 buffer = 0; buffer < 300; ++buffer) {
    timeline.Report(buffer * kBuffer, device.Report(buffer));
  }
  // An output that began again at frame 0 without a reset, a second later.
  timeline.Report(0, device.Report(300) + 1'000'000);
  EXPECT_EQ(1, timeline.Resyncs());
  EXPECT_EQ(0, timeline.FrameAt(device.Report(300) + 1'000'000));
}

}  // namespace
}  // namespace zolt
