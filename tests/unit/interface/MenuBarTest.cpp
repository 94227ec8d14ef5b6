// The menu bar in a shown window: its layout, opening menus by click and by
// hover, choosing items with the mouse and the keys, marks, disabled items,
// closing without a choice, and the bar's window being the default target.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "interface/Font.h"
#include "interface/Menu.h"
#include "interface/MenuBar.h"
#include "interface/MenuItem.h"
#include "surface/Framebuffer.h"

namespace zolt::testing {
namespace {

// Sends mouse and key events to real menu bars and checks which menu windows open or close, which
// messages the bar's window records and which title counts as open. Each of the three fixtures
// builds a bar, shows its window and syncs before a test begins. Open menus are windows of their
// own, so tests find them by comparing the window count with one taken while no menu was open.
// Events are handled later than they are sent, which is why a wait or a sync stands between an
// action and its check.
class MenuBarTest : public WindowFixture {
 protected:
  // Tests name menus and items by position, so the order of the AddItem calls matters: 0 is File
  // with a separator and About, 1 is Edit without items, 2 is Window with Track Volumes at 0 and
  // Oscilloscope at 1.
  void SetUp() override {
    window_ = MakeWindow<RecordingWindow>();
    // The frame is empty because the bar is expected to find its own size, from the window's width
    // and the font's height.
    bar_ = new BMenuBar(BRect(0, 0, 0, 0), "Full Menu Bar", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, true);
    auto* file = new BMenu("File", B_ITEMS_IN_COLUMN);
    file->AddSeparatorItem();
    file->AddItem(new BMenuItem("About", new BMessage('abo')));
    bar_->AddItem(file);
    bar_->AddItem(new BMenu("Edit", B_ITEMS_IN_COLUMN));
    auto* windows = new BMenu("Window", B_ITEMS_IN_COLUMN);
    volumes_ = new BMenuItem("Track Volumes", new BMessage('svs'));
    scope_ = new BMenuItem("Oscilloscope ", new BMessage('sos'));
    windows->AddItem(volumes_);
    windows->AddItem(scope_);
    volumes_->SetMarked(true);
    bar_->AddItem(windows);
    window_->AddChild(bar_);
    under_ = new LogView(BRect(0, 30, 299, 199), "under", &log);
    window_->AddChild(under_);
    window_->Show();
    ASSERT_TRUE(app_.Sync(window_));
    // Taken while no menu is open: a higher count means open menus, and the first of them has this
    // number as its index.
    base_windows_ = be_app->CountWindows();
  }

  // Clicks the title of menu `index` and returns the menu window that opens.
  BWindow* OpenByClick(int32 index) {
    // The lock covers only the reading of the frame. Held during the wait below, it would keep the
    // window from handling the click.
    window_->Lock();
    const BPoint at = Middle(bar_->ItemAt(index)->Frame());
    window_->Unlock();
    EventInjector(window_).Click(at);
    return WaitForNewWindow(base_windows_);
  }
  // The frame is in the coordinates of the menu, not of the bar, so its middle can be clicked in
  // the menu's window as it is.
  BRect ItemFrame(int32 menu, int32 item) {
    window_->Lock();
    const BRect f = bar_->SubmenuAt(menu)->ItemAt(item)->Frame();
    window_->Unlock();
    return f;
  }
  // Waits for every menu window to close, then for the bar's window to handle what that sent.
  void Settle() {
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(WaitForWindowCount(base_windows_));
    ASSERT_TRUE(app_.Sync(window_));
    ASSERT_TRUE(app_.Sync(window_));
  }
  // Gives -1 while no menu is open.
  int32 OpenIndex() {
    window_->Lock();
    const int32 open = bar_->OpenIndex();
    window_->Unlock();
    return open;
  }

