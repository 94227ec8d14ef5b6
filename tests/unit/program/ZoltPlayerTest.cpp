#include "app/ZoltPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <span>
#include <thread>

#include "app/Globals.h"
#include "app/PlayerPause.h"
#include "app/Shared.h"
#include "midi/Synth.h"
#include "testing/ManualAudioSink.h"
#include "testing/VirtualClock.h"
#include "tests/unit/program/SongFixture.h"
#include "tests/unit/program/StartRecorder.h"

namespace {

constexpr bigtime_t kStart = 1'000'000;
constexpr bigtime_t kSecs140 = 107142;

class ZoltPlayerTest : public SongFixture {
 protected:
  ~ZoltPlayerTest() override {
    // As at quit: the thread ends while the clock and the recorder are still there.
    player_.Stop();
    if (player_.player_thread != 0) kill_thread(player_.player_thread);
    player_.player_thread = 0;
  }

  void SetUp() override {
    bpm = 140;
    // Nothing pulls it: the voices stay scheduled, and no device plays.
    zolt::InstallAudioSink(std::make_unique<zolt::testing::ManualAudioSink>());
  }

  void StartAndSettle(int32 mode) {
    ASSERT_EQ(player_.Start(mode), B_OK);
    ASSERT_TRUE(clock_.WaitForSleepers(1));
  }
  void Steps(int count) {
    for (int k = 0; k < count; k++) ASSERT_TRUE(clock_.RunUntilNextSleep()) << k;
  }
  void TurnOn(int32 pattern, int32 track, int32 s) { StoreShared(Line(pattern, track)->steps[s].on, 1); }
  // Real time for a player that should stay still to show that it does not.
  static void Linger() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

  zolt::testing::VirtualClock clock_{kStart};
  StartRecorder recorder_;
};

// Fills a record with `frames` frames of a loud constant, so that its voice is heard.
void MakeLoud(zoltsample* record, int64 frames) {
  record->frames = frames;
  record->data = realloc(record->data, static_cast<size_t>(frames) * 2);
  for (int16& v : std::span(static_cast<int16*>(record->data), static_cast<size_t>(frames))) v = 8000;
}

bool AllSilent(const std::vector<int16>& audio) {
  return std::all_of(audio.begin(), audio.end(), [](int16 v) { return v == 0; });
}

TEST_F(ZoltPlayerTest, SetsUpTheSynthesizerAtEveryStart) {
  be_synth->SetInterpolation(B_LINEAR_INTERPOLATION);
  be_synth->SetSamplingRate(22050);
  be_synth->SetVoiceLimits(4, 4, 4);
  StartAndSettle(0);
  EXPECT_EQ(be_synth->Interpolation(), B_DROP_SAMPLE);
  EXPECT_EQ(be_synth->SamplingRate(), 44100);
  EXPECT_EQ(be_synth->MaxSynthVoices(), 0);
  EXPECT_EQ(be_synth->MaxSampleVoices(), 32);
  EXPECT_EQ(be_synth->LimiterThreshhold(), 8);
  EXPECT_EQ(secs, kSecs140);
  EXPECT_TRUE(player_.playing);
  EXPECT_GT(player_.player_thread, 0);
}

TEST_F(ZoltPlayerTest, WithoutTracksOnlyWaits) {
  StartAndSettle(0);
  for (int k = 1; k <= 20; k++) {
    EXPECT_EQ(clock_.NextWakeTime(), kStart + k * kSecs140) << k;
    Steps(1);
  }
  EXPECT_TRUE(recorder_.Starts().empty());
}

// Four tracks on step 0: on and enabled, on but silent, off, on with volume and pan set.
TEST_F(ZoltPlayerTest, StartsTheLinesWhoseStepIsOnAndWhichSound) {
  for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) AddTrack(name, 22050.0f);
  TurnOn(0, 0, 0);
  TurnOn(0, 1, 0);
  Line(0, 1)->enabled = 0;
  TurnOn(0, 3, 0);
  Line(0, 3)->pan = 0.5f;
  Line(0, 3)->rate = 30000.0f;
  zoltsample* wide = Line(0, 3)->sample;
  wide->channels = 2;
  wide->frames = 16;
  wide->sample_size = 4;
  wide->format = 0x24;
  TurnOn(0, 0, 1);
  Line(0, 0)->pan = -0.1f;
  Line(0, 0)->volume = 0.5f;
  Line(0, 0)->steps[1].level = 0.5f;

