// The step volumes window: where it opens and what it shows before any line, the level a
// click in each bar stores, UpdateAll with a line and with none, step toggles, a released
// line being forgotten, and the close box that only tells the owner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "WindowsTestSupport.h"
#include "app/Application.h"
#include "app/Shared.h"
#include "app/ZoltMessages.h"
#include "controls/SpacerView.h"
#include "controls/VStringView.h"
#include "windows/ControlWindow.h"

namespace zolt::testing {
namespace {

constexpr const char* kNoLineTitle = "Select a track!";

// The slot of bar i: every slot from 1 to 19 that is not a multiple of 5.
constexpr int32 kSlotOfBar[kStepCount] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19};

float BarLeft(int32 bar) { return 16.0f * float(kSlotOfBar[bar]); }

class ControlWindowTest : public AuxWindowFixture {
 protected:
  void SetUp() override {
    AuxWindowFixture::SetUp();
    std::snprintf(sample_.name, sizeof(sample_.name), "%10s", "kick.wav");
    window = new ControlWindow(owner);
    window->Show();
    input = std::make_unique<EventInjector>(window);
    Settle(window);
  }
  void TearDown() override {
    // The window may still point at the lines: it goes before they do.
    QuitAllWindows();
    for (line* l : lines_) std::free(l);
  }

  // A line of track `track_id` on the fixture's sample, every step at the default 0.8 and off.
  line* NewLine(int32 track_id) {
    auto* l = static_cast<line*>(std::calloc(1, sizeof(line)));
    l->track_id = track_id;
    for (step& s : l->steps) s.level = 0.8f;
    l->sample = &sample_;
    lines_.push_back(l);
    return l;
  }
  // Frees a line the test made, as the song does when its track or pattern goes.
  void Release(line* l) {
    std::erase(lines_, l);
    std::free(l);
  }

  void ClickAndSettle(BPoint where) {
    input->Click(where);
    Settle(window);
  }
  void Post(const BMessage& message) {
    BMessage copy(message);
    ASSERT_EQ(window->PostMessage(&copy), B_OK);
    Settle(window);
  }
  static BMessage Note(int32 track, int32 beat) {
    BMessage note(kMsgNote);
    note.AddInt16(kFieldTrack, int16(track));
    note.AddInt16(kFieldBeat, int16(beat));
    return note;
  }

  struct BarState {
    int32 value;
    bool on;
  };
  BarState StateOf(int32 bar) {
    BarState state{};
    Locked(window, [&] { state = {window->bars[bar]->Value(), window->bars[bar]->IsOn()}; });
    return state;
  }
  std::string Title() {
    std::string title;
    Locked(window, [&] { title = window->Title(); });
    return title;
  }
  void ExpectAllFullAndGrey(const std::string& when) {
    for (int32 i = 0; i < kStepCount; i++) {
      const BarState state = StateOf(i);
      EXPECT_EQ(state.value, 100) << when << ": bar " << i;
      EXPECT_FALSE(state.on) << when << ": bar " << i;
    }
  }