  RecordingWindow* window_ = nullptr;
  BMenuBar* bar_ = nullptr;
  BMenuItem* volumes_ = nullptr;
  BMenuItem* scope_ = nullptr;
  LogView* under_ = nullptr;
  int32 base_windows_ = 0;
};

TEST_F(MenuBarTest, SpansTheWindowWithTitlesInARow) {
  window_->Lock();
  const BRect bounds = bar_->Bounds();
  EXPECT_EQ(bar_->Frame().LeftTop(), BPoint(0, 0));
  EXPECT_EQ(bounds.Width(), window_->Bounds().Width());
  font_height fh{};
  bar_->GetFontHeight(&fh);
  EXPECT_GE(bounds.Height(), fh.ascent + fh.descent);  // the text fits, with margins
  EXPECT_LE(bounds.Height(), fh.ascent + fh.descent + 12);
  const char* titles[] = {"File", "Edit", "Window"};
  // Each title must start to the right of the one before, so titles cannot overlap; -1 lets the
  // first one start at 0.
  float right = -1;
  for (int32 i = 0; i < 3; i++) {
    const BRect f = bar_->ItemAt(i)->Frame();
    EXPECT_STREQ(bar_->ItemAt(i)->Label(), titles[i]);
    EXPECT_GT(f.left, right) << titles[i];
    EXPECT_GE(f.Width(), bar_->StringWidth(titles[i])) << titles[i];
    EXPECT_TRUE(bounds.Contains(f)) << titles[i];
    right = f.right;
  }
  // The bar has become the key menu bar just by being added; SetUp never sets it.
  EXPECT_EQ(window_->KeyMenuBar(), bar_);
  window_->Unlock();
  // It follows the window's width.
  EventInjector(window_).UserResize(399, 199);
  ASSERT_TRUE(app_.Sync(window_));
  window_->Lock();
  // A width is right minus left, so 399 stands for 400 columns of pixels.
  EXPECT_EQ(bar_->Bounds().Width(), 399);
  EXPECT_EQ(bar_->Bounds().Height(), bounds.Height());
  window_->Unlock();
}

TEST_F(MenuBarTest, ATallerFontMakesATallerBar) {
  window_->Lock();
  const float normal = bar_->Bounds().Height();
  window_->Unlock();
  BWindow* other = MakePlainWindow();
  auto* big = new BMenuBar(BRect(0, 0, 0, 0), "big");
  BFont font(*be_plain_font);
  font.SetSize(20);
  // The font is set before the bar has an item or a window, so the height read below must come
  // from this font and not from the default one.
  big->SetFont(&font);
  big->AddItem(new BMenu("File"));
  other->AddChild(big);
  other->Lock();
  EXPECT_GT(big->Bounds().Height(), normal + 5);
  other->Unlock();
}

TEST_F(MenuBarTest, ClickingATitleOpensItsMenuBelowIt) {
  BWindow* menu = OpenByClick(2);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(app_.Sync(menu));
  menu->Lock();
  const BRect frame = menu->Frame();
  EXPECT_STREQ(menu->Title(), "Window");
  menu->Unlock();
  window_->Lock();
  // The menu belongs at the left edge of its title, on the first row below the bar. The point is
  // converted because window frames are in screen coordinates.
  const BPoint expected = window_->ConvertToScreen(BPoint(bar_->ItemAt(2)->Frame().left, bar_->Bounds().bottom + 1));
  window_->Unlock();
  EXPECT_EQ(frame.LeftTop(), expected);
  // Item 1 is the last one, so a window that reaches its bottom has room for both.
  EXPECT_GE(frame.Height(), ItemFrame(2, 1).bottom);
  EXPECT_EQ(OpenIndex(), 2);
}

TEST_F(MenuBarTest, ChoosingAnItemSendsACopyOfItsMessageToTheWindow) {
  BWindow* menu = OpenByClick(2);
  ASSERT_NE(menu, nullptr);
  EventInjector(menu).Click(Middle(ItemFrame(2, 1)));
  std::optional<BMessage> sent = window_->WaitFor('sos');
  ASSERT_TRUE(sent.has_value());
  // The item's own message was made with a code only; the index, the time and the source are added
  // to the copy that is sent. The index is the item's place in its menu.
  EXPECT_EQ(sent->FindInt32("index"), 1);
  EXPECT_TRUE(sent->HasField("when"));
  void* source = nullptr;
  ASSERT_EQ(sent->FindPointer("source", &source), B_OK);
  // The field holds a bare address, and the BInvoker part of an item need not start where the item
  // does, so the pointer is cast before the two are compared.
  EXPECT_EQ(source, static_cast<BInvoker*>(scope_));
  Settle();
  EXPECT_EQ(OpenIndex(), -1);
  // Comparing the whole list also shows that the message came once and nothing came with it.
  EXPECT_EQ(window_->Codes(), std::vector<uint32>{'sos'});
}

TEST_F(MenuBarTest, AnItemWithATargetSendsThereInstead) {
  RecordingWindow* other = MakeWindow<RecordingWindow>(BRect(500, 50, 599, 149));
  other->Show();
  // The second window raises the count. With the old number it would pass for an open menu, and
  // Settle would wait for a count that is not reached.
  base_windows_ = be_app->CountWindows();
  window_->Lock();
  ASSERT_EQ(volumes_->SetTarget(other), B_OK);
  window_->Unlock();
  BWindow* menu = OpenByClick(2);
  ASSERT_NE(menu, nullptr);
  EventInjector(menu).Click(Middle(ItemFrame(2, 0)));
  EXPECT_TRUE(other->WaitFor('svs').has_value());
  Settle();
  // The item's target takes the place of the bar's window; the message does not go to both.
  EXPECT_TRUE(window_->Codes().empty());
}

TEST_F(MenuBarTest, MarkedItemsShowACheckMark) {
  BWindow* menu = OpenByClick(2);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(app_.Sync(menu));
  Framebuffer shot;
  ASSERT_TRUE(app_.Shot(menu, &shot));
  // Dark pixels in the room left of the label: only where the item is marked.
  auto dark_in_mark_room = [&](BRect item) {
    int32 dark = 0;
    for (int32 y = int32(item.top); y <= int32(item.bottom); y++) {
      // Stops two pixels short of the label's column, so that the dark edge of a letter is not
      // taken for a mark.
      for (int32 x = int32(item.left); x < int32(item.left + MenuLook::kColumnLeft - 2); x++) {
        const rgb_color c = shot.ColorAt(x, y);
        // The three channels are added up, so a grey of 66 counts as dark with 198 and a grey of
        // 67 does not with 201.
        if (c.red + c.green + c.blue < 200) dark++;
      }
    }
    return dark;
  };
  EXPECT_GT(dark_in_mark_room(ItemFrame(2, 0)), 4);
  EXPECT_EQ(dark_in_mark_room(ItemFrame(2, 1)), 0);
}

// How many pixels of r have every channel below `level`.
int32 CountDarkerThan(const Framebuffer& shot, BRect r, int32 level) {
  int32 n = 0;
  for (int32 y = int32(r.top); y <= int32(r.bottom); y++) {
    for (int32 x = int32(r.left); x <= int32(r.right); x++) {
      const rgb_color c = shot.ColorAt(x, y);
      // Each channel is tested by itself, unlike the sum used for the check mark: with a level of
      // 100, a colour of 150, 0, 0 is not counted here.
      n += c.red < level && c.green < level && c.blue < level;
    }
  }
  return n;
}

TEST_F(MenuBarTest, TheOpenTitleIsHighlightedAndDisabledItemsAreGrey) {
  window_->Lock();
  scope_->SetEnabled(false);
  const BRect file = bar_->ItemAt(0)->Frame(), windows = bar_->ItemAt(2)->Frame();
  window_->Unlock();
  BWindow* menu = OpenByClick(2);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(app_.Sync(menu));
  // The title is drawn by the bar's window and the items by the menu's, so both must catch up
  // before the shots are taken.
  ASSERT_TRUE(app_.Sync(window_));
  Framebuffer bar_shot, menu_shot;
  ASSERT_TRUE(app_.Shot(window_, &bar_shot));
  ASSERT_TRUE(app_.Shot(menu, &menu_shot));
  const rgb_color selected = ui_color(B_MENU_SELECTION_BACKGROUND_COLOR);
  // More than half of the area is enough, since the title's letters cover part of the background.
  EXPECT_GT(CountColour(bar_shot, windows, selected), windows.Width() * windows.Height() / 2);
  EXPECT_EQ(CountColour(bar_shot, file, selected), 0);
  // Dark text in the titles and the enabled item; only grey text in the disabled one.
  EXPECT_GT(CountDarkerThan(bar_shot, file, 100), 5);
  EXPECT_GT(CountDarkerThan(menu_shot, ItemFrame(2, 0), 100), 5);
  // This and the next check belong together: no pixel below 100 but several below 200 means that
  // the label is there and is grey. The first alone would also pass for an item without any text.
  EXPECT_EQ(CountDarkerThan(menu_shot, ItemFrame(2, 1), 100), 0);
  EXPECT_GT(CountDarkerThan(menu_shot, ItemFrame(2, 1), 200), 5);
}

TEST_F(MenuBarTest, DisabledItemsSendNothingAndEscapeClosesTheMenu) {
  window_->Lock();
  scope_->SetEnabled(false);
  window_->Unlock();
  BWindow* menu = OpenByClick(2);
  ASSERT_NE(menu, nullptr);
  EventInjector in(menu);
  in.Click(Middle(ItemFrame(2, 1)));
  ASSERT_TRUE(app_.Sync(menu));
  EXPECT_EQ(OpenIndex(), 2);  // still open
  // The key goes to the menu's own window here; the next test sends it to the bar's window.
  in.KeyDown(std::string(1, char(B_ESCAPE)));
  Settle();
  EXPECT_EQ(OpenIndex(), -1);
  EXPECT_TRUE(window_->Codes().empty());
}

TEST_F(MenuBarTest, EscapeInTheBarsWindowClosesTheMenuToo) {
  ASSERT_NE(OpenByClick(0), nullptr);
  EventInjector(window_).KeyDown(std::string(1, char(B_ESCAPE)));
  Settle();
  EXPECT_EQ(OpenIndex(), -1);
  EXPECT_TRUE(window_->Codes().empty());
}

struct KeyCase {
  const char* name;
  std::vector<char> keys;
  uint32 expected;  // 0: nothing sent
};

// The menu has two items, so a third Down comes back to the first, and Up with nothing highlighted
// starts at the last. Enter without a highlight leaves the menu open, so that row needs its Escape
// to let Settle see the window go.
TEST_F(MenuBarTest, ArrowsMoveTheHighlightAndEnterChooses) {
  const KeyCase cases[] = {
      {"down enter", {B_DOWN_ARROW, B_ENTER}, 'svs'},
      {"down down enter", {B_DOWN_ARROW, B_DOWN_ARROW, B_ENTER}, 'sos'},
      {"wraps around", {B_DOWN_ARROW, B_DOWN_ARROW, B_DOWN_ARROW, B_ENTER}, 'svs'},
      {"up from nothing", {B_UP_ARROW, B_ENTER}, 'sos'},
      {"enter without highlight", {B_ENTER, B_ESCAPE}, 0},
  };
  for (const KeyCase& c : cases) {
    // Codes pile up over the rows, so each row looks only at what it added: the second starts with
    // one code and must end with two.
    const size_t before = window_->Codes().size();
    BWindow* menu = OpenByClick(2);
    ASSERT_NE(menu, nullptr) << c.name;
    EventInjector in(menu);
    for (char key : c.keys) in.KeyDown(std::string(1, key));
    // The menu has to be gone before the next row, or its click on the title would close the menu
    // instead of opening it.
    Settle();
    const std::vector<uint32> codes = window_->Codes();
    if (c.expected == 0) {
      EXPECT_EQ(codes.size(), before) << c.name;
    } else {
      ASSERT_EQ(codes.size(), before + 1) << c.name;
      EXPECT_EQ(codes.back(), c.expected) << c.name;
    }
  }
}

TEST_F(MenuBarTest, MovingOverAnotherTitleSwitchesMenus) {
  BWindow* file = OpenByClick(0);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(app_.Sync(file));
  window_->Lock();
  const BPoint window_title = Middle(bar_->ItemAt(2)->Frame());
  window_->Unlock();
  EventInjector(window_).MoveTo(window_title);
  ASSERT_TRUE(app_.Sync(window_));
  EXPECT_EQ(OpenIndex(), 2);
  // The File menu closed, and the one now open is the Window menu.
  ASSERT_TRUE(WaitForWindowCount(base_windows_ + 1));
  // With one menu left, it is the last window in the list; this relies on new windows being listed
  // after older ones.
  BWindow* now = be_app->WindowAt(base_windows_);
  ASSERT_NE(now, nullptr);
  ASSERT_TRUE(app_.Sync(now));
  now->Lock();
  EXPECT_STREQ(now->Title(), "Window");
  now->Unlock();
  // A choice in the second menu shows that it works as if it had been opened by a click.
  EventInjector(now).Click(Middle(ItemFrame(2, 0)));
  EXPECT_TRUE(window_->WaitFor('svs').has_value());
}

TEST_F(MenuBarTest, AClickOutsideClosesTheMenuAndReachesNothing) {
  ASSERT_NE(OpenByClick(2), nullptr);
  // Drops what opening the menu logged, so the loop below sees only the click outside.
  Clear(window_, &log);
  EventInjector(window_).Click(BPoint(150, 150));  // over "under"
  Settle();
  EXPECT_EQ(OpenIndex(), -1);
  EXPECT_TRUE(window_->Codes().empty());
  for (const std::string& entry : Settled(window_, log)) EXPECT_EQ(entry.find("down"), std::string::npos) << entry;
  // Once closed, clicks reach the views again.
  EventInjector(window_).Click(BPoint(150, 150));
  // The view starts at y 30 in the window, so a click at 150 reaches it as 120.
  EXPECT_TRUE(Contains(Settled(window_, log), "under:down 150,120 b1"));
}

TEST_F(MenuBarTest, ClickingTheOpenTitleAgainClosesIt) {
  ASSERT_NE(OpenByClick(1), nullptr);
  window_->Lock();
  const BPoint edit = Middle(bar_->ItemAt(1)->Frame());
  window_->Unlock();
  // The same click that opens a closed menu must close an open one; if it opened it again, Settle
  // would not see the window count fall.
  EventInjector(window_).Click(edit);
  Settle();
  EXPECT_EQ(OpenIndex(), -1);
}

// A press on a title, a drag down into the menu and a release over an item,
// all seen by the bar's window, as when it holds the pointer.
TEST_F(MenuBarTest, PressDragReleaseChoosesTheItemUnderThePointer) {
  window_->Lock();
  const BPoint title = Middle(bar_->ItemAt(2)->Frame());
  // The top left corner of the menu in the coordinates of the bar's window. Adding it to an item's
  // frame gives the point to send to that window, although it lies in another one.
  const BPoint below = BPoint(bar_->ItemAt(2)->Frame().left, bar_->Bounds().bottom + 1);
  window_->Unlock();
  EventInjector in(window_);
  in.Press(title);
  ASSERT_NE(WaitForNewWindow(base_windows_), nullptr);
  const BPoint item = below + Middle(ItemFrame(2, 1));
  in.MoveTo(BPoint(title.x, title.y + 5));
  in.MoveTo(item);
  // The bar's window gets the release, so the item must be found from a point outside the bar.
  in.Release(item);
  EXPECT_TRUE(window_->WaitFor('sos').has_value());
  Settle();
  EXPECT_EQ(window_->Codes(), std::vector<uint32>{'sos'});
}

// The open menu has the focus; a click in another window of the program takes
// it away, and the menu closes without a choice.
TEST_F(MenuBarTest, TheMenuLosingTheFocusToAnotherWindowCloses) {
  BWindow* menu = OpenByClick(2);
  ASSERT_NE(menu, nullptr);
  // The menu gets the focus and handles that first, so that the next event is a real loss of it.
  EventInjector(menu).Activate(true);
  ASSERT_TRUE(app_.Sync(menu));
  EventInjector(menu).Activate(false);
  Settle();
  EXPECT_EQ(OpenIndex(), -1);
  EXPECT_TRUE(window_->Codes().empty());
}

TEST_F(MenuBarTest, AnEmptyMenuOpensAndCloses) {
  BWindow* edit = OpenByClick(1);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(app_.Sync(edit));
  edit->Lock();
  // Even without items the window must have some height.
  EXPECT_GT(edit->Bounds().Height(), 0);
  edit->Unlock();
  EventInjector(edit).Click(BPoint(5, 3));
  EventInjector(edit).KeyDown(std::string(1, char(B_ESCAPE)));
  Settle();
  EXPECT_TRUE(window_->Codes().empty());
}

}  // namespace
}  // namespace zolt::testing

