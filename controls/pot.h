// BPot: a rotary knob holding an int32 value within a range, shown as a pointer
// on a round knob and turned by dragging sideways. Every change sends the
// control's message; every release posts 'sbmp' to the window. Used on its
// window's thread. Owns its two limit label copies (and, through BControl, its
// model message).
#pragma once

#include "interface/Control.h"

// Degrees to radians, in double precision rounded to float.
float rads(float degrees);

class BPot : public BControl {
 public:
  static constexpr uint32 kReleased = 'sbmp';   // posted to the window on every release
  static constexpr uint32 kSetMarked = 'mCPM';  // "be:value" != 0 marks the knob

  BPot(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue, int32 maxValue,
       uint32 resizingMode, uint32 flags);  // takes the message
  ~BPot() override;

  void MessageReceived(BMessage* message) override;
  // Takes on the parent's view colour; leaves the target alone.
  void AttachedToWindow() override;
  void Draw(BRect update) override;
  void MouseDown(BPoint where) override;
  void MouseUp(BPoint where) override;
  void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
  // Clamps into the range; a change redraws and invokes, no change does nothing.
  void SetValue(int32 value) override;

  virtual int32 ValueForAngle(float angle) const;  // nearest value, halves up; not clamped
  virtual float AngleForValue(int32 value) const;  // linear; not clamped

  float Angle() const;
  // Returns the angle reached minus the angle asked for.
  float SetAngle(float angle);
  void SetValueRange(int32 min, int32 max);  // neither clamps nor redraws
  void GetValueRange(int32* min, int32* max) const;
  void SetLimitLabels(const char* minLabel, const char* maxLabel);  // copies; either may be null
  const char* MinLimitLabel() const;
  const char* MaxLimitLabel() const;
  bool IsMarked() const;
  void SetMarked(bool marked);

  BRect KnobRect() const;
  float KnobRadius() const;
  BPoint KnobOrigin() const;
  void DrawKnob(BRect update);
  void DrawLabels(BRect update);
  void DrawBoilerplate(BRect update);
  void Stroke3DBox(BView* view, BRect rect);
  float GetDragAngle(BPoint from, BPoint to);
  float CalcAngleIncr(BPoint from, BPoint to);

 private:
  void TurnTo(BPoint where);  // one drag step, without moving m_ptPrev

  int32 m_fMinValue;
  int32 m_fMaxValue;
  float m_fMinAngle = -150.0f;
  float m_fMaxAngle = 150.0f;
  float m_fDragAngle = 0.0f;
  char* m_pszMinLimitLabel = nullptr;
  char* m_pszMaxLimitLabel = nullptr;
  bool m_bMarked = false;
  BRect m_rectKnob{0, 0, -1, -1};
  BPoint m_ptPrev;
};