  StartAndSettle(0);
  Steps(1);

  const zolt::SampleStart expected[] = {
      {Line(0, 0)->sample->data, 64, 2, 1, 22050.0, 0.4, -1.0, 0x2, kStart},
      {wide->data, 16, 4, 2, 30000.0, 0.8, 5.0, 0x24, kStart},
      {Line(0, 0)->sample->data, 64, 2, 1, 22050.0, 0.25, -1.0, 0x2, kStart + kSecs140},
  };
  const std::vector<zolt::SampleStart> starts = recorder_.Starts();
  ASSERT_EQ(starts.size(), std::size(expected));
  for (size_t k = 0; k < starts.size(); k++) {
    const zolt::SampleStart& s = starts[k];
    const zolt::SampleStart& e = expected[k];
    EXPECT_EQ(s.data, e.data) << k;
    EXPECT_EQ(s.frames, e.frames) << k;
    EXPECT_EQ(s.bytes_per_sample, e.bytes_per_sample) << k;
    EXPECT_EQ(s.channels, e.channels) << k;
    EXPECT_EQ(s.pitch, e.pitch) << k;
    EXPECT_FLOAT_EQ(static_cast<float>(s.volume), static_cast<float>(e.volume)) << k;
    EXPECT_FLOAT_EQ(static_cast<float>(s.stereo_position), static_cast<float>(e.stereo_position)) << k;
    EXPECT_EQ(s.raw_format, e.raw_format) << k;
    EXPECT_EQ(s.stamp, e.stamp) << k;
  }
}

TEST_F(ZoltPlayerTest, StopResetsAndRestartBeginsAtStepZero) {
  AddTrack("kick.wav");
  TurnOn(0, 0, 0);
  StartAndSettle(0);
  EXPECT_EQ(controls_.Label(PlayerButton::kPlay), "Stop");
  EXPECT_FALSE(controls_.Enabled(PlayerButton::kPlayAll));
  Steps(5);
  const thread_id first = player_.player_thread;

  player_.Stop();
  EXPECT_FALSE(player_.playing);
  EXPECT_EQ(controls_.Label(PlayerButton::kPlay), "Play");
  EXPECT_EQ(controls_.Label(PlayerButton::kPlayAll), "Play All");
  EXPECT_TRUE(controls_.Enabled(PlayerButton::kPlay));
  EXPECT_TRUE(controls_.Enabled(PlayerButton::kPlayAll));
  ASSERT_EQ(controls_.statuses.size(), 1u);
  EXPECT_EQ(controls_.statuses[0], "     Zolt   0");
  clock_.AdvanceBy(20 * kSecs140);
  Linger();
  ASSERT_EQ(recorder_.Starts().size(), 1u);

  const bigtime_t restart = clock_.Now();
  StartAndSettle(0);
  EXPECT_NE(player_.player_thread, first);
  // Ended and joined, not left suspended (a kill of a live thread would succeed).
  EXPECT_EQ(kill_thread(first), B_BAD_THREAD_ID);
  const std::vector<zolt::SampleStart> starts = recorder_.Starts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1].stamp, restart);
}

