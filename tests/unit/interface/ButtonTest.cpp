// Buttons: which gestures and keys invoke, the pressed look, the default
// button, and disabled buttons.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "interface/Button.h"
#include "interface/ControlLook.h"

namespace zolt::testing {
namespace {

constexpr uint32 kPlay = 'play';
// Both edges belong to the rect, so x 10 to 55 and y 10 to 35 are inside. Every gesture point
// below is chosen against these bounds; x 80 and 90 lie outside.
constexpr BRect kButtonFrame(10, 10, 55, 35);  // a 46 x 26 button, as the toolbar's "Play"

// The anonymous namespace matters here: the check box tests declare a struct of the same name with
// other fields in zolt::testing.
struct Gesture {
  const char* name;
  std::vector<Step> steps;
  bool focused;
  bool enabled;
  // A count rather than a flag, so that a double send fails as well as a missing one.
  size_t invokes;
};

class ButtonGestureTest : public ControlFixture, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ButtonGestureTest, InvokesExactlyWhenReleasedInsideAfterAPressInside) {
  const Gesture& g = GetParam();
  auto* button = new BButton(kButtonFrame, "a", "Play", new BMessage(kPlay));
  button->SetEnabled(g.enabled);
  Show(button);
  // Focus belongs to the window, so it is asked for after Show has attached the button, and under
  // the lock.
  if (g.focused) Locked([&] { button->MakeFocus(true); });
  Play(g.steps);
  // Take waits for the input and for the messages it causes, so an empty result in the rows that
  // expect 0 means nothing was sent, not that it was read too early.
  const std::vector<Sent> sent = Take();
  EXPECT_EQ(sent.size(), g.invokes) << g.name;
  for (const Sent& s : sent) EXPECT_EQ(s.what, kPlay);
}

// The point (55, 35) is the last pixel inside, as the frame's edges count. Leaving to x 80 does
// not end the press: coming back to (40, 25) before the release still invokes once. A press at x
// 80 starts nothing, even when the release falls inside. Space and enter reach the button only
// through the focus, and a disabled button ignores both mouse and keys.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGestureTest,
    ::testing::Values(
        Gesture{"click", ClickAt(30, 20), false, true, 1},
        Gesture{"click on the edge pixel", ClickAt(55, 35), false, true, 1},
        Gesture{"release outside", {Press(30, 20), Move(80, 20), Release(80, 20)}, false, true, 0},
        Gesture{"out and back in", {Press(30, 20), Move(80, 20), Move(40, 25), Release(40, 25)}, false, true, 1},
        Gesture{"press outside, release inside", {Press(80, 20), Move(30, 20), Release(30, 20)}, false, true, 0},
        Gesture{"two clicks", {Press(30, 20), Release(30, 20), Press(31, 21), Release(31, 21)}, false, true, 2},
        Gesture{"disabled click", ClickAt(30, 20), false, false, 0},
        Gesture{"space when focused", {Key(" ")}, true, true, 1},
        Gesture{"enter when focused", {Key("\n")}, true, true, 1},
        Gesture{"other key when focused", {Key("a")}, true, true, 0},
        Gesture{"space without focus", {Key(" ")}, false, true, 0},
        Gesture{"space when disabled", {Key(" ")}, true, false, 0}),
    NameOfCase);

using ButtonTest = ControlFixture;

TEST_F(ButtonTest, LooksPressedOnlyWhileHeldInside) {
  Show(new BButton(kButtonFrame, "a", "Play", new BMessage(kPlay)));
  // Three pixels in from the left edge at 10 and five up from the bottom edge at 35. The same
  // pixel is read in each state.
  const BPoint face(13, 30);  // inside the bevel, clear of the label
  const rgb_color up = Shot().ColorAt(int32(face.x), int32(face.y));
  EXPECT_TRUE(SameColor(up, ControlLook::kFace));
  input->Press(BPoint(30, 20));
  const rgb_color down = Shot().ColorAt(int32(face.x), int32(face.y));
  // Only the red channel is compared, so the pressed shade may change as long as it stays darker
  // than the face.
  EXPECT_LT(down.red, up.red) << "held: darker face";
  input->MoveTo(BPoint(90, 20));
  EXPECT_TRUE(SameColor(Shot().ColorAt(int32(face.x), int32(face.y)), up)) << "dragged out: up again";
  input->Release(BPoint(90, 20));
  // The release came at x 90, outside the button, so the press must end without a message.
  EXPECT_TRUE(Take().empty());
}

