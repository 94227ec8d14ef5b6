/*
 * Treats the child views as the list itself: child i is row i, which CountRows and the casts to
 * FileRow rely on, so no other kind of view may be added. Adding, removing and resizing all end in
 * RowsChanged, which brings positions, drawing and scroll bar back in step.
 */
#include "RowList.h"

#include <algorithm>

#include "FileRow.h"
#include "StatusLine.h"
#include "app/Message.h"
#include "interface/ScrollView.h"

namespace gallery {

RowList::RowList(BRect frame, StatusLine* status)
    : BView(frame, "rows", B_FOLLOW_ALL, B_WILL_DRAW | B_FRAME_EVENTS), status_(status) {
  SetViewColor(236, 236, 236);
}

void RowList::Draw(BRect) {
  if (CountRows() > 0) return;
  const char* hint = "Drop sound files here: one row each.";
  font_height height;
  GetFontHeight(&height);
  const BRect b = Bounds();
  SetHighColor(120, 120, 120);
  SetLowColor(ViewColor());
  // DrawString takes the baseline: with a height of 100, an ascent of 9 and a descent of 3 it lies
  // at 53, and the text spans 44 to 56.
  DrawString(hint, BPoint(b.left + (b.Width() - StringWidth(hint)) / 2,
                          b.top + (b.Height() + height.ascent - height.descent) / 2));
}

void RowList::FrameResized(float, float) { RowsChanged(); }

void RowList::MessageReceived(BMessage* message) {
  if (message->what != FileRow::kRemoveRequest) {
    BView::MessageReceived(message);
    return;
  }
  const void* row = nullptr;
  if (message->FindPointer("row", &row) != B_OK) return;
  // Only a row still here: the request may come after the row went another way.
  for (int32 i = 0; i < CountChildren(); i++) {
    if (ChildAt(i) == row) {
      // Copied before Remove deletes the row that owns the string.
      const std::string name = static_cast<FileRow*>(ChildAt(i))->FileName();
      Remove(static_cast<FileRow*>(ChildAt(i)));
      status_->Report("removed", name, "Removed " + name);
      return;
    }
  }
}

void RowList::AddRow(const std::string& name) {
  // Both edges count, so the third row runs from 60 to 89.
  const float top = CountRows() * FileRow::kHeight;
  AddChild(new FileRow(BRect(0, top, Bounds().Width(), top + FileRow::kHeight - 1), name, status_));
  RowsChanged();
}

std::string RowList::RemoveLast() {
  if (CountRows() == 0) return {};
  auto* row = static_cast<FileRow*>(ChildAt(CountRows() - 1));
  std::string name = row->FileName();
  Remove(row);
  return name;
}

void RowList::Remove(FileRow* row) {
  RemoveChild(row);
  delete row;
  RowsChanged();
}

void RowList::RowsChanged() {
  for (int32 i = 0; i < CountRows(); i++) ChildAt(i)->MoveTo(0, i * FileRow::kHeight);
  // Also clears the hint when the first row comes and brings it back when the last one goes.
  Invalidate();
  auto* scroller = dynamic_cast<BScrollView*>(Parent());
  BScrollBar* bar = scroller != nullptr ? scroller->ScrollBar(B_VERTICAL) : nullptr;
  if (bar == nullptr) return;
  // The large step leaves one row of the old view in sight: a height of 150 steps by 120, while
  // one of 40 steps by 30.
  bar->SetSteps(FileRow::kHeight, std::max(FileRow::kHeight, Bounds().Height() - FileRow::kHeight));
  bar->FitToContent();
}

}  // namespace gallery