// Mode 0 loops over exactly sixteen steps: step 15 sounds, and step 0 comes right after it.
TEST_F(ZoltPlayerTest, PlayLoopsOverSixteenSteps) {
  AddTrack("kick.wav");
  TurnOn(0, 0, 0);
  TurnOn(0, 0, kStepCount - 1);
  Line(0, 0)->steps[kStepCount - 1].level = 0.5f;
  StartAndSettle(0);
  Steps(3 * kStepCount);

  const int64 expected_steps[] = {0, 15, 16, 31, 32, 47, 48};
  const std::vector<zolt::SampleStart> starts = recorder_.Starts();
  ASSERT_EQ(starts.size(), std::size(expected_steps));
  for (size_t k = 0; k < starts.size(); k++) {
    EXPECT_EQ(starts[k].stamp, kStart + expected_steps[k] * kSecs140) << k;
    EXPECT_FLOAT_EQ(static_cast<float>(starts[k].volume), k % 2 == 0 ? 0.8f : 0.5f) << k;
  }
}

// A long sample started by the player stops sounding at Stop, though its data goes on.
TEST_F(ZoltPlayerTest, StopSilencesTheSamplesThatSound) {
  auto owned = std::make_unique<zolt::testing::ManualAudioSink>();
  zolt::testing::ManualAudioSink* sink = owned.get();
  zolt::InstallAudioSink(std::move(owned));
  AddTrack("pad.wav");
  MakeLoud(Line(0, 0)->sample, 44100);
  TurnOn(0, 0, 0);
  StartAndSettle(0);
  // Past the output latency and into the sound.
  ASSERT_FALSE(AllSilent(sink->Pull(4096)));
  ASSERT_TRUE(sample.IsPlaying());

  player_.Stop();
  EXPECT_FALSE(sample.IsPlaying());
  EXPECT_TRUE(AllSilent(sink->Pull(4096)));
}

TEST_F(ZoltPlayerTest, StopWhenIdleOnlyRewritesTheStatus) {
  player_.Stop();
  EXPECT_EQ(player_.player_thread, 0);
  ASSERT_EQ(controls_.statuses.size(), 1u);
  EXPECT_EQ(controls_.statuses[0], "     Zolt   0");
}

TEST_F(ZoltPlayerTest, StartWhilePlayingChangesNothing) {
  StartAndSettle(1);
  const thread_id thread = player_.player_thread;
  EXPECT_EQ(controls_.Label(PlayerButton::kPlayAll), "Stop");
  EXPECT_FALSE(controls_.Enabled(PlayerButton::kPlay));
  EXPECT_EQ(player_.Start(0), B_OK);
  EXPECT_EQ(player_.player_thread, thread);
  EXPECT_EQ(controls_.Label(PlayerButton::kPlay), "Play");
  EXPECT_EQ(controls_.Label(PlayerButton::kPlayAll), "Stop");
}

// The window switches the pattern on show while the player is between two lines of a step.
TEST_F(ZoltPlayerTest, SwitchingPatternTakesEffectAtTheNextLine) {
  AddEmptyPattern();
  AddTrack("kick.wav");
  AddTrack("snare.wav");
  TurnOn(0, 0, 0);
  TurnOn(0, 1, 0);
  TurnOn(1, 1, 0);
  Line(1, 1)->volume = 0.5f;
  TurnOn(1, 0, 1);
  BList* second = song_.PatternAt(1);
  recorder_.OnStart([this, second](const zolt::SampleStart&) { StoreShared(song_.current, second); });

  StartAndSettle(0);
  recorder_.OnStart(nullptr);
  Steps(1);

  const std::vector<zolt::SampleStart> starts = recorder_.Starts();
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].data, Line(0, 0)->sample->data);
  EXPECT_FLOAT_EQ(static_cast<float>(starts[0].volume), 0.8f);
  EXPECT_EQ(starts[1].data, Line(1, 1)->sample->data);
  EXPECT_FLOAT_EQ(static_cast<float>(starts[1].volume), 0.4f);
  EXPECT_EQ(starts[1].stamp, kStart);
  EXPECT_EQ(starts[2].data, Line(1, 0)->sample->data);
  EXPECT_EQ(starts[2].stamp, kStart + kSecs140);
}

