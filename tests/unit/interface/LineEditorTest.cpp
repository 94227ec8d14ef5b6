// The one-line editor behind text controls: caret moves over whole UTF-8
// characters, selections, and the edits with their "changed" results.
#include <gtest/gtest.h>

#include <functional>

#include "interface/LineEditor.h"

namespace zolt {
namespace {

// Runs each edit on a fresh editor and compares what the edit reported, the text it left, the
// caret and both selection ends. All offsets count bytes, so a two-byte character moves them by
// two. Caret and selection are checked together because they move as one: without a selection,
// both ends sit at the caret. The table covers moves and edits, and two single tests after it
// cover the selected bytes and the character boundaries.
struct Case {
  const char* name;
  const char* start;
  std::function<bool(LineEditor&)> act;  // returns what the edit reported
  bool changed;
  const char* text;
  int32 caret;
  // The start is the smaller offset even when the selection was made backwards: from 3 to the
  // start of "abcd" gives 0 and 3, with the caret at 0.
  int32 sel_start, sel_end;
};

class LineEditorTest : public ::testing::TestWithParam<Case> {};

TEST_P(LineEditorTest, Edits) {
  const Case& c = GetParam();
  LineEditor e;
  // This leaves the caret at the end, so a case that begins with Backspace or MoveLeft works from
  // there.
  e.SetText(c.start);
  // The edit runs inside this check, so it has to come before the ones that read the state. Cases
  // that only move return false themselves.
  EXPECT_EQ(c.act(e), c.changed) << c.name;
  EXPECT_EQ(e.Text(), c.text) << c.name;
  EXPECT_EQ(e.Caret(), c.caret) << c.name;
  EXPECT_EQ(e.SelectionStart(), c.sel_start) << c.name;
  EXPECT_EQ(e.SelectionEnd(), c.sel_end) << c.name;
}

// The bytes lie at a 0, e-acute 1 and 2, z 3, and the end is 4; only offset 2 is inside a
// character.
const char* const kE = "a\xC3\xA9z";  // a, e-acute (2 bytes), z

// In the insert case "a\nb\r\tc" loses its two line breaks and its tab becomes a space, which
// leaves the four bytes "ab c" and the caret at 4. In the clamping case -4 and 99 become 0 and 3,
// the ends of "abc".
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditorTest,
    ::testing::Values(
        Case{"set_puts_the_caret_at_the_end", "abc", [](LineEditor&) { return false; }, false, "abc", 3, 3, 3},
        Case{"left_over_a_two_byte_character", kE,
             [](LineEditor& e) { e.MoveLeft(false); e.MoveLeft(false); return false; }, false, kE, 1, 1, 1},
        Case{"right_over_a_two_byte_character", kE,
             [](LineEditor& e) { e.MoveHome(false); e.MoveRight(false); e.MoveRight(false); return false; }, false,
             kE, 3, 3, 3},
        Case{"backspace_removes_the_whole_character", kE,
             [](LineEditor& e) { e.MoveLeft(false); return e.Backspace(); }, true, "az", 1, 1, 1},
        Case{"delete_removes_the_whole_character", kE,
             [](LineEditor& e) { e.MoveTo(1, false); return e.Delete(); }, true, "az", 1, 1, 1},
        Case{"a_move_into_a_character_lands_on_its_start", kE,
             [](LineEditor& e) { e.MoveTo(2, false); return false; }, false, kE, 1, 1, 1},
        Case{"offsets_are_clamped", "abc", [](LineEditor& e) { e.Select(-4, 99); return false; }, false, "abc", 3,
             0, 3},
        Case{"extend_grows_from_the_anchor", "abcd",
             [](LineEditor& e) { e.MoveTo(1, false); e.MoveTo(3, true); return false; }, false, "abcd", 3, 1, 3},
        Case{"extend_backwards", "abcd",
             [](LineEditor& e) { e.MoveTo(3, false); e.MoveHome(true); return false; }, false, "abcd", 0, 0, 3},
        Case{"insert_replaces_the_selection", "abcd",
             [](LineEditor& e) { e.Select(1, 3); return e.Insert("XY"); }, true, "aXYd", 3, 3, 3},
        Case{"insert_drops_line_breaks_and_turns_tabs_to_spaces", "",
             [](LineEditor& e) { return e.Insert("a\nb\r\tc"); }, true, "ab c", 4, 4, 4},
        Case{"inserting_only_a_line_break_changes_nothing", "ab", [](LineEditor& e) { return e.Insert("\n"); },
             false, "ab", 2, 2, 2},
        Case{"backspace_at_the_start_changes_nothing", "ab",
             [](LineEditor& e) { e.MoveHome(false); return e.Backspace(); }, false, "ab", 0, 0, 0},
        Case{"delete_at_the_end_changes_nothing", "ab", [](LineEditor& e) { return e.Delete(); }, false, "ab", 2, 2,
             2},
        Case{"backspace_removes_a_selection_only", "abcd",
             [](LineEditor& e) { e.Select(3, 1); return e.Backspace(); }, true, "ad", 1, 1, 1},
        Case{"select_all_then_delete", "abcd", [](LineEditor& e) { e.SelectAll(); return e.Delete(); }, true, "", 0,
             0, 0},
        Case{"left_collapses_to_the_selections_start", "abcd",
             [](LineEditor& e) { e.Select(3, 1); e.MoveLeft(false); return false; }, false, "abcd", 1, 1, 1},
        Case{"right_collapses_to_the_selections_end", "abcd",
             [](LineEditor& e) { e.Select(3, 1); e.MoveRight(false); return false; }, false, "abcd", 3, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineEditorSelectionTest, SelectedTextIsTheBytesBetween) {
  LineEditor e;
  e.SetText(kE);
  // The ends are given in reverse; the text still runs from 0 up to, but not including, 3, which
  // leaves out the z.
  e.Select(3, 0);
  EXPECT_EQ(e.SelectedText(), "a\xC3\xA9");
  EXPECT_TRUE(e.HasSelection());
  e.MoveEnd(false);
  EXPECT_EQ(e.SelectedText(), "");
  EXPECT_FALSE(e.HasSelection());
}

TEST(LineEditorBoundaryTest, OnlyTheInsideOfACharacterIsNoBoundary) {
  LineEditor e;
  e.SetText(kE);
  // Five entries for four bytes, since the end of the text is a boundary too.
  const bool expected[] = {true, true, false, true, true};  // offsets 0 to the end
  for (int32 offset = 0; offset <= 4; offset++) EXPECT_EQ(e.IsBoundary(offset), expected[offset]) << offset;
}

}  // namespace
}  // namespace zolt
