/*
 * Edits a line of text through two byte offsets, the caret and the anchor, whose span is the
 * selection. Moves pass through Clamp, which keeps both offsets on character starts, and deletions
 * go through DeleteSelection, which collapses them again. Backspace and Delete first stretch the
 * anchor over one neighbouring character and then delete that as a selection.
 */
#include "interface/LineEditor.h"

#include <algorithm>

namespace zolt {

namespace {
bool IsContinuation(char c) { return (uint8(c) & 0xc0) == 0x80; }
}  // namespace

void LineEditor::SetText(std::string_view text) {
  text_.clear();
  // Both offsets go to 0 before Insert, which would otherwise try to erase an old selection from
  // the emptied text.
  caret_ = anchor_ = 0;
  (void)Insert(text);
}

std::string LineEditor::SelectedText() const {
  return text_.substr(size_t(SelectionStart()), size_t(SelectionEnd() - SelectionStart()));
}

bool LineEditor::IsBoundary(int32 offset) const {
  return offset >= int32(text_.size()) || !IsContinuation(text_[size_t(offset)]);
}

int32 LineEditor::Clamp(int32 offset) const {
  // With a two-byte character at offset 0, offset 1 is pulled back to 0; offsets outside the text
  // go to its nearest end.
  offset = std::clamp(offset, 0, int32(text_.size()));
  while (offset > 0 && !IsBoundary(offset)) offset--;
  return offset;
}

int32 LineEditor::Previous(int32 offset) const {
  if (offset <= 0) return 0;
  offset--;
  while (offset > 0 && !IsBoundary(offset)) offset--;
  return offset;
}

int32 LineEditor::Next(int32 offset) const {
  const int32 size = int32(text_.size());
  if (offset >= size) return size;
  // Stops at the end at the latest, because IsBoundary accepts the text's size.
  offset++;
  while (!IsBoundary(offset)) offset++;
  return offset;
}

void LineEditor::MoveTo(int32 offset, bool extend) {
  caret_ = Clamp(offset);
  if (!extend) anchor_ = caret_;
}

void LineEditor::MoveLeft(bool extend) {
  if (!extend && HasSelection()) {
    MoveTo(SelectionStart(), false);
    return;
  }
  MoveTo(Previous(caret_), extend);
}

void LineEditor::MoveRight(bool extend) {
  if (!extend && HasSelection()) {
    MoveTo(SelectionEnd(), false);
    return;
  }
  MoveTo(Next(caret_), extend);
}

void LineEditor::MoveHome(bool extend) { MoveTo(0, extend); }
void LineEditor::MoveEnd(bool extend) { MoveTo(int32(text_.size()), extend); }

void LineEditor::Select(int32 from, int32 to) {
  anchor_ = Clamp(from);
  caret_ = Clamp(to);
}

void LineEditor::SelectAll() { Select(0, int32(text_.size())); }

bool LineEditor::Insert(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c == '\n' || c == '\r') continue;
    clean.push_back(c == '\t' ? ' ' : c);
  }
  const bool removed = DeleteSelection();
  // Text made up of line breaks alone still deletes the selection, and that counts as a change.
  if (clean.empty()) return removed;
  text_.insert(size_t(caret_), clean);
  caret_ = anchor_ = caret_ + int32(clean.size());
  return true;
}

bool LineEditor::DeleteSelection() {
  if (!HasSelection()) return false;
  const int32 from = SelectionStart();
  text_.erase(size_t(from), size_t(SelectionEnd() - from));
  caret_ = anchor_ = from;
  return true;
}

bool LineEditor::Backspace() {
  if (DeleteSelection()) return true;
  if (caret_ == 0) return false;
  // Makes the previous character the selection, so all its bytes go at once and the caret lands at
  // its start.
  anchor_ = Previous(caret_);
  return DeleteSelection();
}

bool LineEditor::Delete() {
  if (DeleteSelection()) return true;
  if (caret_ >= int32(text_.size())) return false;
  anchor_ = Next(caret_);
  return DeleteSelection();
}

}  // namespace zolt
