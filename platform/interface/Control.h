// BControl: a view that holds an int32 value and a label and tells its target
// about itself with a copy of its model message carrying "be:value". The target
// defaults to the control's window. Used on its window's thread once attached.
// Owns its label and (through BInvoker) its model message.
#pragma once

#include <optional>
#include <string>

#include "interface/Invoker.h"
#include "interface/View.h"

enum : int32 { B_CONTROL_OFF = 0, B_CONTROL_ON = 1 };

class BControl : public BView, public BInvoker {
 public:
  BControl(BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode,
           uint32 flags);  // takes the message
  ~BControl() override;

  // Targets the window unless a target was set, and takes on the parent's view
  // colour unless one was set.
  void AttachedToWindow() override;
  void DetachedFromWindow() override;  // a press in progress ends with it
  void MessageReceived(BMessage* message) override;
  void MakeFocus(bool focused = true) override;  // redraws for the focus mark
  void SetViewColor(rgb_color color) override;
  using BView::SetViewColor;

  virtual void SetLabel(const char* label);  // copies; redraws
  const char* Label() const;                 // nullptr when there is none
  virtual void SetValue(int32 value);        // redraws when it changes; sends nothing
  int32 Value() const;
  virtual void SetEnabled(bool enabled);  // disabled controls ignore the mouse and keys
  bool IsEnabled() const;

  // Posts a copy of `message` (or the model message) with "be:value" = Value()
  // and "source" = this control.
  status_t Invoke(BMessage* message = nullptr) override;
  using BInvoker::Target;  // not the view's drawing target

 protected:
  bool IsTracking() const;
  void SetTracking(bool tracking);
  void SetValueNoUpdate(int32 value);

  // A press held with the primary button: it shows while the pointer stays
  // inside and counts when released there. BeginPress starts one on an
  // enabled control pressed inside; EndPress ends it and tells whether it
  // counts. IsPressed is true while a press shows.
  bool BeginPress(BPoint where);
  void TrackPress(BPoint where);
  [[nodiscard]] bool EndPress(BPoint where);
  bool IsPressed() const;

 private:
  std::optional<std::string> label_;  // empty when there is none
  int32 value_ = B_CONTROL_OFF;
  bool enabled_ = true;
  bool tracking_ = false;
  bool pressed_ = false;
  bool view_color_set_ = false;
  bool navigable_ = false;  // B_NAVIGABLE, kept while disabled
};
