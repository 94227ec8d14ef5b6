// Tracks as a user makes them: sound files dropped on the track area and on a name box,
// samples given through the sample menu, tracks deleted from it.
#include "controls/SpacerView.h"
#include "controls/pot.h"
#include "tests/app/CommandsFixture.h"
#include "windows/ControlWindow.h"

namespace zolt::testing {
namespace {

using CommandsTracksTest = CommandsFixture;

struct KindCase {
  const char* leaf;
  int format;
};

// Every kind of file the decoder reads becomes a track; each drop selects its new row.
TEST_F(CommandsTracksTest, DroppedFilesOfEveryKindBecomeTracks) {
  const KindCase kinds[] = {{"kick.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                            {"snare.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                            {"hat.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                            {"clap.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16}};
  DumpedPattern master;
  for (const KindCase& kind : kinds) {
    const std::string printed = Traces([&] { DropOnTrackArea({Sound(kind.leaf, kind.format)}); });
    EXPECT_EQ(printed, "") << kind.leaf;
    master.push_back({kind.leaf, 1});
    EXPECT_EQ(Dump(), DumpOf({master}, static_cast<long>(master.size()))) << kind.leaf;
    EXPECT_EQ(RowCount(), static_cast<int32>(master.size()));
    EXPECT_EQ(SelectedTrack(), static_cast<int32>(master.size()) - 1);
  }
  EXPECT_EQ(alerts.Alerts().size(), 4u);  // the About boxes only
  // Each decoded at its own rate, and shown in the row's name box.
  Locked([&] {
    for (int32 t = 0; t < 4; t++) {
      EXPECT_EQ(Line(0, t)->rate, 44100.0f);
      EXPECT_STREQ(Row(t)->name_box->Text(), Line(0, t)->sample->name);
    }
  });
}

TEST_F(CommandsTracksTest, OfThreeFilesDroppedAtOnceTheFirstMakesTheOneTrack) {
  DropOnTrackArea({Wav("first.wav"), Wav("second.wav"), Wav("third.wav")});
  EXPECT_EQ(Dump(), DumpOf({{{"first.wav", 1}}}, 1));
  EXPECT_EQ(RowCount(), 1);
}

// The new track's lines go into every pattern; the pattern of before stays on show.
TEST_F(CommandsTracksTest, ADropWithTwoPatternsAddsALineToEachAndKeepsThePatternShown) {
  DropOnTrackArea({Wav("kick.wav")});
  ClickView(PatternButton(kAdd));
  ASSERT_EQ(PatternLabel(), " 2/ 2");
  DropOnTrackArea({Wav("snare.wav")});
  EXPECT_EQ(PatternLabel(), " 2/ 2");
  EXPECT_EQ(Dump(), DumpOf({{{"kick.wav", 2}, {"snare.wav", 2}}, {{"kick.wav", 2}, {"snare.wav", 2}}}, 2));
  Locked([&] {
    EXPECT_EQ(window->song.current, window->song.PatternAt(1));
    EXPECT_EQ(Row(1)->shown_line, Line(1, 1));
  });
}

// A drop on another pattern leaves its rows and the volumes window on that pattern's
// lines, where they differ from the master's, and hands the volumes window the new line.
TEST_F(CommandsTracksTest, ADropOnAnotherPatternKeepsItsSettingsAndLevelsOnShow) {
  DropOnTrackArea({Wav("kick.wav")});
  ClickView(PatternButton(kAdd));
  Locked([&] {
    line* shown = Line(1, 0);
    shown->link_volume = 0;
    shown->volume = 0.4f;
    shown->steps[2].level = 0.5f;
    window->MoveToPattern(1);
    ASSERT_TRUE(window->control_window->Lock());
    EXPECT_EQ(window->control_window->edited_line, shown);
    EXPECT_EQ(window->control_window->bars[2]->Value(), 50);
    window->control_window->Unlock();
  });
  DropOnTrackArea({Wav("snare.wav")});
  ASSERT_EQ(SelectedTrack(), 1);
  Locked([&] {
    EXPECT_EQ(Row(0)->shown_line, Line(1, 0));
    EXPECT_EQ(Row(0)->volume_knob->Value(), 40);
    EXPECT_EQ(Line(0, 0)->volume, 1.0f) << "the master line keeps its own volume";
    EXPECT_EQ(Line(0, 0)->steps[2].level, 0.8f);
    ASSERT_TRUE(window->control_window->Lock());
    EXPECT_EQ(window->control_window->edited_line, Line(1, 1));
    EXPECT_EQ(window->control_window->bars[2]->Value(), 80);
    window->control_window->Unlock();
  });
  BMessage back(kMsgSelectTrack);
  back.AddInt16(kFieldId, 0);
  ASSERT_TRUE(Post(back) && Sync());
  Locked([&] {
    ASSERT_TRUE(window->control_window->Lock());
    EXPECT_EQ(window->control_window->edited_line, Line(1, 0));
    EXPECT_EQ(window->control_window->bars[2]->Value(), 50) << "a level that differs is shown again";
    window->control_window->Unlock();
  });
}

TEST_F(CommandsTracksTest, AFileDroppedOnANameBoxReplacesThatTracksSample) {
  DropOnTrackArea({Wav("kick.wav")});
  DropOnTrackArea({Wav("snare.wav")});
  const std::string printed = Traces([&] { DropOnNameBox(0, {Wav("tom.wav"), Wav("extra.wav")}); });
  // The name box prints what it receives first.
  const std::string traces = "NewDataMsg : 0\nRiassunto : aggiunto    tom.wav con 1 \n";
  ASSERT_GE(printed.size(), traces.size());
  EXPECT_EQ(printed.substr(printed.size() - traces.size()), traces) << printed;
  EXPECT_EQ(printed.find("BMessage('DATA')"), 0u) << printed;
  EXPECT_EQ(Dump(), DumpOf({{{"tom.wav", 1}, {"snare.wav", 1}}}, 2));
  Locked([&] { EXPECT_STREQ(Row(0)->name_box->Text(), "   tom.wav"); });
}

// The menu of a row gives its track a sample of the pool; the one it had goes when no
// line uses it any more, from the pool and the menu.
TEST_F(CommandsTracksTest, ASampleChosenFromTheMenuReplacesTheSelectedTracksSample) {
  DropOnTrackArea({Wav("kick.wav")});
  DropOnTrackArea({Wav("snare.wav")});
  const std::string printed = Traces([&] { ChooseFromSampleMenu(1, 0); });
  EXPECT_NE(printed.find("relink SampleMsg : 0\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Riassunto : aggiunto   kick.wav con 2 \n"), std::string::npos) << printed;
  EXPECT_EQ(Dump(), DumpOf({{{"kick.wav", 2}, {"kick.wav", 2}}}, 1));
  Locked([&] {
    EXPECT_STREQ(Row(1)->name_box->Text(), "  kick.wav");
    ASSERT_EQ(window->sample_menu->CountItems(), 3);
    EXPECT_STREQ(window->sample_menu->ItemAt(0)->Label(), "  kick.wav");
  });
  // The same choice again changes no count.
  ChooseFromSampleMenu(1, 0);
  EXPECT_EQ(Dump(), DumpOf({{{"kick.wav", 2}, {"kick.wav", 2}}}, 1));
}

std::string DeleteTraces(const std::vector<std::vector<std::pair<const char*, long>>>& before, int32 s,
                         const std::vector<bool>& released) {
  std::string out;
  char text[200];
  for (size_t p = 0; p < before.size(); p++) {
    snprintf(text, sizeof(text), "  Pattern %d di %ld traccie:\n", static_cast<int>(p),
             static_cast<long>(before[p].size()));
    out += text;
    for (size_t j = static_cast<size_t>(s); j < before[p].size(); j++) {
      snprintf(text, sizeof(text), "\n      Traccia %d  , nome : %10s  linked: %ld \n", static_cast<int>(j),
               before[p][j].first, before[p][j].second);
      out += text;
      if (j == static_cast<size_t>(s)) {
        if (released[p]) out += "                          DELETED\n";
      } else {
        snprintf(text, sizeof(text), "       track_id sceso a: %ld\n", static_cast<long>(j - 1));
        out += text;
      }
    }
  }
  return out + "\n------------ END -------------\n";
}

constexpr const char* kDeleteHeader = "* * * * * * * * * * * * * * * * * *\n*          Deletetrack            *\n\n";

TEST_F(CommandsTracksTest, DeleteTrackFromTheMenuAsksAndDeletesTheRowsTrack) {
  for (const char* leaf : {"kick.wav", "snare.wav", "hat.wav"}) DropOnTrackArea({Wav(leaf)});
  ClickView(PatternButton(kAdd));   // the records are on 2 lines each
  ClickView(PatternButton(kDown));  // the master pattern

  // "No" changes nothing, after the question's header.
  alerts.Push(1);
  std::string printed = Traces([&] { ChooseFromSampleMenu(1, 4); });  // three, separator, Delete
  EXPECT_EQ(printed,
            std::string("DropView id : 1 \n") + kDeleteHeader + "Numero di Pattern 2 \nNumero di Samples 3 \n\n")
      << printed;
  ASSERT_EQ(alerts.Alerts().size(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].alert.title, "Delete a track");
  EXPECT_EQ(alerts.Alerts()[0].alert.text, "Are you sure to delete the track?");
  EXPECT_EQ(alerts.Alerts()[0].alert.buttons, (std::vector<std::string>{"Ok!", "No"}));
  EXPECT_EQ(RowCount(), 3);

  alerts.Push(0);
  printed = Traces([&] { ChooseFromSampleMenu(1, 4); });
  const DumpedPattern before = {{"kick.wav", 2}, {"snare.wav", 2}, {"hat.wav", 2}};
  const std::string expected =
      std::string("DropView id : 1 \n") + kDeleteHeader + "Numero di Pattern 2 \nNumero di Samples 3 \n\n" +
      DeleteTraces({before, {{"kick.wav", 2}, {"snare.wav", 1}, {"hat.wav", 2}}}, 1, {false, true});
  EXPECT_EQ(printed.substr(0, expected.size()), expected) << printed;
  EXPECT_EQ(Dump(), DumpOf({{{"kick.wav", 2}, {"hat.wav", 2}}, {{"kick.wav", 2}, {"hat.wav", 2}}}, 2));
  EXPECT_EQ(RowCount(), 2);
  EXPECT_EQ(SelectedTrack(), 1);
  Locked([&] {
    EXPECT_EQ(Row(1)->shown_line, Line(0, 1));
    EXPECT_EQ(Line(0, 1)->track_id, 1);
    EXPECT_EQ(Line(1, 1)->track_id, 1);
    EXPECT_STREQ(Row(1)->name_box->Text(), "   hat.wav");
  });
}

TEST_F(CommandsTracksTest, DeletingTheLastTrackSelectsAndHighlightsTheOneBefore) {
  for (const char* leaf : {"kick.wav", "snare.wav", "hat.wav"}) DropOnTrackArea({Wav(leaf)});
  alerts.Push(0);
  ChooseFromSampleMenu(2, 4);
  EXPECT_EQ(SelectedTrack(), 1);
  Locked([&] {
    const rgb_color selected = {255, 203, 0, 255};
    EXPECT_EQ(Row(1)->name_box->ViewColor(), selected);
  });
  ASSERT_TRUE(window->control_window->Lock());
  EXPECT_EQ(window->control_window->edited_line, Line(0, 1));
  window->control_window->Unlock();
}

TEST_F(CommandsTracksTest, DeletingTheOnlyTrackEmptiesTheSongAndTheVolumesWindow) {
  DropOnTrackArea({Wav("kick.wav")});
  alerts.Push(0);
  ChooseFromSampleMenu(0, 2);
  EXPECT_EQ(Dump(), DumpOf({{}}, 0));
  EXPECT_EQ(RowCount(), 0);
  EXPECT_EQ(SelectedTrack(), -1);
  ASSERT_TRUE(window->control_window->Lock());
  EXPECT_EQ(window->control_window->edited_line, nullptr);
  window->control_window->Unlock();
}

}  // namespace
}  // namespace zolt::testing
