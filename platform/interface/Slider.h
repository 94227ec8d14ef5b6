// BSlider: a value in a range, shown as a thumb on a bar, horizontal (the
// default) or vertical. Dragging sends the modification message on every change
// of value and, if the value moved, the model message on release; a click on
// the bar jumps the thumb there; arrow keys (when focused) step the value and
// send the model message. SetValue sends nothing. Window thread once attached;
// owns its messages and label copies.
#pragma once

#include <memory>
#include <string>

#include "interface/Control.h"

enum thumb_style : uint32 { B_BLOCK_THUMB, B_TRIANGLE_THUMB };

enum hash_mark_location : uint32 {
  B_HASH_MARKS_NONE = 0,
  B_HASH_MARKS_TOP = 1,
  B_HASH_MARKS_LEFT = 1,
  B_HASH_MARKS_BOTTOM = 2,
  B_HASH_MARKS_RIGHT = 2,
  B_HASH_MARKS_BOTH = 3,
};

class BSlider : public BControl {
 public:
  BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue, int32 maxValue,
          thumb_style thumbType = B_BLOCK_THUMB, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
          uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
  BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue, int32 maxValue,
          orientation posture, thumb_style thumbType = B_BLOCK_THUMB,
          uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
          uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
  ~BSlider() override;

  void Draw(BRect updateRect) override;
  void MouseDown(BPoint where) override;
  void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
  void MouseUp(BPoint where) override;
  void KeyDown(const char* bytes, int32 numBytes) override;
  void MessageReceived(BMessage* message) override;  // the wheel steps like the arrow keys

  void SetValue(int32 value) override;  // clamped to the limits
  virtual void SetLimits(int32 minimum, int32 maximum);
  void GetLimits(int32* minimum, int32* maximum) const;
  virtual void SetModificationMessage(BMessage* message);  // takes it; nullptr clears
  BMessage* ModificationMessage() const;

  virtual void SetPosition(float position);  // 0 to 1 along the range
  float Position() const;
  virtual int32 ValueForPoint(BPoint where) const;
  BRect BarFrame() const;
  BRect ThumbFrame() const;

  virtual void SetBarColor(rgb_color color);
  rgb_color BarColor() const;
  virtual void UseFillColor(bool useFill, const rgb_color* color = nullptr);
  bool FillColor(rgb_color* color) const;  // whether the fill is used
  virtual void SetHashMarks(hash_mark_location where);
  hash_mark_location HashMarks() const;
  virtual void SetHashMarkCount(int32 count);
  int32 HashMarkCount() const;
  virtual void SetLimitLabels(const char* minLabel, const char* maxLabel);  // copies; nullptr: none
  const char* MinLimitLabel() const;
  const char* MaxLimitLabel() const;
  virtual void SetStyle(thumb_style style);
  thumb_style Style() const;
  virtual void SetOrientation(orientation posture);
  orientation Orientation() const;
  virtual void SetKeyIncrementValue(int32 increment);
  int32 KeyIncrementValue() const;

 private:
  struct Layout;
  Layout ComputeLayout() const;
  float ThumbCentre(const Layout& layout) const;  // along the bar, whole pixels
  BRect ThumbFrameIn(const Layout& layout) const;
  float PositionOf(int32 value) const;
  int32 ValueAt(double position) const;  // the nearest value to a position from 0 to 1
  float CentreOf(int32 value) const;     // along the bar, unrounded
  void DragTo(BPoint where);
  void StepTo(int64 target);  // clamped; sends the model message when the value moves
  void DrawBar(const Layout& layout);
  void DrawHashMarks(const Layout& layout);
  void DrawThumb(const Layout& layout);
  void DrawTexts(const Layout& layout);

  int32 min_;
  int32 max_;
  orientation orientation_;
  thumb_style style_;
  std::unique_ptr<BMessage> modification_message_;
  rgb_color bar_color_;
  rgb_color fill_color_;
  bool use_fill_ = false;
  hash_mark_location hash_marks_ = B_HASH_MARKS_NONE;
  int32 hash_mark_count_ = 0;
  std::string min_label_;
  std::string max_label_;
  int32 key_increment_ = 0;  // 0: a step chosen from the range
  float grab_offset_ = 0;    // pointer minus thumb centre along the bar, during a drag
  int32 value_at_press_ = 0;
};
