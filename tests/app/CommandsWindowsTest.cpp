// The auxiliary windows shown and hidden from the menu and their close boxes, with the
// menu's check marks, and the main window brought to the front by every command.
#include "tests/app/CommandsFixture.h"
#include "windows/ControlWindow.h"
#include "windows/ScopioWindow.h"

namespace zolt::testing {
namespace {

using CommandsWindowsTest = CommandsFixture;

struct ShownState {
  bool marked;
  bool hidden;
};

struct ToggleCase {
  const char* name;
  uint32 what;
  bool volumes;  // the volumes window, else the oscilloscope
};

class ToggleTest : public CommandsFixture, public ::testing::WithParamInterface<ToggleCase> {
 protected:
  BWindow* Aux() {
    return GetParam().volumes ? static_cast<BWindow*>(window->control_window)
                              : static_cast<BWindow*>(window->scope_window);
  }
  ShownState State() {
    ShownState state{};
    Locked([&] { state.marked = (GetParam().volumes ? window->volumes_item : window->scope_item)->IsMarked(); });
    EXPECT_TRUE(Aux()->Lock());
    state.hidden = Aux()->IsHidden();
    Aux()->Unlock();
    return state;
  }
};

// The menu item and the window's close box both send the code; each flips the mark and
// the window together.
TEST_P(ToggleTest, EachRequestFlipsTheMarkAndTheWindow) {
  ShownState state = State();
  EXPECT_TRUE(state.marked);
  EXPECT_FALSE(state.hidden);
  EventInjector(Aux()).CloseBox();
  ASSERT_TRUE(Settle());
  state = State();
  EXPECT_FALSE(state.marked);
  EXPECT_TRUE(state.hidden);
  ASSERT_TRUE(Post(BMessage(GetParam().what)));  // as the menu item sends it
  ASSERT_TRUE(Settle());
  state = State();
  EXPECT_TRUE(state.marked);
  EXPECT_FALSE(state.hidden);
}

INSTANTIATE_TEST_SUITE_P(Table, ToggleTest,
                         ::testing::Values(ToggleCase{"volumes", kMsgShowVolumes, true},
                                           ToggleCase{"scope", kMsgShowScope, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The headless desktop records the requests; it answers none, as no window manager does.
TEST_F(CommandsWindowsTest, AnyCommandAsksToBringTheMainWindowToTheFront) {
  const auto surface = App().SurfaceOf(window);
  ASSERT_NE(surface, nullptr);
  const auto activations = [&] {
    std::lock_guard<std::mutex> guard(surface->mutex);
    return surface->activations;
  };
  Input().Activate(false);  // another window came to the front
  ASSERT_TRUE(Settle());
  Locked([&] { ASSERT_FALSE(window->IsActive()); });
  const int32 before = activations();
  ASSERT_TRUE(Post(BMessage(kMsgShowScope)));  // as the oscilloscope's close box sends it
  EXPECT_EQ(activations(), before + 1);
  // Active, it asks nothing.
  Input().Activate(true);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Post(BMessage(kMsgKnobReleased)));
  EXPECT_EQ(activations(), before + 1);
}

TEST_F(CommandsWindowsTest, AboutShowsTheCreditsThenDumps) {
  const std::string dump = Dump();
  EXPECT_EQ(dump, DumpOf({{}}, 0));
  ASSERT_EQ(alerts.Alerts().size(), 1u);
  const AlertContent about = alerts.Alerts()[0].alert;
  EXPECT_EQ(about.title, "Zolt");
  EXPECT_EQ(about.buttons, std::vector<std::string>{"Ok!"});
  // An author line and a contact line, each with a blank line after it, then the version.
  const std::string& text = about.text;
  const size_t first = text.find("\n\n");
  const size_t second = text.find("\n\n", first + 2);
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_GT(first, 0u);
  EXPECT_GT(second, first + 2);
  EXPECT_EQ(text.substr(second + 2), "beta 0.3a");
}

}  // namespace
}  // namespace zolt::testing
