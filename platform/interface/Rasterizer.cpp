#include "interface/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zolt {

namespace {

constexpr int32 kFar = 1 << 24;

using int128 = __int128;

int128 FloorDiv(int128 a, int128 b) {  // b > 0
  const int128 q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

int128 CeilDiv(int128 a, int128 b) { return -FloorDiv(-a, b); }

bool AllFinite(std::span<const BPoint> points) {
  return std::all_of(points.begin(), points.end(),
                     [](const BPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

struct Run {
  int32 x0, x1;
};

}  // namespace

int32 RoundCoord(float v) {
  if (!(v == v)) return kFar;
  const double c = std::clamp<double>(v, -kFar, kFar) + 0.5;
  // floor without the library call (this runs for every coordinate drawn); c is far inside int64.
  const auto t = static_cast<int64>(c);
  return static_cast<int32>(double(t) > c ? t - 1 : t);
}

IRect RoundRect(const BRect& r) {
  return IRect{RoundCoord(r.left), RoundCoord(r.top), RoundCoord(r.right), RoundCoord(r.bottom)};
}

// A shape given row by row: one run [xl, xr] per row, or none.
class Rasterizer::Rows {
 public:
  explicit Rows(int32 top, int32 bottom) : top(top), bottom(bottom) {}
  virtual ~Rows() = default;
  virtual bool Row(int32 y, int32* xl, int32* xr) const = 0;
  const int32 top;
  const int32 bottom;
};

namespace {

// The pixels whose centres lie inside the ellipse inscribed in r, mirrored so
// that the shape is exactly symmetric and touches all four edges of r.
class EllipseRows final : public Rasterizer::Rows {
 public:
  explicit EllipseRows(IRect r)
      : Rows(r.top, r.bottom),
        sum_x_(int64(r.left) + r.right),
        cx_(sum_x_ / 2.0),
        cy_((double(r.top) + r.bottom) / 2.0),
        rx_((double(r.right) - r.left) / 2.0 + 0.5),
        ry_((double(r.bottom) - r.top) / 2.0 + 0.5) {}

  bool Row(int32 y, int32* xl, int32* xr) const override {
    if (y < top || y > bottom) return false;
    const double dy = (y - cy_) / ry_;
    const double q = 1.0 - dy * dy;
    const double hw = q > 0 ? rx_ * std::sqrt(q) : 0.0;
    int64 left = static_cast<int64>(std::ceil(cx_ - hw));
    if (left > sum_x_ - left) left = static_cast<int64>(std::floor(cx_));
    *xl = static_cast<int32>(left);
    *xr = static_cast<int32>(sum_x_ - left);
    return true;
  }

 private:
  int64 sum_x_;
  double cx_, cy_, rx_, ry_;
};

// A rectangle whose corners are the quarters of an ellipse of the radii.
class RoundRectRows final : public Rasterizer::Rows {
 public:
  RoundRectRows(IRect r, float xRadius, float yRadius)
      : Rows(r.top, r.bottom),
        r_(r),
        ex_(std::clamp<int32>(RoundCoord(2 * xRadius), 0, r.right - r.left)),
        ey_(std::clamp<int32>(RoundCoord(2 * yRadius), 0, r.bottom - r.top)),
        corner_(IRect{0, 0, ex_, ey_}) {}

  bool Row(int32 y, int32* xl, int32* xr) const override {
    if (y < top || y > bottom || r_.left > r_.right) return false;
    int32 k = -1;
    if (y - top <= ey_ / 2) {
      k = y - top;
    } else if (bottom - y <= ey_ / 2) {
      k = ey_ - (bottom - y);
    }
    int32 cl = 0, cr = ex_;
    if (k >= 0) corner_.Row(k, &cl, &cr);
    *xl = r_.left + cl;
    *xr = r_.right - (ex_ - cr);
    return true;
  }

 private:
  IRect r_;
  int32 ex_, ey_;
  EllipseRows corner_;
};

enum class RowMode { kFill, kOutline, kRing };

// The runs of row y: the whole row (fill), its one-pixel boundary (outline:
// pixels with a 4-neighbour outside the shape), or outer minus inner (ring).
int RowRuns(const Rasterizer::Rows& outer, const Rasterizer::Rows* inner, RowMode mode, int32 y, Run runs[2]) {
  int32 xl, xr;
  if (!outer.Row(y, &xl, &xr) || xl > xr) return 0;
  int32 il = xr + 1, ir = xl - 1;  // interior left out of the runs
  if (mode == RowMode::kOutline) {
    int32 ul, ur, dl, dr;
    if (outer.Row(y - 1, &ul, &ur) && outer.Row(y + 1, &dl, &dr)) {
      il = std::max({xl + 1, ul, dl});
      ir = std::min({xr - 1, ur, dr});
    }
  } else if (mode == RowMode::kRing && inner != nullptr) {
    if (!inner->Row(y, &il, &ir)) il = xr + 1, ir = xl - 1;
  }
  if (il > ir) {
    runs[0] = Run{xl, xr};
    return 1;
  }
  int n = 0;
  if (xl <= il - 1) runs[n++] = Run{xl, il - 1};
  if (ir + 1 <= xr) runs[n++] = Run{ir + 1, xr};
  return n;
}

bool AngleInArc(double angle, double start, double sweep) {
  if (sweep < 0) {
    start += sweep;
    sweep = -sweep;
  }
  if (sweep >= 360.0) return true;
  const double rel = std::fmod(std::fmod(angle - start, 360.0) + 360.0, 360.0);
  return rel <= sweep;
}

}  // namespace

void Rasterizer::AddClipped(int32 y, int32 x0, int32 x1) {
  if (y < bounds_.top || y > bounds_.bottom) return;
  out_.Add(y, std::max(x0, bounds_.left), std::min(x1, bounds_.right));
}

void Rasterizer::ThinLine(int32 x0, int32 y0, int32 x1, int32 y1) {
  const int64 adx = std::abs(int64(x1) - x0);
  const int64 ady = std::abs(int64(y1) - y0);
  if (ady == 0) {
    // Level: one run, with no per-pixel division or sort.
    return AddClipped(y0, std::max(std::min(x0, x1), bounds_.left), std::min(std::max(x0, x1), bounds_.right));
  }
  if (adx >= ady) {
    if (x0 > x1) std::swap(x0, x1), std::swap(y0, y1);
    const int64 dx = int64(x1) - x0, dy = int64(y1) - y0;
    const int32 from = std::max(x0, bounds_.left), to = std::min(x1, bounds_.right);
    for (int32 x = from; x <= to; ++x) {
      const int64 y = dx == 0 ? y0 : y0 + FloorDiv(2 * (int64(x) - x0) * dy + dx, 2 * dx);
      AddClipped(static_cast<int32>(y), x, x);
    }
  } else {
    if (y0 > y1) std::swap(x0, x1), std::swap(y0, y1);
    const int64 dx = int64(x1) - x0, dy = int64(y1) - y0;
    const int32 from = std::max(y0, bounds_.top), to = std::min(y1, bounds_.bottom);
    for (int32 y = from; y <= to; ++y) {
      const int64 x = dx == 0 ? x0 : x0 + FloorDiv(2 * (int64(y) - y0) * dx + dy, 2 * dy);
      if (x >= bounds_.left && x <= bounds_.right) out_.AddPixel(static_cast<int32>(x), y);
    }
  }
}

void Rasterizer::ThickLine(BPoint from, BPoint to, float penSize) {
  const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
  const double len = std::hypot(dx, dy);
  const double ux = len > 0 ? dx / len : 1.0, uy = len > 0 ? dy / len : 0.0;
  const double h = penSize / 2.0;
  // Half a pixel past each end, so that the end pixels belong to the line as with a thin pen.
  const double ax = from.x - ux * (len > 0 ? 0.5 : h), ay = from.y - uy * (len > 0 ? 0.5 : h);
  const double bx = to.x + ux * (len > 0 ? 0.5 : h), by = to.y + uy * (len > 0 ? 0.5 : h);
  const double nx = -uy * h, ny = ux * h;
  const BPoint quad[4] = {BPoint(float(ax + nx), float(ay + ny)), BPoint(float(bx + nx), float(by + ny)),
                          BPoint(float(bx - nx), float(by - ny)), BPoint(float(ax - nx), float(ay - ny))};
  ScanFill(quad, false);
}

void Rasterizer::Line(BPoint from, BPoint to, float penSize) {
  const BPoint ends[2] = {from, to};
  if (!AllFinite(ends)) return;
  if (penSize <= 1.5f || !std::isfinite(penSize)) {
    ThinLine(RoundCoord(from.x), RoundCoord(from.y), RoundCoord(to.x), RoundCoord(to.y));
  } else {
    ThickLine(from, to, std::min(penSize, float(kFar)));
  }
}

void Rasterizer::FillRect(IRect r) {
  for (int32 y = std::max(r.top, bounds_.top); y <= std::min(r.bottom, bounds_.bottom); ++y) {
    AddClipped(y, r.left, r.right);
  }
}

void Rasterizer::StrokeRect(IRect r, int32 pen) {
  pen = std::max(pen, 1);
  const IRect inner{r.left + pen, r.top + pen, r.right - pen, r.bottom - pen};
  if (inner.Empty()) return FillRect(r);
  // Top to bottom, so that the runs come in order and need no sort.
  FillRect(IRect{r.left, r.top, r.right, inner.top - 1});
  for (int32 y = std::max(inner.top, bounds_.top); y <= std::min(inner.bottom, bounds_.bottom); ++y) {
    AddClipped(y, r.left, inner.left - 1);
    AddClipped(y, inner.right + 1, r.right);
  }
  FillRect(IRect{r.left, inner.bottom + 1, r.right, r.bottom});
}

void Rasterizer::PaintRows(const Rows& outer, const Rows* inner) {
  // inner == &outer asks for the one-pixel outline; nullptr for the whole shape.
  const RowMode mode = inner == nullptr ? RowMode::kFill : inner == &outer ? RowMode::kOutline : RowMode::kRing;
  Run runs[2];
  for (int32 y = std::max(outer.top, bounds_.top); y <= std::min(outer.bottom, bounds_.bottom); ++y) {
    const int n = RowRuns(outer, inner, mode, y, runs);
    for (int i = 0; i < n; ++i) AddClipped(y, runs[i].x0, runs[i].x1);
  }
}

void Rasterizer::FillEllipse(IRect r) {
  if (!r.Empty()) PaintRows(EllipseRows(r), nullptr);
}

void Rasterizer::StrokeEllipse(IRect r, int32 pen) {
  if (r.Empty()) return;
  const EllipseRows outer(r);
  const IRect in{r.left + pen, r.top + pen, r.right - pen, r.bottom - pen};
  if (pen <= 1) return PaintRows(outer, &outer);
  if (in.Empty()) return PaintRows(outer, nullptr);
  const EllipseRows inner(in);
  PaintRows(outer, &inner);
}

void Rasterizer::FillRoundRect(IRect r, float xRadius, float yRadius) {
  if (!r.Empty()) PaintRows(RoundRectRows(r, xRadius, yRadius), nullptr);
}

void Rasterizer::StrokeRoundRect(IRect r, float xRadius, float yRadius, int32 pen) {
  if (r.Empty()) return;
  const RoundRectRows outer(r, xRadius, yRadius);
  const IRect in{r.left + pen, r.top + pen, r.right - pen, r.bottom - pen};
  if (pen <= 1) return PaintRows(outer, &outer);
  if (in.Empty()) return PaintRows(outer, nullptr);
  const RoundRectRows inner(in, std::max(0.0f, xRadius - pen), std::max(0.0f, yRadius - pen));
  PaintRows(outer, &inner);
}

void Rasterizer::ArcRows(const Rows& fill, const Rows* inner, bool outline, IRect r, float startAngle, float arcAngle) {
  if (!std::isfinite(startAngle) || !std::isfinite(arcAngle)) return;
  const RowMode mode = outline ? RowMode::kOutline : inner != nullptr ? RowMode::kRing : RowMode::kFill;
  const double cx = (double(r.left) + r.right) / 2.0, cy = (double(r.top) + r.bottom) / 2.0;
  const double rx = (double(r.right) - r.left) / 2.0 + 0.5, ry = (double(r.bottom) - r.top) / 2.0 + 0.5;
  Run runs[2];
  for (int32 y = std::max(fill.top, bounds_.top); y <= std::min(fill.bottom, bounds_.bottom); ++y) {
    const int n = RowRuns(fill, inner, mode, y, runs);
    for (int i = 0; i < n; ++i) {
      for (int32 x = std::max(runs[i].x0, bounds_.left); x <= std::min(runs[i].x1, bounds_.right); ++x) {
        const double dx = (x - cx) / rx, dy = (cy - y) / ry;
        const bool centre = dx == 0 && dy == 0;
        const double angle = std::atan2(dy, dx) * 180.0 / M_PI;
        if ((centre && mode == RowMode::kFill) || AngleInArc(angle, startAngle, arcAngle)) out_.AddPixel(x, y);
      }
    }
  }
}

void Rasterizer::FillArc(IRect r, float startAngle, float arcAngle) {
  if (!r.Empty()) ArcRows(EllipseRows(r), nullptr, false, r, startAngle, arcAngle);
}

void Rasterizer::StrokeArc(IRect r, float startAngle, float arcAngle, int32 pen) {
  if (r.Empty()) return;
  const EllipseRows outer(r);
  const IRect in{r.left + pen, r.top + pen, r.right - pen, r.bottom - pen};
  if (pen <= 1 || in.Empty()) return ArcRows(outer, nullptr, pen <= 1, r, startAngle, arcAngle);
  const EllipseRows inner(in);
  ArcRows(outer, &inner, false, r, startAngle, arcAngle);
}

namespace {

// Polygon corners in fixed point (2^-24 of a pixel) with 128-bit products, so that
// every crossing and on-edge test is exact and mirrored or rotated shapes fill
// mirrored or rotated pixels; rounding would tip centres lying on an edge either way.
constexpr int64 kSub = int64(1) << 24;             // fixed-point units per pixel
constexpr double kMargin = double(1 << 20);        // how far outside the bounds corners stay as they are
constexpr double kReach = double(int64(1) << 26);  // no fixed-point coordinate goes further than this

struct Fixed {
  int64 x, y;
};

struct DPoint {
  double x, y;
};

// Cuts the polygon to the box one side at a time; inside corners come out untouched.
// Only shapes reaching kMargin past the bounds are changed, far from any pixel shown.
std::vector<DPoint> ClipToBox(std::span<const BPoint> points, const double box[4]) {
  std::vector<DPoint> poly, next;
  for (const BPoint& p : points) poly.push_back(DPoint{p.x, p.y});
  for (int side = 0; side < 4 && !poly.empty(); ++side) {
    const bool vertical = side % 2 == 0;  // left, top, right, bottom
    const double limit = box[side];
    const auto inside = [&](const DPoint& p) {
      const double v = vertical ? p.x : p.y;
      return side < 2 ? v >= limit : v <= limit;
    };
    next.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const DPoint& s = poly[i];
      const DPoint& e = poly[(i + 1) % poly.size()];
      if (inside(s) != inside(e)) {
        const double t = vertical ? (limit - s.x) / (e.x - s.x) : (limit - s.y) / (e.y - s.y);
        next.push_back(vertical ? DPoint{limit, s.y + t * (e.y - s.y)} : DPoint{s.x + t * (e.x - s.x), limit});
      }
      if (inside(e)) next.push_back(e);
    }
    poly.swap(next);
  }
  return poly;
}

std::vector<Fixed> ToFixed(std::span<const BPoint> points, IRect bounds) {
  const double box[4] = {std::max(bounds.left - kMargin, -kReach), std::max(bounds.top - kMargin, -kReach),
                         std::min(bounds.right + kMargin, kReach), std::min(bounds.bottom + kMargin, kReach)};
  std::vector<Fixed> fixed;
  for (const DPoint& p : ClipToBox(points, box)) {
    fixed.push_back(Fixed{std::llround(p.x * double(kSub)), std::llround(p.y * double(kSub))});
  }
  return fixed;
}

// Where the edge a-b (a.y < b.y) crosses row y, as the exact fraction num / den of a pixel.
void Crossing(const Fixed& a, const Fixed& b, int32 y, int128* num, int128* den) {
  *num = int128(a.x) * (b.y - a.y) + (int128(y) * kSub - a.y) * (b.x - a.x);
  *den = int128(b.y - a.y) * kSub;
}

}  // namespace

void Rasterizer::ScanFill(std::span<const BPoint> points, bool withEdges) {
  if (points.empty() || (!withEdges && points.size() < 3) || !AllFinite(points) || bounds_.Empty()) return;
  const std::vector<Fixed> poly = ToFixed(points, bounds_);
  if (poly.empty()) return;
  int64 miny = poly[0].y, maxy = poly[0].y;
  for (const Fixed& p : poly) miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
  // Half-open rows (without edges) give a shape's top row but not its bottom one.
  const int64 lastRow = withEdges ? int64(FloorDiv(maxy, kSub)) : int64(CeilDiv(maxy, kSub)) - 1;
  const int32 y0 = int32(std::max<int64>(bounds_.top, CeilDiv(miny, kSub)));
  const int32 y1 = int32(std::min<int64>(bounds_.bottom, lastRow));
  std::vector<int64> xs;  // per crossing: the first pixel centre at or right of it
  for (int32 y = y0; y <= y1; ++y) {
    const int64 row = int64(y) * kSub;
    xs.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      Fixed a = poly[i], b = poly[(i + 1) % poly.size()];
      if (a.y > b.y) std::swap(a, b);
      if (row < a.y || row > b.y) continue;
      if (a.y == b.y) {  // level edge lying on the row
        if (withEdges) {
          AddClipped(y, int32(std::max<int128>(bounds_.left, CeilDiv(std::min(a.x, b.x), kSub))),
                     int32(std::min<int128>(bounds_.right, FloorDiv(std::max(a.x, b.x), kSub))));
        }
        continue;
      }
      int128 num, den;
      Crossing(a, b, y, &num, &den);
      const int128 x = CeilDiv(num, den);
      if (row < b.y) xs.push_back(int64(x));  // each edge counts on its rows [top, bottom)
      if (withEdges && x * den == num && x >= bounds_.left && x <= bounds_.right) {
        out_.AddPixel(int32(x), y);
      }
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      AddClipped(y, int32(std::max<int64>(xs[i], int64(bounds_.left) - 1)),
                 int32(std::min<int64>(xs[i + 1] - 1, int64(bounds_.right) + 1)));
    }
  }
}

void Rasterizer::FillPolygon(std::span<const BPoint> points) { ScanFill(points, true); }

void Rasterizer::StrokePolygon(std::span<const BPoint> points, bool closed, float penSize) {
  if (points.empty() || !AllFinite(points)) return;
  if (points.size() == 1) return Line(points[0], points[0], penSize);
  for (size_t i = 0; i + 1 < points.size(); ++i) Line(points[i], points[i + 1], penSize);
  if (closed && points.size() > 2) Line(points.back(), points.front(), penSize);
}

}  // namespace zolt
