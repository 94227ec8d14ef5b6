// ControlLook: the shared drawing of the controls: one light-grey look with
// one-pixel bevels (white top-left, dark grey bottom-right), sunken fields and
// etched frames, and the text placement they share. Stateless; called from a
// view's Draw on its window's thread.
#pragma once

#include "interface/InterfaceDefs.h"
#include "support/Point.h"
#include "support/Rect.h"
#include "surface/GraphicsDefs.h"

class BView;

namespace zolt {

class ControlLook {
 public:
  static constexpr rgb_color kFace{219, 219, 219, 255};    // button and thumb faces
  static constexpr rgb_color kPanel{216, 216, 216, 255};   // what controls stand on
  static constexpr rgb_color kLight{255, 255, 255, 255};   // bevel highlight
  static constexpr rgb_color kShadow{128, 128, 128, 255};  // bevel shadow
  static constexpr rgb_color kDark{64, 64, 64, 255};       // outer line of buttons, thumbs, boxes
  static constexpr rgb_color kText{0, 0, 0, 255};
  static constexpr rgb_color kDisabledText{152, 152, 152, 255};
  static constexpr rgb_color kDisabledLine{176, 176, 176, 255};
  static constexpr rgb_color kField{255, 255, 255, 255};  // text fields and check boxes
  static constexpr rgb_color kSelection{160, 180, 230, 255};
  static constexpr rgb_color kFocus{0, 0, 229, 255};

  // Top and left edges of r in one colour, bottom and right in another.
  static void StrokeBevel(BView* view, BRect r, rgb_color topLeft, rgb_color bottomRight);
  static void DrawRaised(BView* view, BRect r, bool enabled);  // light top-left, shadow bottom-right
  static void DrawSunken(BView* view, BRect r, bool enabled);  // the reverse
  // Two-line etched frame: a groove (shadow over light).
  static void DrawGroove(BView* view, BRect r, bool enabled);
  // How many pixels a border of that style takes on each side.
  static float BorderSize(border_style border);
  // A button face: dark outline, bevel (reversed while pressed) and fill.
  static void DrawButtonFrame(BView* view, BRect r, bool pressed, bool enabled);

  static rgb_color TextColor(bool enabled) { return enabled ? kText : kDisabledText; }
  // The colour a newly attached control takes on: its parent's view colour, or
  // the panel colour when it stands on the window itself.
  static rgb_color BackgroundOf(const BView* view);
  // Height of the view's font, ascent and descent each rounded up to whole pixels.
  static float TextHeight(const BView* view);
  // Baseline y that centres the view's current font vertically in r.
  static float CenteredBaseline(const BView* view, BRect r);
  // Baseline point that centres text in r both ways.
  static BPoint CenteredText(const BView* view, BRect r, const char* text);
};

}  // namespace zolt
