// The whole program driven as a user drives it: sound files written by the test and
// dropped on the track area or a name box, steps and buttons clicked, menus chosen,
// alerts answered. What it did is read back as Dump prints it (through About), as the
// traces print it, and as the manual audio output renders it on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "app/Shared.h"
#include "app/TrackView.h"
#include "app/ZoltMessages.h"
#include "interface/Button.h"
#include "interface/CheckBox.h"
#include "interface/Menu.h"
#include "interface/MenuItem.h"
#include "interface/PictureButton.h"
#include "interface/PopUpMenu.h"
#include "interface/StringView.h"
#include "midi/Mixer.h"
#include "rows/DropView.h"
#include "rows/ZoltTrack.h"
#include "testing/VirtualClock.h"
#include "tests/app/ZoltFixture.h"
#include "tests/unit/program/SoundFiles.h"
#include "tests/unit/program/StartRecorder.h"

namespace zolt::testing {

inline constexpr bigtime_t kClockStart = 1'000'000;
inline constexpr bigtime_t kSecs140 = 107142;  // 15000000 / 140
inline constexpr int64 kSoundFrames = 2000;    // shorter than any step at the tempos used

// One pattern as Dump lists it: per track, the sample's name and its count.
using DumpedPattern = std::vector<std::pair<const char*, long>>;

// Dump's text for these patterns and this many pool records.
inline std::string DumpOf(const std::vector<DumpedPattern>& patterns, long samples) {
  std::string out = "* * * * * * * * * * * * * * * * * *\n*          DUMP                   *\n\n";
  char line[160];
  snprintf(line, sizeof(line), "Numero di Pattern %ld \nNumero di Samples %ld \n\n", static_cast<long>(patterns.size()),
           samples);
  out += line;
  for (size_t i = 0; i < patterns.size(); i++) {
    snprintf(line, sizeof(line), "  Pattern %d di %ld traccie:\n", static_cast<int>(i),
             static_cast<long>(patterns[i].size()));
    out += line;
    for (size_t j = 0; j < patterns[i].size(); j++) {
      snprintf(line, sizeof(line), "      Traccia %d  , nome : %10s  linked: %ld \n", static_cast<int>(j),
               patterns[i][j].first, patterns[i][j].second);
      out += line;
    }
  }
  return out + "\n------------ END -------------\n";
}

// A sound that starts in the output: its first frame and the level of each side there.
struct Onset {
  int64 frame;
  int left;
  int right;
};

class CommandsFixture : public ZoltFixture {
 protected:
  void SetUp() override {
    ZoltFixture::SetUp();
    ASSERT_TRUE(dir_.ok());
    // Room for four rows on show, and for the mute boxes, which lie past the right edge
    // of a window of the first size.
    Input().UserResize(760, 360);
    ASSERT_TRUE(SyncAll());
  }

  // Writes `frames` frames of the constant 16-bit `level` (every channel) as `leaf`.
  std::string Sound(const std::string& leaf, int format, int16 level = 8000,
                    int frames = static_cast<int>(kSoundFrames), int channels = 1) {
    const std::vector<int> samples(static_cast<size_t>(frames) * channels, level * (1 << 16));
    EXPECT_TRUE(WriteSound(dir_.Path(leaf), format, channels, frames, 44100, samples)) << leaf;
    return dir_.Path(leaf);
  }
  std::string Wav(const std::string& leaf, int16 level = 8000) {
    return Sound(leaf, SF_FORMAT_WAV | SF_FORMAT_PCM_16, level);
  }

  // Settles what the window's handling posted in turn (selection, knob echoes).
  [[nodiscard]] bool Settle() { return SyncAll() && SyncAll(); }

  static BPoint WindowPoint(const BView* view, BPoint at) { return EventInjector::WindowPointOf(view, at); }
  static BPoint CentreOf(const BView* view) { return EventInjector::CentreOf(view); }

  // Files dropped on the track area, above the first row.
  void DropOnTrackArea(const std::vector<std::string>& paths) {
    Input().DropFiles(paths, WindowPoint(window->track_area, BPoint(300, 5)));
    ASSERT_TRUE(Settle());
  }
  void DropOnNameBox(int32 track, const std::vector<std::string>& paths) {
    Input().DropFiles(paths, CentreOf(Row(track)->name_box));
    ASSERT_TRUE(Settle());
  }
  void ClickAt(BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON) {
    Input().Click(where, buttons);
    ASSERT_TRUE(Settle());
  }
  void ClickStep(int32 track, int32 beat) { ClickAt(CentreOf(Row(track)->step_buttons[beat])); }
  void ClickView(const BView* view) { ClickAt(CentreOf(view)); }

