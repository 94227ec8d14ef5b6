// Debug checks that a caller holds a window's lock, for the kit methods that change a window's
// views or its own state once attached. In debug builds a caller without the lock aborts with
// the method's name; release builds check nothing. Checked: BView's AddChild, RemoveChild,
// MoveTo, ResizeTo, ScrollTo, SetFlags, Show, Hide, MakeFocus, SetViewColor, SetViewBitmap,
// ClearViewBitmap, SetFont and Invalidate; BControl's SetLabel, SetValue and SetEnabled;
// BTextControl's and BStringView's SetText; BBox's SetLabel; BWindow's AddChild, RemoveChild,
// MoveTo, ResizeTo, SetSizeLimits, SetTitle, SetPulseRate, AddShortcut and RemoveShortcut.
#pragma once

#include "support/Debug.h"

class BWindow;

namespace zolt {
// True for no window (a view not attached), a window being deleted, or one whose lock the
// calling thread holds.
[[nodiscard]] bool HoldsWindowLock(const BWindow* window);
}  // namespace zolt

#define ZOLT_ASSERT_WINDOW_LOCKED(window) ZOLT_DEBUG_ASSERT(zolt::HoldsWindowLock(window))
