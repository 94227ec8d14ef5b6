// The status line's two formats and the two forms of the error alert.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "interface/Alert.h"
#include "interface/Button.h"
#include "interface/StringView.h"
#include "tests/app/ZoltFixture.h"

namespace zolt::testing {
namespace {

// One call of RefreshSB without remember and the exact text it must leave, spaces included, so
// that a changed field width fails the test.
struct StatusCase {
  const char* name;
  const char* label;
  long value;
  const char* shown;
};

// The label is right-aligned in ten characters and the number in three. "Volume: " has eight, so
// two spaces go before it, and 75 becomes " 75", 13 characters in all. A wider label or number
// lengthens the line instead of being cut, so 1000 gives 14. In the last row the label alone fills
// the 31 characters there is room for, and the number is lost.
const StatusCase kStatusCases[] = {
    {"volume", "Volume: ", 75, "  Volume:  75"},
    {"longer_label_is_not_cut", "Pan [CENTRED] ", 0, "Pan [CENTRED]   0"},
    {"negative_pan", "Pan: ", -25, "     Pan: -25"},
    {"playing", "Playing -- ", 0, "Playing --   0"},
    {"stopped", "Zolt ", 0, "     Zolt   0"},
    {"knob_released", "Zolt", 0, "      Zolt  0"},
    {"number_wider_than_its_field", "Volume: ", 1000, "  Volume: 1000"},
    {"empty_label", "", 5, "            5"},
    // Past the buffer: cut, never written beyond it.
    {"label_longer_than_the_buffer", "0123456789012345678901234567890123456789", 1, "0123456789012345678901234567890"},
};

class StatusLineTest : public ZoltFixture, public ::testing::WithParamInterface<StatusCase> {};

// Both the buffer and the view are compared, since a text could be formed correctly and still not
// reach the screen.
TEST_P(StatusLineTest, FormsAndShowsTheText) {
  const StatusCase& c = GetParam();
  Locked([&] {
    window->RefreshSB(c.label, c.value, false);
    EXPECT_STREQ(window->status_text, c.shown);
    EXPECT_STREQ(window->status_view->Text(), c.shown);
  });
}

INSTANTIATE_TEST_SUITE_P(Labels, StatusLineTest, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

using StatusLabelTest = ZoltFixture;

// 999 stands for no number: with remember the label is kept and shown, without it the
// kept one is shown again.
TEST_F(StatusLabelTest, RemembersALabelAndShowsItAgain) {
  Locked([&] {
    // No label is kept yet, so the empty ten-wide label field and three spaces in place of the
    // number leave 13 blanks.
    window->RefreshSB("", 999, false);
    EXPECT_STREQ(window->status_view->Text(), "             ");
    window->RefreshSB("Saved", 999, true);
    EXPECT_STREQ(window->saved_label, "Saved");
    EXPECT_STREQ(window->status_view->Text(), "     Saved   ");
    // A numbered line shows its own text but leaves the kept label alone, so the next call with
    // 999 brings "Saved" back and drops its own label.
    window->RefreshSB("Volume: ", 50, false);
    EXPECT_STREQ(window->status_view->Text(), "  Volume:  50");
    window->RefreshSB("Ignored", 999, false);
    EXPECT_STREQ(window->status_view->Text(), "     Saved   ");
    EXPECT_STREQ(window->saved_label, "Saved");
  });
}

// In the numbered form a long label crowds the number out; here the label is cut early enough to
// keep its three trailing spaces. The text fills the buffer up to its terminator, so
// kStatusTextSize - 4 of the 40 letters remain.
TEST_F(StatusLabelTest, RemembersOnlyWhatFitsWithItsSpaces) {
  const std::string longer(40, 'L');
  Locked([&] {
    window->RefreshSB(longer.c_str(), 999, true);
    const std::string shown = window->status_view->Text();
    EXPECT_EQ(shown.size(), Zolt::kStatusTextSize - 1);
    EXPECT_EQ(shown.substr(shown.size() - 3), "   ");
  });
}

TEST_F(StatusLabelTest, PlayerStatusIsShownThroughTheStatusLine) {
  Locked([&] {
    // Stopping a player that this test never started still writes the status.
    window->player.Stop();
    EXPECT_STREQ(window->status_view->Text(), "     Zolt   0");
    EXPECT_STREQ(window->status_text, "     Zolt   0");
  });
}

using ErrorAlertTest = ZoltFixture;

TEST_F(ErrorAlertTest, OneTextAlertIsTitledZolt) {
  // The answer is queued before the call, because the alert waits for one and this thread could
  // not press the button meanwhile.
  alerts.Push(0);
  Locked([&] { window->ErrorMsg("Error in deleting the track.."); });
  const auto shown = alerts.Alerts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].alert.title, "Zolt");
  EXPECT_EQ(shown[0].alert.text, "Error in deleting the track..");
  EXPECT_EQ(shown[0].alert.buttons, std::vector<std::string>{"Ok!"});
  EXPECT_EQ(shown[0].alert.type, B_INFO_ALERT);
}

TEST_F(ErrorAlertTest, TwoTextAlertJoinsThemOnTwoLinesUnderZoltWithASpace) {
  alerts.Push(0);
  Locked([&] { window->ErrorMsg("kick.wav", "No such file or directory"); });
  const auto shown = alerts.Alerts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].alert.title, "Zolt ");
  EXPECT_EQ(shown[0].alert.text, "kick.wav\nNo such file or directory");
  EXPECT_EQ(shown[0].alert.buttons, std::vector<std::string>{"Ok!"});
  EXPECT_EQ(shown[0].alert.type, B_INFO_ALERT);
}

// The alert blocks the calling thread until its button is pressed.
TEST_F(ErrorAlertTest, WaitsForTheButton) {
  std::atomic<bool> returned{false};
  // No answer is queued here, so the call blocks in a second thread and leaves this one free to
  // find and click the button.
  std::thread caller([&] {
    Locked([&] { window->ErrorMsg("About"); });
    returned = true;
  });
  ASSERT_TRUE(alerts.WaitForAlerts(1));
  EXPECT_FALSE(returned);
  // The alert shows as a window of its own; its button is its only answer.
  BAlert* alert = nullptr;
  // The window may join the application's list later than the alert is noted, so the list is
  // polled up to 5000 times, a millisecond apart.
  for (int i = 0; i < 5000 && alert == nullptr; i++) {
    for (int32 w = 0; w < be_app->CountWindows(); w++) {
      if (auto* a = dynamic_cast<BAlert*>(be_app->WindowAt(w))) alert = a;
    }
    if (alert == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(alert, nullptr);
  ASSERT_TRUE(App().Sync(alert));
  EXPECT_FALSE(returned);
  ASSERT_TRUE(alert->Lock());
  // The button's bounds are in its own coordinates; going through the screen turns them into the
  // alert window's, whatever views lie between.
  const BRect button = alert->ConvertFromScreen(alert->ButtonAt(0)->ConvertToScreen(alert->ButtonAt(0)->Bounds()));
  alert->Unlock();
  const BPoint centre((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  EventInjector(alert).Click(centre);
  // The flag is set only after ErrorMsg returns, so the thread is joined before the last look at
  // it.
  caller.join();
  EXPECT_TRUE(returned);
}

}  // namespace
}  // namespace zolt::testing
