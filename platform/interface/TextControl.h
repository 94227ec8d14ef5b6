// BTextControl: a label and a one-line text field with a caret, selection by
// mouse and shift+arrows, typing, Backspace/Delete, Home/End and the clipboard
// (Ctrl+A/C/X/V). Enter, or losing the focus after a change, commits the text:
// the model message goes out. Each edit sends the modification message, if
// any. SetText sends nothing. Window thread once attached; owns its text and
// messages.
#pragma once

#include <memory>

#include "interface/Control.h"
#include "interface/LineEditor.h"

class BTextControl : public BControl {
 public:
  BTextControl(BRect frame, const char* name, const char* label, const char* text, BMessage* message,
               uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
  ~BTextControl() override;

  void Draw(BRect updateRect) override;
  void MouseDown(BPoint where) override;
  void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
  void MouseUp(BPoint where) override;
  void KeyDown(const char* bytes, int32 numBytes) override;
  void MakeFocus(bool focused = true) override;

  virtual void SetText(const char* text);  // copies; caret at the end; not a change to commit
  const char* Text() const;
  // The x where the field starts. Unless set, it follows the label's width in
  // the control's font.
  virtual void SetDivider(float dividingLine);
  float Divider() const;
  virtual void SetModificationMessage(BMessage* message);  // takes it; nullptr clears
  BMessage* ModificationMessage() const;

  void Select(int32 start, int32 end);  // byte offsets
  void SelectAll();
  void GetSelection(int32* start, int32* end) const;
  BRect TextFrame() const;  // the field, in view coordinates

 private:
  void Commit();
  void Edited();
  void Copy() const;
  void Paste();
  void KeepCaretVisible();
  float TextLeft() const;             // x of the text's first character
  float WidthOf(int32 length) const;  // of the first `length` bytes, in the field's font
  int32 OffsetAt(float x) const;      // nearest character boundary
  uint32 KeyModifiers() const;

  zolt::LineEditor editor_;
  std::unique_ptr<BMessage> modification_message_;
  float divider_ = 0;
  bool divider_set_ = false;
  bool changed_ = false;  // since the last commit
  bool focused_ = false;
  float scroll_ = 0;  // how far the text is scrolled left to show the caret
};
