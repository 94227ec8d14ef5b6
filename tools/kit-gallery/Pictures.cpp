/*
 * Paints the button faces with plain view calls and hands them back as pictures. Record supplies
 * the view and brackets the drawing, while the two public functions give it the bounds and a
 * lambda that paints the layers from the bottom up.
 */
#include "Pictures.h"

#include <cmath>

#include "interface/View.h"

namespace gallery {
namespace {

constexpr rgb_color kFace{219, 219, 219, 255};
constexpr rgb_color kPressedFace{184, 184, 184, 255};
constexpr rgb_color kLight{255, 255, 255, 255};
constexpr rgb_color kShadow{128, 128, 128, 255};
constexpr rgb_color kDark{64, 64, 64, 255};
constexpr rgb_color kArrowColor{40, 40, 40, 255};
constexpr rgb_color kPadOff{96, 96, 104, 255};
constexpr rgb_color kPadOn{255, 150, 30, 255};

template <typename Paint>
BPicture Record(BRect bounds, Paint&& paint) {
  BView canvas(bounds, "canvas", B_FOLLOW_NONE, 0);
  BPicture picture;
  canvas.BeginPicture(&picture);
  paint(canvas, bounds);
  canvas.EndPicture();
  return picture;
}

void Bevel(BView& v, BRect r, rgb_color topLeft, rgb_color bottomRight) {
  v.SetHighColor(topLeft);
  v.StrokeLine(BPoint(r.left, r.bottom), BPoint(r.left, r.top));
  v.StrokeLine(BPoint(r.right, r.top));
  v.SetHighColor(bottomRight);
  // Starts a pixel below the top, and the bottom edge ends a pixel from the left, so both shared
  // corners keep the first colour.
  v.StrokeLine(BPoint(r.right, r.top + 1), BPoint(r.right, r.bottom));
  v.StrokeLine(BPoint(r.left + 1, r.bottom));
}

}  // namespace

BPicture ArrowPicture(Arrow direction, bool pressed) {
  return Record(kArrowBounds, [&](BView& v, BRect r) {
    v.SetHighColor(pressed ? kPressedFace : kFace);
    v.FillRect(r);
    v.SetHighColor(kDark);
    v.StrokeRect(r);
    r.InsetBy(1, 1);
    // Swapping the two colours turns the raised edge into a sunken one.
    if (pressed) {
      Bevel(v, r, kShadow, kLight);
    } else {
      Bevel(v, r, kLight, kShadow);
    }
    // Pressed in, the arrow sinks by a pixel with the face.
    const float shift = pressed ? 1 : 0;
    // Whole-pixel corners: the painter leaves holes along slanted edges between pixel centres.
    const float cx = std::floor((r.left + r.right) / 2) + shift, cy = std::floor((r.top + r.bottom) / 2) + shift;
    // The raised centre is (11, 10), so a left arrow has its tip at x 6 and its base at x 16, from
    // y 5 to 15; a right arrow is its mirror image.
    const float tip = direction == Arrow::kLeft ? -5 : 5;
    v.SetHighColor(kArrowColor);
    v.FillTriangle(BPoint(cx + tip, cy), BPoint(cx - tip, cy - 5), BPoint(cx - tip, cy + 5));
  });
}

BPicture PadPicture(bool lit) {
  return Record(kPadBounds, [&](BView& v, BRect r) {
    v.SetHighColor(kDark);
    v.FillRoundRect(r, 3, 3);
    // What stays visible of the first fill is a dark rim 2 pixels wide around a face of 12.
    r.InsetBy(2, 2);
    v.SetHighColor(lit ? kPadOn : kPadOff);
    v.FillRoundRect(r, 2, 2);
  });
}

}  // namespace gallery