TEST_F(ButtonTest, BevelIsLightTopLeftAndDarkBottomRight) {
  Show(new BButton(kButtonFrame, "a", "Play", new BMessage(kPlay)));
  const Framebuffer f = Shot();
  struct Pixel {
    int32 x, y;
    rgb_color color;
  };
  // The corners (10, 10) and (55, 35) belong to the dark outer line. One pixel further in, x 11
  // and y 11 are the lit sides, x 54 and y 34 the shaded ones.
  for (const Pixel& p :
       {Pixel{10, 10, ControlLook::kDark}, Pixel{55, 35, ControlLook::kDark}, Pixel{11, 11, ControlLook::kLight},
        Pixel{30, 11, ControlLook::kLight}, Pixel{11, 30, ControlLook::kLight}, Pixel{54, 34, ControlLook::kShadow},
        Pixel{54, 20, ControlLook::kShadow}, Pixel{30, 34, ControlLook::kShadow}}) {
    EXPECT_TRUE(SameColor(f.ColorAt(p.x, p.y), p.color)) << p.x << "," << p.y;
  }
}

TEST_F(ButtonTest, LabelIsCentredAndGreyedWhenDisabled) {
  auto* button = new BButton(kButtonFrame, "a", "Play", new BMessage(kPlay));
  Show(button);
  // The darkest pixels are the label's; their box lies around the centre.
  auto ink = [&](const Framebuffer& f, int32* left, int32* right, uint8* darkest) {
    *left = 1000, *right = -1, *darkest = 255;
    // The scan keeps three pixels away from each edge of the frame (10 + 3 = 13, 55 - 3 = 52, 35 -
    // 3 = 32), so the dark outline and the bevel are not taken for ink.
    for (int32 y = 13; y <= 32; y++) {
      for (int32 x = 13; x <= 52; x++) {
        const rgb_color c = f.ColorAt(x, y);
        // Below 100 counts as ink; the last check of this test uses the same limit for the grey
        // label.
        if (c.red < 100) {
          *left = std::min(*left, x);
          *right = std::max(*right, x);
        }
        *darkest = std::min(*darkest, c.red);
      }
    }
  };
  int32 left, right;
  uint8 darkest;
  ink(Shot(), &left, &right, &darkest);
  // With no ink found, left stays 1000 and right stays -1, so this fails before a meaningless
  // centre is computed.
  ASSERT_LE(left, right) << "the label is drawn";
  // The frame's centre is (10 + 55) / 2 = 32.5. Two pixels of slack allow for letters that do not
  // fill their advance evenly.
  EXPECT_NEAR((left + right) / 2.0, 32.5, 2.0);
  Locked([&] { button->SetEnabled(false); });
  ink(Shot(), &left, &right, &darkest);
  EXPECT_GE(darkest, 100) << "a disabled label is grey";
}

TEST_F(ButtonTest, TabPassesOverDisabledButtons) {
  auto* play = new BButton(kButtonFrame, "a", "Play", new BMessage(kPlay));
  auto* all = new BButton(BRect(60, 10, 100, 35), "b", "Play All", new BMessage('plal'));
  auto* add = new BButton(BRect(110, 10, 150, 35), "c", "Add", new BMessage('cls'));
  // The order of adding sets the tab order: play, all, add. Show adds the last one.
  window->AddChild(play);
  window->AddChild(all);
  Show(add);
  Locked([&] {
    all->SetEnabled(false);
    play->MakeFocus(true);
  });
  // Key takes the bytes of a key as a string, so the tab code is wrapped in a string of length
  // one.
  const std::string tab(1, char(B_TAB));
  Play({Key(tab)});
  (void)Take();
  Locked([&] { EXPECT_TRUE(add->IsFocus()) << "the disabled one is skipped"; });
  Locked([&] { all->SetEnabled(true); });
  // From add the first tab goes round to play and the second on to all, which was passed over
  // while disabled.
  Play({Key(tab), Key(tab)});
  (void)Take();
  Locked([&] { EXPECT_TRUE(all->IsFocus()) << "enabled again: navigable again"; });
}