// Play All: each pattern for sixteen steps, in order, then from pattern 0 again.
TEST_F(ZoltPlayerTest, PlayAllWalksThePatternsInOrder) {
  AddEmptyPattern();
  AddEmptyPattern();
  AddTrack("kick.wav");
  for (int32 p = 0; p < 3; p++) {
    TurnOn(p, 0, 0);
    Line(p, 0)->steps[0].level = 0.1f * static_cast<float>(p + 1);
  }
  StartAndSettle(1);
  Steps(4 * kStepCount);

  const std::vector<zolt::SampleStart> starts = recorder_.Starts();
  const float levels[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f};
  ASSERT_EQ(starts.size(), std::size(levels));
  for (size_t k = 0; k < starts.size(); k++) {
    EXPECT_FLOAT_EQ(static_cast<float>(starts[k].volume), levels[k]) << k;
    EXPECT_EQ(starts[k].stamp, kStart + static_cast<bigtime_t>(k) * kStepCount * kSecs140) << k;
  }
}

TEST_F(ZoltPlayerTest, PlayAllRestartsAtPatternZero) {
  AddEmptyPattern();
  AddTrack("kick.wav");
  TurnOn(0, 0, 0);
  TurnOn(1, 0, 0);
  Line(1, 0)->steps[0].level = 0.3f;
  StartAndSettle(1);
  Steps(kStepCount + 2);
  player_.Stop();
  StartAndSettle(1);

  const std::vector<zolt::SampleStart> starts = recorder_.Starts();
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_FLOAT_EQ(static_cast<float>(starts[1].volume), 0.3f);
  EXPECT_FLOAT_EQ(static_cast<float>(starts[2].volume), 0.8f);
}

TEST_F(ZoltPlayerTest, PlayAllCountsThePatternsOnce) {
  AddTrack("kick.wav");
  TurnOn(0, 0, 0);
  StartAndSettle(1);
  {
    PlayerPause pause(player_);
    auto* added = new BList;
    line* copy = static_cast<line*>(malloc(sizeof(line)));
    *copy = *Line(0, 0);
    copy->sample->linked++;
    copy->steps[0].level = 0.3f;
    added->AddItem(copy);
    song_.patterns->AddItem(added);
  }
  // Let go, the player comes back to its wait.
  ASSERT_TRUE(clock_.WaitForSleepers(1));
  Steps(2 * kStepCount);
  const std::vector<zolt::SampleStart> starts = recorder_.Starts();
  ASSERT_EQ(starts.size(), 3u);
  for (const zolt::SampleStart& s : starts) EXPECT_FLOAT_EQ(static_cast<float>(s.volume), 0.8f);
}

TEST_F(ZoltPlayerTest, NewTempoTakesEffectAtTheNextStep) {
  StartAndSettle(0);
  EXPECT_EQ(clock_.NextWakeTime(), kStart + kSecs140);
  StoreShared(secs, 50000);  // as the tempo message at 300 bpm does
  EXPECT_EQ(clock_.NextWakeTime(), kStart + kSecs140);
  Steps(1);
  EXPECT_EQ(clock_.NextWakeTime(), kStart + kSecs140 + 50000);
  Steps(1);
  EXPECT_EQ(clock_.NextWakeTime(), kStart + kSecs140 + 2 * 50000);
}

TEST_F(ZoltPlayerTest, PauseHoldsThePlayerAndLetsItGoOn) {
  AddTrack("kick.wav");
  for (int32 s = 0; s < kStepCount; s++) TurnOn(0, 0, s);
  StartAndSettle(0);
  {
    PlayerPause pause(player_);
    PlayerPause nested(player_);
    clock_.AdvanceBy(3 * kSecs140);
    Linger();
    EXPECT_EQ(recorder_.Starts().size(), 1u);
  }
  ASSERT_TRUE(clock_.WaitForSleepers(1));
  EXPECT_EQ(recorder_.Starts().size(), 2u);
}

