// Patterns as a user makes them with the pattern box: added, shown, deleted.
#include "tests/app/CommandsFixture.h"

namespace zolt::testing {
namespace {

using CommandsPatternsTest = CommandsFixture;

TEST_F(CommandsPatternsTest, AddWithoutATrackOnlyShowsItsAlert) {
  // The answer is queued before the click that raises the alert; 0 picks the first button.
  alerts.Push(0);
  ClickView(PatternButton(kAdd));
  ASSERT_EQ(alerts.Alerts().size(), 1u);
  const AlertContent shown = alerts.Alerts()[0].alert;
  EXPECT_EQ(shown.title, "New pattern");
  EXPECT_EQ(shown.text, "You need to add at least a track\nbefore adding a pattern!");
  EXPECT_EQ(shown.buttons, std::vector<std::string>{"Ok!"});
  EXPECT_EQ(PatternLabel(), " 1/ 1");
  // One pattern without lines, and no record in the pool.
  EXPECT_EQ(Dump(), DumpOf({{}}, 0));
}

// A new pattern's lines take the master lines' sounds, all steps off, every line sounding.
TEST_F(CommandsPatternsTest, AddStartsFromTheMasterPatternsSounds) {
  DropOnTrackArea({Wav("kick.wav")});
  DropOnTrackArea({Wav("snare.wav")});
  // A step set in the master pattern shows below that steps are not copied along with the sounds.
  ClickStep(0, 3);
  BMessage volume(kMsgVolume);
  volume.AddInt16(kFieldTrack, 1);
  volume.AddInt32(kFieldValue, 40);
  ASSERT_TRUE(Post(volume));
  BMessage pan(kMsgPan);
  pan.AddInt16(kFieldTrack, 1);
  pan.AddInt32(kFieldValue, -20);
  ASSERT_TRUE(Post(pan));
  ClickView(Row(0)->mute_box);  // the master line of track 0 silent
  ASSERT_TRUE(Settle());

  ClickView(PatternButton(kAdd));
  EXPECT_EQ(PatternLabel(), " 2/ 2");
  // Two patterns of two tracks make four lines over two records, so each record counts 2 and the
  // pool still holds 2.
  EXPECT_EQ(Dump(), DumpOf({{{"kick.wav", 2}, {"snare.wav", 2}}, {{"kick.wav", 2}, {"snare.wav", 2}}}, 2));
  Locked([&] {
    // The master line has to be silent here, or the check for an enabled new line would also pass
    // on a plain copy.
    ASSERT_EQ(Line(0, 0)->enabled, 0);
    for (int32 t = 0; t < 2; t++) {
      const line* master = Line(0, t);
      const line* l = Line(1, t);
      EXPECT_EQ(l->track_id, t);
      EXPECT_EQ(l->enabled, 1);
      // The pointers are compared: both lines share one record, not two with equal contents.
      EXPECT_EQ(l->sample, master->sample);
      EXPECT_EQ(l->sample_id, master->sample_id);
      EXPECT_EQ(l->rate, master->rate);
      EXPECT_EQ(l->volume, master->volume);
      EXPECT_EQ(l->pan, master->pan);
      for (const step& s : l->steps) {
        EXPECT_EQ(s.on, 0);
        EXPECT_EQ(s.level, 0.8f);
      }
      // With flags of 0 or 1, the sum reaches 5 only when all five links are on.
      EXPECT_EQ(l->link_sample + l->link_rate + l->link_volume + l->link_pan + l->link_mute, 5);
      // The rows follow the pattern on show.
      EXPECT_EQ(Row(t)->shown_line, l);
    }
    // The messages carry hundredths: 40 becomes 0.4 and -20 becomes -0.2.
    EXPECT_FLOAT_EQ(Line(1, 1)->volume, 0.4f);
    EXPECT_FLOAT_EQ(Line(1, 1)->pan, -0.2f);
    EXPECT_EQ(Row(0)->step_buttons[3]->Value(), B_CONTROL_OFF);
  });
  // Back on the master pattern, the button lights again, so the buttons are set from the line on
  // show.
  ClickView(PatternButton(kDown));
  Locked([&] { EXPECT_EQ(Row(0)->step_buttons[3]->Value(), B_CONTROL_ON); });
}

TEST_F(CommandsPatternsTest, DelOnTheMasterPatternRefusesWithoutAsking) {
  DropOnTrackArea({Wav("kick.wav")});
  // One answer for one alert: a question asked as well would raise the count checked below to 2.
  alerts.Push(0);
  ClickView(PatternButton(kDel));
  ASSERT_EQ(alerts.Alerts().size(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].alert.title, "Zolt");
  EXPECT_EQ(alerts.Alerts()[0].alert.text, "You can't DELETE the first pattern!\n it's the MASTER pattern!");
  EXPECT_EQ(Dump(), DumpOf({{{"kick.wav", 1}}}, 1));
}

struct DeleteCase {
  const char* name;
  int32 shown;   // index of the pattern deleted
  int32 answer;  // 0 "Ok!", 1 "No"
  // Position and total, both counted from one: deleting index 1 of three shows index 0 of two, "
  // 1/ 2".
  const char* label_after;
  int32 patterns_after;
};

class DeletePatternTest : public CommandsFixture, public ::testing::WithParamInterface<DeleteCase> {};

// Three patterns, the one in the middle told apart by a step; "Del" on one of them.
TEST_P(DeletePatternTest, DeletesThePatternOnShowAndShowsTheOneBefore) {
  const DeleteCase& c = GetParam();
  DropOnTrackArea({Wav("kick.wav")});
  ClickView(PatternButton(kAdd));
  ClickView(PatternButton(kAdd));
  // The mark is on the last pattern, index 2, so the final check can tell which patterns are left.
  Locked([&] { StoreShared(Line(2, 0)->steps[7].on, 1); });
  Locked([&] { window->MoveToPattern(c.shown); });
  alerts.Push(c.answer);
  ClickView(PatternButton(kDel));
  ASSERT_EQ(alerts.Alerts().size(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].alert.title, "Delete pattern");
  EXPECT_EQ(alerts.Alerts()[0].alert.text, "Are you sure to delete current pattern?");
  EXPECT_EQ(alerts.Alerts()[0].alert.buttons, (std::vector<std::string>{"Ok!", "No"}));
  EXPECT_EQ(PatternLabel(), c.label_after);
  // Each pattern left has one line on kick.wav, so the record's count equals the number of
  // patterns: 2 after a deletion, 3 after "No".
  const long linked = c.patterns_after;
  std::vector<DumpedPattern> expected(static_cast<size_t>(c.patterns_after), DumpedPattern{{"kick.wav", linked}});
  EXPECT_EQ(Dump(), DumpOf(expected, 1));
  Locked([&] {
    // The song keeps both a pointer and an index for the pattern on show; they must agree after a
    // deletion, and the row must not keep a line of the deleted pattern.
    EXPECT_EQ(window->song.current, window->song.PatternAt(window->song.current_pattern));
    EXPECT_EQ(Row(0)->shown_line, Line(window->song.current_pattern, 0));
    // The old pattern 2 stays the last one, whichever went.
    EXPECT_EQ(Line(c.patterns_after - 1, 0)->steps[7].on, c.shown == 2 && c.answer == 0 ? 0 : 1);
  });
}

// Index 0 has no row here, since the master pattern is refused before any question.
INSTANTIATE_TEST_SUITE_P(Table, DeletePatternTest,
                         ::testing::Values(DeleteCase{"middle", 1, 0, " 1/ 2", 2}, DeleteCase{"last", 2, 0, " 2/ 2", 2},
                                           DeleteCase{"answered_no", 1, 1, " 2/ 3", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsPatternsTest, TheArrowsStopAtTheEnds) {
  DropOnTrackArea({Wav("kick.wav")});
  ClickView(PatternButton(kAdd));
  // Adding leaves the new last pattern on show, so up has nowhere to go; a move that succeeds
  // traces nothing.
  EXPECT_EQ(Traces([&] { ClickView(PatternButton(kUp)); }), "No shift!\n");
  EXPECT_EQ(PatternLabel(), " 2/ 2");
  EXPECT_EQ(Traces([&] { ClickView(PatternButton(kDown)); }), "");
  EXPECT_EQ(PatternLabel(), " 1/ 2");
  EXPECT_EQ(Traces([&] { ClickView(PatternButton(kDown)); }), "No shift!\n");
  EXPECT_EQ(PatternLabel(), " 1/ 2");
}

TEST_F(CommandsPatternsTest, TheLabelPadsEachNumberToTwo) {
  DropOnTrackArea({Wav("kick.wav")});
  // The song starts with one pattern, so eleven additions make twelve.
  for (int k = 1; k < 12; k++) ClickView(PatternButton(kAdd));
  EXPECT_EQ(PatternLabel(), "12/12");
  Locked([&] { window->MoveToPattern(0); });
  EXPECT_EQ(PatternLabel(), " 1/12");
}

// A record that only a deleted pattern's line used leaves the pool and the menu.
TEST_F(CommandsPatternsTest, DeletingThePatternOfARecordsOnlyLineReleasesIt) {
  DropOnTrackArea({Wav("kick.wav")});
  ClickView(PatternButton(kAdd));
  // Without this the line would still follow the master's sample; unlinked, it takes tom.wav alone
  // and kick.wav drops from 2 lines to 1.
  ClickView(Row(0)->sample_link_button);  // unlinked in pattern 2
  DropOnNameBox(0, {Wav("tom.wav")});
  EXPECT_EQ(Dump(), DumpOf({{{"kick.wav", 1}}, {{"tom.wav", 1}}}, 2));
  Locked([&] { EXPECT_EQ(Line(1, 0)->master_sample, 0); });
  alerts.Push(0);
  ClickView(PatternButton(kDel));
  EXPECT_EQ(Dump(), DumpOf({{{"kick.wav", 1}}}, 1));
  // With one record left the menu has three items; a leftover entry for tom.wav would make four.
  Locked([&] { EXPECT_EQ(window->sample_menu->CountItems(), 3); });
}

}  // namespace
}  // namespace zolt::testing
