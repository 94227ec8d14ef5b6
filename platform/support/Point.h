// BPoint: a position in a view's or the screen's coordinates (float).
#pragma once

#include <cstdio>

// Holds a pair of floats with component-wise arithmetic, usable in constant expressions. The
// compound operators change the point and return it, while the others build a new one.
class BPoint {
 public:
  constexpr BPoint() = default;
  constexpr BPoint(float x_, float y_) : x(x_), y(y_) {}

  constexpr void Set(float x_, float y_) {
    x = x_;
    y = y_;
  }
  void PrintToStream() const { std::printf("BPoint(x:%.0f, y:%.0f)\n", x, y); }

  constexpr BPoint operator+(const BPoint& o) const { return BPoint(x + o.x, y + o.y); }
  constexpr BPoint operator-(const BPoint& o) const { return BPoint(x - o.x, y - o.y); }
  constexpr BPoint operator-() const { return BPoint(-x, -y); }
  constexpr BPoint& operator+=(const BPoint& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr BPoint& operator-=(const BPoint& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares exactly, without tolerance, so results of rounded arithmetic may differ, and a NaN
  // coordinate equals nothing, itself included.
  constexpr bool operator==(const BPoint& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const BPoint& o) const { return !(*this == o); }

  float x = 0;
  float y = 0;
};

// Also the value of a default-constructed point.
inline constexpr BPoint B_ORIGIN(0, 0);
