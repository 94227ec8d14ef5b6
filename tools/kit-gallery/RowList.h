// RowList: the scrolled view that holds one FileRow per file, stacked top
// down, and says how to fill it while it is empty. It keeps its scroll bar's
// range to the rows' height. Window thread; owns the rows as child views.
#pragma once

#include <string>

#include "interface/View.h"

namespace gallery {

class FileRow;
class StatusLine;

class RowList : public BView {
 public:
  RowList(BRect frame, StatusLine* status);

  void Draw(BRect updateRect) override;
  void FrameResized(float width, float height) override;
  void MessageReceived(BMessage* message) override;

  void AddRow(const std::string& name);
  // The name of the row removed, or "" when there was none.
  std::string RemoveLast();
  int32 CountRows() const { return CountChildren(); }

 private:
  void Remove(FileRow* row);
  void RowsChanged();  // restacks the rows and fits the scroll bar

  StatusLine* status_;
};

}  // namespace gallery
