// zolt-play end to end: the built tool decodes a sound file and plays it on SDL's disk driver,
// whose file the tests read back as the device's output (16-bit stereo at 44100 Hz). The disk
// driver paces itself in real time, so each run lasts about as long as its sound.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DeviceClockOnsets.h"
#include "StereoCapture.h"
#include "TimingRecord.h"
#include "ToneFile.h"
#include "ToolProcess.h"
#include "support/Errors.h"

namespace {

constexpr int32 kRate = 44100;
constexpr double kFullScale = 32767.0;

// The tempo must show in the capture: each gap near the step period, which tells a right
// tempo from a wrong one. How close the onsets come is a matter of timing, measured by the
// benchmarks, not here: SDL's disk driver sleeps a whole number of milliseconds per buffer
// (11 ms for 11.6 ms of audio), so its frames run a few percent off real time, and on a
// loaded machine the step thread and the driver wake up late now and then.
constexpr double kGapTolerance = 0.25;
constexpr double kMeanTolerance = 0.10;

double FramesToMs(double frames) { return frames * 1000.0 / kRate; }

class ZoltPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "zolt-play-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string WriteTone(const ToneFile& tone) {
    const std::string path = dir_ + "/tone.wav";
    std::string error;
    EXPECT_TRUE(::WriteTone(path, tone, &error)) << error;
    return path;
  }

  ToolResult Play(const std::vector<std::string>& args) {
    return RunTool(ZOLT_PLAY_PATH, args, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", CapturePath()}}, dir_);
  }

  StereoCapture Captured() const { return StereoCapture::Load(CapturePath()); }
  std::string CapturePath() const { return dir_ + "/device.raw"; }

  std::string dir_;
};

TEST_F(ZoltPlayTest, PlaysEveryFrameOfTheFileOnceAndWaitsForTheEnd) {
  const std::string file = WriteTone({SF_FORMAT_PCM_16, 1, 0.2});
  const ToolResult run = Play({file});
  ASSERT_FALSE(run.timed_out);
  ASSERT_EQ(0, run.exit_code) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("8820 frames")) << run.out;

  const StereoCapture capture = Captured();
  const int32 peak = capture.Peak(0);
  ASSERT_GT(peak, 1000) << "silent capture of " << capture.Frames() << " frames";
  EXPECT_EQ(1u, capture.Onsets(0, peak / 10, kOnsetGap).size());
  // The whole sound reached the device before the tool closed it.
  EXPECT_NEAR(200.0, FramesToMs(double(capture.SoundSpan(0, peak / 10))), 1.0);
}

struct StepCase {
  int bpm;
  int steps;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.bpm << " bpm, " << c.steps << " steps"; }

class ZoltPlayStepTest : public ZoltPlayTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ZoltPlayStepTest, StartsTheSampleOncePerStepAtTheStepPeriod) {
  const StepCase c = GetParam();
  const std::string file = WriteTone({SF_FORMAT_PCM_16, 1, 0.02});
  const ToolResult run = Play({file, "--bpm", std::to_string(c.bpm), "--steps", std::to_string(c.steps)});
  ASSERT_FALSE(run.timed_out);
  ASSERT_EQ(0, run.exit_code) << run.err;

  const StereoCapture capture = Captured();
  const int32 peak = capture.Peak(0);
  ASSERT_GT(peak, 1000);
  const std::vector<int64> onsets = capture.Onsets(0, peak / 10, kOnsetGap);
  ASSERT_EQ(size_t(c.steps), onsets.size());
  const double period_ms = 15000.0 / c.bpm;
  for (size_t i = 1; i < onsets.size(); ++i) {
    EXPECT_NEAR(period_ms, FramesToMs(double(onsets[i] - onsets[i - 1])), kGapTolerance * period_ms)
        << "between onsets " << i - 1 << " and " << i;
  }
  const double mean_ms = FramesToMs(double(onsets.back() - onsets.front())) / (c.steps - 1);
  EXPECT_NEAR(period_ms, mean_ms, kMeanTolerance * period_ms);
}

