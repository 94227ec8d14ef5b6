// Playback as a user starts it: steps clicked into the rows, Play and Play All pressed,
// the tempo slider and text used; the output rendered on the virtual clock.
#include "interface/Slider.h"
#include "interface/TextControl.h"
#include "tests/app/CommandsFixture.h"

namespace zolt::testing {
namespace {

using CommandsPlayTest = CommandsFixture;

constexpr double kLevel = 0.8;  // every step's level in a new track

TEST_F(CommandsPlayTest, ClickedStepsSoundAtTheirStepsWithTheirGainAndPan) {
  DropOnTrackArea({Wav("kick.wav", 8000)});
  DropOnTrackArea({Wav("snare.wav", 4000)});
  ClickStep(0, 0);
  ClickStep(0, 8);
  ClickStep(1, 4);
  ClickStep(1, 5);
  ClickStep(1, 5);  // on and off again
  // The pan knob at full right, the volume knob at half, as the knobs send them.
  BMessage pan(kMsgPan);
  pan.AddInt16(kFieldTrack, 1);
  pan.AddInt32(kFieldValue, 50);
  ASSERT_TRUE(Post(pan));
  BMessage volume(kMsgVolume);
  volume.AddInt16(kFieldTrack, 0);
  volume.AddInt32(kFieldValue, 50);
  ASSERT_TRUE(Post(volume));
  ASSERT_TRUE(Settle());

  PressPlay(window->play_button);
  EXPECT_EQ(StatusLine(), "Playing --   0");
  Locked([&] {
    EXPECT_STREQ(window->play_button->Label(), "Stop");
    EXPECT_FALSE(window->play_all_button->IsEnabled());
  });
  Steps(16);  // one pass, and step 0 of the next

  const bigtime_t t0 = kClockStart;
  const std::vector<Onset> onsets = Render(t0 + 16 * kSecs140);
  ASSERT_EQ(onsets.size(), 4u);
  ExpectOnset(onsets[0], t0, 8000, 0.5 * kLevel, 0.0);
  ExpectOnset(onsets[1], t0 + 4 * kSecs140, 4000, kLevel, 5.0);
  ExpectOnset(onsets[2], t0 + 8 * kSecs140, 8000, 0.5 * kLevel, 0.0);
  ExpectOnset(onsets[3], t0 + 16 * kSecs140, 8000, 0.5 * kLevel, 0.0);

  PressPlay(window->play_button);
  EXPECT_EQ(StatusLine(), "     Zolt   0");
  Locked([&] {
    EXPECT_STREQ(window->play_button->Label(), "Play");
    EXPECT_TRUE(window->play_all_button->IsEnabled());
  });
}

// Play All walks the patterns in turn; the pattern on show does not follow it.
TEST_F(CommandsPlayTest, PlayAllPlaysEveryPatternInTurn) {
  DropOnTrackArea({Wav("kick.wav", 8000)});
  ClickStep(0, 0);
  ClickView(PatternButton(kAdd));
  ClickStep(0, 8);
  ClickView(PatternButton(kDown));
  ASSERT_EQ(PatternLabel(), " 1/ 2");

  PressPlay(window->play_all_button);
  EXPECT_EQ(StatusLine(), "Playing --   0");
  Locked([&] {
    EXPECT_STREQ(window->play_all_button->Label(), "Stop");
    EXPECT_FALSE(window->play_button->IsEnabled());
  });
  Steps(32);
  const bigtime_t t0 = kClockStart;
  const std::vector<Onset> onsets = Render(t0 + 32 * kSecs140);
  ASSERT_EQ(onsets.size(), 3u);
  ExpectOnset(onsets[0], t0, 8000, kLevel, 0.0);
  ExpectOnset(onsets[1], t0 + 24 * kSecs140, 8000, kLevel, 0.0);
  ExpectOnset(onsets[2], t0 + 32 * kSecs140, 8000, kLevel, 0.0);
  EXPECT_EQ(PatternLabel(), " 1/ 2");

  PressPlay(window->play_all_button);
  Locked([&] { EXPECT_STREQ(window->play_all_button->Label(), "Play All"); });
}

// The Play loop follows the pattern on show at once.
TEST_F(CommandsPlayTest, PlayFollowsASwitchOfPattern) {
  DropOnTrackArea({Wav("kick.wav", 8000)});
  ClickStep(0, 2);
  ClickView(PatternButton(kAdd));
  ClickStep(0, 6);
  ClickView(PatternButton(kDown));
  PressPlay(window->play_button);
  Steps(4);
  ClickView(PatternButton(kUp));
  Steps(4);
  const std::vector<Onset> onsets = Render(kClockStart + 8 * kSecs140);
  ASSERT_EQ(onsets.size(), 2u);
  ExpectOnset(onsets[0], kClockStart + 2 * kSecs140, 8000, kLevel, 0.0);
  ExpectOnset(onsets[1], kClockStart + 6 * kSecs140, 8000, kLevel, 0.0);
}

// Dragging shows the tempo; the step period changes only on release.
TEST_F(CommandsPlayTest, TheSliderSetsThePeriodOnReleaseOnly) {
  DropOnTrackArea({Wav("kick.wav")});
  PressPlay(window->play_button);
  ASSERT_EQ(LoadShared(secs), kSecs140);

  BRect frame;
  Locked([&] { frame = window->tempo_slider->Bounds(); });
  const BPoint right = WindowPoint(window->tempo_slider, BPoint(frame.right - 1, frame.bottom - 3));
  const BPoint thumb = CentreOf(window->tempo_slider);
  Input().Press(BPoint(thumb.x, right.y));
  Input().MoveTo(right);
  ASSERT_TRUE(Settle());
  int32 dragged = 0;
  std::string shown;
  Locked([&] {
    dragged = window->tempo_slider->Value();
    shown = window->tempo_text->Text();
  });
  EXPECT_GT(dragged, 140);
  EXPECT_EQ(shown, std::to_string(dragged));
  EXPECT_EQ(bpm, dragged);
  EXPECT_EQ(LoadShared(secs), kSecs140);

  Input().Release(right);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(LoadShared(secs), int64{15000000 / dragged});
  Steps(1);
  EXPECT_EQ(clock_.NextWakeTime() - clock_.Now(), int64{15000000 / dragged});
}

TEST_F(CommandsPlayTest, ACommittedTempoTextIsPutBackToTheSlidersValue) {
  Locked([&] { window->tempo_text->MakeFocus(true); });
  Input().KeyDown("9");
  Input().KeyDown(std::string(1, char(B_ENTER)));
  ASSERT_TRUE(Settle());
  Locked([&] {
    EXPECT_STREQ(window->tempo_text->Text(), "140");
    EXPECT_EQ(window->tempo_slider->Value(), 140);
  });
  EXPECT_EQ(LoadShared(secs), kSecs140);
}

// A knob released puts the idle text back.
TEST_F(CommandsPlayTest, AReleasedKnobShowsTheIdleText) {
  ASSERT_TRUE(Post(BMessage(kMsgKnobReleased)));
  EXPECT_EQ(StatusLine(), "      Zolt  0");
}

}  // namespace
}  // namespace zolt::testing