  // Opens the sample menu of a row with the secondary button and chooses its item.
  void ChooseFromSampleMenu(int32 track, int32 item) {
    const int32 windows = be_app->CountWindows();
    const BPoint at = CentreOf(Row(track)->name_box);
    Input().Press(at, B_SECONDARY_MOUSE_BUTTON);
    Input().Release(at);
    BWindow* menu_window = nullptr;
    for (int k = 0; k < 5000 && menu_window == nullptr; k++) {
      if (be_app->CountWindows() > windows) menu_window = be_app->WindowAt(windows);
      if (menu_window == nullptr) usleep(1000);
    }
    ASSERT_NE(menu_window, nullptr) << "the sample menu did not open";
    ASSERT_TRUE(App().Sync(menu_window));
    // The window thread waits in the menu's Go, so the menu is read without its lock.
    BPopUpMenu* menu = window->sample_menu;
    const BRect frame = menu->ItemAt(item)->Frame();
    EventInjector(menu_window)
        .Click(BPoint(std::floor((frame.left + frame.right) / 2), std::floor((frame.top + frame.bottom) / 2)));
    ASSERT_TRUE(Settle());
  }

  // The pattern box's buttons, in the order the box holds them.
  enum PatternButtonIndex { kUp = 0, kDown = 1, kAdd = 2, kDel = 3 };
  BView* PatternButton(PatternButtonIndex index) {
    BView* button = nullptr;
    Locked([&] { button = window->FindView("pat_box")->ChildAt(index); });
    return button;
  }

  ZoltTrack* Row(int32 track) { return static_cast<ZoltTrack*>(window->track_views->ItemAt(track)); }
  int32 RowCount() {
    int32 count = 0;
    Locked([&] { count = window->track_views->CountItems(); });
    return count;
  }
  line* Line(int32 pattern, int32 track) { return ZoltSong::LineAt(window->song.PatternAt(pattern), track); }

  // What Dump prints after the About box, which the test closes.
  std::string Dump() {
    alerts.Push(0);
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(Post(BMessage(kMsgAbout)));
    return ::testing::internal::GetCapturedStdout();
  }
  // What an action printed.
  template <typename F>
  std::string Traces(F&& action) {
    ::testing::internal::CaptureStdout();
    action();
    EXPECT_TRUE(Settle());
    return ::testing::internal::GetCapturedStdout();
  }

  std::string StatusLine() {
    std::string text;
    Locked([&] { text = window->status_view->Text(); });
    return text;
  }
  std::string PatternLabel() {
    std::string text;
    Locked([&] { text = window->pattern_label->Text(); });
    return text;
  }
  int32 SelectedTrack() {
    int32 selected = 0;
    Locked([&] { selected = window->song.selected_track; });
    return selected;
  }

  // Presses a transport button; the player then waits for its next step.
  void PressPlay(BButton* button) {
    ClickView(button);
    if (LoadShared(window->player.playing)) {
      ASSERT_TRUE(clock_.WaitForSleepers(1));
    }
  }
  void Steps(int count) {
    for (int k = 0; k < count; k++) ASSERT_TRUE(clock_.RunUntilNextSleep()) << "step " << k;
  }

  // The output frame at which a start stamped `stamp` sounds.
  int64 OnsetFrame(bigtime_t stamp) {
    const bigtime_t since_open = stamp + Mixer::kOutputLatency - Sink().StartTime();
    return (since_open * 44100 + 500'000) / 1'000'000;
  }
  // Renders the output up to a while after the sounds started at `last_stamp`, and
  // returns the onsets found in it.
  std::vector<Onset> Render(bigtime_t last_stamp) {
    std::vector<Onset> onsets;
    const int64 end = OnsetFrame(last_stamp) + kSoundFrames + 200;
    while (Sink().FramesPulled() < end) {
      const std::vector<int16> out = Sink().Pull(256);
      for (size_t i = 0; i + 1 < out.size(); i += 2) rendered_.push_back({out[i], out[i + 1]});
    }
    for (int64 f = scanned_; f < static_cast<int64>(rendered_.size()); f++) {
      const auto [l, r] = rendered_[static_cast<size_t>(f)];
      const bool sounds = l != 0 || r != 0;
      const bool was_silent = f == 0 || (rendered_[static_cast<size_t>(f - 1)].first == 0 &&
                                         rendered_[static_cast<size_t>(f - 1)].second == 0);
      if (sounds && was_silent && f + 5 < static_cast<int64>(rendered_.size()))
        onsets.push_back(
            {f, rendered_[static_cast<size_t>(f + 5)].first, rendered_[static_cast<size_t>(f + 5)].second});
    }
    scanned_ = static_cast<int64>(rendered_.size());
    return onsets;
  }
  // What the mixer makes of a constant `level` at this volume and stereo position.
  static std::pair<int, int> Expected(int level, double volume, double position) {
    const double theta = (position + 5.0) / 10.0 * (std::numbers::pi / 2.0);
    return {static_cast<int>(std::lround(level * volume * std::cos(theta))),
            static_cast<int>(std::lround(level * volume * std::sin(theta)))};
  }
  void ExpectOnset(const Onset& onset, bigtime_t stamp, int level, double volume, double position) {
    EXPECT_NEAR(onset.frame, OnsetFrame(stamp), 1) << "stamp " << stamp;
    const auto [left, right] = Expected(level, volume, position);
    EXPECT_NEAR(onset.left, left, 2) << "stamp " << stamp;
    EXPECT_NEAR(onset.right, right, 2) << "stamp " << stamp;
  }

  VirtualClock clock_{kClockStart};
  StartRecorder recorder_;
  ScratchDir dir_;

 private:
  std::vector<std::pair<int16, int16>> rendered_;
  int64 scanned_ = 0;
};

}  // namespace zolt::testing
