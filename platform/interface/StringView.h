// BStringView: one line of text, drawn in the high colour over the low colour,
// aligned left, centred or right, its baseline at the font's ascent below the
// top. Attached, it takes on its parent's view colour unless one was set, and
// the low colour follows the view colour unless one was set. Window thread once
// attached; owns a copy of its text.
#pragma once

#include <optional>
#include <string>

#include "interface/View.h"

class BStringView : public BView {
 public:
  BStringView(BRect frame, const char* name, const char* text, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
              uint32 flags = B_WILL_DRAW);
  ~BStringView() override;

  void AttachedToWindow() override;
  void Draw(BRect updateRect) override;
  void MessageReceived(BMessage* message) override;
  void GetPreferredSize(float* width, float* height) override;
  void SetViewColor(rgb_color color) override;
  void SetLowColor(rgb_color color) override;
  using BView::SetLowColor;
  using BView::SetViewColor;

  void SetText(const char* text);  // copies; redraws
  const char* Text() const;        // nullptr when there is none
  void SetAlignment(alignment flag);
  alignment Alignment() const;

 private:
  std::optional<std::string> text_;  // empty when there is none
  alignment alignment_ = B_ALIGN_LEFT;
  bool view_color_set_ = false;
  bool low_color_set_ = false;
};