TEST_F(ButtonTest, APressEndsWhenTheButtonLeavesTheWindow) {
  auto* button = new BButton(kButtonFrame, "a", "Play", new BMessage(kPlay));
  Show(button);
  input->Press(BPoint(30, 20));
  EXPECT_TRUE(Take().empty());
  // Removing and adding again happen under one lock, so the window handles no input in between.
  Locked([&] {
    window->RemoveChild(button);
    window->AddChild(button);
  });
  EXPECT_TRUE(SameColor(Shot().ColorAt(13, 30), ControlLook::kFace)) << "no longer drawn pressed";
  // The release point lies inside the button, so only the forgotten press can explain that nothing
  // is sent.
  input->MoveTo(BPoint(31, 21));
  input->Release(BPoint(31, 21));
  EXPECT_TRUE(Take().empty()) << "a release without its press does nothing";
  // A fresh click must still work: leaving the window ends the press but does not leave the button
  // stuck.
  Play(ClickAt(30, 20));
  EXPECT_EQ(Take().size(), 1u);
}

TEST_F(ButtonTest, DefaultButtonTakesEnterWhenNothingHasTheFocus) {
  auto* play = new BButton(kButtonFrame, "a", "Play", new BMessage(kPlay));
  auto* other = new BButton(BRect(60, 10, 100, 35), "b", "Other", new BMessage('othr'));
  play->MakeDefault(true);  // before attaching: applied when attached
  window->AddChild(other);
  Show(play);
  Locked([&] { EXPECT_EQ(window->DefaultButton(), play); });
  Play({Key("\n")});
  // The 0 is the button's own value, which travels in "be:value" as with any control.
  EXPECT_EQ(Take(), (std::vector<Sent>{{kPlay, 0}}));
  Locked([&] {
    // Making another button the default must clear the flag on the old one, not just change the
    // window's pointer.
    other->MakeDefault(true);
    EXPECT_FALSE(play->IsDefault()) << "one default button per window";
    EXPECT_EQ(window->DefaultButton(), other);
  });
  Play({Key("\n")});
  EXPECT_EQ(Take(), (std::vector<Sent>{{'othr', 0}}));
  Locked([&] {
    // Once removed, the button is the caller's to delete. The window has to drop its default
    // pointer by then, or the next enter would reach a deleted view.
    window->RemoveChild(other);
    delete other;
    EXPECT_EQ(window->DefaultButton(), nullptr);
  });
  // The earlier default, play, is not put back: enter now goes nowhere.
  Play({Key("\n")});
  EXPECT_TRUE(Take().empty());
}

TEST(ButtonSizeTest, PreferredSizeFitsTheLabel) {
  struct Case {
    const char* label;
  };
  float previous = 0;
  // The labels grow from row to row, as each width is compared with the one before it.
  for (const Case& c : {Case{"Ok!"}, Case{"Keep in memory"}, Case{"A much longer label than that"}}) {
    // The button is never attached, so its preferred size must come from the font and the label
    // alone. The starting 10 x 10 frame is too small for any of the rows.
    BButton button(BRect(0, 0, 10, 10), "b", c.label, nullptr);
    button.ResizeToPreferred();
    const BRect f = button.Frame();
    EXPECT_GT(f.Width(), button.StringWidth(c.label) + 10) << c.label;
    EXPECT_GT(f.Height(), 14) << c.label;
    EXPECT_GT(f.Width(), previous) << "a longer label, a wider button";
    previous = f.Width();
  }
}

}  // namespace
}  // namespace zolt::testing
