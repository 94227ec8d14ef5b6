// Pop-up menus: Go from a window's MouseDown waits for the choice made in the
// menu's own window, returns the chosen item or NULL (click outside, Escape),
// marks it in radio mode, invokes it on request, and follows a drag from the
// opening press; menus rebuilt over and over keep their items apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "MenuTestSupport.h"
#include "interface/MenuItem.h"
#include "interface/PopUpMenu.h"
#include "interface/Screen.h"
#include "kernel/OS.h"

namespace zolt::testing {
namespace {

// Opens its menu where it is pressed, as a sample name box does, and logs what Go returned.
class PopUpView : public LogView {
 public:
  PopUpView(BRect frame, HookLog* log, BPopUpMenu* menu, bool delivers)
      : LogView(frame, "popup", log), menu_(menu), delivers_(delivers) {}
  void MouseDown(BPoint where) override {
    BMenuItem* item = menu_->Go(ConvertToScreen(where), delivers_, false, false);
    Add(item != nullptr ? std::string("chose ") + item->Label() : "chose nothing");
  }

 private:
  BPopUpMenu* menu_;
  bool delivers_;
};

std::unique_ptr<BPopUpMenu> SampleMenu(const std::vector<const char*>& names) {
  auto menu = std::make_unique<BPopUpMenu>("_s_menu", true, true, B_ITEMS_IN_COLUMN);
  for (size_t i = 0; i < names.size(); i++) {
    if (names[i] == nullptr) {
      menu->AddSeparatorItem();
      continue;
    }
    auto* message = new BMessage('rely');
    message->AddInt16("sample_id", int16(i));
    menu->AddItem(new BMenuItem(names[i], message));
  }
  menu->AddSeparatorItem();
  menu->AddItem(new BMenuItem("Delete track", new BMessage('delt')));
  return menu;
}

class MenuPopUpTest : public WindowFixture {
 protected:
  void Open(bool delivers = false) {
    window_ = MakeWindow<RecordingWindow>();
    view_ = new PopUpView(BRect(0, 0, 299, 199), &log, menu_.get(), delivers);
    window_->AddChild(view_);
    window_->Show();
    ASSERT_TRUE(app_.Sync(window_));
    const int32 before = be_app->CountWindows();
    in_ = std::make_unique<EventInjector>(window_);
    in_->Press(kAt, B_SECONDARY_MOUSE_BUTTON);
    menu_window_ = WaitForNewWindow(before);
    ASSERT_NE(menu_window_, nullptr);
    base_windows_ = before;
  }
  // What Go returned, once it has and the window has caught up.
  HookLog Result() {
    EXPECT_TRUE(WaitForWindowCount(base_windows_));
    HookLog chosen;
    for (const std::string& entry : Settled(window_, log)) {
      if (entry.starts_with("popup:chose")) chosen.push_back(entry);
    }
    return chosen;
  }