namespace zolt::testing {
namespace {

// A bar whose "File" menu holds the submenu "Recent".
class SubmenuTest : public WindowFixture {
 protected:
  // Leaves two menu windows open, File and then Recent, so tests start with a count of base_ + 2.
  // Recent is item 1 of File, after New.
  void SetUp() override {
    window_ = MakeWindow<RecordingWindow>();
    bar_ = new BMenuBar(BRect(0, 0, 0, 0), "bar");
    file_ = new BMenu("File");
    file_->AddItem(new BMenuItem("New", new BMessage('new ')));
    recent_ = new BMenu("Recent");
    recent_->AddItem(new BMenuItem("a.wav", new BMessage('reca')));
    recent_->AddItem(new BMenuItem("b.wav", new BMessage('recb')));
    file_->AddItem(recent_);
    bar_->AddItem(file_);
    window_->AddChild(bar_);
    window_->Show();
    ASSERT_TRUE(app_.Sync(window_));
    base_ = be_app->CountWindows();
    window_->Lock();
    const BPoint title = Middle(bar_->ItemAt(0)->Frame());
    window_->Unlock();
    EventInjector(window_).Click(title);
    file_window_ = WaitForNewWindow(base_);
    // A fatal failure in SetUp keeps the test body from running, so tests use both menu windows
    // without checking them for null.
    ASSERT_NE(file_window_, nullptr);
    // Over "Recent": its submenu opens beside it.
    window_->Lock();
    // Kept for the tests, in the coordinates of the File menu.
    recent_frame_ = file_->ItemAt(1)->Frame();
    window_->Unlock();
    EventInjector(file_window_).MoveTo(Middle(recent_frame_));
    // The File menu already counts as one, so the submenu is the window after base_ + 1.
    recent_window_ = WaitForNewWindow(base_ + 1);
    ASSERT_NE(recent_window_, nullptr);
  }

