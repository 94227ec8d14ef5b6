// BBox: a frame that groups other views: a plain one-pixel bevel, a fancy
// etched groove, or no border, with an optional label set into the top edge.
// Its children sit inside it. Attached, it takes on its parent's view colour
// unless one was set. Window thread once attached; owns a copy of its label.
#pragma once

#include <optional>
#include <string>

#include "interface/View.h"

class BBox : public BView {
 public:
  BBox(BRect frame, const char* name = nullptr, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
       uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP, border_style border = B_FANCY_BORDER);
  ~BBox() override;

  void AttachedToWindow() override;
  void Draw(BRect updateRect) override;
  void SetViewColor(rgb_color color) override;
  using BView::SetViewColor;

  virtual void SetBorder(border_style border);
  border_style Border() const;
  void SetLabel(const char* label);  // copies; nullptr removes it
  const char* Label() const;
  // The area inside the border (below the label), in view coordinates.
  BRect InnerFrame() const;

 private:
  float BorderTop() const;  // y of the top edge of the border

  border_style border_;
  std::optional<std::string> label_;  // empty when there is none
  bool view_color_set_ = false;
};