INSTANTIATE_TEST_SUITE_P(Tempi, ZoltPlayStepTest, ::testing::Values(StepCase{300, 8}, StepCase{150, 4}));

// On the device's own clock: each onset in the capture at the time the device was handed its
// frame, against the stamp of its start plus the mixer's latency, once the timeline has had a
// second of the device. How close they come is for the benchmarks and the report (printed
// here: SDL's disk driver oversleeps by milliseconds on a loaded machine, and its clock steps
// with it); the test holds a sane bound, far below what a timeline that lost the device's
// rate gives (the driver runs a few percent fast: about 100 ms over the measured onsets).
TEST_F(ZoltPlayTest, OnsetsLandAtTheirStampsOnTheDevicesClock) {
  constexpr size_t kSteps = 32;
  constexpr double kSaneSpreadMs = 20.0;
  const std::string file = WriteTone({SF_FORMAT_PCM_16, 1, 0.02});
  const std::string log = dir_ + "/timing.txt";
  const ToolResult run = Play({file, "--bpm", "140", "--steps", std::to_string(kSteps), "--timing", log});
  ASSERT_FALSE(run.timed_out);
  ASSERT_EQ(0, run.exit_code) << run.err;

  const TimingRecord timing = TimingRecord::Load(log);
  ASSERT_EQ(kRate, timing.Rate());
  ASSERT_EQ(kSteps, timing.Starts().size());
  ASSERT_GT(timing.Buffers(), 200u);
  const StereoCapture capture = Captured();
  ASSERT_GT(capture.Peak(0), 1000);
  const std::optional<OnsetLateness> lateness = MeasureOnsets(capture, timing);
  ASSERT_TRUE(lateness.has_value()) << "not one onset per start";
  const std::vector<double>& late_ms = lateness->late_ms;
  ASSERT_GE(late_ms.size(), kSteps / 2);
  const auto [low, high] = std::minmax_element(late_ms.begin(), late_ms.end());
  std::printf(
      "onsets on the device clock after its first second: %zu, late by %.3f .. %.3f ms, "
      "spread %.3f ms (%.0f frames)\n",
      late_ms.size(), *low, *high, *high - *low, (*high - *low) * kRate / 1e3);
  EXPECT_LE(*high - *low, kSaneSpreadMs);
  EXPECT_LE(std::fabs(*low), kSaneSpreadMs);
  EXPECT_LE(std::fabs(*high), kSaneSpreadMs);
}

TEST_F(ZoltPlayTest, SaysSoWhenTheTimingLogCannotBeWritten) {
  const std::string file = WriteTone({});
  const std::string log = dir_ + "/no-folder/timing.txt";
  const ToolResult run = Play({file, "--timing", log});
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(1, run.exit_code);
  const std::string said = "zolt-play: " + log + ": " + strerror(ENOENT) + "\n";
  ASSERT_GE(run.err.size(), said.size()) << run.err;
  EXPECT_EQ(said, run.err.substr(run.err.size() - said.size()));  // after SDL's own notices
}

struct LevelCase {
  const char* name;
  ToneFile tone;
  double volume;
  double pan;
  double left;  // expected peak of each channel, as a fraction of the tone's own peak
  double right;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class ZoltPlayLevelTest : public ZoltPlayTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ZoltPlayLevelTest, PeakFollowsVolumeAndPan) {
  const LevelCase c = GetParam();
  const std::string file = WriteTone(c.tone);
  const ToolResult run = Play({file, "--volume", std::to_string(c.volume), "--pan", std::to_string(c.pan)});
  ASSERT_FALSE(run.timed_out);
  ASSERT_EQ(0, run.exit_code) << run.err;

  const StereoCapture capture = Captured();
  const double tone_peak = kToneAmplitude * kFullScale;
  EXPECT_NEAR(c.left * tone_peak, capture.Peak(0), 0.01 * tone_peak + 2) << "left";
  EXPECT_NEAR(c.right * tone_peak, capture.Peak(1), 0.01 * tone_peak + 2) << "right";
}