  RecordingWindow* window_ = nullptr;
  BMenuBar* bar_ = nullptr;
  BMenu* file_ = nullptr;
  BMenu* recent_ = nullptr;
  BRect recent_frame_;
  BWindow* file_window_ = nullptr;
  BWindow* recent_window_ = nullptr;
  int32 base_ = 0;
};

TEST_F(SubmenuTest, HighlightingTheItemOpensTheSubmenuBesideIt) {
  ASSERT_TRUE(app_.Sync(recent_window_));
  recent_window_->Lock();
  const BRect frame = recent_window_->Frame();
  EXPECT_STREQ(recent_window_->Title(), "Recent");
  recent_window_->Unlock();
  file_window_->Lock();
  // The submenu starts one pixel to the right of the row and one above it: a row that ends at x 79
  // with its top at 18 gives 80, 17.
  const BPoint beside = file_window_->ConvertToScreen(BPoint(recent_frame_.right + 1, recent_frame_.top - 1));
  file_window_->Unlock();
  EXPECT_EQ(frame.LeftTop(), beside);
  // Moving to another item closes it again.
  EventInjector(file_window_).MoveTo(BPoint(10, 5));
  // Only the File menu is left; the submenu closes without taking its parent along.
  EXPECT_TRUE(WaitForWindowCount(base_ + 1));
}

TEST_F(SubmenuTest, ChoosingInTheSubmenuSendsItsItemAndClosesEverything) {
  window_->Lock();
  const BPoint b = Middle(recent_->ItemAt(1)->Frame());
  window_->Unlock();
  // The pointer leaves the File menu by its right side. The submenu must survive this, or there
  // would be nothing to click in the next line.
  EventInjector(file_window_).MoveTo(BPoint(recent_frame_.right + 20, recent_frame_.top));  // out, towards it
  EventInjector(recent_window_).Click(b);
  std::optional<BMessage> sent = window_->WaitFor('recb');
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sent->FindInt32("index"), 1);
  EXPECT_TRUE(WaitForWindowCount(base_));
  ASSERT_TRUE(app_.Sync(window_));
  window_->Lock();
  EXPECT_EQ(bar_->OpenIndex(), -1);
  window_->Unlock();
}

// The focus going from the menu to its submenu keeps both open.
TEST_F(SubmenuTest, TheFocusMovingToTheSubmenuKeepsTheMenusOpen) {
  EventInjector(file_window_).Activate(true);
  ASSERT_TRUE(app_.Sync(file_window_));
  EventInjector(file_window_).Activate(false);
  // Between these two events neither menu has the focus, so the loss alone must not close them.
  // Both windows are synced before the count is read.
  EventInjector(recent_window_).Activate(true);
  ASSERT_TRUE(app_.Sync(file_window_));
  ASSERT_TRUE(app_.Sync(recent_window_));
  EXPECT_EQ(be_app->CountWindows(), base_ + 2);
  window_->Lock();
  EXPECT_EQ(bar_->OpenIndex(), 0);
  window_->Unlock();
}

TEST_F(SubmenuTest, EscapeInTheSubmenuClosesEveryMenu) {
  EventInjector(recent_window_).KeyDown(std::string(1, char(B_ESCAPE)));
  // The count must fall by two: Escape in the inner menu closes its parent as well.
  EXPECT_TRUE(WaitForWindowCount(base_));
  ASSERT_TRUE(app_.Sync(window_));
  EXPECT_TRUE(window_->Codes().empty());
}

}  // namespace
}  // namespace zolt::testing

