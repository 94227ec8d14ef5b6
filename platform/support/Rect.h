// BRect: a rectangle whose right and bottom edges are inside it, so the
// rectangle (0, 0, 79, 79) covers 80 x 80 pixels and its Width() is 79.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "support/Point.h"
#include "support/SupportDefs.h"

// Stores four edges and derives sizes, tests and new rectangles from them. Edges are not reordered
// or checked when set, so a rectangle can be invalid, and IsValid tells. InsetBy, OffsetBy and
// OffsetTo change the object and return it for chaining; their Copy forms work on a temporary and
// leave the original alone.
class BRect {
 public:
  // An invalid rectangle (right < left), as the platform's default.
  constexpr BRect() : left(0), top(0), right(-1), bottom(-1) {}
  constexpr BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
  constexpr BRect(BPoint leftTop, BPoint rightBottom)
      : left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y) {}

  constexpr void Set(float l, float t, float r, float b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }

  constexpr float Width() const { return right - left; }
  constexpr float Height() const { return bottom - top; }
  // Rounds a fractional width up: edges 0 and 78.5 give 79. Like Width(), this is a distance
  // between edges, one less than the pixels covered when the edges are whole.
  int32 IntegerWidth() const { return static_cast<int32>(std::ceil(right - left)); }
  int32 IntegerHeight() const { return static_cast<int32>(std::ceil(bottom - top)); }
  // Equal edges are valid: (5, 5, 5, 5) covers one pixel and has width 0.
  constexpr bool IsValid() const { return left <= right && top <= bottom; }

  constexpr BPoint LeftTop() const { return BPoint(left, top); }
  constexpr BPoint RightBottom() const { return BPoint(right, bottom); }
  constexpr BPoint LeftBottom() const { return BPoint(left, bottom); }
  constexpr BPoint RightTop() const { return BPoint(right, top); }

  constexpr bool Contains(BPoint p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
  constexpr bool Contains(const BRect& r) const {
    return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
  }
  // Sharing an edge is enough, as edges belong to the rectangle: (0, 0, 9, 9) and (9, 9, 20, 20)
  // meet at (9, 9).
  constexpr bool Intersects(const BRect& r) const {
    return IsValid() && r.IsValid() && std::max(left, r.left) <= std::min(right, r.right) &&
           std::max(top, r.top) <= std::min(bottom, r.bottom);
  }

  // Negative amounts grow the rectangle. Too large an inset makes it invalid: (0, 0, 9, 9) inset
  // by 5 becomes (5, 5, 4, 4).
  constexpr BRect& InsetBy(float dx, float dy) {
    left += dx;
    top += dy;
    right -= dx;
    bottom -= dy;
    return *this;
  }
  constexpr BRect& InsetBy(BPoint d) { return InsetBy(d.x, d.y); }
  constexpr BRect& OffsetBy(float dx, float dy) {
    left += dx;
    top += dy;
    right += dx;
    bottom += dy;
    return *this;
  }
  constexpr BRect& OffsetBy(BPoint d) { return OffsetBy(d.x, d.y); }
  // Moves by the difference, so the size is kept: (5, 5, 14, 14) sent to (10, 20) becomes (10, 20,
  // 19, 29).
  constexpr BRect& OffsetTo(float x, float y) { return OffsetBy(x - left, y - top); }
  constexpr BRect& OffsetTo(BPoint p) { return OffsetTo(p.x, p.y); }
  constexpr BRect InsetByCopy(float dx, float dy) const { return BRect(*this).InsetBy(dx, dy); }
  constexpr BRect OffsetByCopy(float dx, float dy) const { return BRect(*this).OffsetBy(dx, dy); }
  constexpr BRect OffsetToCopy(float x, float y) const { return BRect(*this).OffsetTo(x, y); }

  // Intersection and union.
  constexpr BRect operator&(const BRect& r) const {
    // Without overlap the result is invalid: (0, 0, 9, 9) and (20, 20, 29, 29) give (20, 20, 9,
    // 9).
    return BRect(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom));
  }
  constexpr BRect operator|(const BRect& r) const {
    // An invalid rectangle adds nothing, so a union can be gathered starting from a default BRect.
    if (!IsValid()) return r;
    if (!r.IsValid()) return *this;
    return BRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom));
  }
  constexpr bool operator==(const BRect& r) const {
    return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
  }
  constexpr bool operator!=(const BRect& r) const { return !(*this == r); }

  void PrintToStream() const { std::printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", left, top, right, bottom); }

  float left;
  float top;
  float right;
  float bottom;
};
