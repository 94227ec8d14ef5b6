// The safe behaviour where the plain reading of the commands would crash, lose data or
// sound wrong: counts kept line by line, releases made only under a pause and after the
// voices end, refused files told in words, messages for rows that do not exist ignored.
// Each case also plays, so that the player runs through it.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "tests/app/CommandsFixture.h"

namespace zolt::testing {
namespace {

using CommandsMendsTest = CommandsFixture;

// A record given to another track through the menu stays while that track uses it, even
// when its own track takes a new file.
TEST_F(CommandsMendsTest, ARecordSharedWithAnotherTrackStaysWhileItIsUsed) {
  DropOnTrackArea({Wav("kick.wav", 8000)});
  DropOnTrackArea({Wav("snare.wav")});
  ChooseFromSampleMenu(1, 0);  // track 1 takes kick.wav
  ClickStep(1, 0);
  PressPlay(window->play_button);
  DropOnNameBox(0, {Wav("tom.wav")});
  EXPECT_EQ(Dump(), DumpOf({{{"tom.wav", 1}, {"kick.wav", 1}}}, 2));
  Steps(16);
  const std::vector<Onset> onsets = Render(kClockStart + 16 * kSecs140);
  ASSERT_EQ(onsets.size(), 2u);
  ExpectOnset(onsets[1], kClockStart + 16 * kSecs140, 8000, 0.8, 0.0);
}

// A line linked to the master sample that still held a record of its own (the relink
// cancelled) gives that record back when the linked lines take a new file.
TEST_F(CommandsMendsTest, ALinkedLineOnItsOwnRecordGivesItBack) {
  DropOnTrackArea({Wav("kick.wav")});
  ClickView(PatternButton(kAdd));
  ClickView(Row(0)->sample_link_button);  // off in pattern 2
  DropOnNameBox(0, {Wav("tom.wav")});
  alerts.Push(0);  // "Cancel": on again, tom.wav kept
  ClickView(Row(0)->sample_link_button);
  ASSERT_EQ(Dump(), DumpOf({{{"kick.wav", 1}}, {{"tom.wav", 1}}}, 2));
  Locked([&] { ASSERT_EQ(Line(1, 0)->link_sample, 1); });

  PressPlay(window->play_button);
  DropOnNameBox(0, {Wav("hat.wav")});
  EXPECT_EQ(Dump(), DumpOf({{{"hat.wav", 2}}, {{"hat.wav", 2}}}, 1));
}

// The volumes window never keeps a line that was released.
TEST_F(CommandsMendsTest, TheVolumesWindowLetsGoOfAReleasedLine) {
  DropOnTrackArea({Wav("kick.wav")});
  ClickView(PatternButton(kAdd));
  PressPlay(window->play_button);
  const line* shown = nullptr;
  ASSERT_TRUE(window->control_window->Lock());
  shown = window->control_window->edited_line;
  window->control_window->Unlock();
  ASSERT_EQ(shown, Line(1, 0));

  alerts.Push(0);
  ClickView(PatternButton(kDel));
  ASSERT_TRUE(window->control_window->Lock());
  EXPECT_EQ(window->control_window->edited_line, Line(0, 0));
  window->control_window->Unlock();

  alerts.Push(0);
  ChooseFromSampleMenu(0, 2);  // Delete track
  ASSERT_TRUE(window->control_window->Lock());
  EXPECT_EQ(window->control_window->edited_line, nullptr);
  window->control_window->Unlock();
}

struct BadFile {
  const char* name;
  const char* leaf;
  void (*make)(const std::string& path);
  const char* reason;
};

void Text(const std::string& path) { std::ofstream(path) << "kick on one, snare on three\n"; }
void Folder(const std::string& path) { mkdir(path.c_str(), 0755); }
void Nothing(const std::string&) {}

const BadFile kBadFiles[] = {
    {"text_named_wav", "notes.wav", Text, "not a sound file Zolt can read"},
    {"folder", "drums.wav", Folder, "a folder, not a sound file"},
    {"vanished", "gone.wav", Nothing, "the file is not there any more"},
};

class BadFileTest : public CommandsFixture, public ::testing::WithParamInterface<BadFile> {
 protected:
  void ExpectAlert(size_t index) {
    ASSERT_GT(alerts.Alerts().size(), index);
    const AlertContent shown = alerts.Alerts()[index].alert;
    EXPECT_EQ(shown.title, "Zolt ");
    EXPECT_EQ(shown.text, std::string(GetParam().leaf) + "\n" + GetParam().reason);
    EXPECT_EQ(shown.buttons, std::vector<std::string>{"Ok!"});
  }
};

// On the track area and on a name box, while playing: the alert with the file's name and
// the reason in words; the song as it was; playback going on in time.
TEST_P(BadFileTest, IsRefusedInWordsAndChangesNothing) {
  const BadFile& bad = GetParam();
  DropOnTrackArea({Wav("kick.wav", 8000)});
  ClickStep(0, 0);
  PressPlay(window->play_button);
  const std::string dump = DumpOf({{{"kick.wav", 1}}}, 1);
  bad.make(dir_.Path(bad.leaf));

  alerts.Push(0);
  DropOnTrackArea({dir_.Path(bad.leaf)});
  ExpectAlert(0);
  alerts.Push(0);
  DropOnNameBox(0, {dir_.Path(bad.leaf)});
  ExpectAlert(1);
  EXPECT_EQ(Dump(), dump);
  EXPECT_EQ(RowCount(), 1);
  Locked([&] { EXPECT_STREQ(Row(0)->name_box->Text(), "  kick.wav"); });

  Steps(16);
  const std::vector<Onset> onsets = Render(kClockStart + 16 * kSecs140);
  ASSERT_EQ(onsets.size(), 2u);
  ExpectOnset(onsets[0], kClockStart, 8000, 0.8, 0.0);
  ExpectOnset(onsets[1], kClockStart + 16 * kSecs140, 8000, 0.8, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Table, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Files the decoder once got wrong become tracks that sound, dropped while playing: a FLAC
// that states no length, one that claims far more frames than it holds, and four channels
// mixed down to stereo (even ones left, odd ones right).
TEST_F(CommandsMendsTest, FilesOfNoStatedLengthOrManyChannelsBecomeSoundingTracks) {
  PressPlay(window->play_button);
  const int flac = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  ForgeFlacFrameCount(Sound("open.flac", flac), 0);
  ForgeFlacFrameCount(Sound("claims.flac", flac), 100'000'000);
  std::vector<int> quad;
  for (int f = 0; f < kSoundFrames; f++) quad.insert(quad.end(), {8000 << 16, 0, 8000 << 16, 0});
  ASSERT_TRUE(WriteSound(dir_.Path("quad.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, static_cast<int>(kSoundFrames),
                         44100, quad));
  for (const char* leaf : {"open.flac", "claims.flac", "quad.wav"}) DropOnTrackArea({dir_.Path(leaf)});
  EXPECT_EQ(Dump(), DumpOf({{{"open.flac", 1}, {"claims.flac", 1}, {"quad.wav", 1}}}, 3));
  EXPECT_EQ(alerts.Alerts().size(), 1u);  // the About box only
  Locked([&] {
    for (int32 t = 0; t < 3; t++) EXPECT_EQ(Line(0, t)->sample->frames, kSoundFrames) << t;
    EXPECT_EQ(Line(0, 2)->sample->channels, 2);
  });
  ClickStep(0, 2);
  ClickStep(1, 6);
  ClickStep(2, 10);
  Steps(16);
  const std::vector<Onset> onsets = Render(kClockStart + 16 * kSecs140);
  ASSERT_EQ(onsets.size(), 3u);
  ExpectOnset(onsets[0], kClockStart + 2 * kSecs140, 8000, 0.8, 0.0);
  ExpectOnset(onsets[1], kClockStart + 6 * kSecs140, 8000, 0.8, 0.0);
  EXPECT_NEAR(onsets[2].frame, OnsetFrame(kClockStart + 10 * kSecs140), 1);
  EXPECT_NEAR(onsets[2].left, Expected(8000, 0.8, 0.0).first, 2);
  EXPECT_EQ(onsets[2].right, 0);
}

// A valid file without frames makes a track that plays nothing.
TEST_F(CommandsMendsTest, AFileOfNoFramesMakesASilentTrack) {
  DropOnTrackArea({Sound("silence.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0, 0)});
  EXPECT_EQ(Dump(), DumpOf({{{"silence.wav", 1}}}, 1));
  EXPECT_EQ(alerts.Alerts().size(), 1u);  // the About box only
  ClickStep(0, 0);
  PressPlay(window->play_button);
  Steps(2);
  ASSERT_EQ(recorder_.Starts().size(), 1u);
  EXPECT_EQ(recorder_.Starts()[0].frames, 0);
  EXPECT_TRUE(Render(kClockStart + 2 * kSecs140).empty());
}

TEST_F(CommandsMendsTest, DropsWithoutFilesChangeNothing) {
  DropOnTrackArea({Wav("kick.wav")});
  const std::string dump = DumpOf({{{"kick.wav", 1}}}, 1);
  ASSERT_TRUE(Post(BMessage(B_SIMPLE_DATA)));
  BMessage name_box(kMsgNewSampleFile);
  name_box.AddInt16(kFieldId, 0);
  ASSERT_TRUE(Post(name_box));
  EXPECT_EQ(Dump(), dump);
  EXPECT_EQ(alerts.Alerts().size(), 1u);  // the About box only
}

BMessage WithTrack(uint32 what, const char* field, int16 track) {
  BMessage message(what);
  message.AddInt16(field, track);
  message.AddInt16(kFieldBeat, 3);
  message.AddInt32(kFieldValue, 30);
  return message;
}

// Messages naming a row that does not exist, or a relink with no track selected, are
// ignored instead of reaching past the rows or the lines.
TEST_F(CommandsMendsTest, MessagesForRowsThatDoNotExistAreIgnored) {
  ASSERT_TRUE(Post(WithTrack(kMsgRelinkSample, kFieldSampleId, 0)));  // no track selected
  DropOnTrackArea({Wav("kick.wav")});
  PressPlay(window->play_button);
  const std::string dump = DumpOf({{{"kick.wav", 1}}}, 1);
  BMessage beyond_steps(kMsgNote);
  beyond_steps.AddInt16(kFieldTrack, 0);
  beyond_steps.AddInt16(kFieldBeat, 16);
  BMessage file(kMsgNewSampleFile);
  file.AddInt16(kFieldId, 4);
  const entry_ref kick = dir_.Ref("kick.wav");
  file.AddRef(kFieldRefs, &kick);
  const BMessage messages[] = {
      WithTrack(kMsgNote, kFieldTrack, 1),
      WithTrack(kMsgNote, kFieldTrack, -1),
      beyond_steps,
      WithTrack(kMsgSelectTrack, kFieldId, 5),
      WithTrack(kMsgVolume, kFieldTrack, 2),
      WithTrack(kMsgLinkSample, kFieldTrack, 7),
      file,
      WithTrack(kMsgRelinkSample, kFieldSampleId, 9),
  };
  for (const BMessage& m : messages) {
    ASSERT_TRUE(Post(m));
    ASSERT_TRUE(Settle());
  }
  EXPECT_EQ(Dump(), dump);
  EXPECT_EQ(SelectedTrack(), 0);
  Locked([&] {
    for (const step& s : Line(0, 0)->steps) EXPECT_EQ(s.on, 0);
  });
  Steps(16);
  EXPECT_TRUE(Render(kClockStart + 16 * kSecs140).empty());
}

// Holds the player inside a step (in its sample start) until the test lets it go.
class HeldStep {
 public:
  explicit HeldStep(StartRecorder& recorder) : recorder_(recorder) {
    recorder_.OnStart([this](const SampleStart&) {
      std::unique_lock<std::mutex> lock(mutex_);
      inside_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
    });
  }
  ~HeldStep() {
    Release();
    recorder_.OnStart(nullptr);
  }
  bool WaitInside() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return inside_; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  StartRecorder& recorder_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool inside_ = false;
  bool released_ = false;
};

struct HeldCase {
  const char* name;
  uint32 what;  // the change
  int32 patterns_after;
  int32 tracks_after;
};

class HeldPlayerTest : public CommandsFixture, public ::testing::WithParamInterface<HeldCase> {};

// A change of the song asked for while the player is inside a step waits for the step to
// end, and the player never reaches what was released.
TEST_P(HeldPlayerTest, AChangeWaitsForTheStepUnderWay) {
  const HeldCase& c = GetParam();
  DropOnTrackArea({Wav("kick.wav", 8000)});
  DropOnTrackArea({Wav("snare.wav", 4000)});
  ClickView(PatternButton(kAdd));
  for (int32 t = 0; t < 2; t++) Locked([&] { StoreShared(Line(1, t)->steps[1].on, 1); });
  HeldStep held(recorder_);
  PressPlay(window->play_button);
  clock_.AdvanceTo(clock_.NextWakeTime());  // step 1, where both lines sound
  ASSERT_TRUE(held.WaitInside());

  alerts.Push(0);
  if (c.what == kMsgDeleteTrack) {
    BMessage select(kMsgSelectTrack);
    select.AddInt16(kFieldId, 0);
    ASSERT_TRUE(Post(select));
  }
  BMessage deletion(c.what);
  ASSERT_EQ(window->PostMessage(&deletion), B_OK);
  // The window thread is held in the pause meanwhile: nothing changed yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(LoadShared(window->song.track_count), 2);
  EXPECT_EQ(LoadShared(window->song.current), window->song.PatternAt(1));
  EXPECT_EQ(window->song.patterns->CountItems(), 2);

  held.Release();
  ASSERT_TRUE(Settle());
  Locked([&] {
    EXPECT_EQ(window->song.patterns->CountItems(), c.patterns_after);
    EXPECT_EQ(window->song.track_count, c.tracks_after);
  });
  Steps(17);
  EXPECT_GE(recorder_.Starts().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, HeldPlayerTest,
                         ::testing::Values(HeldCase{"pattern", kMsgDeletePattern, 1, 2},
                                           HeldCase{"track", kMsgDeleteTrack, 2, 1},
                                           HeldCase{"new_pattern", kMsgNewPattern, 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sample that is sounding when its track goes is silenced before its data is freed.
TEST_F(CommandsMendsTest, ASoundingSampleIsSilencedBeforeItsDataGoes) {
  DropOnTrackArea({Sound("long.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 44100)});
  ClickStep(0, 0);
  PressPlay(window->play_button);
  const std::vector<Onset> first = Render(kClockStart);
  ASSERT_EQ(first.size(), 1u);
  alerts.Push(0);
  ChooseFromSampleMenu(0, 2);
  ASSERT_EQ(RowCount(), 0);
  // Whatever was still to sound of it is gone: the output is silent from here on.
  const std::vector<int16> after = Sink().Pull(4096);
  for (size_t i = 0; i < after.size(); i++) ASSERT_EQ(after[i], 0) << i;
}

// Play All still counts the patterns it started with: a deleted one is skipped.
TEST_F(CommandsMendsTest, PlayAllSkipsAPatternDeletedWhilePlaying) {
  DropOnTrackArea({Wav("kick.wav", 8000)});
  ClickStep(0, 0);
  ClickView(PatternButton(kAdd));
  ClickView(PatternButton(kAdd));
  PressPlay(window->play_all_button);
  Steps(20);  // inside pattern 2 (the second)
  alerts.Push(0);
  ClickView(PatternButton(kDel));  // the third, on show
  Steps(44);                       // to the start of the next round
  const std::vector<Onset> onsets = Render(kClockStart + 64 * kSecs140);
  ASSERT_EQ(onsets.size(), 2u);
  ExpectOnset(onsets[0], kClockStart, 8000, 0.8, 0.0);
  ExpectOnset(onsets[1], kClockStart + 48 * kSecs140, 8000, 0.8, 0.0);
}

}  // namespace
}  // namespace zolt::testing
