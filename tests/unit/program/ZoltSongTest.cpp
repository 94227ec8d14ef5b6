/*
 * Checks a song as a grid of patterns by tracks plus a pool of sample records, reading its fields
 * directly after each call. Most tests build the grid with the fixture's AddEmptyPattern and
 * AddTrack, change one line or record, then look at the lines of the other patterns too, since the
 * lines of one track can be tied together. Pattern 0 holds the master lines, whose values a line
 * takes when its link flag is set. Operations that change the structure take a PlayerPause, and
 * the death tests expect them to abort when that pause belongs to another player or was taken by
 * another thread.
 */
#include "app/ZoltSong.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <span>
#include <memory>
#include <string>
#include <thread>

#include "app/Globals.h"
#include "app/ZoltDecoder.h"
#include "midi/Synth.h"
#include "testing/ManualAudioSink.h"
#include "tests/unit/program/SongFixture.h"
#include "tests/unit/program/SoundFiles.h"

namespace {

using ZoltSongTest = SongFixture;

TEST_F(ZoltSongTest, NewSongHoldsOneEmptyMasterPattern) {
  ASSERT_EQ(song_.patterns->CountItems(), 1);
  EXPECT_EQ(song_.current, song_.PatternAt(0));
  EXPECT_TRUE(song_.current->IsEmpty());
  EXPECT_EQ(song_.current_pattern, 0);
  EXPECT_EQ(song_.track_count, 0);
  // With no track to select the index is -1, since 0 would name a real track.
  EXPECT_EQ(song_.selected_track, -1);
  EXPECT_TRUE(song_.samples->IsEmpty());
}

// Dump prints to stdout, so the text is taken through gtest's capture. Only one capture can be
// active at a time, so calls must not be nested, and whatever else prints in between ends up in
// the result.
std::string DumpOf(ZoltSong& song) {
  testing::internal::CaptureStdout();
  song.Dump();
  return testing::internal::GetCapturedStdout();
}

TEST_F(ZoltSongTest, DumpOfNewSong) {
  EXPECT_EQ(DumpOf(song_),
            "* * * * * * * * * * * * * * * * * *\n"
            "*          DUMP                   *\n\n"
            "Numero di Pattern 1 \n"
            "Numero di Samples 0 \n\n"
            "  Pattern 0 di 0 traccie:\n"
            "\n------------ END -------------\n");
}

// A record kept with no user is counted in the pool but shown under no pattern.
TEST_F(ZoltSongTest, DumpShowsEveryLineAndCountsKeptRecords) {
  // Two patterns with two tracks make four lines but only two used records, each linked once per
  // pattern, hence "linked: 2". The third record raises the sample count to 3 and appears nowhere
  // else.
  AddEmptyPattern();
  AddTrack("kick.wav");
  AddTrack("snare.wav");
  MakeSample("kept.wav");
  EXPECT_EQ(DumpOf(song_),
            "* * * * * * * * * * * * * * * * * *\n"
            "*          DUMP                   *\n\n"
            "Numero di Pattern 2 \n"
            "Numero di Samples 3 \n\n"
            "  Pattern 0 di 2 traccie:\n"
            "      Traccia 0  , nome :   kick.wav  linked: 2 \n"
            "      Traccia 1  , nome :  snare.wav  linked: 2 \n"
            "  Pattern 1 di 2 traccie:\n"
            "      Traccia 0  , nome :   kick.wav  linked: 2 \n"
            "      Traccia 1  , nome :  snare.wav  linked: 2 \n"
            "\n------------ END -------------\n");
}

TEST_F(ZoltSongTest, NewTrackGoesIntoEveryPattern) {
  AddEmptyPattern();
  AddEmptyPattern();
  AddTrack("kick.wav", 22050.0f);
  const int32 index = AddTrack("snare.wav", 32000.0f);
  zoltsample* record = static_cast<zoltsample*>(song_.samples->ItemAt(1));

  ASSERT_EQ(index, 1);
  EXPECT_EQ(song_.track_count, 2);
  // The count is of lines, not tracks: one new line in each of three patterns gives 3.
  EXPECT_EQ(record->linked, 3);
  for (int32 p = 0; p < 3; p++) {
    ASSERT_EQ(song_.PatternAt(p)->CountItems(), 2) << p;
    const line* l = Line(p, 1);
    EXPECT_EQ(l->track_id, 1);
    EXPECT_EQ(l->sample, record);
    EXPECT_EQ(l->sample_id, 1);
    EXPECT_EQ(l->rate, 32000.0f);
    EXPECT_EQ(l->enabled, 1);
    EXPECT_EQ(l->volume, 1.0f);
    EXPECT_EQ(l->pan, 0.0f);
    // Each flag is 0 or 1, so the sum reaches 5 only when all five are set.
    EXPECT_EQ(l->link_sample + l->link_rate + l->link_volume + l->link_pan + l->link_mute, 5);
    EXPECT_EQ(l->master_sample, 1);
    EXPECT_EQ(Line(p, 0)->track_id, 0);
  }
}

TEST_F(ZoltSongTest, ResetTrackKeepsRateAndSample) {
  zoltsample* record = MakeSample("kick.wav");
  line l;
  // Fills every byte with a non-zero pattern, so a field that ResetTrack forgets shows up as 0x5A
  // (90 in a uint8) instead of passing as a zero. The three fields that must survive are then
  // given values of their own.
  memset(&l, 0x5A, sizeof(l));
  l.rate = 12345.0f;
  l.sample = record;
  l.sample_id = 9;

  song_.ResetTrack(&l, 7);

  EXPECT_EQ(l.rate, 12345.0f);
  EXPECT_EQ(l.sample, record);
  EXPECT_EQ(l.sample_id, 9);
  EXPECT_EQ(l.enabled, 1);
  EXPECT_EQ(l.volume, 1.0f);
  EXPECT_EQ(l.pan, 0.0f);
  EXPECT_EQ(l.track_id, 7);
  for (const step& s : l.steps) {
    EXPECT_EQ(s.on, 0);
    EXPECT_EQ(s.level, 0.8f);
    EXPECT_EQ(s.extra, 0.0f);
  }
  for (uint8 flag : {l.link_sample, l.link_rate, l.link_volume, l.link_pan, l.link_mute}) EXPECT_EQ(flag, 1);
  EXPECT_EQ(l.master_sample, 1);
}

// The property a setting ties, read as a float.
float ValueOf(const line* l, LinkedSetting setting) {
  switch (setting) {
    case LinkedSetting::kRate: return l->rate;
    case LinkedSetting::kVolume: return l->volume;
    case LinkedSetting::kPan: return l->pan;
    // The mute setting ties the enabled field as it is, without inversion: setting kMute to 0 is
    // expected to leave enabled at 0.
    case LinkedSetting::kMute: return l->enabled;
  }
  // Reached only by a setting outside the four cases. No LinkCase uses -1, so such a result fails
  // the comparison.
  return -1.0f;
}

// Returns a reference so that the fixture can clear a flag directly, without going through
// SetLinkFlag, which is itself under test.
uint8& FlagOf(line* l, LinkedSetting setting) {
  switch (setting) {
    case LinkedSetting::kRate: return l->link_rate;
    case LinkedSetting::kVolume: return l->link_volume;
    case LinkedSetting::kPan: return l->link_pan;
    case LinkedSetting::kMute: return l->link_mute;
  }
  return l->link_sample;
}

// Start and value must differ within a case, or a line that was changed could not be told from one
// that was left alone.
struct LinkCase {
  const char* label;
  LinkedSetting setting;
  float start;  // every line's value before the change
  float value;  // the value set
};

// Three patterns; track 1's line in pattern 1 is unlinked, in patterns 0 and 2 linked.
class LinkRule : public SongFixture, public ::testing::WithParamInterface<LinkCase> {
 protected:
  void SetUp() override {
    AddEmptyPattern();
    AddEmptyPattern();
    AddTrack("kick.wav");
    AddTrack("snare.wav");
    // Written straight into the fields, so every line has the same start value whatever
    // SetLinkedValue does.
    for (int32 p = 0; p < 3; p++)
      for (int32 t = 0; t < 2; t++) Write(Line(p, t), GetParam().start);
    FlagOf(Line(1, 1), GetParam().setting) = 0;
  }
  void Write(line* l, float v) {
    switch (GetParam().setting) {
      case LinkedSetting::kRate: l->rate = v; break;
      case LinkedSetting::kVolume: l->volume = v; break;
      case LinkedSetting::kPan: l->pan = v; break;
      case LinkedSetting::kMute: l->enabled = static_cast<uint8>(v); break;
    }
  }
  // The track 1 values of patterns 0, 1, 2, and that track 0 was left alone.
  void ExpectValues(float p0, float p1, float p2) {
    const LinkedSetting s = GetParam().setting;
    EXPECT_EQ(ValueOf(Line(0, 1), s), p0);
    EXPECT_EQ(ValueOf(Line(1, 1), s), p1);
    EXPECT_EQ(ValueOf(Line(2, 1), s), p2);
    // Track 0 is compared in all three patterns, which catches a change that spreads across tracks
    // instead of along one.
    for (int32 p = 0; p < 3; p++) EXPECT_EQ(ValueOf(Line(p, 0), s), GetParam().start) << p;
  }
};

TEST_P(LinkRule, ThroughLinkedLineReachesTheLinkedLinesOfTheTrack) {
  // Pattern 2 is linked but is not the master, so the change has to travel back to pattern 0 as
  // well. For the rate case the track ends as 8000, 44100, 8000.
  song_.SetLinkedValue(Line(2, 1), GetParam().setting, GetParam().value);
  const float v = GetParam().value, s = GetParam().start;
  ExpectValues(v, s, v);
}

TEST_P(LinkRule, ThroughMasterLineReachesTheSameLines) {
  song_.SetLinkedValue(Line(0, 1), GetParam().setting, GetParam().value);
  const float v = GetParam().value, s = GetParam().start;
  ExpectValues(v, s, v);
}

TEST_P(LinkRule, ThroughUnlinkedLineChangesItAlone) {
  // The reverse of the linked cases: for volume the track ends as 1.0, 0.25, 1.0, so an unlinked
  // line neither sends its value nor touches the master.
  song_.SetLinkedValue(Line(1, 1), GetParam().setting, GetParam().value);
  const float v = GetParam().value, s = GetParam().start;
  ExpectValues(s, v, s);
}

TEST_P(LinkRule, SettingTheFlagCopiesTheMasterClearingKeeps) {
  const LinkedSetting setting = GetParam().setting;
  const float v = GetParam().value, s = GetParam().start;
  // Makes the still linked line differ from the master, so that clearing its flag can be seen to
  // keep v rather than bring back s.
  Write(Line(2, 1), v);
  song_.SetLinkFlag(Line(2, 1), setting, false);
  EXPECT_EQ(FlagOf(Line(2, 1), setting), 0);
  ExpectValues(s, s, v);

  song_.SetLinkFlag(Line(1, 1), setting, true);
  EXPECT_EQ(FlagOf(Line(1, 1), setting), 1);
  // This direct write to the master bypasses the links. Pattern 1 is linked by now yet still
  // expects s at the end, because setting a flag copies the master into that one line and does not
  // refresh the others.
  Write(Line(0, 1), v);
  song_.SetLinkFlag(Line(2, 1), setting, true);
  ExpectValues(v, s, v);
}

INSTANTIATE_TEST_SUITE_P(Settings, LinkRule,
                         ::testing::Values(LinkCase{"rate", LinkedSetting::kRate, 44100, 8000},
                                           LinkCase{"volume", LinkedSetting::kVolume, 1.0f, 0.25f},
                                           LinkCase{"pan", LinkedSetting::kPan, 0.0f, -0.3f},
                                           LinkCase{"mute", LinkedSetting::kMute, 1, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// A voice still sounding the record must not read it once it is freed.
TEST_F(ZoltSongTest, ReleaseSampleLeavesThePoolAndSilencesItsVoices) {
  auto owned = std::make_unique<zolt::testing::ManualAudioSink>();
  // Ownership moves to InstallAudioSink below, so the raw pointer is what the test pulls through.
  // It must not be used once another sink is installed.
  zolt::testing::ManualAudioSink* sink = owned.get();
  zolt::InstallAudioSink(std::move(owned));
  zoltsample* kept = MakeSample("kept.wav");
  zoltsample* gone = MakeSample("gone.wav", 44100.0f, 44100);
  // A constant non-zero level makes any sounding output differ from silence. The 44100 samples
  // outlast both pulls of 4096, so the voice cannot simply have run out by the second one.
  for (int16& v : std::span(static_cast<int16*>(gone->data), 44100)) v = 8000;
  sample.Start(gone->data, 44100, 2, 1, 44100.0, 0, 0, 1.0, 0.0, 0, nullptr, nullptr, 0x2);
  const std::vector<int16> before = sink->Pull(4096);
  ASSERT_NE(std::count(before.begin(), before.end(), 0), static_cast<long>(before.size()));
  ASSERT_TRUE(sample.IsPlaying());
  {
    // The pause lives only inside this block, so the checks that follow run after it has been
    // given back.
    PlayerPause pause(player_);
    song_.ReleaseSample(pause, gone);
  }
  // Ended, not only silent: a freed block may well read as zeros.
  EXPECT_FALSE(sample.IsPlaying());
  const std::vector<int16> after = sink->Pull(4096);
  EXPECT_EQ(std::count(after.begin(), after.end(), 0), static_cast<long>(after.size()));
  ASSERT_EQ(song_.samples->CountItems(), 1);
  EXPECT_EQ(song_.samples->ItemAt(0), kept);
  zolt::InstallAudioSink(nullptr);
}

// The structural operations, each run with a given pause.
struct PausedOperation {
  const char* label;
  // EXPECT_DEATH uses this as a pattern to find in the error output. It cannot double as the
  // label, since gtest test names may not contain "::".
  const char* method;  // as the failed check names it
  void (*run)(ZoltSong& song, const PlayerPause& pause, zoltsample* record);
};

// Both death tests run over this table, so a new operation that needs a pause is covered by adding
// one entry. The lambdas must capture nothing to convert to the plain function pointer.
const PausedOperation kPausedOperations[] = {
    {"AppendTrackLines", "ZoltSong::AppendTrackLines",
     [](ZoltSong& song, const PlayerPause& pause, zoltsample* record) {
       (void)song.AppendTrackLines(pause, record, 0);
     }},
    {"ReleaseSample", "ZoltSong::ReleaseSample",
     [](ZoltSong& song, const PlayerPause& pause, zoltsample* record) { song.ReleaseSample(pause, record); }},
};

class PausedOperations : public SongFixture, public ::testing::WithParamInterface<PausedOperation> {
 protected:
  // The threadsafe style runs the test again in a fresh process up to the fatal statement, instead
  // of forking one that may already have threads.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(PausedOperations, FailNamingThemselvesUnderAPauseOfAnotherSongsPlayer) {
  zoltsample* record = MakeSample("kick.wav");
  ZoltSong other;
  // A real pause, but of a player that works on another song, so holding it says nothing about the
  // player of song_.
  ZoltPlayer other_player(other, controls_);
  EXPECT_DEATH(
      {
        PlayerPause pause(other_player);
        GetParam().run(song_, pause, record);
      },
      GetParam().method);
}

TEST_P(PausedOperations, FailNamingThemselvesUnderAPauseHeldByAnotherThread) {
  zoltsample* record = MakeSample("kick.wav");
  // The pause is taken on a helper thread and kept alive past its join. It belongs to the right
  // player and is still held when the operation runs, so only the thread that took it can make the
  // check fail.
  EXPECT_DEATH(
      {
        std::unique_ptr<PlayerPause> pause;
        std::thread([&] { pause = std::make_unique<PlayerPause>(player_); }).join();
        GetParam().run(song_, *pause, record);
      },
      GetParam().method);
}

INSTANTIATE_TEST_SUITE_P(Operations, PausedOperations, ::testing::ValuesIn(kPausedOperations),
                         [](const auto& info) { return std::string(info.param.label); });

struct FileCase {
  const char* leaf;
  int sf_format;  // 0: a text file
  int32 status;
};

// Only a decoded file becomes a pool record, and it starts unused.
TEST_F(ZoltSongTest, AddSampleFromFileKeepsOnlyWhatDecodes) {
  ScratchDir dir;
  ASSERT_TRUE(dir.ok());
  ZoltDecoder decoder;
  const FileCase cases[] = {
      {"kick.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, B_OK},
      {"signed.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, B_ERROR},
      {"notes.txt", 0, B_ERROR},
      {"hat.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, B_OK},
  };
  // Running total of accepted files, going 1, 1, 1, 2 over the four cases, so a rejected file that
  // still left a record in the pool is noticed at once.
  int32 pooled = 0;
  for (const FileCase& c : cases) {
    if (c.sf_format != 0)
      ASSERT_TRUE(WriteSound(dir.Path(c.leaf), c.sf_format, 1, 100, 44100, Ramp(100)));
    else
      std::ofstream(dir.Path(c.leaf)) << "not a sound";
    // Cleared for each file, so a failed call can be checked to have left it null.
    zoltsample* added = nullptr;
    EXPECT_EQ(song_.AddSampleFromFile(decoder, dir.Ref(c.leaf), &added), c.status) << c.leaf;
    if (c.status == B_OK) {
      pooled++;
      ASSERT_NE(added, nullptr);
      EXPECT_EQ(song_.samples->LastItem(), added);
      EXPECT_EQ(added->linked, 0);
    } else {
      EXPECT_EQ(added, nullptr);
    }
    EXPECT_EQ(song_.samples->CountItems(), pooled) << c.leaf;
  }
}

}  // namespace