TEST_F(ZoltPlayerTest, StoppedPlayerStaysStoppedAcrossAPause) {
  AddTrack("kick.wav");
  for (int32 s = 0; s < kStepCount; s++) TurnOn(0, 0, s);
  StartAndSettle(0);
  player_.Stop();
  { PlayerPause pause(player_); }
  clock_.AdvanceBy(3 * kSecs140);
  Linger();
  EXPECT_EQ(recorder_.Starts().size(), 1u);
  EXPECT_FALSE(player_.playing);
}

// Two tracks sound on step 0 (line 1 on step 1 too), and the player is held inside the
// Start of line 0: it has passed that record's data and reads line 1 next. Line 1's record
// is long and loud; the window thread replaces it, as a sample replacement does.
class HeldStepTest : public ZoltPlayerTest {
 protected:
  void SetUp() override {
    ZoltPlayerTest::SetUp();
    auto owned = std::make_unique<zolt::testing::ManualAudioSink>();
    sink_ = owned.get();
    zolt::InstallAudioSink(std::move(owned));
    AddTrack("held.wav");  // 64 silent frames
    AddTrack("gone.wav");
    gone_ = Line(0, 1)->sample;
    MakeLoud(gone_, 44100);
    gone_data_ = gone_->data;
    fresh_ = MakeSample("fresh.wav");
    TurnOn(0, 0, 0);
    TurnOn(0, 1, 0);
    TurnOn(0, 1, 1);
    const void* held_data = Line(0, 0)->sample->data;
    recorder_.OnStart([this, held_data, going = go_.get_future().share()](const zolt::SampleStart& start) {
      if (start.data != held_data || !first_.exchange(false)) return;
      held_.set_value();
      going.wait();
    });
  }
  // The player must not stay held when the fixture stops it.
  ~HeldStepTest() override { Go(); }

  // Starts playback; false if the player never reached the hold.
  bool StartHeld() {
    EXPECT_EQ(player_.Start(0), B_OK);
    return held_.get_future().wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  }
  void Go() {
    if (!let_go_) go_.set_value();
    let_go_ = true;
  }
  // Points line 1 to the fresh record and releases the old one; returns how many starts
  // came before the release.
  size_t ReplaceGone(const PlayerPause& pause) {
    fresh_->linked = 1;
    StoreShared(Line(0, 1)->sample, fresh_);
    gone_->linked = 0;
    const size_t before = recorder_.Starts().size();
    song_.ReleaseSample(pause, gone_);
    return before;
  }
  void ExpectNoStartOfGoneAfter(size_t before) {
    const std::vector<zolt::SampleStart> starts = recorder_.Starts();
    for (size_t k = before; k < starts.size(); k++) EXPECT_NE(starts[k].data, gone_data_) << k;
  }

  zolt::testing::ManualAudioSink* sink_ = nullptr;
  zoltsample* gone_ = nullptr;
  const void* gone_data_ = nullptr;  // only compared once released
  zoltsample* fresh_ = nullptr;

 private:
  std::promise<void> held_;
  std::promise<void> go_;
  std::atomic<bool> first_{true};
  bool let_go_ = false;
};

TEST_F(HeldStepTest, PauseTakenInsideAStepWaitsForItsEndAndNothingPlaysTheReleasedRecord) {
  ASSERT_TRUE(StartHeld());
  std::atomic<bool> paused{false};
  size_t before = 0;
  std::thread window([&] {
    PlayerPause pause(player_);
    paused.store(true);
    before = ReplaceGone(pause);
  });
  // Real time for the pause to be asked for while the step is held.
  Linger();
  EXPECT_FALSE(paused.load()) << "the pause returned while the player was inside a step";
  Go();
  window.join();
  recorder_.OnStart(nullptr);

  // Step 0 ended before the release: both its starts came first.
  EXPECT_EQ(before, 2u);
  // The voice started on the released block ended with it.
  EXPECT_TRUE(AllSilent(sink_->Pull(8192)));
  EXPECT_FALSE(sample.IsPlaying());

  ASSERT_TRUE(clock_.WaitForSleepers(1));
  Steps(1);
  ExpectNoStartOfGoneAfter(before);
  const std::vector<zolt::SampleStart> starts = recorder_.Starts();
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[2].data, fresh_->data);
  EXPECT_EQ(starts[2].stamp, kStart + kSecs140);
}

