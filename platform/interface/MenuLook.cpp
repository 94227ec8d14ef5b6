/*
 * Computes item heights and draws bars, menu frames and single entries onto the view it is given.
 * DrawEntry serves both layouts: a bar title is only a label, while a column entry also gets its
 * check mark and either an arrow or its shortcut. DrawBar and DrawEntry change colours between
 * PushState and PopState, so each way out of them has to pop.
 */
#include "interface/MenuLook.h"

#include <cctype>
#include <cmath>

#include "interface/ControlLook.h"
#include "interface/InterfaceDefs.h"
#include "interface/View.h"

namespace zolt {

// With text 12 high, a column item is 12 + 2 * 3 = 18 high and a bar title 12 + 2 * 2 = 16.
float MenuLook::ColumnItemHeight(const BView* view) { return ControlLook::TextHeight(view) + 2 * kColumnPadV; }
float MenuLook::RowItemHeight(const BView* view) { return ControlLook::TextHeight(view) + 2 * kRowPadV; }

rgb_color MenuLook::Background() { return ui_color(B_MENU_BACKGROUND_COLOR); }

rgb_color MenuLook::TextColor(bool enabled, bool highlighted) {
  // Disabled wins over highlighted, so a disabled item looks the same under the pointer.
  if (!enabled) return ControlLook::kDisabledText;
  return highlighted ? ui_color(B_MENU_SELECTED_ITEM_TEXT_COLOR) : ui_color(B_MENU_ITEM_TEXT_COLOR);
}

void MenuLook::DrawFrame(BView* view, BRect bounds) {
  view->PushState();
  view->SetHighColor(Background());
  view->FillRect(bounds);
  view->PopState();
  ControlLook::StrokeBevel(view, bounds, ControlLook::kLight, ControlLook::kShadow);
}

void MenuLook::DrawBar(BView* view, BRect bounds) {
  view->PushState();
  view->SetHighColor(Background());
  view->FillRect(bounds);
  view->SetHighColor(ControlLook::kLight);
  view->StrokeLine(bounds.LeftTop(), bounds.RightTop());
  view->SetHighColor(ControlLook::kShadow);
  view->StrokeLine(bounds.LeftBottom(), bounds.RightBottom());
  view->PopState();
}

void MenuLook::DrawEntry(BView* view, const MenuEntry& entry, bool highlighted, bool inRow) {
  const BRect f = entry.frame;
  view->PushState();
  if (entry.separator) {
    // Rounded down to a whole pixel so that both lines stay sharp: a separator with top 10 and
    // height 8 gets its lines at 14 and 15.
    const float y = std::floor(f.top + f.Height() / 2);
    view->SetHighColor(ControlLook::kShadow);
    view->StrokeLine(BPoint(f.left + 1, y), BPoint(f.right - 1, y));
    view->SetHighColor(ControlLook::kLight);
    view->StrokeLine(BPoint(f.left + 1, y + 1), BPoint(f.right - 1, y + 1));
    view->PopState();
    return;
  }
  const bool lit = highlighted && entry.enabled;
  const rgb_color back = lit ? ui_color(B_MENU_SELECTION_BACKGROUND_COLOR) : Background();
  view->SetHighColor(back);
  view->FillRect(f);
  // Text edges are blended towards the low colour, so it has to match the fill.
  view->SetLowColor(back);
  const rgb_color text = TextColor(entry.enabled, lit);
  view->SetHighColor(text);
  const float baseline = ControlLook::CenteredBaseline(view, f);
  const float left = inRow ? f.left + kRowPadH : f.left + kColumnLeft;
  view->DrawString(entry.label.c_str(), BPoint(left, baseline));
  if (!inRow) {
    if (entry.marked) DrawCheckMark(view, f, text);
    if (entry.submenu) {
      DrawArrow(view, f, text);
    } else if (!entry.shortcut.empty()) {
      // The shortcut is aligned right: with the entry's right edge at 200 and text 40 wide, it
      // starts at 148 and ends at 188.
      const float w = view->StringWidth(entry.shortcut.c_str());
      view->DrawString(entry.shortcut.c_str(), BPoint(f.right - kColumnRight - w, baseline));
    }
  }
  view->PopState();
}

void MenuLook::DrawCheckMark(BView* view, BRect f, rgb_color color) {
  // A tick two pixels thick, centred in the room left of the label.
  const float cx = f.left + kColumnLeft / 2, cy = std::floor(f.top + f.Height() / 2);
  view->SetHighColor(color);
  // The second pass repeats the tick one pixel lower. It spans 6 to 14 from the entry's left edge,
  // inside the 20 kept free for it.
  for (float d = 0; d < 2; d++) {
    view->StrokeLine(BPoint(cx - 4, cy - 1 + d), BPoint(cx - 1, cy + 2 + d));
    view->StrokeLine(BPoint(cx - 1, cy + 2 + d), BPoint(cx + 4, cy - 3 + d));
  }
}

void MenuLook::DrawArrow(BView* view, BRect f, rgb_color color) {
  const float x = f.right - kColumnRight, cy = std::floor(f.top + f.Height() / 2);
  view->SetHighColor(color);
  view->FillTriangle(BPoint(x - 3, cy - 4), BPoint(x - 3, cy + 4), BPoint(x + 1, cy));
}

std::string MenuLook::ShortcutText(char shortcut, uint32 modifiers) {
  if (shortcut == 0) return {};
  // The display reports Ctrl as the command key (and as the control key), Alt
  // as the option key: name the keys the user presses.
  std::string text = "Ctrl+";
  if ((modifiers & B_OPTION_KEY) != 0) text += "Alt+";
  if ((modifiers & B_SHIFT_KEY) != 0) text += "Shift+";
  // The cast matters because toupper is undefined for negative char values. 's' with B_SHIFT_KEY
  // gives "Ctrl+Shift+S".
  text += char(std::toupper(static_cast<unsigned char>(shortcut)));
  return text;
}

}  // namespace zolt