namespace zolt::testing {
namespace {

// A bar whose items have shortcuts, one of them in a submenu, one disabled.
class MenuShortcutTest : public WindowFixture {
 protected:
  void SetUp() override {
    window_ = MakeWindow<RecordingWindow>();
    bar_ = new BMenuBar(BRect(0, 0, 0, 0), "bar");
    file_ = new BMenu("File");
    // The key is a capital here while the tests press a small "s": case makes no difference, and
    // Shift counts only as a modifier.
    save_ = new BMenuItem("Save", new BMessage('save'), 'S', B_COMMAND_KEY);
    file_->AddItem(save_);
    file_->AddItem(new BMenuItem("Save As", new BMessage('svas'), 's', B_SHIFT_KEY));
    file_->AddItem(new BMenuItem("Export", new BMessage('expo'), 'e', B_OPTION_KEY));
    // No modifier is named, yet the command key is still needed, as for the items above that name
    // only Shift or Option.
    auto* print = new BMenuItem("Print", new BMessage('prnt'), 'p');
    print->SetEnabled(false);
    file_->AddItem(print);
    auto* recent = new BMenu("Recent");
    recent->AddItem(new BMenuItem("Reopen", new BMessage('reop'), 'r'));
    file_->AddItem(recent);
    bar_->AddItem(file_);
    window_->AddChild(bar_);
    window_->Show();
    ASSERT_TRUE(app_.Sync(window_));
  }

