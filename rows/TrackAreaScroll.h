// The track area's vertical scroll bar follows its rows: FitTrackAreaToRows sets the
// bar's range and proportion from the rows' extent against the height of the area, so
// that every row can be scrolled into view. Call it whenever a row is added to or
// removed from the area; once called, the scroll view refits the bar itself whenever it
// is resized. Window thread, window locked.
#pragma once

class BScrollView;

void FitTrackAreaToRows(BScrollView* scroll_view);
