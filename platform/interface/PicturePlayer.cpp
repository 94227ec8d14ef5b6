/*
 * Replays a picture stream as calls on a DrawTarget, or only checks it when there is no target.
 * Play cuts the stream into op, size and payload and gives each payload its own reader. Step
 * decodes the arguments and hands a lambda to Done, which runs it only if the payload was used up
 * exactly. Checking and drawing thus share one parser; only nested pictures take separate paths.
 * Operations ahead of a malformed one have already been drawn when Play returns false.
 */
#include "interface/PicturePlayer.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "interface/Bitmap.h"
#include "interface/DrawTarget.h"
#include "interface/Font.h"
#include "interface/Picture.h"
#include "interface/PictureFormat.h"
#include "interface/PictureReader.h"

namespace zolt {

namespace {

// Per thread rather than an argument, because nested pictures are drawn through
// target_->DrawPicture, which has no depth parameter; a Play started from there on this thread is
// still counted.
thread_local int tDepth = 0;

// Counts nesting on this thread, so that a hostile stream cannot recurse without end.
class DepthGuard {
 public:
  DepthGuard() { ++tDepth; }
  ~DepthGuard() { --tDepth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  // The constructor has already counted this level: the outermost Play sees 1, the eighth passes
  // with 8 <= 8 and the ninth is refused.
  bool Ok() const { return tDepth <= kMaxPictureDepth; }
};

// The image of a bitmap op, or null when its bounds, colour space, row size and pixels disagree.
std::unique_ptr<BBitmap> ReadImage(PictureReader& in) {
  const BRect bounds = in.GetRect();
  const auto space = static_cast<color_space>(in.Get32());
  const int32 rowBytes = static_cast<int32>(in.Get32());
  if (!in.Ok() || rowBytes <= 0 || !std::isfinite(bounds.top) || !std::isfinite(bounds.bottom)) return nullptr;
  const double rows = std::floor(double(bounds.bottom) - bounds.top + 1.0);
  // Bounds are inclusive, so top 0 and bottom 9 make 10 rows, and 40 bytes per row need exactly
  // 400 bytes left. Working in double keeps the product from overflowing, and testing before the
  // bitmap is made means the claimed height is backed by bytes really present.
  if (rows < 1 || double(rowBytes) * rows != double(in.Left())) return nullptr;
  auto bitmap = std::make_unique<BBitmap>(bounds, space);
  // The bitmap works out its own row size from the width and colour space; unless it agrees with
  // the stream, the raw copy below would not line up.
  if (!bitmap->IsValid() || bitmap->BytesPerRow() != rowBytes || size_t(bitmap->BitsLength()) != in.Left()) {
    return nullptr;
  }
  const auto pixels = in.GetBytes(in.Left());
  bitmap->SetBits(pixels.data(), int32(pixels.size()), 0, space);
  return bitmap;
}

std::vector<BPoint> ReadPoints(PictureReader& in) {
  std::vector<BPoint> points;
  // Also what lets the loop end: a failed read does not advance, so with 20 bytes the last 4 would
  // stay left for good. The empty result makes both callers reject the operation.
  if (in.Left() % 8 != 0) return points;
  points.reserve(in.Left() / 8);
  while (in.Left() > 0) points.push_back(in.GetPoint());
  return points;
}

// The state of one stream's replay. pushes_ counts the states this picture has open, so that its
// pops cannot reach states pushed by whoever is drawing it.
class Player {
 public:
  Player(DrawTarget* target, BPoint offset) : target_(target), offset_(offset) {}