  ControlWindow* window = nullptr;
  std::unique_ptr<EventInjector> input;
  zoltsample sample_{};
  std::vector<line*> lines_;
};

TEST_F(ControlWindowTest, OpensFloatingAtItsFrameWithSixteenFullGreyBarsAndTheCaption) {
  Locked(window, [&] {
    EXPECT_EQ(window->Frame(), BRect(0, 220, 320, 280));
    EXPECT_STREQ(window->Title(), kNoLineTitle);
    EXPECT_EQ(window->Look(), B_FLOATING_WINDOW_LOOK);
    EXPECT_EQ(window->Feel(), B_FLOATING_APP_WINDOW_FEEL);
    EXPECT_EQ(window->Flags(), 0x00080052u);
    EXPECT_EQ(window->edited_line, nullptr);
    ASSERT_EQ(window->CountChildren(), kStepCount + 1);
    for (int32 i = 0; i < kStepCount; i++) {
      EXPECT_EQ(window->ChildAt(i), window->bars[i]) << "bars come first, in order";
      EXPECT_EQ(window->bars[i]->Frame(), BRect(BarLeft(i), 0, BarLeft(i) + 14, 60)) << i;
    }
    BView* caption = window->ChildAt(kStepCount);
    EXPECT_NE(dynamic_cast<VStringView*>(caption), nullptr);
    EXPECT_EQ(caption->Frame(), BRect(0, 0, 14, 60));
  });
  ExpectAllFullAndGrey("at start");
}

TEST_F(ControlWindowTest, BeforeAnyLineAClickSnapsTheBarBackAndANoteIsIgnored) {
  for (int32 bar : {0, 5, 15}) ClickAndSettle(BPoint(BarLeft(bar) + 7, 30));
  Post(Note(0, 3));
  ExpectAllFullAndGrey("with no line shown");
  EXPECT_EQ(Title(), kNoLineTitle);
}

struct ClickCase {
  float y;
  float level;  // what the step holds afterwards
  int32 value;  // what the bar reads afterwards
};

TEST_F(ControlWindowTest, AClickInEachBarStoresTheLevelAtItsHeight) {
  line* l = NewLine(2);
  window->UpdateAll(l);
  const ClickCase cases[] = {{30, 0.49f, 49}, {0, 0.99f, 99}, {60, 0.0f, 0},
                             {12, 0.8f, 80},  {59, 0.01f, 1}, {45, 0.24f, 24}};
  for (int32 bar = 0; bar < kStepCount; bar++) {
    for (const ClickCase& c : cases) {
      // Left edge, centre and right edge of the bars in turn.
      const float x = BarLeft(bar) + float(7 * (bar % 3));
      ClickAndSettle(BPoint(x, c.y));
      Locked(window, [&] {
        EXPECT_EQ(LoadShared(l->steps[bar].level), c.level) << "bar " << bar << " at y " << c.y;
        EXPECT_EQ(window->bars[bar]->Value(), c.value) << "the bar stays where it was clicked";
        for (int32 later = bar + 1; later < kStepCount; later++) {
          EXPECT_EQ(l->steps[later].level, 0.8f) << "bar " << bar << " wrote step " << later;
        }
      });
    }
  }
}

TEST_F(ControlWindowTest, ClicksBesideTheBarsChangeNoStep) {
  line* l = NewLine(0);
  window->UpdateAll(l);
  // The caption, the pixel between two bars, an empty slot, the gap before bar 0.
  for (float x : {7.0f, 31.0f, 87.0f, 15.0f, 167.0f}) ClickAndSettle(BPoint(x, 30));
  Locked(window, [&] {
    for (int32 i = 0; i < kStepCount; i++) EXPECT_EQ(l->steps[i].level, 0.8f) << i;
  });
}

// What a bar reads back once set to `value`: its pixel arithmetic may lose one more unit.
int32 BarReading(int32 value) {
  SpacerView reference(BRect(0, 0, 14, 60), 0, 100, 0, nullptr);
  reference.SetValue(value, false);
  return reference.Value();
}

TEST_F(ControlWindowTest, UpdateAllShowsTheLevelsOnFlagsAndSampleName) {
  line* l = NewLine(1);
  struct Shown {
    float level;
    uint8 on;
    int32 value;  // level × 100 with the fraction dropped
  };
  const Shown shown[kStepCount] = {{0.29f, 0, 28}, {0.8f, 1, 80},  {1.0f, 0, 100}, {0.0f, 1, 0},
                                   {0.5f, 0, 50},  {0.57f, 1, 56}, {0.01f, 0, 1},  {0.999f, 1, 99},
                                   {0.29f, 1, 28}, {0.8f, 0, 80},  {0.07f, 1, 7},  {0.33f, 0, 33},
                                   {0.49f, 1, 49}, {0.99f, 0, 99}, {0.3f, 1, 30},  {0.75f, 0, 75}};
  for (int32 i = 0; i < kStepCount; i++) {
    l->steps[i].level = shown[i].level;
    l->steps[i].on = shown[i].on;
  }
  window->UpdateAll(l);
  Settle(window);
  for (int32 i = 0; i < kStepCount; i++) {
    const BarState state = StateOf(i);
    EXPECT_EQ(state.value, BarReading(shown[i].value)) << "step " << i << " at " << shown[i].level;
    EXPECT_EQ(state.on, shown[i].on != 0) << "step " << i;
  }
  EXPECT_EQ(StateOf(0).value, 28) << "0.29 is stored as 0.28999999";
  EXPECT_EQ(StateOf(1).value, 80);
  EXPECT_EQ(Title(), "  kick.wav");
  Locked(window, [&] { EXPECT_EQ(window->edited_line, l); });
}

TEST_F(ControlWindowTest, UpdateAllWithNoLineKeepsTheLineOnShow) {
  line* l = NewLine(0);
  l->steps[4].level = 0.4f;
  window->UpdateAll(l);
  window->UpdateAll(nullptr);
  EXPECT_EQ(Title(), "  kick.wav");
  EXPECT_EQ(StateOf(4).value, 40);
  ClickAndSettle(BPoint(BarLeft(6) + 7, 30));
  Locked(window, [&] { EXPECT_EQ(l->steps[6].level, 0.49f) << "clicks still edit the line"; });
}

TEST_F(ControlWindowTest, ClicksEditTheLineShownLast) {
  line* first = NewLine(0);
  line* second = NewLine(1);
  window->UpdateAll(first);
  window->UpdateAll(second);
  ClickAndSettle(BPoint(BarLeft(9) + 7, 30));
  Locked(window, [&] {
    EXPECT_EQ(second->steps[9].level, 0.49f);
    EXPECT_EQ(first->steps[9].level, 0.8f);
  });
}

TEST_F(ControlWindowTest, AToggleRecoloursTheBarOfTheShownTrackOnly) {
  line* l = NewLine(3);
  l->steps[3].level = 0.4f;
  window->UpdateAll(l);
  struct Case {
    int32 track;
    int32 beat;
    uint8 on;       // the flag the main window has just set on the shown line
    bool bar_3_on;  // bar 3 afterwards
  };
  for (const Case& c : {Case{3, 3, 1, true}, Case{3, 3, 0, false}, Case{4, 3, 1, false}, Case{3, 3, 1, true},
                        Case{0, 3, 0, true}, Case{3, 16, 0, true}, Case{3, -1, 0, true}}) {
    Locked(window, [&] { StoreShared(l->steps[3].on, c.on); });
    Post(Note(c.track, c.beat));
    const BarState state = StateOf(3);
    EXPECT_EQ(state.on, c.bar_3_on) << "track " << c.track << " beat " << c.beat;
    EXPECT_EQ(state.value, 40) << "the level stays";
  }
}

TEST_F(ControlWindowTest, MessagesWithoutAUsableStepChangeNothing) {
  line* l = NewLine(0);
  window->UpdateAll(l);
  BMessage no_fields_note(kMsgNote);
  BMessage no_index(kMsgStepVolume);
  Post(no_fields_note);
  Post(no_index);
  for (int32 bad : {-1, 16, 300}) {
    BMessage click(kMsgStepVolume);
    click.AddInt16(kFieldNote, int16(bad));
    Post(click);
  }
  for (int32 i = 0; i < kStepCount; i++) {
    EXPECT_EQ(StateOf(i).value, 80) << i;
    EXPECT_FALSE(StateOf(i).on) << i;
  }
}

TEST_F(ControlWindowTest, AClickMessageAsksForAnInactiveWindowToBeActivated) {
  auto activations = [&] {
    auto surface = app_.SurfaceOf(window);
    std::lock_guard guard(surface->mutex);
    return surface->activations;
  };
  Locked(window, [&] { ASSERT_FALSE(window->IsActive()); });
  const int32 before = activations();
  BMessage click(kMsgStepVolume);
  click.AddInt16(kFieldNote, 2);
  Post(click);
  EXPECT_EQ(activations(), before + 1);
}

// What the main window does before it frees a line (its track or its pattern is deleted).
TEST_F(ControlWindowTest, AReleasedLineIsForgottenAndTheWindowActsAsBeforeItsFirstLine) {
  line* l = NewLine(2);
  l->steps[5].on = 1;
  window->UpdateAll(l);
  window->ForgetLine(l);
  Release(l);  // ASan reports any later touch of it
  Locked(window, [&] { EXPECT_EQ(window->edited_line, nullptr); });
  EXPECT_EQ(Title(), kNoLineTitle);
  ExpectAllFullAndGrey("once the line is forgotten");

  ClickAndSettle(BPoint(BarLeft(5) + 7, 30));
  Post(Note(2, 5));
  ExpectAllFullAndGrey("a click and a toggle after the drop");
}

TEST_F(ControlWindowTest, ReleasingAnotherLineKeepsTheOneOnShow) {
  line* shown = NewLine(0);
  line* other = NewLine(1);
  window->UpdateAll(shown);
  window->ForgetLine(other);
  window->ForgetLine(nullptr);
  Release(other);
  ClickAndSettle(BPoint(BarLeft(0) + 7, 30));
  Locked(window, [&] {
    EXPECT_EQ(window->edited_line, shown);
    EXPECT_EQ(shown->steps[0].level, 0.49f);
  });
  EXPECT_EQ(Title(), "  kick.wav");
}

TEST_F(ControlWindowTest, AForgottenWindowShowsTheNextLineItIsGiven) {
  line* first = NewLine(0);
  window->UpdateAll(first);
  window->ForgetLine(first);
  line* next = NewLine(0);
  next->steps[1].on = 1;
  window->UpdateAll(next);
  EXPECT_TRUE(StateOf(1).on);
  ClickAndSettle(BPoint(BarLeft(1) + 7, 0));
  Locked(window, [&] { EXPECT_EQ(next->steps[1].level, 0.99f); });
}

TEST_F(ControlWindowTest, TheCloseBoxOnlyTellsTheOwner) {
  (void)OwnerCodes(window);
  for (int round = 0; round < 2; round++) {
    input->CloseBox();
    EXPECT_EQ(OwnerCodes(window), (std::vector<uint32>{kMsgShowVolumes})) << "round " << round;
    Locked(window, [&] { EXPECT_FALSE(window->IsHidden()) << "the owner hides it, not the window"; });
  }
}

}  // namespace
}  // namespace zolt::testing
