// Menus as data: adding, removing and finding items, submenus, marks in radio
// mode and label-from-marked, enabling, and the layout of rows and columns.
#include <gtest/gtest.h>

#include <memory>

#include "app/Message.h"
#include "interface/Menu.h"
#include "interface/MenuItem.h"
#include "interface/PopUpMenu.h"
#include "interface/SeparatorItem.h"

namespace {

// The menu takes ownership of items added to it, so a test must not delete the three while they
// are attached. Their indices are 0, 1 and 2.
std::unique_ptr<BMenu> ThreeItems(menu_layout layout = B_ITEMS_IN_COLUMN) {
  auto menu = std::make_unique<BMenu>("m", layout);
  menu->AddItem(new BMenuItem("one", new BMessage('one1')));
  menu->AddItem(new BMenuItem("two", new BMessage('two2')));
  menu->AddItem(new BMenuItem("three", new BMessage('thr3')));
  return menu;
}

struct InsertCase {
  int32 index;
  bool accepted;
  const char* order;  // labels after the insertion
};

// An index from 0 up to the item count is accepted, and the count itself appends: with three
// items, 3 puts "new" last while 4 and -1 are refused and leave the order as it was.
TEST(MenuTest, AddItemAtAnIndexInsertsThereOrRefuses) {
  const InsertCase cases[] = {
      {0, true, "new one two three"}, {1, true, "one new two three"}, {3, true, "one two three new"},
      {4, false, "one two three"},    {-1, false, "one two three"},
  };
  for (const InsertCase& c : cases) {
    auto menu = ThreeItems();
    auto item = std::make_unique<BMenuItem>("new", nullptr);
    EXPECT_EQ(menu->AddItem(item.get(), c.index), c.accepted) << c.index;
    // Ownership passes to the menu when the item is accepted, so the unique_ptr has to let go or
    // the item would be deleted twice. A refused item stays with the unique_ptr and is freed at
    // the end of the round.
    if (c.accepted) (void)item.release();
    std::string order;
    for (int32 i = 0; i < menu->CountItems(); i++) order += std::string(i ? " " : "") + menu->ItemAt(i)->Label();
    EXPECT_EQ(order, c.order) << c.index;
  }
}

TEST(MenuTest, AnItemBelongsToOneMenuOnly) {
  auto first = ThreeItems();
  BMenu second("second");
  BMenuItem* item = first->ItemAt(1);
  // The item still has a menu, so the second one refuses it and the first keeps it. It has to be
  // removed there before it can move.
  EXPECT_FALSE(second.AddItem(item));
  EXPECT_EQ(item->Menu(), first.get());
  // Removing by pointer detaches the item without deleting it, which is why the same pointer can
  // be added to the second menu below.
  EXPECT_TRUE(first->RemoveItem(item));
  EXPECT_EQ(item->Menu(), nullptr);
  EXPECT_EQ(first->CountItems(), 2);
  EXPECT_TRUE(second.AddItem(item));
  EXPECT_EQ(second.IndexOf(item), 0);
}

TEST(MenuTest, RemovingBadIndicesChangesNothing) {
  auto menu = ThreeItems();
  // The cast selects the overload that takes an index and returns the detached item, with nullptr
  // for an index out of range.
  EXPECT_EQ(menu->RemoveItem(int32(3)), nullptr);
  EXPECT_EQ(menu->RemoveItem(int32(-1)), nullptr);
  // Start 2 and count 2 would cover indices 2 and 3, but 3 does not exist. The whole range is
  // refused, so item 2 stays as well.
  EXPECT_FALSE(menu->RemoveItems(2, 2));
  EXPECT_EQ(menu->CountItems(), 3);
  // The last argument asks for the removed items to be deleted, as the test holds no pointers to
  // them.
  EXPECT_TRUE(menu->RemoveItems(1, 2, true));
  ASSERT_EQ(menu->CountItems(), 1);
  EXPECT_STREQ(menu->ItemAt(0)->Label(), "one");
}

TEST(MenuTest, SubmenusLinkBothWaysAndAreSearched) {
  BMenu top("top", B_ITEMS_IN_ROW);
  auto* file = new BMenu("File");
  file->AddSeparatorItem();
  file->AddItem(new BMenuItem("About", new BMessage('abo')));
  ASSERT_TRUE(top.AddItem(file));
  EXPECT_FALSE(top.AddItem(file));  // already has a superitem
  // Adding a menu creates an item for it in the parent, labelled with the submenu's name.
  BMenuItem* super = top.ItemAt(0);
  EXPECT_STREQ(super->Label(), "File");
  EXPECT_EQ(super->Submenu(), file);
  EXPECT_EQ(file->Superitem(), super);
  EXPECT_EQ(file->Supermenu(), &top);
  EXPECT_EQ(top.SubmenuAt(0), file);
  // The separator takes index 0 in the submenu, so "About" is at 1. The search starts at the
  // parent and has to descend to find it, by label here and by command code below.
  EXPECT_EQ(top.FindItem("About"), file->ItemAt(1));
  EXPECT_EQ(top.FindItem('abo'), file->ItemAt(1));
  EXPECT_EQ(top.FindItem("Nothing"), nullptr);
  EXPECT_EQ(top.FindItem(uint32('none')), nullptr);
  EXPECT_TRUE(file->ItemAt(0)->IsSeparator());

  // Taking the submenu back deletes only its item.
  EXPECT_TRUE(top.RemoveItem(file));
  EXPECT_EQ(top.CountItems(), 0);
  EXPECT_EQ(file->Superitem(), nullptr);
  // The removed submenu belongs to the test again, and so do the items still in it.
  delete file;
}

// Both setters are called with true and must have no effect on a separator.
TEST(MenuTest, SeparatorsStayDisabledAndUnmarked) {
  BSeparatorItem separator;
  separator.SetEnabled(true);
  separator.SetMarked(true);
  EXPECT_FALSE(separator.IsEnabled());
  EXPECT_FALSE(separator.IsMarked());
}

TEST(MenuTest, MarksAreIndependentUnlessInRadioMode) {
  for (bool radio : {false, true}) {
    auto menu = ThreeItems();
    menu->SetRadioMode(radio);
    menu->ItemAt(0)->SetMarked(true);
    menu->ItemAt(2)->SetMarked(true);
    // Marking the third item clears the first one in radio mode. Otherwise both stay marked.
    EXPECT_EQ(menu->ItemAt(0)->IsMarked(), !radio) << radio;
    EXPECT_TRUE(menu->ItemAt(2)->IsMarked());
    // With two marks set, FindMarked returns the one with the lowest index.
    EXPECT_EQ(menu->FindMarked(), radio ? menu->ItemAt(2) : menu->ItemAt(0));
    menu->ItemAt(2)->SetMarked(false);
    // Radio mode allows no mark at all: clearing the marked item does not select another one.
    EXPECT_EQ(menu->FindMarked(), radio ? nullptr : menu->ItemAt(0));
  }
}

TEST(MenuTest, LabelFromMarkedRenamesTheSuperitem) {
  BMenu top("top", B_ITEMS_IN_ROW);
  auto* sizes = new BPopUpMenu("Size");  // radio mode and auto-rename by default
  sizes->AddItem(new BMenuItem("Small", nullptr));
  sizes->AddItem(new BMenuItem("Large", nullptr));
  // The submenu is attached before anything is marked, so that there is a superitem to rename.
  top.AddItem(sizes);
  EXPECT_TRUE(sizes->IsRadioMode());
  EXPECT_TRUE(sizes->IsLabelFromMarked());
  sizes->ItemAt(1)->SetMarked(true);
  EXPECT_STREQ(top.ItemAt(0)->Label(), "Large");
  sizes->ItemAt(0)->SetMarked(true);
  EXPECT_STREQ(top.ItemAt(0)->Label(), "Small");
  EXPECT_FALSE(sizes->ItemAt(1)->IsMarked());

  BPopUpMenu plain("plain", false, false);
  EXPECT_FALSE(plain.IsRadioMode());
  EXPECT_FALSE(plain.IsLabelFromMarked());
}

TEST(MenuTest, ADisabledMenuDisablesItsItemsAndSubmenus) {
  BMenu top("top");
  auto* sub = new BMenu("sub");
  sub->AddItem(new BMenuItem("deep", nullptr));
  top.AddItem(sub);
  top.AddItem(new BMenuItem("plain", nullptr));
  // An item counts as enabled when its own flag and the menus above it allow it. "deep" is two
  // levels down and still reads as disabled, and enabling the top again restores it without a call
  // on the item itself.
  top.SetEnabled(false);
  EXPECT_FALSE(top.ItemAt(1)->IsEnabled());
  EXPECT_FALSE(sub->ItemAt(0)->IsEnabled());
  top.SetEnabled(true);
  EXPECT_TRUE(sub->ItemAt(0)->IsEnabled());
  top.ItemAt(1)->SetEnabled(false);
  EXPECT_FALSE(top.ItemAt(1)->IsEnabled());
}

TEST(MenuTest, ShortcutsAreKept) {
  BMenuItem item("Quit", new BMessage('quit'), 'q', B_SHIFT_KEY);
  uint32 modifiers = 0;
  // The key is the return value and the modifiers come back through the pointer, exactly as they
  // were given to the constructor.
  EXPECT_EQ(item.Shortcut(&modifiers), 'q');
  EXPECT_EQ(modifiers, uint32(B_SHIFT_KEY));
  EXPECT_EQ(item.Command(), uint32('quit'));
}

// The label names the keys that trigger the shortcut: Ctrl is the command
// key, Alt the option key.
TEST(MenuTest, ShortcutLabelsNameTheKeysThatWork) {
  // Ctrl is shown even when the modifiers are 0, and B_CONTROL_KEY adds nothing to the text.
  // Letters appear in upper case, the order is Ctrl, Alt, Shift, and a key of 0 gives an empty
  // text.
  const struct {
    char key;
    uint32 modifiers;
    const char* text;
  } cases[] = {
      {'q', B_COMMAND_KEY, "Ctrl+Q"},
      {'q', 0, "Ctrl+Q"},
      {'Q', B_CONTROL_KEY | B_COMMAND_KEY, "Ctrl+Q"},
      {'s', B_SHIFT_KEY, "Ctrl+Shift+S"},
      {'x', B_OPTION_KEY, "Ctrl+Alt+X"},
      {'1', B_OPTION_KEY | B_SHIFT_KEY, "Ctrl+Alt+Shift+1"},
      {0, B_COMMAND_KEY, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zolt::MenuLook::ShortcutText(c.key, c.modifiers), c.text) << c.key << " " << c.modifiers;
  }
}

// A menu without items still opens as large as one item, so the user sees it.
TEST(MenuTest, AnEmptyMenuIsAsTallAsOneItem) {
  BMenu empty("Edit");
  BMenu one("File");
  one.AddItem(new BMenuItem("New", new BMessage('new ')));
  float empty_w = 0, empty_h = 0, one_w = 0, one_h = 0;
  empty.GetPreferredSize(&empty_w, &empty_h);
  one.GetPreferredSize(&one_w, &one_h);
  EXPECT_GE(empty_h, one_h);
  EXPECT_GE(empty_w, one_w);
  EXPECT_GE(empty_w, 4 * empty_h);  // a strip the eye notices, not a sliver
}

// Laid out by GetPreferredSize: the frames the items get.
TEST(MenuTest, ColumnItemsStackAndRowItemsLineUp) {
  auto column = ThreeItems();
  // Inserted at 1, the separator lies between "one" and "two", so the loop below also covers the
  // steps into and out of it.
  column->AddItem(new BSeparatorItem(), 1);
  float w = 0, h = 0;
  // This call lays the items out, so it has to come before any frame is read.
  column->GetPreferredSize(&w, &h);
  EXPECT_GE(column->ItemAt(0)->Frame().top, 0);
  // Starting one above the first item lets that item pass the same check as the others. BRect
  // edges are inclusive, so a frame that ends at 19 is followed by one that starts at 20.
  float bottom = column->ItemAt(0)->Frame().top - 1;
  for (int32 i = 0; i < column->CountItems(); i++) {
    const BRect f = column->ItemAt(i)->Frame();
    EXPECT_EQ(f.top, bottom + 1) << i;  // each right below the one before
    EXPECT_GT(f.Width(), column->StringWidth(column->ItemAt(i)->Label())) << i;
    bottom = f.bottom;
  }
  EXPECT_LT(column->ItemAt(1)->Frame().Height(), column->ItemAt(0)->Frame().Height());  // separator
  EXPECT_GE(h, bottom);
  EXPECT_GE(w, column->ItemAt(0)->Frame().right);

  auto row = ThreeItems(B_ITEMS_IN_ROW);
  row->GetPreferredSize(&w, &h);
  float right = 0;
  for (int32 i = 0; i < row->CountItems(); i++) {
    const BRect f = row->ItemAt(i)->Frame();
    // Items in a row may have space between them, so this asks for no step back to the left rather
    // than for an exact neighbour.
    EXPECT_GE(f.left, right) << i;
    EXPECT_EQ(f.top, row->ItemAt(0)->Frame().top);
    right = f.right;
  }
  EXPECT_GE(w, right);
}

}  // namespace
