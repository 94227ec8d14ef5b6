// The main window as built: every named view read from the live window (frame in window
// coordinates, class, text, message, resizing mode), the menus, the initial values, the
// resizing, and the pixels that the layout fixes (the tiled background, the status line).
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/Globals.h"
#include "app/TrackView.h"
#include "app/ZoltMessages.h"
#include "interface/Bitmap.h"
#include "interface/Box.h"
#include "interface/Button.h"
#include "interface/Menu.h"
#include "interface/MenuBar.h"
#include "interface/MenuItem.h"
#include "interface/PictureButton.h"
#include "interface/PopUpMenu.h"
#include "interface/ScrollBar.h"
#include "interface/ScrollView.h"
#include "interface/Slider.h"
#include "interface/StringView.h"
#include "interface/TextControl.h"
#include "support/TypeConstants.h"
#include "tests/app/ZoltFixture.h"
#include "util/AppUtils.h"

namespace zolt::testing {
namespace {

// ResizingMode is compared for equality, so a table row must name the whole mode. The flag sets
// below are compared as subsets, so a view may carry more flags than its row names.
constexpr uint32 kLeftTop = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr uint32 kControl = B_WILL_DRAW | B_NAVIGABLE;
constexpr uint32 kBar = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP;
constexpr int16 kNoPattern = -1;  // the model message has no "-PAT-"

// Returns the text that tells apart views of the same name, or null for a view of another class.
// The order of the casts matters: a BTextControl is also a BControl, and taken as one it would
// give its label. The tempo field "j" would then give "Speed :   " and not the "140" that its row
// looks for.
const char* TextOf(BView* view) {
  if (auto* c = dynamic_cast<BTextControl*>(view)) return c->Text();
  if (auto* c = dynamic_cast<BControl*>(view)) return c->Label();
  if (auto* s = dynamic_cast<BStringView*>(view)) return s->Text();
  return nullptr;
}

// The first view in the tree (depth first) with this name and, when given, this text.
BView* FindIn(BView* view, const std::string& name, const char* text) {
  // A null name counts as "", so the rows with an empty name find the unnamed labels and buttons.
  // Their text then picks one of them.
  const char* own_name = view->Name();
  const char* own_text = TextOf(view);
  if (name == (own_name != nullptr ? own_name : "") &&
      (text == nullptr || (own_text != nullptr && std::strcmp(own_text, text) == 0)))
    return view;
  // The parent is tested before its children and the first match ends the search. Where two views
  // share a name and the text is null, the one earlier in the tree wins.
  for (int32 i = 0; i < view->CountChildren(); i++) {
    if (BView* found = FindIn(view->ChildAt(i), name, text)) return found;
  }
  return nullptr;
}

// Runs FindIn over the window's top views in order and gives null when none matches. It walks the
// live view tree, so the tests call it inside Locked.
BView* FindView(BWindow* window, const std::string& name, const char* text) {
  for (int32 i = 0; i < window->CountChildren(); i++) {
    if (BView* found = FindIn(window->ChildAt(i), name, text)) return found;
  }
  return nullptr;
}

// Frame is in the parent's coordinates, and each step up converts to those of the next ancestor. A
// frame starting at (2, 2) in a parent placed at (400, 2) comes out at (402, 4). A view directly
// in the window has no parent, so its frame is returned as it is.
BRect InWindow(const BView* view) {
  BRect frame = view->Frame();
  for (const BView* p = view->Parent(); p != nullptr; p = p->Parent()) frame = p->ConvertToParent(frame);
  return frame;
}

// Used for failure texts alone. Coordinates are cut to whole numbers, so two frames that differ by
// a fraction print the same though the comparison failed.
std::string Describe(BRect r) {
  return "(" + std::to_string(int(r.left)) + ", " + std::to_string(int(r.top)) + ", " + std::to_string(int(r.right)) +
         ", " + std::to_string(int(r.bottom)) + ")";
}

// A BRect includes both its edges, hence the 1: bounds from 0 to 17 are 18 rows, and the view
// under the bar starts at 18. Without a bar the result is -1000, which throws the expected frames
// far off, so the comparisons fail and nothing dereferences null.
float MenuBarHeight(Zolt* window) {
  auto* bar = dynamic_cast<BMenuBar*>(FindView(window, "Full Menu Bar", nullptr));
  return bar != nullptr ? bar->Bounds().bottom - bar->Bounds().top + 1 : -1000;
}

// The toolbar and its contents sit under the menu bar; the track area and its scroll view
// start there but end at a fixed bottom.
enum class Below { kNothing, kWholeFrame, kTopOnly };

// One row of the layout table. The class is held by reference because a type_info can't be copied;
// the objects that typeid names last as long as the program.
struct ViewCase {
  const char* name;
  const char* text;  // also picks the view among those of the same name
  const std::type_info& kind;
  BRect frame;     // window coordinates
  Below below;     // how much of the frame is counted from the menu bar's height
  uint32 command;  // of the model message; 0 without one
  int16 pattern;   // "-PAT-" of the model message
  uint32 resizing;
  uint32 flags;
};

// Frames are written as if the menu bar had no height, since its real height comes from the live
// window. With a bar of 18 the toolbar is expected at (0, 18, 680, 57), and the track area "x",
// which moves its top alone, at (0, 58, 645, 160).
const ViewCase kViews[] = {
    {"toolbar", nullptr, typeid(BBox), BRect(0, 0, 680, 39), Below::kWholeFrame, 0, kNoPattern,
     B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, kBar},
    {"pat_box", nullptr, typeid(BBox), BRect(400, 2, 605, 35), Below::kWholeFrame, 0, kNoPattern, B_FOLLOW_NONE,
     B_WILL_DRAW},
    {"a", "Play", typeid(BButton), BRect(5, 5, 50, 30), Below::kWholeFrame, kMsgPlay, 0, kLeftTop, kControl},
    {"b", "Play All", typeid(BButton), BRect(51, 5, 126, 30), Below::kWholeFrame, kMsgPlay, 1, kLeftTop, kControl},
    {"_bpm", nullptr, typeid(BSlider), BRect(200, 20, 310, 30), Below::kWholeFrame, kMsgTempo, kNoPattern, kLeftTop,
     B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE},
    {"j", "140", typeid(BTextControl), BRect(200, 2, 290, 10), Below::kWholeFrame, kMsgTempo, kNoPattern, kLeftTop,
     kControl},
    {"", "Pattern ", typeid(BStringView), BRect(402, 4, 448, 25), Below::kWholeFrame, 0, kNoPattern, kLeftTop,
     B_WILL_DRAW},
    {"", " 1/ 1", typeid(BStringView), BRect(450, 4, 475, 25), Below::kWholeFrame, 0, kNoPattern, kLeftTop,
     B_WILL_DRAW},
    {"_up", nullptr, typeid(BPictureButton), BRect(480, 5, 492, 17), Below::kWholeFrame, kMsgPatternUp, kNoPattern,
     kLeftTop, kControl},
    {"_down", nullptr, typeid(BPictureButton), BRect(480, 20, 492, 32), Below::kWholeFrame, kMsgPatternDown, kNoPattern,
     kLeftTop, kControl},
    {"", "Add", typeid(BButton), BRect(500, 5, 550, 22), Below::kWholeFrame, kMsgNewPattern, kNoPattern, kLeftTop,
     kControl},
    {"", "Del", typeid(BButton), BRect(551, 5, 601, 22), Below::kWholeFrame, kMsgDeletePattern, kNoPattern, kLeftTop,
     kControl},
    {"status_bar", nullptr, typeid(BBox), BRect(0, 161, 680, 200), Below::kNothing, 0, kNoPattern,
     B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM, kBar},
    {"info_control", "Zolt beta 0.3a..", typeid(BStringView), BRect(10, 163, 640, 181), Below::kNothing, 0, kNoPattern,
     B_FOLLOW_BOTTOM, B_WILL_DRAW},
    // Around its target: the border's 2 on every side, and the vertical bar on the right.
    {"ZoltScroolView", nullptr, typeid(BScrollView), BRect(-2, 38, 661, 162), Below::kTopOnly, 0, kNoPattern,
     B_FOLLOW_ALL, kBar},
    {"x", nullptr, typeid(TrackView), BRect(0, 40, 645, 160), Below::kTopOnly, 0, kNoPattern, B_FOLLOW_ALL_SIDES,
     B_WILL_DRAW},
};

class ShellLayoutTest : public ZoltFixture, public ::testing::WithParamInterface<ViewCase> {};

// Checks one row of kViews against the live window. A fatal assertion inside the lambda leaves the
// lambda and not the test, so nothing that relies on the view may follow the Locked call.
TEST_P(ShellLayoutTest, ViewIsBuiltAsLaidOut) {
  const ViewCase& c = GetParam();
  Locked([&] {
    const float mb = MenuBarHeight(window);
    BView* view = FindView(window, c.name, c.text);
    ASSERT_NE(view, nullptr) << "no view \"" << c.name << "\"";
    // typeid of the dereferenced pointer gives the class of the object itself, so a view of a
    // derived class doesn't pass for its base.
    EXPECT_EQ(typeid(*view), c.kind) << typeid(*view).name();
    BRect expected = c.frame;
    if (c.below != Below::kNothing) expected.top += mb;
    if (c.below == Below::kWholeFrame) expected.bottom += mb;
    EXPECT_EQ(InWindow(view), expected) << Describe(InWindow(view)) << " not " << Describe(expected);
    EXPECT_EQ(view->ResizingMode(), c.resizing);
    EXPECT_EQ(view->Flags() & c.flags, c.flags);
    // A view that isn't a control has no model message and is treated like a control without one.
    // Both must then have command 0 in the table.
    auto* control = dynamic_cast<BControl*>(view);
    const BMessage* model = control != nullptr ? control->Message() : nullptr;
    if (c.command == 0) {
      EXPECT_EQ(model, nullptr);
      return;
    }
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->what, c.command);
    // Without a pattern the message must hold no field at all, not merely lack this one.
    if (c.pattern == kNoPattern) {
      EXPECT_EQ(model->CountNames(B_ANY_TYPE), 0);
    } else {
      // The stored type is checked before the value, because "Play" and "Play All" send the same
      // code and differ in this 16-bit field alone, 0 or 1.
      type_code type = 0;
      ASSERT_EQ(model->GetInfo(kFieldPattern, &type), B_OK);
      EXPECT_EQ(type, B_INT16_TYPE);
      EXPECT_EQ(model->FindInt16(kFieldPattern), c.pattern);
    }
  });
}

// Test names may hold letters, digits and underscores, and must differ from each other. Other
// characters become underscores and the index at the end keeps the names distinct: the unnamed
// view with text " 1/ 1" is at index 7 and gives "_1__1_7".
INSTANTIATE_TEST_SUITE_P(Views, ShellLayoutTest, ::testing::ValuesIn(kViews), [](const auto& info) {
  std::string name = std::string(info.param.name) + (info.param.text ? info.param.text : "");
  for (char& ch : name) {
    // isalnum is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name + "_" + std::to_string(info.index);
});

using ShellWindowTest = ZoltFixture;

TEST_F(ShellWindowTest, WindowHasItsFrameTitleAndFlags) {
  Locked([&] {
    // The frame is in screen coordinates and the bounds start at zero, so the far corner (680,
    // 200) less the origin (20, 20) gives (660, 180).
    EXPECT_EQ(window->Frame(), BRect(20, 20, 680, 200));
    EXPECT_EQ(window->Bounds(), BRect(0, 0, 660, 180));
    EXPECT_STREQ(window->Title(), "Zolt");
    EXPECT_EQ(window->Type(), B_TITLED_WINDOW);
    EXPECT_EQ(window->Flags(), uint32(B_ASYNCHRONOUS_CONTROLS | B_OUTLINE_RESIZE));
  });
}

TEST_F(ShellWindowTest, MenuBarSpansTheTopWithItsThreeMenus) {
  Locked([&] {
    auto* bar = dynamic_cast<BMenuBar*>(FindView(window, "Full Menu Bar", nullptr));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Frame().LeftTop(), BPoint(0, 0));
    EXPECT_EQ(bar->Frame().right, window->Bounds().right);
    EXPECT_GT(bar->Bounds().Height(), 0);
    EXPECT_EQ(bar->ResizingMode(), uint32(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP));
    EXPECT_EQ(bar->Layout(), B_ITEMS_IN_ROW);
    ASSERT_EQ(bar->CountItems(), 3);
    const char* titles[] = {"File", "Edit", "Window"};
    for (int32 i = 0; i < 3; i++) {
      EXPECT_STREQ(bar->ItemAt(i)->Label(), titles[i]);
      ASSERT_NE(bar->SubmenuAt(i), nullptr);
      EXPECT_EQ(bar->SubmenuAt(i)->Layout(), B_ITEMS_IN_COLUMN);
    }
  });
}

// One expected menu item, found by its menu's place in the bar and its own place in that menu. A
// separator is checked for nothing else, so its command and mark aren't read.
struct ItemCase {
  int32 menu;
  int32 index;
  const char* label;  // nullptr: a separator
  uint32 command;
  bool marked;
};

const ItemCase kItems[] = {
    {0, 0, nullptr, 0, false},
    {0, 1, "About", kMsgAbout, false},
    {2, 0, "Track Volumes", kMsgShowVolumes, true},
    {2, 1, "Oscilloscope ", kMsgShowScope, true},
};

TEST_F(ShellWindowTest, MenusHoldTheirItems) {
  Locked([&] {
    auto* bar = dynamic_cast<BMenuBar*>(FindView(window, "Full Menu Bar", nullptr));
    ASSERT_NE(bar, nullptr);
    // The counts are fixed here because the table is checked by position, and an item beyond its
    // rows would otherwise go unnoticed. The "Edit" menu is empty and so has no row.
    EXPECT_EQ(bar->SubmenuAt(0)->CountItems(), 2);
    EXPECT_EQ(bar->SubmenuAt(1)->CountItems(), 0);
    EXPECT_EQ(bar->SubmenuAt(2)->CountItems(), 2);
    for (const ItemCase& c : kItems) {
      SCOPED_TRACE(std::to_string(c.menu) + "/" + std::to_string(c.index));
      BMenuItem* item = bar->SubmenuAt(c.menu)->ItemAt(c.index);
      ASSERT_NE(item, nullptr);
      if (c.label == nullptr) {
        EXPECT_TRUE(item->IsSeparator());
        continue;
      }
      EXPECT_FALSE(item->IsSeparator());
      EXPECT_STREQ(item->Label(), c.label);
      ASSERT_NE(item->Message(), nullptr);
      EXPECT_EQ(item->Message()->what, c.command);
      EXPECT_EQ(item->Message()->CountNames(B_ANY_TYPE), 0);
      EXPECT_EQ(item->Shortcut(), 0);
      EXPECT_EQ(item->IsMarked(), c.marked);
    }
    // The window keeps pointers to these two items, through which their marks are read. They must
    // be the very items in the menu, not others with the same label.
    EXPECT_EQ(window->volumes_item, bar->SubmenuAt(2)->ItemAt(0));
    EXPECT_EQ(window->scope_item, bar->SubmenuAt(2)->ItemAt(1));
  });
}

TEST_F(ShellWindowTest, TempoControlsStartAtTheTempo) {
  Locked([&] {
    EXPECT_EQ(bpm, 140);
    EXPECT_EQ(window->tempo_slider->Value(), 140);
    int32 low = 0, high = 0;
    window->tempo_slider->GetLimits(&low, &high);
    EXPECT_EQ(low, 20);
    EXPECT_EQ(high, 300);
    EXPECT_EQ(window->tempo_slider->Style(), B_BLOCK_THUMB);
    EXPECT_EQ(window->tempo_slider->Label(), nullptr);
    // The slider has two messages: this one for changes during a drag, and the model message with
    // kMsgTempo, which the layout table checks.
    ASSERT_NE(window->tempo_slider->ModificationMessage(), nullptr);
    EXPECT_EQ(window->tempo_slider->ModificationMessage()->what, kMsgTempoDrag);
    EXPECT_STREQ(window->tempo_text->Label(), "Speed :   ");
    EXPECT_STREQ(window->tempo_text->Text(), "140");
    // The whole font is compared, so family and style must match the bold system font as well as
    // the size of 12.
    for (BView* bold : {static_cast<BView*>(window->tempo_text), static_cast<BView*>(window->pattern_label)}) {
      BFont font;
      bold->GetFont(&font);
      BFont expected(*be_bold_font);
      expected.SetSize(12);
      EXPECT_TRUE(font == expected) << bold->Name();
    }
  });
}

TEST_F(ShellWindowTest, TrackAreaAndScrollViewHaveTheirColours) {
  Locked([&] {
    EXPECT_EQ(window->scroll_view->ViewColor(), (rgb_color{219, 219, 219, 255}));
    EXPECT_EQ(window->scroll_view->Border(), B_FANCY_BORDER);
    EXPECT_NE(window->scroll_view->ScrollBar(B_VERTICAL), nullptr);
    EXPECT_EQ(window->scroll_view->ScrollBar(B_HORIZONTAL), nullptr);
    EXPECT_EQ(window->scroll_view->Target(), window->track_area);
    EXPECT_EQ(window->track_area->ViewColor(), (rgb_color{155, 155, 100, 255}));
    EXPECT_EQ(window->track_area->HighColor(), (rgb_color{255, 255, 255, 255}));
    EXPECT_EQ(window->track_area->CountChildren(), 0);
  });
}

// The song holds its current pattern both as a pointer and as an index, and the two must agree
// from the start. With no tracks the selection is -1. The sample menu exists but is empty; entries
// for samples, a separator and the delete item come with the tracks.
TEST_F(ShellWindowTest, SongStartsWithTheMasterPatternAlone) {
  Locked([&] {
    EXPECT_EQ(window->song.patterns->CountItems(), 1);
    EXPECT_EQ(window->song.current, window->song.PatternAt(0));
    EXPECT_EQ(window->last_pattern, window->song.current);
    EXPECT_TRUE(window->song.current->IsEmpty());
    EXPECT_TRUE(window->song.samples->IsEmpty());
    EXPECT_EQ(window->song.track_count, 0);
    EXPECT_EQ(window->song.selected_track, -1);
    EXPECT_EQ(window->song.current_pattern, 0);
    EXPECT_TRUE(window->track_views->IsEmpty());
    EXPECT_FALSE(window->player.playing);
    EXPECT_EQ(window->player.player_thread, 0);
    ASSERT_NE(window->sample_menu, nullptr);
    EXPECT_STREQ(window->sample_menu->Name(), "_s_menu");
    EXPECT_EQ(window->sample_menu->CountItems(), 0);
    EXPECT_TRUE(window->sample_menu->IsRadioMode());
    EXPECT_TRUE(window->sample_menu->IsLabelFromMarked());
    EXPECT_EQ(window->sample_menu->Layout(), B_ITEMS_IN_COLUMN);
  });
}

TEST_F(ShellWindowTest, BothAuxiliaryWindowsAreShownWithTheMainWindow) {
  Locked([&] { EXPECT_FALSE(window->IsHidden()); });
  // Each window has its own lock, so these two are locked one at a time, apart from the main
  // window. The surface is guarded by a separate mutex, taken after the window's lock is released.
  for (BWindow* aux : {static_cast<BWindow*>(window->control_window), static_cast<BWindow*>(window->scope_window)}) {
    ASSERT_TRUE(aux->Lock());
    EXPECT_FALSE(aux->IsHidden()) << aux->Title();
    aux->Unlock();
    auto surface = App().SurfaceOf(aux);
    ASSERT_NE(surface, nullptr);
    std::lock_guard lock(surface->mutex);
    EXPECT_TRUE(surface->shown);
  }
}

// Resized by the user by (139, 119): the track area grows both ways, the bars stretch
// across and the status bar keeps to the bottom; the controls stay where they were.
TEST_F(ShellWindowTest, ResizingFollowsEachViewsMode) {
  struct Moved {
    const char* name;
    const char* text;
    BRect before;
    BRect after;
  };
  std::vector<Moved> views;
  Locked([&] {
    const float mb = MenuBarHeight(window);
    // Filled under the lock because the frames need the live bar's height. The growth is added to
    // the edges that follow: the toolbar's right edge goes from 680 to 819, the status bar's top
    // from 161 to 280, and the track area's corner from (645, 160) to (784, 279). The status text
    // moves down by 119 but keeps its width.
    views = {
        {"toolbar", nullptr, BRect(0, mb, 680, mb + 39), BRect(0, mb, 819, mb + 39)},
        {"status_bar", nullptr, BRect(0, 161, 680, 200), BRect(0, 280, 819, 319)},
        {"info_control", nullptr, BRect(10, 163, 640, 181), BRect(10, 282, 640, 300)},
        {"x", nullptr, BRect(0, mb + 40, 645, 160), BRect(0, mb + 40, 784, 279)},
        {"a", nullptr, BRect(5, mb + 5, 50, mb + 30), BRect(5, mb + 5, 50, mb + 30)},
        {"_bpm", nullptr, BRect(200, mb + 20, 310, mb + 30), BRect(200, mb + 20, 310, mb + 30)},
        {"pat_box", nullptr, BRect(400, mb + 2, 605, mb + 35), BRect(400, mb + 2, 605, mb + 35)},
        {"", "Del", BRect(551, mb + 5, 601, mb + 22), BRect(551, mb + 5, 601, mb + 22)},
    };
  });
  // The sizes are the new right and bottom of the bounds, 799 and 299, not counts of pixels, which
  // are one more.
  Input().UserResize(660 + 139, 180 + 119);
  ASSERT_TRUE(Sync());
  Locked([&] {
    EXPECT_EQ(window->Bounds(), BRect(0, 0, 799, 299));
    for (const Moved& m : views) {
      BView* view = FindView(window, m.name, m.text);
      ASSERT_NE(view, nullptr) << m.name;
      EXPECT_EQ(InWindow(view), m.after) << m.name << ": " << Describe(InWindow(view));
    }
  });
}

// The background bitmap, read as the window draws it: opaque 32-bit pixels.
rgb_color BitmapPixel(const BBitmap& bitmap, int32 x, int32 y) {
  // Rows are found by BytesPerRow, as they may be padded beyond four bytes a pixel. The position
  // isn't checked, so it must lie inside the bitmap. Alpha is set to 255 here and in the callers,
  // which leaves the three colours to be compared.
  const auto* row = static_cast<const uint8*>(bitmap.Bits()) + size_t(y) * size_t(bitmap.BytesPerRow());
  uint32 pixel = 0;
  std::memcpy(&pixel, row + size_t(x) * 4, 4);
  rgb_color c = UnpackColor(pixel);
  c.alpha = 255;
  return c;
}

TEST_F(ShellWindowTest, TrackAreaShowsTheBackgroundTiledFromItsCorner) {
  // The test owns the bitmap and frees it at the end. Its size is asserted first because the
  // offsets below are taken modulo 80 and index straight into its pixels.
  const std::unique_ptr<BBitmap> tile(GetAppBitmap(11));
  ASSERT_NE(tile, nullptr);
  ASSERT_EQ(tile->Width(), 80);
  ASSERT_EQ(tile->Height(), 80);
  BRect area;
  Locked([&] { area = InWindow(window->track_area); });
  const Framebuffer frame = Shot();
  int32 checked = 0;
  // Points in the first tile, in the ones after it across and down, and at the far edge.
  for (int32 y = int32(area.top); y <= int32(area.bottom); y += 7) {
    // Neither step divides 80, so later tiles are sampled at other offsets than the first: the
    // columns there are 0, 13 and on to 78, and the next, 91, falls on 11.
    for (int32 x = int32(area.left); x <= int32(area.right); x += 13) {
      const int32 tx = (x - int32(area.left)) % 80, ty = (y - int32(area.top)) % 80;
      rgb_color shown = frame.ColorAt(x, y);
      shown.alpha = 255;
      ASSERT_EQ(shown, BitmapPixel(*tile, tx, ty)) << "at " << x << "," << y;
      checked++;
    }
  }
  // Keeps the test from passing on an empty or very small area. At a width of 646 there are 50
  // columns, so at least three sampled rows are needed to exceed 100.
  EXPECT_GT(checked, 100);
  // Nowhere does the view colour show through.
  for (int32 y = int32(area.top); y <= int32(area.bottom); y++) {
    // Every pixel is looked at here, so a gap between the sampled points is found too. This relies
    // on the tile having no pixel of exactly this colour.
    for (int32 x = int32(area.left); x <= int32(area.right); x++) {
      rgb_color shown = frame.ColorAt(x, y);
      shown.alpha = 255;
      ASSERT_NE(shown, (rgb_color{155, 155, 100, 255})) << "at " << x << "," << y;
    }
  }
}

// Columns of the status line that hold ink: pixels well darker than its background.
struct Ink {
  // Both ends are inclusive columns of the frame, and -1 means that no ink was found.
  int32 left = -1;
  int32 right = -1;
};

// Scans the columns from left to right. One dark pixel is enough for a column, so the first such
// column sets the left end and each later one moves the right end. The columns must lie inside the
// frame, which the caller ensures by clipping the rectangle to the window.
Ink StatusInk(const Framebuffer& frame, BRect line, rgb_color background) {
  Ink ink;
  for (int32 x = int32(line.left); x <= int32(line.right); x++) {
    for (int32 y = int32(line.top); y <= int32(line.bottom) && y < frame.Height(); y++) {
      const rgb_color c = frame.ColorAt(x, y);
      // The sums are made as int, so they can't wrap at 255. Against a background of 219 a pixel
      // counts when its red and green are both below 123, which leaves out the faint edges of
      // smoothed letters.
      if (c.red + 96 < background.red && c.green + 96 < background.green) {
        if (ink.left < 0) ink.left = x;
        ink.right = x;
        break;
      }
    }
  }
  return ink;
}

TEST_F(ShellWindowTest, StatusLineShowsItsTextInsideTheWindow) {
  BRect line;
  rgb_color background{};
  float width_before = 0, width_after = 0, pad = 0;
  Locked([&] {
    // The view reaches down to 181 but the window ends at 180, so the part outside is cut off
    // before the pixels are read.
    line = InWindow(window->status_view) & window->Bounds();
    background = window->status_view->LowColor();
    // The widths come from the view's own font, so the limits below hold whichever font is in use.
    // The second text is what RefreshSB is expected to show for its label and 0: the number set to
    // the right in three places.
    width_before = window->status_view->StringWidth("Zolt beta 0.3a..");
    width_after = window->status_view->StringWidth("Pan [CENTRED]   0");
    pad = window->status_view->StringWidth(" ");
  });
  ASSERT_TRUE(line.IsValid());
  EXPECT_EQ(line.bottom, 180);

  const Ink before = StatusInk(Shot(), line, background);
  ASSERT_GE(before.left, 0) << "no text in the status line";
  // The text must start within 4 pixels of the left edge, and its ink must reach past 80 percent
  // of the measured width, so a text cut short fails.
  EXPECT_LT(before.left, line.left + 4);
  EXPECT_LE(before.right, line.left + width_before);
  EXPECT_GT(before.right, line.left + width_before * 0.8f);

  Locked([&] { window->RefreshSB("Pan [CENTRED] ", 0, false); });
  const Ink after = StatusInk(Shot(), line, background);
  EXPECT_LT(after.left, line.left + 4);
  EXPECT_LE(after.right, line.left + width_after);
  // Two spaces' width is allowed at the end. Without the digit the ink would stop at the bracket,
  // three spaces and a digit short, so this shows that the number is drawn.
  EXPECT_GT(after.right, line.left + width_after - 2 * pad);
}

}  // namespace
}  // namespace zolt::testing
