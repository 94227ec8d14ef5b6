// A seeded run of random user actions on the whole program while it plays: tracks added from
// files and deleted, patterns made, deleted and switched, samples relinked and replaced,
// steps, knobs, sliders and links turned, the volumes window clicked, the tempo changed,
// playback stopped and started. The player runs on the real clock and the audio is pulled
// between actions, so the sanitizers see the window, player and audio threads meet. After
// every action the song's invariants hold; a failure names the seed and the action, and
// ZOLT_STRESS_SEED replays that run (scripts/stress runs longer ones).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <sndfile.h>
#include <string>
#include <thread>
#include <vector>

#include "app/Globals.h"
#include "app/Shared.h"
#include "app/TrackView.h"
#include "app/ZoltMessages.h"
#include "controls/SpacerView.h"
#include "controls/pot.h"
#include "interface/Button.h"
#include "interface/CheckBox.h"
#include "interface/PictureButton.h"
#include "interface/PopUpMenu.h"
#include "interface/Slider.h"
#include "interface/StringView.h"
#include "rows/ZoltTrack.h"
#include "storage/EntryRef.h"
#include "tests/app/ZoltFixture.h"
#include "tests/unit/media/ScratchDir.h"
#include "tests/unit/program/SoundFiles.h"

namespace zolt::testing {
namespace {

// The values serve as indexes into NameOf's table and as the numbers the test draws, so they run
// from 0 without gaps and kCount stays last. A new action needs its name at the same position in
// the table, and it changes what an existing seed replays.
enum class Action {
  kDropFile,
  kDeleteTrack,
  kNewPattern,
  kDeletePattern,
  kPatternUp,
  kPatternDown,
  kRelinkSample,
  kReplaceSample,
  kToggleStep,
  kVolume,
  kPan,
  kRate,
  kMute,
  kLink,
  kVolumesClick,
  kTempo,
  kPlayOrStop,
  kCount
};

const char* NameOf(Action action) {
  static constexpr const char* kNames[] = {"drop a file on the track area",
                                           "delete the selected track",
                                           "new pattern",
                                           "delete the pattern on show",
                                           "next pattern",
                                           "previous pattern",
                                           "relink a pool sample",
                                           "drop a file on a name box",
                                           "toggle a step",
                                           "turn a volume knob",
                                           "turn a pan knob",
                                           "move a rate slider",
                                           "click a mute box",
                                           "click a link button",
                                           "click a volumes bar",
                                           "move the tempo slider",
                                           "press Play, Play All or Stop"};
  return kNames[static_cast<int>(action)];
}

// Unset and empty variables both give the fallback. Otherwise the leading decimal digits count:
// "42x" gives 42, and text without a number gives 0, not the fallback.
int64 EnvNumber(const char* name, int64 fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoll(text, nullptr, 10) : fallback;
}

// Act turns a drawn action into a message, a control's invocation or a click; the test then waits
// for the windows and calls ExpectInvariants. Act itself does not wait for posted messages, so the
// song may still be unchanged when it returns.
class StressTest : public ZoltFixture {
 protected:
  void SetUp() override {
    ZoltFixture::SetUp();
    ASSERT_TRUE(dir_.ok());
    // The shift puts a 16-bit level into the upper half of a 32-bit sample. Both vectors hold 2000
    // frames: the stereo one needs 4000 values for its two channels. The constant level makes a
    // sounding buffer easy to tell from silence.
    const std::vector<int> loud(2000, 12000 << 16);
    const std::vector<int> stereo(4000, -9000 << 16);
    ASSERT_TRUE(WriteSound(dir_.Path("kick.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 2000, 44100, loud));
    ASSERT_TRUE(WriteSound(dir_.Path("hat.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 2000, 22050, stereo));
    ASSERT_TRUE(WriteSound(dir_.Path("snare.aiff"), SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 2000, 48000, loud));
    files_ = {"kick.wav", "hat.flac", "snare.aiff"};
  }

  // Gives 0 to count - 1, so count must be at least 1; Pick(1) is always 0. Each call advances the
  // one generator, so adding, removing or reordering calls changes the run a seed gives. The
  // distribution's algorithm belongs to the standard library, so another library may draw other
  // numbers from the same seed.
  int32 Pick(int32 count) { return std::uniform_int_distribution<int32>(0, count - 1)(random_); }

  // Every alert gets an answer chosen by the seed; one always waits, so none can block.
  void KeepAnswersReady() {
    while (alerts.Pending() < 2) alerts.Push(Pick(2));
  }

  // A failed ASSERT leaves only this helper, and Act carries on; the test's HasFailure check is
  // what ends the run.
  void PostToWindow(BMessage message) { ASSERT_EQ(window->PostMessage(&message), B_OK); }

  entry_ref SoundRef() {
    const std::string leaf = files_[static_cast<size_t>(Pick(static_cast<int32>(files_.size())))];
    return dir_.Ref(leaf);
  }

  // Rows are in the order of the song's tracks. Callers hold the window's lock and pass an index
  // below the track count, as the cast checks nothing.
  ZoltTrack* Row(int32 track) { return static_cast<ZoltTrack*>(window->track_views->ItemAt(track)); }

  // Turns a control as a click or a drag would: its new value, then its message.
  static void Turn(BControl* control, int32 value) {
    control->SetValue(value);
    control->Invoke();
  }

  // Answers are queued first, because handling the action may raise an alert. The track is drawn
  // even for actions that don't use it; with no tracks it is -1, and the actions that need one do
  // nothing.
  void Act(Action action) {
    KeepAnswersReady();
    int32 tracks = 0;
    Locked([&] { tracks = window->song.track_count; });
    const int32 track = tracks > 0 ? Pick(tracks) : -1;
    switch (action) {
      case Action::kDropFile: {
        BMessage drop(B_SIMPLE_DATA);
        const entry_ref file = SoundRef();
        drop.AddRef(kFieldRefs, &file);
        PostToWindow(drop);
        break;
      }
      case Action::kReplaceSample: {
        if (track < 0) return;
        BMessage drop(kMsgNewSampleFile);
        const entry_ref file = SoundRef();
        drop.AddRef(kFieldRefs, &file);
        drop.AddInt16(kFieldId, static_cast<int16>(track));
        PostToWindow(drop);
        break;
      }
      case Action::kDeleteTrack:
      case Action::kRelinkSample: {
        if (track < 0) return;
        // The selection is posted ahead of the choice, and a window handles its messages in order,
        // so the track is selected by the time it is deleted or relinked.
        BMessage select(kMsgSelectTrack);
        select.AddInt16(kFieldId, static_cast<int16>(track));
        PostToWindow(select);
        BMessage choice(action == Action::kDeleteTrack ? kMsgDeleteTrack : kMsgRelinkSample);
        int32 pool = 0;
        Locked([&] { pool = window->song.samples->CountItems(); });
        // The range goes one past the pool: with three records it draws 0 to 3, and 3 names no
        // record, so an index out of range is tried too.
        choice.AddInt16(kFieldSampleId, static_cast<int16>(Pick(pool + 1)));
        choice.AddInt16(kFieldId, static_cast<int16>(track));
        PostToWindow(choice);
        break;
      }
      case Action::kNewPattern: PostToWindow(BMessage(kMsgNewPattern)); break;
      case Action::kDeletePattern: PostToWindow(BMessage(kMsgDeletePattern)); break;
      case Action::kPatternUp: PostToWindow(BMessage(kMsgPatternUp)); break;
      case Action::kPatternDown: PostToWindow(BMessage(kMsgPatternDown)); break;
      case Action::kPlayOrStop:
        Locked([&] { (Pick(2) == 0 ? window->play_button : window->play_all_button)->Invoke(); });
        break;
      case Action::kTempo:
        Locked([&] {
          // Gives tempos from 20 to 300, both included.
          window->tempo_slider->SetValue(20 + Pick(281));
          window->tempo_slider->Invoke();
        });
        break;
      case Action::kVolumesClick: {
        ControlWindow* volumes = window->control_window;
        BRect frame;
        const int32 bar = Pick(kStepCount);
        // The volumes window has its own lock, needed to read the bar's frame. It is released
        // before the click, which that window's thread has to handle.
        ASSERT_TRUE(volumes->Lock());
        frame = volumes->bars[bar]->Frame();
        volumes->Unlock();
        // A BRect's height is bottom less top, so a bar of height 100 covers 101 rows of pixels;
        // the added 1 lets the click reach the lowest.
        EventInjector(volumes).Click(
            BPoint(frame.left + 2, frame.top + static_cast<float>(Pick(static_cast<int32>(frame.Height()) + 1))));
        break;
      }
      default:
        if (track < 0) return;
        Locked([&] { TurnRowControl(action, Row(track)); });
        break;
    }
  }

  // Runs under the window's lock, taken by Act. Other actions fall through to the default and do
  // nothing.
  void TurnRowControl(Action action, ZoltTrack* row) {
    switch (action) {
      case Action::kToggleStep: {
        BControl* step = row->step_buttons[Pick(kStepCount)];
        Turn(step, step->Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
        break;
      }
      // The knobs are only given a value, without the Invoke that Turn adds for the other
      // controls. Volume runs from 0 to 100 and pan from -50 to 50.
      case Action::kVolume: row->volume_knob->SetValue(Pick(101)); break;
      case Action::kPan: row->pan_knob->SetValue(Pick(101) - 50); break;
      case Action::kRate: {
        int32 low = 0;
        int32 high = 0;
        // The limits are read from the slider itself, and the added 1 makes the upper one
        // reachable.
        row->rate_slider->GetLimits(&low, &high);
        Turn(row->rate_slider, low + Pick(high - low + 1));
        break;
      }
      case Action::kMute:
        Turn(row->mute_box, row->mute_box->Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
        break;
      case Action::kLink: {
        BPictureButton* links[] = {row->sample_link_button, row->rate_link_button, row->volume_link_button,
                                   row->pan_link_button, row->mute_link_button};
        BPictureButton* link = links[Pick(5)];
        // Turn would change a disabled button as well, so the check keeps to what a user could
        // click.
        if (link->IsEnabled()) Turn(link, link->Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
        break;
      }
      default: break;
    }
  }

  // The song as the player, the rows, the menu and the volumes window must find it.
  void ExpectInvariants() {
    // An ASSERT in here leaves only the lambda; the check of the volumes window below still runs.
    Locked([&] {
      const ZoltSong& song = window->song;
      const int32 patterns = song.patterns->CountItems();
      ASSERT_GE(patterns, 1);
      ASSERT_TRUE(song.current_pattern >= 0 && song.current_pattern < patterns);
      // The song keeps the pattern on show both as an index and as a pointer, and each switch,
      // addition or deletion must move the two together.
      ASSERT_EQ(song.current, song.PatternAt(song.current_pattern)) << "current is not the pattern on show";
      char label[16];
      // The label counts from 1: index 0 of three patterns reads " 1/ 3".
      snprintf(label, sizeof(label), "%2d/%2d", static_cast<int>(song.current_pattern + 1), static_cast<int>(patterns));
      EXPECT_EQ(std::string(window->pattern_label->Text()), label);

      // Counts, for each pool record, the lines that play it in all the patterns, not just the one
      // on show.
      std::vector<int32> pointing(static_cast<size_t>(song.samples->CountItems()), 0);
      for (int32 p = 0; p < patterns; p++) {
        const BList* pattern = song.PatternAt(p);
        ASSERT_EQ(pattern->CountItems(), song.track_count) << "pattern " << p;
        for (int32 k = 0; k < song.track_count; k++) {
          const int32 index = song.samples->IndexOf(ZoltSong::LineAt(pattern, k)->sample);
          // IndexOf gives -1 for a sample outside the pool, so this must stop the check before the
          // index is used below.
          ASSERT_GE(index, 0) << "pattern " << p << " track " << k << " plays a sample not in the pool";
          pointing[static_cast<size_t>(index)]++;
        }
      }
      for (int32 i = 0; i < song.samples->CountItems(); i++) {
        const auto* record = static_cast<const zoltsample*>(song.samples->ItemAt(i));
        // A record's linked count is its number of lines: one track alone on a record in three
        // patterns makes it 3. A record that no line plays must have 0.
        EXPECT_EQ(record->linked, pointing[static_cast<size_t>(i)]) << "pool record " << i;
      }

      // Must hold before the loop, which fetches a row for each track.
      ASSERT_EQ(window->track_views->CountItems(), song.track_count);
      for (int32 k = 0; k < song.track_count; k++)
        EXPECT_EQ(Row(k)->shown_line, ZoltSong::LineAt(song.current, k)) << "row " << k;
      // One item per pool record, then a separator and "Delete track".
      EXPECT_EQ(window->sample_menu->CountItems(), song.samples->CountItems() + 2);
    });
    ControlWindow* volumes = window->control_window;
    // Taken after the main window's lock is released, so this check never holds both locks and
    // cannot deadlock over their order.
    ASSERT_TRUE(volumes->Lock());
    const line* edited = volumes->edited_line;
    volumes->Unlock();
    // Null means that no line is being edited, which is allowed.
    if (edited == nullptr) return;
    bool live = false;
    Locked([&] {
      // The line may belong to any pattern. Only its address is compared, so a pointer to a
      // released line is never followed.
      for (int32 p = 0; p < window->song.patterns->CountItems() && !live; p++)
        live = window->song.PatternAt(p)->HasItem(const_cast<line*>(edited));
    });
    EXPECT_TRUE(live) << "the volumes window edits a released line";
  }

  // Pulls buffers, letting real time pass for the player, until one holds sound; gives up
  // after a few seconds.
  bool PullUntilSound() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < give_up) {
      const std::vector<int16> buffer = Sink().Pull(512);
      // One sample other than zero is enough; the files' constant levels are well above zero.
      if (std::any_of(buffer.begin(), buffer.end(), [](int16 value) { return value != 0; })) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  ScratchDir dir_;
  std::vector<std::string> files_;
  // Seeded by the test before its first draw; SetUp must not draw, or that draw would ignore the
  // seed.
  std::mt19937 random_;
};

TEST_F(StressTest, EveryActionWhilePlayingKeepsTheSongWhole) {
  // The fallback is a fresh random seed, so ordinary runs differ. The value is cut to 32 bits, and
  // the failure messages print it in that form.
  const auto seed = static_cast<uint32>(EnvNumber("ZOLT_STRESS_SEED", std::random_device{}()));
  const int64 actions = EnvNumber("ZOLT_STRESS_ACTIONS", 1500);
  random_.seed(seed);
  // Tracks with steps on first, then playback, so that most actions meet a sounding song.
  for (int i = 0; i < 3; i++) Act(Action::kDropFile);
  // The drops are only posted so far; the rows must exist before their steps are turned on.
  ASSERT_TRUE(SyncAll());
  Locked([&] {
    for (int32 k = 0; k < window->song.track_count; k++)
      for (int32 beat = 0; beat < kStepCount; beat += 2) Turn(Row(k)->step_buttons[beat], B_CONTROL_ON);
  });
  Act(Action::kPlayOrStop);
  // A run that never sounded, or never grew the song, would prove nothing. The random actions
  // may stop playback or silence every track before a step fires, so the song sounds first.
  ASSERT_TRUE(PullUntilSound()) << "seed " << seed << ": three tracks playing stay silent";
  int32 most_patterns = 0;
  // Each action is finished and checked before the next, so a failure points to the action that
  // caused it. With 17 equally likely actions, 1500 draws make about 88 new patterns.
  for (int64 n = 0; n < actions; n++) {
    const auto action = static_cast<Action>(Pick(static_cast<int32>(Action::kCount)));
    Act(action);
    ASSERT_TRUE(SyncAll()) << "seed " << seed << ", action " << n << " (" << NameOf(action) << "): a window is stuck";
    (void)Sink().Pull(512);
    ExpectInvariants();
    // Stops at the first broken invariant, whether an EXPECT or an ASSERT inside a helper reported
    // it, since neither ends the test by itself.
    if (HasFailure()) FAIL() << "seed " << seed << ", action " << n << ": " << NameOf(action);
    // The peak is kept because later deletions may bring the song back to one pattern by the end.
    Locked([&] { most_patterns = std::max(most_patterns, window->song.patterns->CountItems()); });
  }
  EXPECT_GT(most_patterns, 1) << "seed " << seed;
}

}  // namespace
}  // namespace zolt::testing
