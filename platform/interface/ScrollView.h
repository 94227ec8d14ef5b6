// BScrollView: a frame around a target view with scroll bars beside it. The
// scroll view takes the target's place: its frame is the target's frame grown
// by the border on every side and by the bars' thickness, and the target moves
// inside it. A mouse wheel over the target scrolls it with the vertical bar
// (else the horizontal one). Window thread once attached; owns the target and
// the bars (as children).
#pragma once

#include "interface/ScrollBar.h"

class BScrollView : public BView {
 public:
  BScrollView(const char* name, BView* target, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = 0,
              bool horizontal = false, bool vertical = false, border_style border = B_FANCY_BORDER);
  ~BScrollView() override;

  BScrollBar* ScrollBar(orientation direction) const;  // nullptr when it has none that way
  BView* Target() const;
  border_style Border() const;
  void SetBorder(border_style border);  // moves the target and bars to fit the new border

  void Draw(BRect updateRect) override;
  void FrameResized(float newWidth, float newHeight) override;  // refits bars that fit the content
  void MessageReceived(BMessage* message) override;

  static float BorderSize(border_style border);

 private:
  void Lay();  // places the target and the bars inside the border

  BView* target_;
  BScrollBar* horizontal_ = nullptr;
  BScrollBar* vertical_ = nullptr;
  border_style border_;
};
