// Picture buttons: one-state pushes, two-state toggles, which picture shows in
// which state (a missing one draws nothing), and setting the value silently.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "interface/Picture.h"
#include "interface/PictureButton.h"

namespace zolt::testing {
namespace {

// The message code given to the button, looked for again in whatever Take() returns.
constexpr uint32 kNote = 'note';
constexpr BRect kFrame19(20, 20, 38, 38);  // 19 x 19, as a step button
constexpr rgb_color kOff{200, 0, 0, 255};
constexpr rgb_color kOn{0, 180, 0, 255};
constexpr rgb_color kDisabledOff{0, 0, 200, 255};
constexpr rgb_color kDisabledOn{200, 200, 0, 255};
// The centre of kFrame19, nine pixels from each edge. It is both the point clicked and the pixel
// sampled.
constexpr BPoint kInside(29, 29);

// A picture that fills the 19 x 19 square with one colour.
BPicture Solid(rgb_color color) {
  // The colour is set between BeginPicture and EndPicture so that it belongs to the recording
  // along with the fill.
  BPicture picture;
  BView recorder(BRect(0, 0, 18, 18), "recorder", B_FOLLOW_NONE, 0);
  recorder.BeginPicture(&picture);
  recorder.SetHighColor(color);
  recorder.FillRect(BRect(0, 0, 18, 18));
  recorder.EndPicture();
  return picture;
}

class PictureButtonTest : public ControlFixture {
 protected:
  // Each of the four states gets a colour of its own, so one sampled pixel tells which picture was
  // drawn.
  BPictureButton* Make(uint32 behavior) {
    const BPicture off = Solid(kOff), on = Solid(kOn);
    auto* button = new BPictureButton(kFrame19, "note", &off, &on, new BMessage(kNote), behavior);
    const BPicture disabledOff = Solid(kDisabledOff), disabledOn = Solid(kDisabledOn);
    button->SetDisabledOff(&disabledOff);
    button->SetDisabledOn(&disabledOn);
    return button;  // the pictures given are copies: they go out of scope here
  }
  rgb_color Shown() { return Shot().ColorAt(int32(kInside.x), int32(kInside.y)); }
};

// One run of clicks on a fresh button. A two-state button starts at 0, so three clicks send 1, 0,
// 1 and leave 1; a one-state button sends 0 for each click and stays at 0.
struct Case {
  const char* name;
  uint32 behavior;
  int32 clicks;
  std::vector<Sent> sent;
  int32 value_after;
};

class PictureButtonClickTest : public PictureButtonTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PictureButtonClickTest, SendsAndToggles) {
  const Case& c = GetParam();
  Show(Make(c.behavior));
  for (int32 i = 0; i < c.clicks; i++) Play(ClickAt(kInside.x, kInside.y));
  EXPECT_EQ(Take(), c.sent) << c.name;
  // The lookup depends on the name "note" that Make gives the button.
  Locked([&] { EXPECT_EQ(static_cast<BControl*>(window->FindView("note"))->Value(), c.value_after); });
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, PictureButtonClickTest,
    ::testing::Values(Case{"one_state_once", B_ONE_STATE_BUTTON, 1, {{kNote, 0}}, 0},
                      Case{"one_state_twice", B_ONE_STATE_BUTTON, 2, {{kNote, 0}, {kNote, 0}}, 0},
                      Case{"two_state_once", B_TWO_STATE_BUTTON, 1, {{kNote, 1}}, 1},
                      Case{"two_state_twice", B_TWO_STATE_BUTTON, 2, {{kNote, 1}, {kNote, 0}}, 0},
                      Case{"two_state_thrice", B_TWO_STATE_BUTTON, 3, {{kNote, 1}, {kNote, 0}, {kNote, 1}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureButtonTest, OneStateShowsTheOnPictureOnlyWhilePressed) {
  Show(Make(B_ONE_STATE_BUTTON));
  EXPECT_TRUE(SameColor(Shown(), kOff));
  input->Press(kInside);
  EXPECT_TRUE(SameColor(Shown(), kOn));
  // The frame ends at 38, so (80, 80) is outside it while the button is still held down.
  input->MoveTo(BPoint(80, 80));
  EXPECT_TRUE(SameColor(Shown(), kOff)) << "dragged out";
  input->Release(BPoint(80, 80));
  // Take() also covers the press at the start, so this shows that pressing alone sends nothing
  // either.
  EXPECT_TRUE(Take().empty()) << "released outside: nothing";
  Play(ClickAt(kInside.x, kInside.y));
  EXPECT_TRUE(SameColor(Shown(), kOff)) << "a push does not stay on";
}

TEST_F(PictureButtonTest, TwoStateShowsItsValueAndTheDisabledPictures) {
  BPictureButton* button = Make(B_TWO_STATE_BUTTON);
  Show(button);
  struct State {
    bool enabled;
    int32 value;
    rgb_color shown;
  };
  // One setting changes from each row to the next. The last row leaves the button disabled with
  // value 0, which the click check after the loop relies on.
  for (const State& s :
       {State{true, 0, kOff}, State{true, 1, kOn}, State{false, 1, kDisabledOn}, State{false, 0, kDisabledOff}}) {
    Locked([&] {
      button->SetEnabled(s.enabled);
      button->SetValue(s.value);
    });
    EXPECT_TRUE(SameColor(Shown(), s.shown)) << "enabled " << s.enabled << " value " << s.value;
  }
  EXPECT_TRUE(Take().empty()) << "SetValue sends nothing";
  Play(ClickAt(kInside.x, kInside.y));
  EXPECT_TRUE(Take().empty()) << "disabled: clicks are ignored";
  Locked([&] { EXPECT_EQ(button->Value(), 0); });
}

TEST_F(PictureButtonTest, AMissingPictureDrawsNothing) {
  BPictureButton* button = Make(B_TWO_STATE_BUTTON);
  // With a transparent view colour the button fills no background of its own, so where no picture
  // is drawn the sampled pixel shows the panel behind it.
  button->SetViewColor(B_TRANSPARENT_COLOR);
  Show(button);
  const rgb_color background = ui_color(B_PANEL_BACKGROUND_COLOR);
  Locked([&] { button->SetEnabledOff(nullptr); });
  EXPECT_TRUE(SameColor(Shown(), background));
  EXPECT_EQ(button->EnabledOff(), nullptr);
  // Only the enabled-off picture was taken away; value 1 still finds its own.
  Locked([&] { button->SetValue(1); });
  EXPECT_TRUE(SameColor(Shown(), kOn));
  Play(ClickAt(kInside.x, kInside.y));
  // The value was set to 1 just before, so this click toggles it back to 0.
  EXPECT_EQ(Take(), (std::vector<Sent>{{kNote, 0}})) << "still a working button";
}

TEST_F(PictureButtonTest, SpaceAndEnterWorkLikeAClickWhenFocused) {
  BPictureButton* button = Make(B_TWO_STATE_BUTTON);
  Show(button);
  Play({Key(" ")});
  EXPECT_TRUE(Take().empty()) << "not focused";
  Locked([&] { button->MakeFocus(true); });
  // Space toggles 0 to 1 and Enter toggles 1 to 0. The letter must add nothing, hence exactly two
  // messages.
  Play({Key(" "), Key("\n"), Key("x")});
  EXPECT_EQ(Take(), (std::vector<Sent>{{kNote, 1}, {kNote, 0}}));
}

TEST_F(PictureButtonTest, BehaviourCanChange) {
  BPictureButton* button = Make(B_ONE_STATE_BUTTON);
  Show(button);
  Locked([&] {
    button->SetBehavior(B_TWO_STATE_BUTTON);
    EXPECT_EQ(button->Behavior(), uint32(B_TWO_STATE_BUTTON));
  });
  // The 1 in the message proves the change took effect, as a one-state button would send 0 here.
  Play(ClickAt(kInside.x, kInside.y));
  EXPECT_EQ(Take(), (std::vector<Sent>{{kNote, 1}}));
}

}  // namespace
}  // namespace zolt::testing