  // One operation; false when it is malformed.
  bool Step(PictureOp op, PictureReader& in) {
    switch (op) {
      case PictureOp::kHighColor: {
        const rgb_color c = in.GetColor();
        return Done(in, [&](DrawTarget& t) { t.SetHighColor(c); });
      }
      case PictureOp::kLowColor: {
        const rgb_color c = in.GetColor();
        return Done(in, [&](DrawTarget& t) { t.SetLowColor(c); });
      }
      case PictureOp::kPenSize: {
        const float size = in.GetFloat();
        return Done(in, [&](DrawTarget& t) { t.SetPenSize(size); });
      }
      case PictureOp::kDrawingMode: {
        const uint32 mode = in.Get32();
        // A failed read gives mode 0, which passes here and is refused by Done.
        if (mode > B_OP_ALPHA) return false;
        return Done(in, [&](DrawTarget& t) { t.SetDrawingMode(static_cast<drawing_mode>(mode)); });
      }
      case PictureOp::kOrigin: {
        const BPoint origin = in.GetPoint();
        // Origins are recorded relative to the picture: a recorded (10, 5) played at offset (100,
        // 20) sets (110, 25). A stream without this op is not moved by offset_ at all.
        return Done(in, [&](DrawTarget& t) { t.SetOrigin(origin + offset_); });
      }
      case PictureOp::kFont: return Font(in);
      case PictureOp::kPushState:
        // Counted inside the lambda, so pushes_ stays 0 when only checking.
        return Done(in, [&](DrawTarget& t) {
          t.PushState();
          ++pushes_;
        });
      case PictureOp::kPopState:
        return Done(in, [&](DrawTarget& t) {
          if (pushes_ == 0) return;
          t.PopState();
          --pushes_;
        });
      case PictureOp::kStrokeLine: {
        // Declarators are initialised left to right, so a is the first point in the stream. As
        // arguments of a single call, the two reads would have no fixed order.
        const BPoint a = in.GetPoint(), b = in.GetPoint();
        return Done(in, [&](DrawTarget& t) { t.StrokeLine(a, b); });
      }
      case PictureOp::kStrokeRect:
      case PictureOp::kFillRect:
      case PictureOp::kStrokeEllipse:
      case PictureOp::kFillEllipse: return RectOp(op, in);
      case PictureOp::kFillRectWith: {
        const BRect r = in.GetRect();
        const rgb_color c = in.GetColor();
        return Done(in, [&](DrawTarget& t) { t.FillRectWith(r, c); });
      }
      case PictureOp::kStrokeRoundRect:
      case PictureOp::kFillRoundRect:
      case PictureOp::kStrokeArc:
      case PictureOp::kFillArc: return RectTwoFloatsOp(op, in);
      case PictureOp::kStrokePolygon: {
        const uint8 closed = in.Get8();
        const std::vector<BPoint> points = ReadPoints(in);
        if (closed > 1 || points.empty()) return false;
        return Done(in, [&](DrawTarget& t) { t.StrokePolygon(points, closed != 0); });
      }
      case PictureOp::kFillPolygon: {
        const std::vector<BPoint> points = ReadPoints(in);
        // Done would accept an empty payload, as no read failed and nothing is left, so the
        // minimum of one point is tested here.
        if (points.empty()) return false;
        return Done(in, [&](DrawTarget& t) { t.FillPolygon(points); });
      }
      case PictureOp::kStrokeTriangle:
      case PictureOp::kFillTriangle: {
        const BPoint a = in.GetPoint(), b = in.GetPoint(), c = in.GetPoint();
        const bool fill = op == PictureOp::kFillTriangle;
        return Done(in, [&](DrawTarget& t) { fill ? t.FillTriangle(a, b, c) : t.StrokeTriangle(a, b, c); });
      }
      case PictureOp::kDrawString: {
        const BPoint baseline = in.GetPoint();
        const auto bytes = in.GetBytes(in.Left());
        const std::string text(bytes.begin(), bytes.end());
        return Done(in, [&](DrawTarget& t) { t.DrawString(text.c_str(), int32(text.size()), baseline); });
      }
      case PictureOp::kDrawBitmap: {
        const BRect src = in.GetRect(), dst = in.GetRect();
        // Must be read last, since ReadImage takes everything left as pixels. The bitmap is freed
        // when this case returns.
        const auto image = ReadImage(in);
        return image != nullptr && Done(in, [&](DrawTarget& t) { t.DrawBitmap(image.get(), src, dst); });
      }
      case PictureOp::kTileBitmap: {
        const BRect area = in.GetRect();
        const BPoint phase = in.GetPoint();
        const auto image = ReadImage(in);
        return image != nullptr && Done(in, [&](DrawTarget& t) { t.TileBitmap(image.get(), area, phase); });
      }
      case PictureOp::kDrawPicture: return Nested(in);
    }
    // Reached by op values outside the enum, since Play casts the raw 16 bits unchecked.
    return false;
  }