// Stop may leave the thread parked inside a step, about to start line 1: released under a
// pause, that record must never be started, as the thread is ended, not resumed.
TEST_F(HeldStepTest, PlayerStoppedInsideAStepIsEndedNotResumedOntoAReleasedRecord) {
  ASSERT_TRUE(StartHeld());
  std::thread window([this] { player_.Stop(); });
  // Real time for Stop to ask for the suspension while the step is held.
  Linger();
  Go();
  window.join();
  size_t before = 0;
  {
    PlayerPause pause(player_);
    before = ReplaceGone(pause);
  }
  EXPECT_FALSE(player_.playing);

  ASSERT_EQ(player_.Start(0), B_OK);
  ASSERT_TRUE(clock_.WaitForSleepers(1));
  recorder_.OnStart(nullptr);
  ExpectNoStartOfGoneAfter(before);
  EXPECT_EQ(recorder_.Starts().back().data, fresh_->data);
  EXPECT_TRUE(AllSilent(sink_->Pull(8192)));
  EXPECT_FALSE(sample.IsPlaying());
}

// A player whose thread cannot be made.
class NoThreadPlayer : public ZoltPlayer {
 public:
  using ZoltPlayer::ZoltPlayer;

 protected:
  thread_id SpawnPlayer(thread_func, void*) override { return B_NO_MORE_THREADS; }
};

TEST_F(ZoltPlayerTest, StartWithoutAThreadLeavesPlaybackOff) {
  FakeControls controls;
  NoThreadPlayer player(song_, controls);
  for (int32 mode : {0, 1}) {
    EXPECT_EQ(player.Start(mode), B_NO_MORE_THREADS) << mode;
    EXPECT_FALSE(player.playing);
    EXPECT_EQ(player.player_thread, 0);
    EXPECT_EQ(controls.Label(PlayerButton::kPlay), "Play");
    EXPECT_EQ(controls.Label(PlayerButton::kPlayAll), "Play All");
    EXPECT_TRUE(controls.Enabled(PlayerButton::kPlay));
    EXPECT_TRUE(controls.Enabled(PlayerButton::kPlayAll));
  }
}

// A player whose new thread is made but cannot be let run.
class NoResumePlayer : public ZoltPlayer {
 public:
  using ZoltPlayer::ZoltPlayer;
  thread_id refused = 0;

 protected:
  status_t ResumePlayer(thread_id id) override {
    refused = id;
    return B_NO_MEMORY;
  }
};

TEST_F(ZoltPlayerTest, StartWhoseThreadCannotRunEndsItAndLeavesPlaybackOff) {
  FakeControls controls;
  NoResumePlayer player(song_, controls);
  for (int32 mode : {0, 1}) {
    EXPECT_EQ(player.Start(mode), B_NO_MEMORY) << mode;
    ASSERT_NE(player.refused, 0) << mode;
    // Ended and joined by Start: nothing is left to kill.
    EXPECT_EQ(kill_thread(player.refused), B_BAD_THREAD_ID) << mode;
    EXPECT_FALSE(player.playing);
    EXPECT_EQ(player.player_thread, 0);
    EXPECT_EQ(controls.Label(PlayerButton::kPlay), "Play");
    EXPECT_EQ(controls.Label(PlayerButton::kPlayAll), "Play All");
    EXPECT_TRUE(controls.Enabled(PlayerButton::kPlay));
    EXPECT_TRUE(controls.Enabled(PlayerButton::kPlayAll));
    player.refused = 0;
  }
  EXPECT_TRUE(recorder_.Starts().empty());
}

}  // namespace