  static constexpr BPoint kAt{20, 20};
  std::unique_ptr<BPopUpMenu> menu_ = SampleMenu({"kick.wav", "snare.wav", "hat.wav"});
  RecordingWindow* window_ = nullptr;
  PopUpView* view_ = nullptr;
  BWindow* menu_window_ = nullptr;
  std::unique_ptr<EventInjector> in_;
  int32 base_windows_ = 0;
};

TEST_F(MenuPopUpTest, OpensAtThePointAndReturnsTheChosenItem) {
  Open();
  in_->Release(kAt);  // the end of the opening click keeps the menu open
  ASSERT_TRUE(app_.Sync(menu_window_));
  menu_window_->Lock();
  const BPoint origin = menu_window_->Frame().LeftTop();
  menu_window_->Unlock();
  EXPECT_EQ(origin, window_->Frame().LeftTop() + kAt + BPoint(1, 1));
  EventInjector(menu_window_).Click(Middle(menu_->ItemAt(1)->Frame()));
  EXPECT_EQ(Result(), HookLog{"popup:chose snare.wav"});
  EXPECT_TRUE(menu_->ItemAt(1)->IsMarked());  // radio mode
  EXPECT_TRUE(window_->Codes().empty());      // Go alone sends nothing
}

TEST_F(MenuPopUpTest, DeliveringAlsoSendsTheItemsMessageToTheWindow) {
  Open(true);
  EventInjector(menu_window_).Click(Middle(menu_->ItemAt(2)->Frame()));
  EXPECT_EQ(Result(), HookLog{"popup:chose hat.wav"});
  std::optional<BMessage> sent = window_->WaitFor('rely');
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sent->FindInt16("sample_id"), 2);
  EXPECT_EQ(sent->FindInt32("index"), 2);
}

TEST_F(MenuPopUpTest, AClickOutsideTheMenuReturnsNothing) {
  Open();
  in_->Release(kAt);
  in_->Click(BPoint(250, 180));
  EXPECT_EQ(Result(), HookLog{"popup:chose nothing"});
  EXPECT_EQ(menu_->FindMarked(), nullptr);
}

TEST_F(MenuPopUpTest, EscapeReturnsNothing) {
  Open();
  EventInjector(menu_window_).KeyDown(std::string(1, char(B_ESCAPE)));
  EXPECT_EQ(Result(), HookLog{"popup:chose nothing"});
}

// The menu has the focus; a click in another window takes it: nothing chosen.
TEST_F(MenuPopUpTest, TheMenuLosingTheFocusReturnsNothing) {
  Open();
  in_->Release(kAt);
  EventInjector(menu_window_).Activate(true);
  ASSERT_TRUE(app_.Sync(menu_window_));
  EventInjector(menu_window_).Activate(false);
  EXPECT_EQ(Result(), HookLog{"popup:chose nothing"});
}

TEST_F(MenuPopUpTest, SeparatorsAndDisabledItemsCannotBeChosen) {
  menu_->ItemAt(0)->SetEnabled(false);
  Open();
  EventInjector menu(menu_window_);
  menu.Click(Middle(menu_->ItemAt(0)->Frame()));
  menu.Click(Middle(menu_->ItemAt(3)->Frame()));  // the separator
  ASSERT_TRUE(app_.Sync(menu_window_));
  menu.Click(Middle(menu_->ItemAt(4)->Frame()));
  EXPECT_EQ(Result(), HookLog{"popup:chose Delete track"});
}

TEST_F(MenuPopUpTest, DraggingFromTheOpeningPressChoosesOnRelease) {
  Open();
  const BPoint item = kAt + BPoint(1, 1) + Middle(menu_->ItemAt(2)->Frame());
  in_->MoveTo(kAt + BPoint(3, 3));
  in_->MoveTo(item);
  in_->Release(item);
  EXPECT_EQ(Result(), HookLog{"popup:chose hat.wav"});
}

TEST_F(MenuPopUpTest, GoFromAThreadWithoutAWindowWaitsToo) {
  const int32 before = be_app->CountWindows();
  BMenuItem* chosen = menu_->ItemAt(0);
  std::thread caller([&] { chosen = menu_->Go(BPoint(300, 300)); });
  BWindow* menu = WaitForNewWindow(before);
  ASSERT_NE(menu, nullptr);
  EventInjector(menu).KeyDown(std::string(1, char(B_ESCAPE)));
  caller.join();
  EXPECT_EQ(chosen, nullptr);
  ASSERT_TRUE(WaitForWindowCount(before));

  std::thread again([&] { chosen = menu_->Go(BPoint(300, 300)); });
  menu = WaitForNewWindow(before);
  ASSERT_NE(menu, nullptr);
  EventInjector keys(menu);
  keys.KeyDown(std::string(1, char(B_DOWN_ARROW)));
  keys.KeyDown(std::string(1, char(B_ENTER)));
  again.join();
  EXPECT_EQ(chosen, menu_->ItemAt(0));
}

TEST_F(MenuPopUpTest, AnItemInASubmenuIsReturnedToo) {
  auto* more = new BMenu("More");
  more->AddItem(new BMenuItem("clap.wav", nullptr));
  more->AddItem(new BMenuItem("tom.wav", nullptr));
  menu_->AddItem(more, 0);
  Open();
  const int32 before = be_app->CountWindows();
  EventInjector(menu_window_).MoveTo(Middle(menu_->ItemAt(0)->Frame()));
  BWindow* sub = WaitForNewWindow(before);
  ASSERT_NE(sub, nullptr);
  EventInjector(sub).Click(Middle(more->ItemAt(1)->Frame()));
  EXPECT_EQ(Result(), HookLog{"popup:chose tom.wav"});
  EXPECT_EQ(menu_->FindMarked(), nullptr);  // the submenu is not in radio mode
}

// The menu is rebuilt after every change of the pool: old menus go, and each
// new one holds its own items and messages.
TEST_F(MenuPopUpTest, RebuildingTheMenuManyTimesKeepsEachOneWhole) {
  std::unique_ptr<BPopUpMenu> menu;
  for (int round = 0; round < 300; round++) {
    std::vector<const char*> names = {"a", nullptr, "c"};
    if (round % 2 == 1) names.push_back("d");
    menu = SampleMenu(names);
    ASSERT_EQ(menu->CountItems(), int32(names.size()) + 2) << round;
    EXPECT_TRUE(menu->ItemAt(1)->IsSeparator());
    EXPECT_EQ(menu->ItemAt(2)->Message()->FindInt16("sample_id"), 2);
    EXPECT_EQ(menu->FindItem("Delete track"), menu->ItemAt(menu->CountItems() - 1));
  }
  menu_ = std::move(menu);
  Open();
  EventInjector(menu_window_).Click(Middle(menu_->ItemAt(2)->Frame()));
  EXPECT_EQ(Result(), HookLog{"popup:chose c"});
}

// A pool of many samples makes a menu taller than the screen: it stays on the screen and
// scrolls by the wheel, so that its last items, "Delete track" among them, can be chosen.
TEST_F(MenuPopUpTest, AMenuTallerThanTheScreenStaysOnItAndScrollsToItsLastItem) {
  const BRect screen = BScreen().Frame();
  ASSERT_TRUE(screen.IsValid());
  std::vector<std::string> names;
  for (int i = 0; names.size() * 12 < size_t(screen.Height()); i++) names.push_back("kick" + std::to_string(i));
  std::vector<const char*> labels;
  for (const std::string& name : names) labels.push_back(name.c_str());
  menu_ = SampleMenu(labels);
  Open();
  in_->Release(kAt);
  ASSERT_TRUE(app_.Sync(menu_window_));
  menu_window_->Lock();
  const BRect frame = menu_window_->Frame();
  menu_window_->Unlock();
  EXPECT_TRUE(screen.Contains(frame));
  EventInjector menu(menu_window_);
  menu.MoveTo(BPoint(frame.Width() / 2, frame.Height() / 2));
  menu.Wheel(0, float(names.size()));
  ASSERT_TRUE(app_.Sync(menu_window_));
  menu.Click(BPoint(frame.Width() / 2, frame.Height() - 8));
  EXPECT_EQ(Result(), HookLog{"popup:chose Delete track"});
}

}  // namespace
}  // namespace zolt::testing
