// Pointer events carry the modifier keys held with them: a shift-click in a
// text field extends the selection from the caret instead of moving it.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "interface/TextControl.h"

namespace zolt::testing {
namespace {

constexpr BRect kFieldFrame(10, 10, 150, 30);

class ModifierClickTest : public ControlFixture {};

TEST_F(ModifierClickTest, AShiftClickExtendsTheTextSelection) {
  auto* field = new BTextControl(kFieldFrame, "j", "Speed :", "140", new BMessage('bpm'));
  Show(field);
  BRect text;
  Locked([&] { text = field->TextFrame().OffsetByCopy(kFieldFrame.left, kFieldFrame.top); });
  const float y = (text.top + text.bottom) / 2;
  const BPoint start(text.left + 1, y), end(text.right - 2, y);
  struct Case {
    const char* name;
    BPoint first;
    BPoint second;
    uint32 held;  // with the second click
    std::string after;
  };
  for (const Case& c : {Case{"shift-click forward", start, end, B_SHIFT_KEY, "x"},
                        Case{"shift-click backward", end, start, B_SHIFT_KEY | B_LEFT_SHIFT_KEY, "x"},
                        Case{"plain click", start, end, 0, "140x"},
                        Case{"command-click", start, end, B_COMMAND_KEY | B_CONTROL_KEY, "140x"}}) {
    Locked([&] { field->SetText("140"); });
    input->HoldModifiers(0);
    input->Click(c.first);
    input->HoldModifiers(c.held);
    input->Click(c.second);
    input->HoldModifiers(0);
    Play({Key("x")});
    (void)Take();
    std::string after;
    Locked([&] { after = field->Text(); });
    EXPECT_EQ(after, c.after) << c.name;
  }
}

}  // namespace
}  // namespace zolt::testing
