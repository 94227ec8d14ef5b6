// LineEditor: the text, caret and selection of a one-line editor, with the
// edits a keyboard and mouse make. Offsets are bytes and always fall on UTF-8
// character boundaries; line breaks never enter the text. Plain value type,
// used by one thread at a time.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "support/SupportDefs.h"

namespace zolt {

class LineEditor {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);  // caret at the end, no selection

  int32 Caret() const { return caret_; }
  int32 SelectionStart() const { return std::min(anchor_, caret_); }
  int32 SelectionEnd() const { return std::max(anchor_, caret_); }
  bool HasSelection() const { return anchor_ != caret_; }
  std::string SelectedText() const;
  // Whether an offset into the text (0 to its size) starts a character or ends the text.
  bool IsBoundary(int32 offset) const;

  // Moves the caret; with `extend` the selection grows from where it was anchored.
  void MoveTo(int32 offset, bool extend);
  void MoveLeft(bool extend);   // one character; without extend, collapses a selection to its start
  void MoveRight(bool extend);  // one character; without extend, collapses a selection to its end
  void MoveHome(bool extend);
  void MoveEnd(bool extend);
  void Select(int32 from, int32 to);
  void SelectAll();

  // Edits; each returns whether the text changed.
  bool Insert(std::string_view text);  // replaces the selection
  bool Backspace();                    // the selection, or the character before the caret
  bool Delete();                       // the selection, or the character after the caret
  bool DeleteSelection();

 private:
  int32 Clamp(int32 offset) const;  // into the text, back to a character start
  int32 Previous(int32 offset) const;
  int32 Next(int32 offset) const;

  std::string text_;
  int32 caret_ = 0;
  int32 anchor_ = 0;
};

}  // namespace zolt
