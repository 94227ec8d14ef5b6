// Check boxes: which gestures toggle and send, SetValue sending nothing, the
// drawn mark.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "interface/CheckBox.h"
#include "interface/ControlLook.h"

namespace zolt::testing {
namespace {

constexpr uint32 kMute = 'mute';
// The right edge is 65, so x 90 in the gestures is outside, while x 15 and x 40 hit the box and
// its label.
constexpr BRect kBoxFrame(10, 6, 65, 27);  // as a row's "Mute" box

struct Gesture {
  const char* name;
  std::vector<Step> steps;
  bool focused;
  bool enabled;
  // Order counts: two clicks must send 1 and then 0, the value after each toggle.
  std::vector<Sent> sent;
  int32 value_after;
};

class CheckBoxGestureTest : public ControlFixture, public ::testing::WithParamInterface<Gesture> {};

TEST_P(CheckBoxGestureTest, TogglesAndSendsTheNewValue) {
  const Gesture& g = GetParam();
  auto* box = new BCheckBox(kBoxFrame, "mute_check", "Mute", new BMessage(kMute));
  box->SetEnabled(g.enabled);
  Show(box);
  if (g.focused) Locked([&] { box->MakeFocus(true); });
  Play(g.steps);
  EXPECT_EQ(Take(), g.sent) << g.name;
  // Checked apart from the messages, since a box could send the right value and keep the wrong
  // one, or toggle without sending.
  Locked([&] { EXPECT_EQ(box->Value(), g.value_after); });
}

// The label toggles just as the box does. Two clicks end at 0 again but send twice. Enter does
// nothing here even with the focus, unlike on a button; only space toggles.
INSTANTIATE_TEST_SUITE_P(
    Gestures, CheckBoxGestureTest,
    ::testing::Values(Gesture{"click on the box", ClickAt(15, 16), false, true, {{kMute, 1}}, 1},
                      Gesture{"click on the label", ClickAt(40, 16), false, true, {{kMute, 1}}, 1},
                      Gesture{"two clicks",
                              {Press(15, 16), Release(15, 16), Press(15, 16), Release(15, 16)},
                              false,
                              true,
                              {{kMute, 1}, {kMute, 0}},
                              0},
                      Gesture{"release outside", {Press(15, 16), Move(90, 16), Release(90, 16)}, false, true, {}, 0},
                      Gesture{"disabled", ClickAt(15, 16), false, false, {}, 0},
                      Gesture{"space when focused", {Key(" ")}, true, true, {{kMute, 1}}, 1},
                      Gesture{"enter does not toggle", {Key("\n")}, true, true, {}, 0}),
    NameOfCase);

using CheckBoxTest = ControlFixture;

TEST_F(CheckBoxTest, SetValueShowsTheMarkAndSendsNothing) {
  auto* box = new BCheckBox(kBoxFrame, "mute_check", "Mute", new BMessage(kMute));
  Show(box);
  BRect mark;
  // BoxFrame is in the check box's own coordinates. Adding the view's left and top gives window
  // coordinates, which Shot's pixels use.
  Locked([&] { mark = box->BoxFrame().OffsetByCopy(kBoxFrame.left, kBoxFrame.top); });
  const int32 cx = int32((mark.left + mark.right) / 2), cy = int32((mark.top + mark.bottom) / 2);
  EXPECT_TRUE(SameColor(Shot().ColorAt(cx, cy), ControlLook::kField)) << "unchecked: an empty box";
  // SetValue only asks for a redraw; Shot syncs with the window before it reads, so the next check
  // sees the new state.
  Locked([&] { box->SetValue(B_CONTROL_ON); });
  EXPECT_TRUE(SameColor(Shot().ColorAt(cx, cy), ControlLook::kText)) << "checked: the cross's centre";
  EXPECT_TRUE(Take().empty());
}

TEST(CheckBoxSizeTest, PreferredSizeHoldsTheBoxAndTheLabel) {
  BCheckBox box(BRect(0, 0, 5, 5), "c", "Mute", nullptr);
  float w = 0, h = 0;
  box.GetPreferredSize(&w, &h);
  // The 12 stands for the least room the box itself may take, in width and below also in height.
  EXPECT_GE(w, 12 + box.StringWidth("Mute"));
  EXPECT_GE(h, 12);
  // Neither a label nor a message: measuring must cope with the null label and reserve no text
  // width for it.
  BCheckBox bare(BRect(0, 0, 5, 5), "c", nullptr, nullptr);
  bare.GetPreferredSize(&w, &h);
  EXPECT_LT(w, 20) << "no label: about the box alone";
}

}  // namespace
}  // namespace zolt::testing
