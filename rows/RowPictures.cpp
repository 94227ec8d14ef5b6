/*
 * Fetches a row's button pictures by resource id and, where GetAppPicture gives null, records a
 * bordered square instead. The constructor does all the loading through Load, so the accessors
 * only lend out pointers that last as long as the object.
 */
#include "rows/RowPictures.h"

#include "interface/View.h"
#include "util/AppUtils.h"

namespace {

constexpr float kStepSide = 19;
constexpr float kLinkSide = 8;
constexpr rgb_color kOutline = {64, 64, 64, 255};
constexpr rgb_color kFace = {219, 219, 219, 255};
constexpr rgb_color kLit = {255, 203, 0, 255};
constexpr rgb_color kGreyed = {160, 160, 160, 255};

// A square of `side` pixels: the face filled, then the outline.
std::unique_ptr<BPicture> PlainSquare(float side, rgb_color face) {
  auto picture = std::make_unique<BPicture>();
  // BRect includes both edges, so a 19-pixel square runs from 0 to 18.
  BView scratch(BRect(0, 0, side - 1, side - 1), "plain", B_FOLLOW_NONE, 0);
  scratch.BeginPicture(picture.get());
  scratch.SetHighColor(face);
  scratch.FillRect(BRect(0, 0, side - 1, side - 1));
  scratch.SetHighColor(kOutline);
  scratch.StrokeRect(BRect(0, 0, side - 1, side - 1));
  scratch.EndPicture();
  return picture;
}

}  // namespace

// Members are initialised in the order the class declares them: loaded_ must stay ahead of the
// pictures, since Load increments it while they are being made.
RowPictures::RowPictures()
    : step_on_(Load(101, Plain::kStepOn)),
      step_off_(Load(100, Plain::kStepOff)),
      link_off_(Load(4, Plain::kLinkOff)),
      link_on_(Load(5, Plain::kLinkOn)),
      link_disabled_(Load(10, Plain::kLinkDisabled)) {}

std::unique_ptr<BPicture> RowPictures::Load(uint32 id, Plain stand_in) {
  if (std::unique_ptr<BPicture> loaded{GetAppPicture(id)}) {
    loaded_++;
    return loaded;
  }
  switch (stand_in) {
    case Plain::kStepOn: return PlainSquare(kStepSide, kLit);
    case Plain::kStepOff: return PlainSquare(kStepSide, kFace);
    case Plain::kLinkOff: return PlainSquare(kLinkSide, kFace);
    case Plain::kLinkOn: return PlainSquare(kLinkSide, kLit);
    case Plain::kLinkDisabled: return PlainSquare(kLinkSide, kGreyed);
  }
  // Not reached for a named Plain value, as each case returns.
  return nullptr;
}
