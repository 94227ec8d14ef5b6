// BScrollBar: a bar with two arrow buttons, a track and a thumb that sets a
// value within a range and scrolls its target there (the target's bounds then
// start at the value). The arrows step by the small step, a press in the track
// by the large step, the thumb drags, and the wheel over the target steps
// three small steps a notch. The thumb's length shows the proportion of the
// content in view. The target tells its bars when it scrolls, so the thumb
// follows the program's ScrollTo too. Window thread once attached; owns nothing.
#pragma once

#include "interface/View.h"

inline constexpr float B_V_SCROLL_BAR_WIDTH = 14;
inline constexpr float B_H_SCROLL_BAR_HEIGHT = 14;

class BScrollBar : public BView {
 public:
  BScrollBar(BRect frame, const char* name, BView* target, float min, float max, orientation direction);
  ~BScrollBar() override;

  void SetValue(float value);  // kept within the range; ValueChanged when it changes
  float Value() const;
  virtual void ValueChanged(float newValue);  // default: scrolls the target to the value
  void SetRange(float min, float max);        // the value follows into the new range
  void GetRange(float* min, float* max) const;
  void SetProportion(float proportion);  // 0 to 1: how much of the content shows
  float Proportion() const;
  void SetSteps(float smallStep, float largeStep);
  void GetSteps(float* smallStep, float* largeStep) const;
  void SetTarget(BView* target);
  BView* Target() const;
  orientation Orientation() const;

  // Behind the API: sets the range and proportion from the extent of the
  // target's children against the target's size, so that everything the
  // target holds can be scrolled into view. Call it after adding or removing
  // children; a scroll view refits its bars when it is resized, until
  // SetRange sets a range of the caller's own.
  void FitToContent();
  bool FitsContent() const { return fits_content_; }

  void Draw(BRect updateRect) override;
  void MouseDown(BPoint where) override;
  void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
  void MouseUp(BPoint where) override;
  void MessageReceived(BMessage* message) override;  // the mouse wheel

 private:
  enum class Part { kNone, kArrowBack, kArrowForward, kTrackBack, kTrackForward, kThumb };

  float Length() const;     // along the bar
  float Thickness() const;  // across it
  BRect ArrowRect(bool forward) const;
  BRect ThumbRect() const;
  float TrackStart() const;
  float TrackLength() const;
  Part PartAt(BPoint where) const;
  float Along(BPoint p) const;  // the coordinate along the bar
  void DrawArrow(BRect r, bool forward, bool enabled);

  BView* target_;
  float min_, max_;
  float value_ = 0;
  float proportion_ = 0;
  float small_step_ = 1, large_step_ = 10;
  orientation orientation_;
  Part pressed_ = Part::kNone;
  float drag_offset_ = 0;  // pointer to thumb start, while dragging
  bool fits_content_ = false;
};
