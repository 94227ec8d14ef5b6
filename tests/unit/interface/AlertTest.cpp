// Alerts: Go run from a window's thread returns the index of the button
// pressed by a click, Enter (the last button) or Escape (a cancel-like button,
// else the first), then the alert is gone; their layout; the answers helper
// that records alerts and answers them without showing; Go with an invoker.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "interface/Alert.h"
#include "interface/Button.h"
#include "interface/Invoker.h"
#include "surface/Framebuffer.h"
#include "testing/AlertAnswers.h"

namespace zolt::testing {
namespace {

// Posted by Ask to the asking window, so that the alert is made and run on that window's thread
// and not on the test's.
constexpr uint32 kAsk = 'ask!';

// Holds up to three button labels for the BAlert constructor. Name gives null past the end, which
// means no button there: for kTwo, Name(0) is "Ok!", Name(1) is "No" and Name(2) is null. The
// pointers stay good only while names is unchanged.
struct Labels {
  std::vector<std::string> names;
  const char* Name(size_t i) const { return i < names.size() ? names[i].c_str() : nullptr; }
};

// Runs an alert from its own thread on kAsk, as the program's windows do, and keeps the answer.
class AskingWindow : public BWindow {
 public:
  AskingWindow() : BWindow(BRect(10, 10, 109, 109), "asking", B_TITLED_WINDOW, 0) {}
  // The test thread sets the labels before it posts kAsk and the window's thread reads them while
  // handling that message, so the post keeps the two apart without a lock.
  Labels labels;
  std::string text = "Are you sure?";
  alert_type type = B_WARNING_ALERT;
  // Atomic because the window's thread stores it and the test thread reads it. The start value
  // -100 is no result expected of Go in these tests (-1 to 2), so reading it too early fails the
  // comparison.
  std::atomic<int32> answer{-100};

  // Go holds this thread until the alert is answered, so the window handles no further message
  // until the answer is stored. Answer relies on that order when it syncs with the window.
  void MessageReceived(BMessage* message) override {
    if (message->what != kAsk) return BWindow::MessageReceived(message);
    auto* alert =
        new BAlert("Zolt ", text.c_str(), labels.Name(0), labels.Name(1), labels.Name(2), B_WIDTH_AS_USUAL, type);
    // The alert is gone once Go returns, so the pointer must not be used after this line.
    answer.store(alert->Go());
  }
};

// Drives one alert per round: Ask brings it up, the test injects one click or key, Answer collects
// the result. An alert left unanswered would keep the asking window stuck in Go.
class AlertTest : public WindowFixture {
 protected:
  // Asks, and returns the alert window once it shows.
  BAlert* Ask(const Labels& labels) {
    asking_ = MakeWindow<AskingWindow>();
    asking_->labels = labels;
    asking_->Show();
    // Counted after the asking window is up and before the message is posted, so the alert is the
    // one window above this number. Answer waits for the count to fall back to it.
    before_ = be_app->CountWindows();
    asking_->PostMessage(kAsk);
    // Null if no window came or if the new one is not a BAlert, so a test has to check the result
    // before using it.
    BAlert* alert = dynamic_cast<BAlert*>(WaitForNewWindow(before_));
    if (alert != nullptr) {
      EXPECT_TRUE(app_.Sync(alert));
    }
    return alert;
  }
  // The answer, once the alert has gone.
  int32 Answer() {
    // The order matters: the alert may leave the window count before Go has returned on the other
    // thread. Syncing with the asking window afterwards makes sure its message is finished and the
    // answer stored. If a wait fails, the test goes on and most likely compares -100.
    EXPECT_TRUE(WaitForWindowCount(before_));
    EXPECT_TRUE(app_.Sync(asking_));
    return asking_->answer.load();
  }
  // The index must name an existing button, as the result of ButtonAt is used unchecked. The frame
  // is read under the alert's lock because the alert runs on a thread of its own.
  BPoint ButtonMiddle(BAlert* alert, int32 index) {
    alert->Lock();
    const BRect frame = alert->ButtonAt(index)->Frame();
    alert->Unlock();
    return Middle(frame);
  }