  // What the window received for the key pressed with those modifiers.
  std::vector<uint32> Press(const char* key, uint32 modifiers) {
    // Earlier presses leave their codes in the window, so only those after this position are
    // returned; the result is empty when the key chose nothing.
    const size_t before = window_->Codes().size();
    EventInjector(window_).KeyDown(key, 0, modifiers);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one.
    EXPECT_TRUE(app_.Sync(window_));  // the window posts the shortcut to the bar
    EXPECT_TRUE(app_.Sync(window_));  // the bar's item posts its message
    const std::vector<uint32> codes = window_->Codes();
    return std::vector<uint32>(codes.begin() + std::ptrdiff_t(before), codes.end());
  }
  // Changes a menu while the window cannot be handling events. Press must stay outside of it,
  // since it waits for the window, which needs the lock to go on.
  template <typename Fn>
  void Locked(Fn&& fn) {
    window_->Lock();
    fn();
    window_->Unlock();
  }

  static constexpr uint32 kCtrl = B_COMMAND_KEY | B_CONTROL_KEY;  // as the display reports Ctrl
  RecordingWindow* window_ = nullptr;
  BMenuBar* bar_ = nullptr;
  BMenu* file_ = nullptr;
  BMenuItem* save_ = nullptr;
};

// Shift and Option must match the item exactly, while Control and the left Shift bit are ignored:
// the first two rows differ only in Control and both give 'save'.
TEST_F(MenuShortcutTest, TheCommandKeyWithAnItemsKeyChoosesIt) {
  const struct {
    const char* key;
    uint32 modifiers;
    std::vector<uint32> received;
  } cases[] = {
      {"s", kCtrl, {'save'}},
      {"s", B_COMMAND_KEY, {'save'}},
      {"s", kCtrl | B_SHIFT_KEY | B_LEFT_SHIFT_KEY, {'svas'}},  // not taken for Ctrl+S
      {"e", kCtrl | B_OPTION_KEY, {'expo'}},
      {"e", kCtrl, {}},        // Alt is part of that shortcut
      {"r", kCtrl, {'reop'}},  // from a submenu
      {"p", kCtrl, {}},        // disabled
      {"s", 0, {}},            // no command key
      {"x", kCtrl, {}},        // nobody's
  };
  for (const auto& c : cases) EXPECT_EQ(Press(c.key, c.modifiers), c.received) << c.key << " " << c.modifiers;
}

TEST_F(MenuShortcutTest, ShortcutsFollowItemsAddedRemovedAndChanged) {
  Locked([&] { file_->AddItem(new BMenuItem("Close", new BMessage('clos'), 'w')); });
  EXPECT_EQ(Press("w", kCtrl), std::vector<uint32>{'clos'});

  // The new key replaces the old one. The checks after it also show that Save As, on the same
  // letter with Shift, is left alone.
  Locked([&] { save_->SetShortcut('k', 0); });
  EXPECT_EQ(Press("s", kCtrl), std::vector<uint32>{});
  EXPECT_EQ(Press("s", kCtrl | B_SHIFT_KEY), std::vector<uint32>{'svas'});
  EXPECT_EQ(Press("k", kCtrl), std::vector<uint32>{'save'});

  Locked([&] { EXPECT_TRUE(file_->RemoveItem(save_)); });
  EXPECT_EQ(Press("k", kCtrl), std::vector<uint32>{});
  // Removing the item gave it back to the test, so the menu will not delete it; save_ must not be
  // used after this.
  delete save_;

  // Another item with the same shortcut keeps it when one of them goes.
  Locked([&] {
    file_->AddItem(new BMenuItem("Quit", new BMessage('quit'), 'q'));
    file_->AddItem(new BMenuItem("Quit too", new BMessage('qui2'), 'q'));
    // The item added first is the one that goes, so its removal must not take the entry of the
    // second one with it.
    delete file_->RemoveItem(file_->IndexOf(file_->FindItem("Quit")));
  });
  EXPECT_EQ(Press("q", kCtrl), std::vector<uint32>{'qui2'});
}

TEST_F(MenuShortcutTest, ADetachedBarsShortcutsAreGoneAndComeBackWithIt) {
  // The bar keeps its menus and items while it is outside the window, so adding it again is enough
  // to bring the shortcuts back. Until then the test owns it.
  Locked([&] { EXPECT_TRUE(bar_->RemoveSelf()); });
  EXPECT_EQ(Press("s", kCtrl), std::vector<uint32>{});
  Locked([&] { window_->AddChild(bar_); });
  EXPECT_EQ(Press("s", kCtrl), std::vector<uint32>{'save'});
}

}  // namespace
}  // namespace zolt::testing