constexpr double kCentre = std::numbers::sqrt2 / 2.0;  // constant-power gain at the centre

INSTANTIATE_TEST_SUITE_P(
    Settings, ZoltPlayLevelTest,
    ::testing::Values(LevelCase{"Full", {}, 1.0, 0.0, kCentre, kCentre},
                      LevelCase{"Half", {}, 0.5, 0.0, 0.5 * kCentre, 0.5 * kCentre},
                      LevelCase{"Quarter", {}, 0.25, 0.0, 0.25 * kCentre, 0.25 * kCentre},
                      LevelCase{"Left", {}, 1.0, -5.0, 1.0, 0.0}, LevelCase{"HalfRight", {}, 0.5, 5.0, 0.0, 0.5},
                      LevelCase{"Float", {SF_FORMAT_FLOAT, 1, 0.05}, 1.0, -5.0, 1.0, 0.0},
                      // Each channel of a stereo file keeps its side.
                      LevelCase{"StereoFile", {SF_FORMAT_PCM_16, 2, 0.05}, 1.0, 0.0, kCentre, 0.0}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

TEST_F(ZoltPlayTest, FallsBackToTheNullSinkWithoutADeviceAndSaysSo) {
  const std::string file = WriteTone({});
  const ToolResult run = RunTool(ZOLT_PLAY_PATH, {file}, {{"SDL_AUDIODRIVER", "zolt-no-such-driver"}}, dir_);
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(0, run.exit_code) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("null sink")) << run.err;
}

struct BadFileCase {
  const char* name;
  const char* leaf;      // inside the scratch directory
  const char* contents;  // nullptr: not written (a directory, or a missing file)
  bool directory;
  status_t status;
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class ZoltPlayBadFileTest : public ZoltPlayTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(ZoltPlayBadFileTest, ExitsWithTheDecodersStatus) {
  const BadFileCase c = GetParam();
  const std::string path = dir_ + "/" + c.leaf;
  if (c.directory) std::filesystem::create_directory(path);
  if (c.contents != nullptr) std::ofstream(path) << c.contents;

  const ToolResult run = Play({path});
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(1, run.exit_code);
  EXPECT_EQ("zolt-play: " + path + ": " + strerror(c.status) + "\n", run.err);
  EXPECT_EQ("", run.out);
}

INSTANTIATE_TEST_SUITE_P(Files, ZoltPlayBadFileTest,
                         ::testing::Values(BadFileCase{"Directory", "folder.wav", nullptr, true, B_IS_A_DIRECTORY},
                                           BadFileCase{"Empty", "empty.wav", "", false, B_ERROR},
                                           BadFileCase{"Text", "notes.wav", "not a sound at all\n", false, B_ERROR},
                                           BadFileCase{"Missing", "missing.wav", nullptr, false, B_ENTRY_NOT_FOUND},
                                           BadFileCase{"MissingFolder", "no-folder/x.wav", nullptr, false,
                                                       B_ENTRY_NOT_FOUND}),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

class ZoltPlayUsageTest : public ZoltPlayTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(ZoltPlayUsageTest, AnswersABadCommandLineWithTheUsage) {
  const ToolResult run = Play(GetParam());
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(2, run.exit_code);
  EXPECT_EQ(0u, run.err.rfind("usage: zolt-play FILE", 0)) << run.err;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ZoltPlayUsageTest,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"a.wav", "b.wav"},
                                           std::vector<std::string>{"a.wav", "--bpm"},
                                           std::vector<std::string>{"a.wav", "--bpm", "19"},
                                           std::vector<std::string>{"a.wav", "--steps", "2.5"},
                                           std::vector<std::string>{"a.wav", "--pan", "-6"},
                                           std::vector<std::string>{"a.wav", "--volume", "loud"},
                                           std::vector<std::string>{"a.wav", "--timing"},
                                           std::vector<std::string>{"a.wav", "--speed", "2"}));

}  // namespace