  // Both are set by Ask and read by Answer, so Answer makes sense only after an Ask.
  AskingWindow* asking_ = nullptr;
  int32 before_ = 0;
};

// The place of the cancel-like label differs on purpose: kOne has none, so Escape falls back to
// button 0; in kTwo it is "No" at 1; in kThree it is "Cancel" at 0.
const Labels kOne{{"Ok!"}};
const Labels kTwo{{"Ok!", "No"}};
const Labels kThree{{"Cancel", "Keep in memory", "Delete"}};

enum class Press { kClick0, kClick1, kClick2, kEnter, kEscape };

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits and underscores.
struct PressCase {
  const char* name;
  const Labels* labels;
  Press press;
  int32 expected;
};

class AlertPressTest : public AlertTest, public ::testing::WithParamInterface<PressCase> {};

// The alert pointer is dead once the press has been handled, so nothing after the switch touches
// it; the result comes through the asking window.
TEST_P(AlertPressTest, GoReturnsTheIndexOfThePressedButtonAndTheAlertGoes) {
  const PressCase& c = GetParam();
  BAlert* alert = Ask(*c.labels);
  ASSERT_NE(alert, nullptr);
  EventInjector in(alert);
  switch (c.press) {
    case Press::kClick0: in.Click(ButtonMiddle(alert, 0)); break;
    case Press::kClick1: in.Click(ButtonMiddle(alert, 1)); break;
    case Press::kClick2: in.Click(ButtonMiddle(alert, 2)); break;
    case Press::kEnter: in.KeyDown(std::string(1, char(B_ENTER))); break;
    case Press::kEscape: in.KeyDown(std::string(1, char(B_ESCAPE))); break;
  }
  EXPECT_EQ(Answer(), c.expected);
}

// With one or two buttons Enter and Escape give the same index (0 and 0, 1 and 1). Only the
// three-button cases tell the two rules apart: Enter gives 2, the last, and Escape gives 0,
// "Cancel".
INSTANTIATE_TEST_SUITE_P(Buttons, AlertPressTest,
                         ::testing::Values(PressCase{"one_click", &kOne, Press::kClick0, 0},
                                           PressCase{"one_enter", &kOne, Press::kEnter, 0},
                                           PressCase{"one_escape", &kOne, Press::kEscape, 0},
                                           PressCase{"two_click_ok", &kTwo, Press::kClick0, 0},
                                           PressCase{"two_click_no", &kTwo, Press::kClick1, 1},
                                           PressCase{"two_enter", &kTwo, Press::kEnter, 1},
                                           PressCase{"two_escape_is_no", &kTwo, Press::kEscape, 1},
                                           PressCase{"three_click_cancel", &kThree, Press::kClick0, 0},
                                           PressCase{"three_click_keep", &kThree, Press::kClick1, 1},
                                           PressCase{"three_click_delete", &kThree, Press::kClick2, 2},
                                           PressCase{"three_enter_is_last", &kThree, Press::kEnter, 2},
                                           PressCase{"three_escape_is_cancel", &kThree, Press::kEscape, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertTest, ButtonsStandInARowInsideTheAlertWithTheDefaultLast) {
  BAlert* alert = Ask(kThree);
  ASSERT_NE(alert, nullptr);
  alert->Lock();
  EXPECT_STREQ(alert->Title(), "Zolt ");
  EXPECT_EQ(alert->CountButtons(), 3);
  // Starts left of the alert so that the first button may begin at 0. Each button must then begin
  // beyond the right edge of the one before, which checks both the order and that none overlap.
  float right = -1;
  for (int32 i = 0; i < 3; i++) {
    const BRect f = alert->ButtonAt(i)->Frame();
    EXPECT_GT(f.left, right) << i;
    EXPECT_TRUE(alert->Bounds().Contains(f)) << i;
    EXPECT_GE(f.Width(), alert->ButtonAt(i)->StringWidth(kThree.names[size_t(i)].c_str())) << i;
    right = f.right;
  }
  EXPECT_EQ(alert->DefaultButton(), alert->ButtonAt(2));
  EXPECT_TRUE(alert->ButtonAt(2)->IsDefault());
  // The lock has to be released before the key is injected, since the alert's own thread needs it
  // to handle the key. Enter then ends the alert and frees the asking window.
  alert->Unlock();
  EventInjector(alert).KeyDown(std::string(1, char(B_ENTER)));
  EXPECT_EQ(Answer(), 2);
}

struct WidthCase {
  button_width mode;
  bool equal;           // all buttons equally wide
  bool short_is_usual;  // the short label's button is at least the usual width
};

// The frames are read right after construction, without showing the alert, so the constructor
// itself must have laid out the buttons. "No" is narrower than the usual width and the other label
// wider, which is why the usual mode gives unequal buttons and the widest mode lifts both to 74 or
// more.
TEST(AlertLayoutTest, ButtonWidthFollowsTheMode) {
  HeadlessApp app;
  const WidthCase cases[] = {
      {B_WIDTH_AS_USUAL, false, true}, {B_WIDTH_FROM_WIDEST, true, true}, {B_WIDTH_FROM_LABEL, false, false}};
  for (const WidthCase& c : cases) {
    auto* alert = new BAlert("t", "text", "No", "A much longer label", nullptr, c.mode, B_EMPTY_ALERT);
    const float narrow = alert->ButtonAt(0)->Frame().Width(), wide = alert->ButtonAt(1)->Frame().Width();
    EXPECT_EQ(narrow == wide, c.equal) << c.mode;
    EXPECT_EQ(narrow >= 74, c.short_is_usual) << c.mode;
    EXPECT_GE(wide, alert->ButtonAt(1)->StringWidth("A much longer label")) << c.mode;
    // An alert that never ran Go has to be closed by the test. Quit needs the lock and destroys
    // the window, so there is no unlock or delete after it.
    alert->Lock();
    alert->Quit();
  }
}

TEST(AlertLayoutTest, EachLineOfTextMakesTheAlertTaller) {
  HeadlessApp app;
  float heights[3] = {};
  const char* texts[] = {"one", "one\ntwo", "one\ntwo\nthree"};
  for (int i = 0; i < 3; i++) {
    auto* alert = new BAlert("t", texts[i], "Ok!", nullptr, nullptr, B_WIDTH_AS_USUAL, B_EMPTY_ALERT);
    heights[i] = alert->Bounds().Height();
    EXPECT_STREQ(alert->Text(), texts[i]);
    alert->Lock();
    alert->Quit();
  }
  EXPECT_GT(heights[1], heights[0]);
  // Compared exactly: if one line gives height h and the second adds d, the third must add the
  // same d. With the check above that d is positive, this also proves that three lines are taller
  // than two.
  EXPECT_EQ(heights[2] - heights[1], heights[1] - heights[0]);
}

struct WrapCase {
  const char* name;
  std::string text;
};

// A line too wide for a screen (a long file name in the error alert) is broken into
// lines, at spaces where it has them and inside a word where it has none, never inside a
// character: the alert grows taller, not wider than a small screen, and keeps its text.
TEST(AlertLayoutTest, ALineTooWideForAScreenWrapsAndTheButtonsStayOnIt) {
  HeadlessApp app;
  std::string accented;
  // Two bytes each, so this is 240 bytes without a space, where a break chosen by byte count could
  // fall inside a character.
  for (int i = 0; i < 120; i++) accented += "\xc5\xb4";  // U+0174, as wide as a W
  std::string words;
  for (int i = 0; i < 100; i++) words += "word ";
  const WrapCase cases[] = {
      {"name", std::string(250, 'W') + ".wav\nnot a sound file Zolt can read"},
      {"words", words},
      {"accented_name", accented + ".wav"},
  };
  const auto height_of = [](const std::string& text) {
    auto* alert = new BAlert("t", text.c_str(), "Ok!", nullptr, nullptr, B_WIDTH_AS_USUAL, B_EMPTY_ALERT);
    const float height = alert->Bounds().Height();
    alert->Lock();
    alert->Quit();
    return height;
  };
  // The height of a line is measured as the difference between a two-line and a one-line alert, so
  // the test does not depend on the font. If these were 75 and 60, a line would be 15 and three
  // lines would need at least 90.
  const float one_line = height_of("x.wav"), line = height_of("x.wav\ny") - one_line;
  for (const WrapCase& c : cases) {
    auto* alert = new BAlert("t", c.text.c_str(), "Ok!", nullptr, nullptr, B_WIDTH_AS_USUAL, B_EMPTY_ALERT);
    EXPECT_LT(alert->Bounds().Width(), 640) << c.name;
    EXPECT_GE(alert->Bounds().Height(), one_line + 2 * line) << c.name;  // three lines at least
    EXPECT_TRUE(alert->Bounds().Contains(alert->ButtonAt(0)->Frame())) << c.name;
    // Breaks made by wrapping must not show up in Text, which has to return the string as it was
    // given.
    EXPECT_EQ(alert->Text(), c.text) << c.name;
    alert->Lock();
    alert->Quit();
  }
}

TEST_F(AlertTest, KindsOtherThanEmptyDrawAnIcon) {
  for (alert_type type : {B_EMPTY_ALERT, B_INFO_ALERT, B_IDEA_ALERT, B_WARNING_ALERT, B_STOP_ALERT}) {
    auto* alert = new BAlert("t", "", "Ok!", nullptr, nullptr, B_WIDTH_AS_USUAL, type);  // no text over the icon
    alert->Show();
    ASSERT_TRUE(app_.Sync(alert));
    Framebuffer shot;
    ASSERT_TRUE(app_.Shot(alert, &shot));
    // The square is 32 by 32, or 1024 pixels, from 12 to 43 each way. The empty kind serves as the
    // control: its count of 0 shows that nothing but an icon colours this square.
    int32 coloured = 0;  // pixels of the icon's square that are not the panel
    for (int32 y = 12; y < 44; y++) {
      for (int32 x = 12; x < 44; x++) coloured += shot.ColorAt(x, y) != ui_color(B_PANEL_BACKGROUND_COLOR);
    }
    if (type == B_EMPTY_ALERT) {
      EXPECT_EQ(coloured, 0);
    } else {
      EXPECT_GT(coloured, 200) << type;
    }
    alert->Lock();
    alert->Quit();
  }
}

TEST_F(AlertTest, AShortcutPressesItsButton) {
  asking_ = MakeWindow<AskingWindow>();
  asking_->Show();
  const int32 before = be_app->CountWindows();
  std::atomic<int32> answer{-100};
  // Go blocks its caller, so it runs on a plain thread here while the test presses the key. The
  // join below guarantees that the answer is stored before it is read.
  std::thread caller([&] {
    auto* alert = new BAlert("t", "text", "Cancel", "Keep in memory", "Delete");
    alert->SetShortcut(1, 'k');
    EXPECT_EQ(alert->Shortcut(1), 'k');
    answer.store(alert->Go());
  });
  BWindow* alert = WaitForNewWindow(before);
  ASSERT_NE(alert, nullptr);
  EventInjector(alert).KeyDown("k");
  caller.join();
  EXPECT_EQ(answer.load(), 1);
}

// Since Go does not wait here, the test's own thread may call it and still use the alert pointer
// until the click. The index arrives as "which" in the invoker's message, and the alert closes by
// itself.
TEST_F(AlertTest, GoWithAnInvokerReturnsAtOnceAndSendsTheChoice) {
  RecordingWindow* target = MakeWindow<RecordingWindow>();
  target->Show();
  const int32 before = be_app->CountWindows();
  auto* alert = new BAlert("t", "text", "Ok!", "No");
  ASSERT_EQ(alert->Go(new BInvoker(new BMessage('answ'), target)), B_OK);
  ASSERT_TRUE(WaitForWindowCount(before + 1));
  ASSERT_TRUE(app_.Sync(alert));
  EventInjector(alert).Click(ButtonMiddle(alert, 0));
  std::optional<BMessage> sent = target->WaitFor('answ');
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sent->FindInt32("which"), 0);
  EXPECT_TRUE(WaitForWindowCount(before));
}

// Answers are used in the order pushed: 1 goes to the first alert and 0 to the second. The third
// finds the queue empty and shows.
TEST_F(AlertTest, QueuedAnswersAreGivenWithoutShowingAndEveryAlertIsRecorded) {
  AlertAnswers answers;
  answers.Push(1);
  answers.Push(0);
  const int32 before = be_app->CountWindows();
  EXPECT_EQ((new BAlert("Zolt ", "kick.wav\nBad data", "Ok!", "No"))->Go(), 1);
  EXPECT_EQ((new BAlert("Zolt", "About", "Ok!"))->Go(), 0);
  EXPECT_EQ(be_app->CountWindows(), before);  // neither showed, both are gone
  EXPECT_EQ(answers.Pending(), 0u);

  // Without an answer the alert shows, and is recorded as unanswered.
  BAlert* shown = Ask(kThree);
  ASSERT_NE(shown, nullptr);
  // The third alert is made on the asking window's thread, so its record has to be waited for. The
  // count includes the two answered before.
  ASSERT_TRUE(answers.WaitForAlerts(3));
  EventInjector(shown).Click(ButtonMiddle(shown, 2));
  EXPECT_EQ(Answer(), 2);

  const std::vector<AlertAnswers::Shown> seen = answers.Alerts();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].alert.title, "Zolt ");
  EXPECT_EQ(seen[0].alert.text, "kick.wav\nBad data");
  EXPECT_EQ(seen[0].alert.buttons, (std::vector<std::string>{"Ok!", "No"}));
  // No type was passed for this alert, so this is the default; the third one has the type of
  // AskingWindow.
  EXPECT_EQ(seen[0].alert.type, B_INFO_ALERT);
  EXPECT_EQ(seen[0].answer, 1);
  EXPECT_EQ(seen[1].alert.title, "Zolt");
  EXPECT_EQ(seen[1].answer, 0);
  EXPECT_EQ(seen[2].alert.buttons, kThree.names);
  EXPECT_EQ(seen[2].alert.type, B_WARNING_ALERT);
  // Stays -1 although the click made Go return 2: the record holds the queued answer, not what the
  // user pressed.
  EXPECT_EQ(seen[2].answer, -1);
}

// Three buttons have the indexes 0 to 2, so 3 is the first one out of range. Without buttons even
// 0 names none.
TEST_F(AlertTest, AnAnswerNamingNoButtonGivesMinusOne) {
  AlertAnswers answers;
  answers.Push(3);
  EXPECT_EQ((new BAlert("t", "text", "Ok!", "No", "Maybe"))->Go(), -1);
  answers.Push(0);
  EXPECT_EQ((new BAlert("t", "no buttons", nullptr))->Go(), -1);
}

}  // namespace
}  // namespace zolt::testing
