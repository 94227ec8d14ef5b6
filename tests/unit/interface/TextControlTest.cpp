// Text controls: editing by keys and mouse, the clipboard, when the message
// goes out (Enter, focus loss after a change), the modification message, and
// what is drawn.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "interface/ControlLook.h"
#include "interface/Font.h"
#include "interface/TextClipboard.h"
#include "interface/TextControl.h"

namespace zolt::testing {
namespace {

// Drives a BTextControl with key and mouse steps, then compares its text and the messages it sent.
// A test builds a field with Make, hands it to Show, gives it the focus so that keys reach it,
// plays the steps and drains the messages with Take. The drawing tests read a screenshot instead,
// with TextFrame shifted from the control's coordinates to the window's. Model messages carry
// kBpm; kTyped is set only where the modification message is tested. The case loops inside a test
// reuse one field, so each case begins with the text the one before left.
constexpr uint32 kBpm = 'bpm';
constexpr uint32 kTyped = 'typd';
constexpr BRect kFieldFrame(10, 10, 150, 30);

// Key takes the typed text, so each special key is a string of its one byte.
const std::string kLeft(1, char(B_LEFT_ARROW)), kRight(1, char(B_RIGHT_ARROW)), kHome(1, char(B_HOME)),
    kEnd(1, char(B_END)), kBack(1, char(B_BACKSPACE)), kDel(1, char(B_DELETE)), kEnter(1, char(B_ENTER)),
    kTab(1, char(B_TAB)), kEsc(1, char(B_ESCAPE));
Step Shift(const std::string& key) { return Key(key, B_SHIFT_KEY); }
// Sets the command and control flags together, so the letter acts as a shortcut and is not typed.
Step Ctrl(char c) { return Key(std::string(1, c), B_COMMAND_KEY | B_CONTROL_KEY); }

class TextControlTest : public ControlFixture {
 protected:
  // Frame and name are parameters so that two fields can share a window. Both then send kBpm, so
  // their messages cannot be told apart.
  BTextControl* Make(const char* text = "140", BRect frame = kFieldFrame, const char* name = "j") {
    return new BTextControl(frame, name, "Speed :", text, new BMessage(kBpm));
  }
  std::string TextOf(BTextControl* c) {
    std::string text;
    // Copied while locked, since Text() hands out a pointer whose content a later edit may change.
    Locked([&] { text = c->Text(); });
    return text;
  }
};

// Each case starts from 140 with the focus. Only Enter sends a model message here, so messages
// counts the Enter keys, and an edit alone gives 0.
struct Edit {
  const char* name;
  std::vector<Step> keys;
  std::string text_after;
  size_t messages;  // model messages sent
};

class TextControlEditTest : public TextControlTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(TextControlEditTest, KeysEditTheText) {
  const Edit& e = GetParam();
  BTextControl* field = Make();
  Show(field);
  // Focus set from code leaves the caret behind the last character, and the cases count on it:
  // typing 5 first gives 1405.
  Locked([&] { field->MakeFocus(true); });
  Play(e.keys);
  const std::vector<Sent> sent = Take();
  EXPECT_EQ(TextOf(field), e.text_after) << e.name;
  EXPECT_EQ(sent.size(), e.messages) << e.name;
  for (const Sent& s : sent) EXPECT_EQ(s.what, kBpm);
}

// In arrows_move two steps left put the caret after the 1, x gives 1x40, one step right passes the
// 4, and y gives 1x4y0. In shift_home_selects_to_the_start the caret stands before the 0, so 14 is
// selected and deleted. In multibyte_character the two bytes of one letter are stepped over as a
// whole, so Backspace removes the 0 before it. Pasting twice after one cut shows that a paste
// leaves the clipboard filled.
INSTANTIATE_TEST_SUITE_P(
    Edits, TextControlEditTest,
    ::testing::Values(
        Edit{"type_at_the_end", {Key("5")}, "1405", 0}, Edit{"type_then_enter", {Key("5"), Key(kEnter)}, "1405", 1},
        Edit{"each_enter_commits_once", {Key(kEnter), Key(kEnter)}, "140", 2}, Edit{"backspace", {Key(kBack)}, "14", 0},
        Edit{"backspace_at_the_start", {Key(kHome), Key(kBack)}, "140", 0},
        Edit{"delete_at_the_start", {Key(kHome), Key(kDel)}, "40", 0}, Edit{"delete_at_the_end", {Key(kDel)}, "140", 0},
        Edit{"arrows_move", {Key(kLeft), Key(kLeft), Key("x"), Key(kRight), Key("y")}, "1x4y0", 0},
        Edit{"home_and_end", {Key(kHome), Key("x"), Key(kEnd), Key("y")}, "x140y", 0},
        Edit{"shift_right_selects_typing_replaces", {Key(kHome), Shift(kRight), Shift(kRight), Key("9")}, "90", 0},
        Edit{"shift_left_selects_backspace_removes", {Shift(kLeft), Shift(kLeft), Key(kBack)}, "1", 0},
        Edit{"shift_home_selects_to_the_start", {Key(kLeft), Shift(kHome), Key(kDel)}, "0", 0},
        Edit{"left_collapses_a_selection", {Ctrl('a'), Key(kLeft), Key("x")}, "x140", 0},
        Edit{"right_collapses_a_selection", {Ctrl('a'), Key(kRight), Key("x")}, "140x", 0},
        Edit{"select_all_and_type", {Ctrl('a'), Key("7")}, "7", 0},
        Edit{"copy_and_paste", {Ctrl('a'), Ctrl('c'), Key(kEnd), Ctrl('v')}, "140140", 0},
        Edit{"cut_and_paste_twice", {Ctrl('a'), Ctrl('x'), Ctrl('v'), Ctrl('v')}, "140140", 0},
        Edit{"cut_empties", {Ctrl('a'), Ctrl('x')}, "", 0},
        Edit{"cut_without_a_selection_keeps_the_text", {Ctrl('x')}, "140", 0},
        Edit{"multibyte_character", {Key("\xC3\xA9"), Key(kLeft), Key(kBack)}, "14\xC3\xA9", 0},
        Edit{"backspace_takes_a_whole_character", {Key("\xC3\xA9"), Key(kBack)}, "140", 0},
        Edit{"control_keys_type_nothing", {Key(kTab), Key(kEsc)}, "140", 0},
        Edit{"other_shortcuts_type_nothing", {Ctrl('q')}, "140", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextControlTest, LosingTheFocusSendsTheMessageOnlyAfterAChange) {
  BTextControl* field = Make();
  BTextControl* other = Make("", BRect(10, 50, 150, 70), "other");
  window->AddChild(other);
  Show(field);
  // Three pixels from the right edge is past the short text, so the click puts the caret at its
  // end.
  const BPoint inField(kFieldFrame.right - 3, 20), inOther(140, 60);
  struct Case {
    const char* name;
    std::vector<Step> before;
    size_t messages;
  };
  // The text goes from 140 to 1405 and then 14056, where it stays. Enter already reports the
  // change, so losing the focus afterwards adds nothing. Typing 7 and deleting it still counts as
  // a change, although the text is the same again.
  for (const Case& c :
       {Case{"no change", {}, 0}, Case{"a change", {Key("5")}, 1},
        Case{"a change then Enter", {Key("6"), Key(kEnter)}, 1}, Case{"moves only", {Key(kHome), Shift(kEnd)}, 0},
        Case{"changed back", {Key("7"), Key(kBack)}, 1}}) {
    Play(ClickAt(inField.x, inField.y));
    Play(c.before);
    Play(ClickAt(inOther.x, inOther.y));  // the other field takes the focus
    const std::vector<Sent> sent = Take();
    EXPECT_EQ(sent.size(), c.messages) << c.name;
    Locked([&] {
      EXPECT_FALSE(field->IsFocus());
      EXPECT_TRUE(other->IsFocus());
    });
  }
  EXPECT_EQ(TextOf(field), "14056");
}

TEST_F(TextControlTest, SetTextIsNotAChangeAndSendsNothing) {
  BTextControl* field = Make();
  Show(field);
  Locked([&] {
    field->MakeFocus(true);
    char text[] = "99";
    field->SetText(text);
    // The buffer is changed after the call, so the field must hold its own copy.
    text[0] = '1';
    EXPECT_STREQ(field->Text(), "99");
    // Losing the focus right after SetText must stay silent, since only typed edits count as a
    // change.
    field->MakeFocus(false);
    // Null is taken as an empty text and read back as one, where a BStringView returns null.
    field->SetText(nullptr);
    EXPECT_STREQ(field->Text(), "");
  });
  EXPECT_TRUE(Take().empty());
}

TEST_F(TextControlTest, EveryEditSendsTheModificationMessage) {
  BTextControl* field = Make();
  field->SetModificationMessage(new BMessage(kTyped));
  Show(field);
  Locked([&] { field->MakeFocus(true); });
  // The text goes from 140 to 1401, and to 401 once Home and Delete have taken the first
  // character.
  Play({Key("1"), Key(kLeft), Key(kHome), Key(kBack), Key(kDel), Ctrl('a'), Ctrl('c'), Key(kEnter)});
  // "1" and Delete edit; the moves, the backspace at the start and the copy do not.
  EXPECT_EQ(Take(), (std::vector<Sent>{{kTyped, 0}, {kTyped, 0}, {kBpm, 0}}));
  EXPECT_EQ(TextOf(field), "401");
}

TEST_F(TextControlTest, PastedLineBreaksAreDropped) {
  BTextControl* field = Make("");
  Show(field);
  // Holds a lone line feed as well as a carriage return with one; both are removed outright and
  // not turned into spaces.
  TextClipboard::SetText("1\n2\r\n3");
  Locked([&] { field->MakeFocus(true); });
  Play({Ctrl('v')});
  (void)Take();
  EXPECT_EQ(TextOf(field), "123");
}

TEST_F(TextControlTest, DisabledIgnoresClicksAndKeys) {
  BTextControl* field = Make();
  field->SetEnabled(false);
  Show(field);
  // A click here would give an enabled field the focus; this one must refuse it, so the keys that
  // follow change nothing.
  Play(ClickAt(kFieldFrame.right - 3, 20));
  Play({Key("5"), Key(kEnter)});
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(TextOf(field), "140");
  Locked([&] { EXPECT_FALSE(field->IsFocus()); });
}

TEST_F(TextControlTest, TheMousePlacesTheCaretAndSelects) {
  BTextControl* field = Make();
  Show(field);
  BRect text;
  Locked([&] { text = field->TextFrame().OffsetByCopy(kFieldFrame.left, kFieldFrame.top); });
  const float y = (text.top + text.bottom) / 2;
  const float textWidth = be_plain_font->StringWidth("140");
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string after;
  };
  // The cases share one field: x typed in front gives x140, y behind gives x140y, and the drag
  // selects all five characters, which z replaces.
  for (const Case& c :
       {Case{"click before the text", {Press(text.left + 1, y), Release(text.left + 1, y), Key("x")}, "x140"},
        Case{"click after the text", {Press(text.right - 2, y), Release(text.right - 2, y), Key("y")}, "x140y"},
        Case{"drag over everything",
             {Press(text.left + 1, y), Move(text.right - 2, y), Release(text.right - 2, y), Key("z")},
             "z"}}) {
    Play(c.steps);
    (void)Take();
    EXPECT_EQ(TextOf(field), c.after) << c.name;
  }
  EXPECT_GT(text.Width(), textWidth) << "the field is wide enough for these cases";
  // The last argument is the click count: 2 makes this the second press of a double click, and w
  // then replaces the z.
  input->Press(BPoint(text.left + 1, y), B_PRIMARY_MOUSE_BUTTON, 2);
  input->Release(BPoint(text.left + 1, y));
  Play({Key("w")});
  (void)Take();
  EXPECT_EQ(TextOf(field), "w") << "a double click selects everything";
}

TEST_F(TextControlTest, DrawsLabelFieldAndCaret) {
  BTextControl* field = Make("");
  Show(field);
  BRect text;
  Locked([&] { text = field->TextFrame().OffsetByCopy(kFieldFrame.left, kFieldFrame.top); });
  const int32 midY = int32((text.top + text.bottom) / 2);
  // The field is empty, so a text-coloured pixel in this column can only be the caret. It is
  // looked at first without the focus and then with it.
  const int32 caretX = int32(text.left) + 3;
  Framebuffer f = Shot();
  EXPECT_TRUE(SameColor(f.ColorAt(int32(text.left) + 10, midY), ControlLook::kField)) << "a white field";
  EXPECT_TRUE(SameColor(f.ColorAt(int32(text.left), midY), ControlLook::kShadow)) << "sunken";
  EXPECT_TRUE(SameColor(f.ColorAt(caretX, midY), ControlLook::kField)) << "no caret without the focus";
  bool labelInk = false;
  // Searches the strip left of the field, where a single pixel with red below 100 is enough to
  // count as label text.
  for (int32 x = int32(kFieldFrame.left); x < int32(text.left); x++) {
    for (int32 y = int32(kFieldFrame.top); y <= int32(kFieldFrame.bottom); y++) {
      labelInk = labelInk || f.ColorAt(x, y).red < 100;
    }
  }
  EXPECT_TRUE(labelInk) << "the label left of the field";
  Locked([&] { field->MakeFocus(true); });
  f = Shot();
  EXPECT_TRUE(SameColor(f.ColorAt(caretX, midY), ControlLook::kText)) << "the caret at the start";
}

TEST_F(TextControlTest, LongTextScrollsInsideTheFieldAndKeepsTheCaretInSight) {
  BTextControl* field = Make("");
  Show(field);
  BRect text;
  Locked([&] { text = field->TextFrame().OffsetByCopy(kFieldFrame.left, kFieldFrame.top); });
  // Taken before any text is set, as the reference for the label strip.
  const Framebuffer empty = Shot();
  Locked([&] {
    field->MakeFocus(true);
    // Seventy digits are far wider than the field. SetText has to leave the caret at the end, so
    // the text must scroll left to show it.
    field->SetText("0123456789012345678901234567890123456789012345678901234567890123456789");
  });
  const Framebuffer full = Shot();
  for (int32 x = int32(kFieldFrame.left); x < int32(text.left); x++) {
    for (int32 y = int32(kFieldFrame.top); y <= int32(kFieldFrame.bottom); y++) {
      ASSERT_TRUE(SameColor(full.ColorAt(x, y), empty.ColorAt(x, y))) << "text spilled over the label at " << x;
    }
  }
  bool caret = false;
  const int32 midY = int32((text.top + text.bottom) / 2);
  // The exact column is not fixed, so the five columns just inside the right edge are searched.
  for (int32 x = int32(text.right) - 6; x <= int32(text.right) - 2; x++) {
    caret = caret || SameColor(full.ColorAt(x, midY), ControlLook::kText);
  }
  EXPECT_TRUE(caret) << "the caret at the end, near the right edge";
}

TEST_F(TextControlTest, TheTextStartsAtTheFieldsEdgeWhateverTheLabelsFont) {
  BTextControl* field = Make("140");
  BFont bold(*be_bold_font);
  bold.SetSize(12);
  field->SetFont(&bold);  // the label's font only; the field keeps the plain one
  // The focus is not given here, as a caret at the start of the text would count as ink.
  Show(field);
  BRect text;
  Locked([&] { text = field->TextFrame().OffsetByCopy(kFieldFrame.left, kFieldFrame.top); });
  const Framebuffer f = Shot();
  int32 first = 1000, last = -1;
  // Two pixels are left out on each side so that the sunken edge is not taken for text.
  for (int32 y = int32(text.top) + 2; y <= int32(text.bottom) - 2; y++) {
    for (int32 x = int32(text.left) + 2; x <= int32(text.right) - 2; x++) {
      if (f.ColorAt(x, y).red >= 128) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  EXPECT_GE(first, int32(text.left) + 3);
  EXPECT_LE(first, int32(text.left) + 5) << "drawn from the start of the field";
  // Two pixels are allowed for the blank space beside the outer digits; a lost digit would cost
  // more than that.
  EXPECT_GE(last - first + 1, int32(be_plain_font->StringWidth("140")) - 2) << "every character is drawn";
}

TEST_F(TextControlTest, DividerFollowsTheLabelInTheControlsFont) {
  BTextControl* field = Make();
  const float plain = field->Divider();
  EXPECT_GT(plain, 0);
  BFont bold(*be_bold_font);
  field->SetFont(&bold);
  field->SetFontSize(12);
  // Nothing has set the divider by hand yet, so it is worked out from the label's wider bold text.
  // After SetDivider the given 30 stands instead.
  EXPECT_GT(field->Divider(), plain);
  field->SetDivider(30);
  EXPECT_EQ(field->Divider(), 30);
  auto* bare = new BTextControl(kFieldFrame, "bare", nullptr, "x", nullptr);
  EXPECT_EQ(bare->Divider(), 0) << "no label: the field takes all";
  Show(field);
  // Never attached to a window, so the test has to delete it.
  delete bare;
}

}  // namespace
}  // namespace zolt::testing
