// MenuLook: the metrics and drawing shared by menu bars and open menus: item
// sizes from the font, the light-grey bevelled background, highlighted and
// disabled items, check marks, shortcuts and submenu arrows. Stateless; called
// from a view's Draw (or layout) on that view's window thread.
#pragma once

#include <string>
#include <vector>

#include "support/Rect.h"
#include "support/SupportDefs.h"
#include "surface/GraphicsDefs.h"

class BView;

namespace zolt {

// What an open menu shows of one item: a copy, so that the menu's window never
// reads the menu itself, which belongs to the thread that built it.
struct MenuEntry {
  std::string label;
  std::string shortcut;  // already formatted, empty for none
  BRect frame;           // in the menu's coordinates
  bool separator = false;
  bool enabled = true;
  bool marked = false;
  bool submenu = false;
  std::vector<MenuEntry> children;  // a submenu's entries, laid out in child_bounds
  BRect child_bounds;
};

class MenuLook {
 public:
  static constexpr float kColumnLeft = 20;  // room for the check mark
  static constexpr float kColumnRight = 12;
  static constexpr float kShortcutGap = 18;
  static constexpr float kArrowRoom = 14;
  static constexpr float kColumnPadV = 3;  // above and below a column item's text
  static constexpr float kSeparatorHeight = 8;
  static constexpr float kRowPadH = 8;  // left and right of a title in a bar
  static constexpr float kRowPadV = 2;
  static constexpr float kBarLeft = 2;
  static constexpr float kBorder = 1;  // the bevel around an open menu
  static constexpr float kMinColumnWidth = 40;
  static constexpr float kEmptyWidth = 100;  // a menu without items still shows it opened

  static float ColumnItemHeight(const BView* view);
  static float RowItemHeight(const BView* view);

  static rgb_color Background();
  static rgb_color TextColor(bool enabled, bool highlighted);

  // One item of a column menu, or a title of a bar (inRow).
  static void DrawEntry(BView* view, const MenuEntry& entry, bool highlighted, bool inRow);
  // The background and bevel of an open menu, or of a bar.
  static void DrawFrame(BView* view, BRect bounds);
  static void DrawBar(BView* view, BRect bounds);
  // "Ctrl+X"-style text for a shortcut, naming the keys that trigger it;
  // empty without one.
  static std::string ShortcutText(char shortcut, uint32 modifiers);

 private:
  static void DrawCheckMark(BView* view, BRect itemFrame, rgb_color color);
  static void DrawArrow(BView* view, BRect itemFrame, rgb_color color);
};

}  // namespace zolt
