// Rows while the player plays, on the virtual clock and a manual output: the mute box
// silences its track from the next step, and a sample freed by the row's sample link
// ("Delete") or by a relink from the name box's menu while it is sounding has its voice
// ended before it is freed (run under ASan, a voice reading freed data fails here).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "RowsFixture.h"
#include "app/Globals.h"
#include "interface/CheckBox.h"
#include "interface/MenuItem.h"
#include "interface/PictureButton.h"
#include "interface/PopUpMenu.h"
#include "kernel/OS.h"
#include "midi/Mixer.h"
#include "midi/Synth.h"
#include "rows/DropView.h"
#include "testing/AlertAnswers.h"
#include "testing/ManualAudioSink.h"
#include "testing/VirtualClock.h"
#include "unit/interface/MenuTestSupport.h"
#include "unit/program/StartRecorder.h"

namespace zolt::testing {
namespace {

constexpr bigtime_t kStart = 1'000'000;
constexpr bigtime_t kSecs140 = 107142;
constexpr int32 kRate = 44100;
constexpr int16 kLevel = 8000;

class ZoltTrackPlayingTest : public RowsFixture {
 protected:
  void SetUp() override {
    bpm = 140;
    auto sink = std::make_unique<ManualAudioSink>();
    sink_ = sink.get();
    zolt::InstallAudioSink(std::move(sink));
    RowsFixture::SetUp();
    // Wide enough for the mute box, which ends right of the track area at first.
    Locked([&] { zolt_->ResizeTo(760, 180); });
    ASSERT_TRUE(Sync());
  }
  // The player ends while the clock and the recorder are still there.
  void TearDown() override {
    Locked([&] {
      zolt_->player.Stop();
      if (zolt_->player.player_thread != 0) (void)kill_thread(zolt_->player.player_thread);
      zolt_->player.player_thread = 0;
    });
    RowsFixture::TearDown();
  }

  void Play() {
    BMessage play(kMsgPlay);
    play.AddInt16(kFieldPattern, 0);
    ASSERT_EQ(zolt_->PostMessage(&play), B_OK);
    ASSERT_TRUE(Sync());
    ASSERT_TRUE(clock_.WaitForSleepers(1));
  }
  // The output is rendered as time passes, as a device pulls it.
  void Steps(int count) {
    for (int k = 0; k < count; k++) {
      ASSERT_TRUE(clock_.RunUntilNextSleep()) << k;
      (void)PullTo((clock_.Now() - sink_->StartTime()) * kRate / 1'000'000);
    }
  }
  void TurnOn(int32 pattern, int32 track, std::initializer_list<int32> steps) {
    Locked([&] {
      for (int32 s : steps) Line(pattern, track)->steps[s].on = 1;
    });
  }

