// The end of the program from the main window's close box: the player stopped and its
// thread ended before the auxiliary windows go, whether playback runs, was stopped or never
// started, and whichever auxiliary window is hidden. Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "app/Shared.h"
#include "app/ZoltMessages.h"
#include "interface/MenuItem.h"
#include "kernel/OS.h"
#include "midi/Mixer.h"
#include "testing/VirtualClock.h"
#include "tests/app/ZoltFixture.h"

namespace zolt::testing {
namespace {

class ShellShutdownTest : public ZoltFixture {
 protected:
  // A track of the song with every step on; no row, which the player does not need.
  void AddSoundingTrack() {
    Locked([&] {
      zoltsample* record = MakeRecord("kick.wav");
      const int32 sample_id = window->song.AddSample(record);
      PlayerPause pause(window->player);
      ASSERT_EQ(window->song.AppendTrackLines(pause, record, sample_id), B_OK);
      line* l = ZoltSong::LineAt(window->song.current, 0);
      for (step& s : l->steps) StoreShared(s.on, 1);
    });
  }

  void Start() {
    Locked([&] { ASSERT_EQ(window->player.Start(0), B_OK); });
  }

  static bool PlayerThreadExists() { return find_thread("ZoltPlayer") != B_NAME_NOT_FOUND; }

  // Every window is gone, the player thread with them, and the synthesizer is unloaded.
  void ExpectEnded() {
    EXPECT_FALSE(PlayerThreadExists());
    EXPECT_EQ(be_synth, nullptr);
    EXPECT_FALSE(Sink().IsOpen());
    EXPECT_FALSE(sample.IsPlaying());
  }
};

TEST_F(ShellShutdownTest, ClosingWhilePlayingStopsTheSoundAndEndsEverything) {
  AddSoundingTrack();
  Start();
  // Sounding: the output is open and the track's voice plays.
  for (int i = 0; i < 5000 && !sample.IsPlaying(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(sample.IsPlaying());
  ASSERT_TRUE(Sink().IsOpen());
  ASSERT_TRUE(PlayerThreadExists());
  ASSERT_TRUE(Close());
  ExpectEnded();
}

TEST_F(ShellShutdownTest, ClosingAfterAStopEndsTheSuspendedPlayer) {
  Start();
  Locked([&] { window->player.Stop(); });
  ASSERT_TRUE(PlayerThreadExists());
  ASSERT_TRUE(Close());
  ExpectEnded();
}

TEST_F(ShellShutdownTest, ClosingWithoutEverPlayingEndsEverything) {
  ASSERT_FALSE(PlayerThreadExists());
  ASSERT_TRUE(Close());
  ExpectEnded();
}

// The player waits for its next step, where a kill takes it, as the windows go: no step
// sounds afterwards however far time runs on.
TEST_F(ShellShutdownTest, NoStepSoundsOnceTheWindowIsClosing) {
  AddSoundingTrack();
  BSynth& synth = SharedSynth();
  VirtualClock clock;
  Start();
  ASSERT_TRUE(clock.WaitForSleepers(1));
  const uint64 started = synth.Counters().accepted_starts;
  ASSERT_TRUE(Close());
  clock.AdvanceBy(32 * 15'000'000 / 140);
  EXPECT_EQ(synth.Counters().accepted_starts, started);
  EXPECT_EQ(clock.NextWakeTime(), INT64_MAX);
  ExpectEnded();
}

class ShellShutdownHiddenTest : public ShellShutdownTest, public ::testing::WithParamInterface<bool> {};

// Quit, not QuitRequested, ends a hidden auxiliary window too.
TEST_P(ShellShutdownHiddenTest, ClosingEndsAHiddenAuxiliaryWindow) {
  BWindow* hidden =
      GetParam() ? static_cast<BWindow*>(window->control_window) : static_cast<BWindow*>(window->scope_window);
  ASSERT_TRUE(hidden->Lock());
  hidden->Hide();
  hidden->Unlock();
  ASSERT_TRUE(SyncAll());
  Start();
  ASSERT_TRUE(Close());
  ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(Windows, ShellShutdownHiddenTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "volumes" : "oscilloscope"; });

// An auxiliary window's close box hides it and clears its menu item's mark; the program goes
// on, and the menu item shows the window again.
class AuxiliaryCloseBoxTest : public ShellShutdownTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AuxiliaryCloseBoxTest, OnlyHidesTheWindow) {
  BWindow* aux =
      GetParam() ? static_cast<BWindow*>(window->control_window) : static_cast<BWindow*>(window->scope_window);
  auto marked = [&] {
    bool on = false;
    Locked([&] { on = (GetParam() ? window->volumes_item : window->scope_item)->IsMarked(); });
    return on;
  };
  auto hidden = [&] {
    EXPECT_TRUE(aux->Lock());
    const bool h = aux->IsHidden();
    aux->Unlock();
    return h;
  };
  EventInjector(aux).CloseBox();
  ASSERT_TRUE(SyncAll());
  EXPECT_TRUE(hidden());
  EXPECT_FALSE(marked());
  EXPECT_EQ(be_app->CountWindows(), 3);
  EXPECT_NE(be_synth, nullptr);
  Locked([&] { EXPECT_FALSE(window->IsHidden()); });

  ASSERT_TRUE(Post(BMessage(GetParam() ? kMsgShowVolumes : kMsgShowScope)));
  ASSERT_TRUE(SyncAll());
  EXPECT_FALSE(hidden());
  EXPECT_TRUE(marked());
}

INSTANTIATE_TEST_SUITE_P(Windows, AuxiliaryCloseBoxTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "volumes" : "oscilloscope"; });

}  // namespace
}  // namespace zolt::testing