  // Pops what the picture pushed and did not pop.
  void Finish() {
    // Play calls this after a malformed operation too. Three pushes and one pop leave pushes_ at
    // 2, so two states are popped here.
    for (; pushes_ > 0 && target_ != nullptr; --pushes_) target_->PopState();
  }

 private:
  // Refuses payloads both too short and too long: for kPenSize, 3 bytes fail the read and 8 leave
  // 4 over. Callers read all arguments first, so zeros from a failed read do not reach the target.
  template <typename F>
  bool Done(PictureReader& in, F&& apply) {
    if (!in.Ok() || in.Left() != 0) return false;
    if (target_ != nullptr) apply(*target_);
    return true;
  }

  bool Font(PictureReader& in) {
    const float size = in.GetFloat(), rotation = in.GetFloat();
    const uint16 face = in.Get16();
    const auto name = in.GetBytes(in.Left());
    // The family is whatever follows the 10 fixed bytes. If one of those reads failed, GetBytes
    // gives an empty span and the operation is refused here.
    if (name.empty() || name.size() > size_t(B_FONT_FAMILY_LENGTH)) return false;
    const std::string family(name.begin(), name.end());
    // A NUL inside would cut c_str() short and name another family than the bytes do.
    if (family.find('\0') != std::string::npos) return false;
    BFont font(family.c_str(), face, size);
    font.SetRotation(rotation);
    return Done(in, [&](DrawTarget& t) { t.SetFont(font); });
  }

  bool RectOp(PictureOp op, PictureReader& in) {
    const BRect r = in.GetRect();
    return Done(in, [&](DrawTarget& t) {
      switch (op) {
        case PictureOp::kStrokeRect: return t.StrokeRect(r);
        case PictureOp::kFillRect: return t.FillRect(r);
        case PictureOp::kStrokeEllipse: return t.StrokeEllipse(r);
        // Stands for kFillEllipse, the only other op Step sends here.
        default: return t.FillEllipse(r);
      }
    });
  }

  bool RectTwoFloatsOp(PictureOp op, PictureReader& in) {
    const BRect r = in.GetRect();
    // Radii for the round rects, start and arc angles for the arcs.
    const float a = in.GetFloat(), b = in.GetFloat();
    return Done(in, [&](DrawTarget& t) {
      switch (op) {
        case PictureOp::kStrokeRoundRect: return t.StrokeRoundRect(r, a, b);
        case PictureOp::kFillRoundRect: return t.FillRoundRect(r, a, b);
        case PictureOp::kStrokeArc: return t.StrokeArc(r, a, b);
        default: return t.FillArc(r, a, b);
      }
    });
  }

  bool Nested(PictureReader& in) {
    const BPoint where = in.GetPoint();
    const auto stream = in.GetBytes(in.Left());
    if (!in.Ok()) return false;
    // Only checking: recurse directly, one level deeper in tDepth. The position does not matter as
    // nothing is drawn.
    if (target_ == nullptr) return PicturePlayer::Play(stream, nullptr, BPoint());
    BPicture nested;
    nested.MutableData().assign(stream.begin(), stream.end());
    target_->DrawPicture(&nested, where);
    return true;
  }

  DrawTarget* target_;
  BPoint offset_;
  int32 pushes_ = 0;
};

}  // namespace

bool PicturePlayer::Play(std::span<const uint8> data, DrawTarget* target, BPoint offset) {
  const DepthGuard depth;
  if (!depth.Ok()) return false;
  Player player(target, offset);
  PictureReader in(data);
  bool ok = true;
  while (ok && in.Left() > 0) {
    const auto op = static_cast<PictureOp>(in.Get16());
    const uint32 size = in.Get32();
    const auto payload = in.GetBytes(size);
    // Confined to this payload, so an operation cannot read into the next one.
    PictureReader args(payload);
    // in.Ok() comes first: with 5 stray bytes at the end, the op is read but the size fails, and
    // Step must not run on the empty payload.
    ok = in.Ok() && player.Step(op, args);
  }
  player.Finish();
  return ok;
}

}  // namespace zolt