  // The output frame at which a sound started at `stamp` begins, within a frame.
  int64 FrameOf(bigtime_t stamp) const { return (stamp + 20'000 - sink_->StartTime()) * kRate / 1'000'000; }
  // Pulls the output up to frame `end` (exclusive); returns the left channel of every
  // frame pulled so far, indexed by frame.
  const std::vector<int16>& PullTo(int64 end) {
    while (sink_->FramesPulled() < end) {
      const int32 n = int32(std::min<int64>(512, end - sink_->FramesPulled()));
      const std::vector<int16> out = sink_->Pull(n);
      if (out.empty()) break;
      for (size_t k = 0; k < out.size(); k += 2) left_.push_back(out[k]);
    }
    return left_;
  }
  static bool Silent(const std::vector<int16>& frames, size_t from, size_t to) {
    return std::all_of(frames.begin() + long(from), frames.begin() + long(to), [](int16 v) { return v == 0; });
  }
  static bool Sounding(const std::vector<int16>& frames, size_t from, size_t to) {
    return std::all_of(frames.begin() + long(from), frames.begin() + long(to), [](int16 v) { return v != 0; });
  }
  std::vector<bigtime_t> StampsOf(const void* data) {
    std::vector<bigtime_t> stamps;
    for (const SampleStart& s : recorder_.Starts()) {
      if (s.data == data) stamps.push_back(s.stamp);
    }
    return stamps;
  }

  VirtualClock clock_{kStart};
  StartRecorder recorder_;
  ManualAudioSink* sink_ = nullptr;
  std::vector<int16> left_;
};

TEST_F(ZoltTrackPlayingTest, MuteSilencesTheTrackFromTheNextStep) {
  AddTrack("kick.wav", kRate, 441, kLevel);  // 10 ms of sound
  TurnOn(0, 0, {0, 1, 2, 3, 4, 5, 6});
  const void* kick = Line(0, 0)->sample->data;
  Play();
  Steps(2);
  ASSERT_EQ(StampsOf(kick), (std::vector<bigtime_t>{kStart, kStart + kSecs140, kStart + 2 * kSecs140}));

  Click(CentreOf(Row(0)->mute_box));
  Locked([&] {
    EXPECT_EQ(Row(0)->mute_box->Value(), B_CONTROL_OFF);
    EXPECT_EQ(Line(0, 0)->enabled, 0);
  });
  Steps(3);
  EXPECT_EQ(StampsOf(kick).size(), 3u);

  const std::vector<int16> out = PullTo(FrameOf(kStart + 6 * kSecs140));
  for (int32 k = 0; k < 6; k++) {
    const size_t onset = size_t(FrameOf(kStart + k * kSecs140));
    if (k < 3) {
      EXPECT_TRUE(Sounding(out, onset + 1, onset + 400)) << "step " << k;
    } else {
      EXPECT_TRUE(Silent(out, onset - 100, onset + 441)) << "step " << k;
    }
  }
}

// Pattern 1's line of track 0 has a sample of its own that nothing else uses, and it
// sounds when the user links the line's sample and answers "Delete".
TEST_F(ZoltTrackPlayingTest, DeletingASoundingSampleEndsItsVoiceBeforeItIsFreed) {
  AddEmptyPattern();
  AddTrack("kick.wav", kRate, kRate, kLevel);
  zoltsample* clap = nullptr;
  Locked([&] {
    clap = MakeSample("clap.wav", kRate, kRate, kLevel);
    line* l = Line(1, 0);
    l->sample->linked--;
    l->sample = clap;
    l->sample_id = 1;
    l->link_sample = 0;
    clap->linked = 1;
    l->steps[0].on = 1;
    l->steps[1].on = 1;
  });
  ShowPattern(1);
  const void* clap_data = clap->data;
  const void* kick_data = Line(0, 0)->sample->data;
  Play();
  ASSERT_EQ(StampsOf(clap_data), std::vector<bigtime_t>{kStart});
  const int64 onset = FrameOf(kStart);
  const std::vector<int16>& before = PullTo(onset + 2000);
  EXPECT_TRUE(Sounding(before, size_t(onset + 1), size_t(onset + 2000)));

  AlertAnswers answers;
  answers.Push(2);  // "Delete"
  Click(CentreOf(Row(0)->sample_link_button));
  ASSERT_EQ(answers.Alerts().size(), 1u);
  Locked([&] {
    EXPECT_EQ(zolt_->song.samples->IndexOf(clap), -1);
    EXPECT_EQ(Line(1, 0)->sample->data, kick_data);
  });
  // Half a second later the clap would still sound; its voice is gone instead.
  const std::vector<int16>& after = PullTo(onset + 2000 + 4096);
  EXPECT_TRUE(Silent(after, size_t(onset + 2000), after.size()));

  // The player went on: the next step plays the master's sample.
  Steps(1);
  EXPECT_EQ(StampsOf(kick_data), std::vector<bigtime_t>{kStart + kSecs140});
}

// Track 0's sample is its own; the user gives it track 1's from the name box's menu while
// it sounds, and the relink frees it.
TEST_F(ZoltTrackPlayingTest, RelinkingASoundingSampleEndsItsVoiceBeforeItIsFreed) {
  AddTrack("kick.wav", kRate, kRate, kLevel);
  AddTrack("snare.wav", kRate, 64, kLevel);
  TurnOn(0, 0, {0});
  zoltsample* kick = Line(0, 0)->sample;
  const void* kick_data = kick->data;
  Play();
  ASSERT_EQ(StampsOf(kick_data), std::vector<bigtime_t>{kStart});
  const int64 onset = FrameOf(kStart);
  EXPECT_TRUE(Sounding(PullTo(onset + 2000), size_t(onset + 1), size_t(onset + 2000)));

  const int32 windows = be_app->CountWindows();
  const BPoint box = CentreOf(Row(0)->name_box);
  input_->Press(box, B_SECONDARY_MOUSE_BUTTON);
  BWindow* menu = WaitForNewWindow(windows);
  ASSERT_NE(menu, nullptr);
  input_->Release(box);
  ASSERT_TRUE(app_.Sync(menu));
  EventInjector(menu).Click(Middle(zolt_->sample_menu->ItemAt(1)->Frame()));  // snare.wav
  ASSERT_TRUE(WaitForWindowCount(windows));
  ASSERT_TRUE(Sync());
  Locked([&] {
    EXPECT_EQ(zolt_->song.samples->IndexOf(kick), -1);
    EXPECT_STREQ(Row(0)->name_box->Text(), " snare.wav");
  });
  const std::vector<int16>& after = PullTo(onset + 2000 + 4096);
  EXPECT_TRUE(Silent(after, size_t(onset + 2000), after.size()));
}

// The window asks for the pause while the player is inside a step, held in the start of
// track 0's sample, just before track 1's: the pause waits for the step to end, and only
// then does the row free track 1's own sample, which sounds the opposite of track 0's.
TEST_F(ZoltTrackPlayingTest, APauseAskedForInsideAStepWaitsForItsEndBeforeTheSampleIsFreed) {
  AddEmptyPattern();
  AddTrack("kick.wav", kRate, kRate, kLevel);
  AddTrack("snare.wav", kRate, kRate, kLevel);
  zoltsample* clap = nullptr;
  Locked([&] {
    clap = MakeSample("clap.wav", kRate, kRate, -kLevel);
    line* l = Line(1, 1);
    l->sample->linked--;
    l->sample = clap;
    l->link_sample = 0;
    clap->linked = 1;
    Line(1, 0)->steps[0].on = 1;
    l->steps[0].on = 1;
  });
  ShowPattern(1);
  const void* kick_data = Line(0, 0)->sample->data;
  const void* clap_data = clap->data;

  std::mutex mutex;
  std::condition_variable changed;
  bool held = false, go = false;
  recorder_.OnStart([&](const SampleStart& start) {
    if (start.data != kick_data) return;
    std::unique_lock<std::mutex> lock(mutex);
    held = true;
    changed.notify_all();
    changed.wait(lock, [&] { return go; });
  });
  BMessage play(kMsgPlay);
  play.AddInt16(kFieldPattern, 0);
  ASSERT_EQ(zolt_->PostMessage(&play), B_OK);
  {
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return held; }));
  }

  AlertAnswers answers;
  answers.Push(2);  // "Delete"
  input_->Click(CentreOf(Row(1)->sample_link_button));
  ASSERT_TRUE(answers.WaitForAlerts(1));
  // From the answer the window thread goes straight to the pause and waits there for the
  // step; the player is let go once it surely does.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  {
    std::lock_guard<std::mutex> lock(mutex);
    go = true;
  }
  changed.notify_all();
  ASSERT_TRUE(Sync());
  ASSERT_TRUE(clock_.WaitForSleepers(1));
  Locked([&] { EXPECT_EQ(zolt_->song.samples->IndexOf(clap), -1); });
  EXPECT_EQ(StampsOf(clap_data), std::vector<bigtime_t>{kStart});
  // Track 1's start was made before the step ended with the pointer read then, and its
  // voice was ended by the release: the output is track 0 alone, never the sum with
  // track 1's opposite sound, and nothing reads the freed block.
  const int64 onset = FrameOf(kStart);
  const std::vector<int16>& out = PullTo(onset + 4096);
  EXPECT_TRUE(std::all_of(out.begin() + long(onset + 1), out.end(), [](int16 v) { return v > 0; }));
}

}  // namespace
}  // namespace zolt::testing
