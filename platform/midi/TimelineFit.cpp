#include "midi/TimelineFit.h"

#include <algorithm>
#include <cmath>

namespace zolt {

namespace {

// How far a device may be off its nominal rate before anything is known of it (SDL's disk
// driver runs a few percent fast).
constexpr double kRateUncertainty = 0.1;
// The slope of the hull's edge is off by about this times jitter / (reports * span).
constexpr double kSlopeSpread = 34.0;
// Jitter assumed at the least (µs), so that a few reports that happen to line up do not pass
// for an exact device.
constexpr double kLeastJitter = 500.0;

}  // namespace

void TimelineFit::Reset(int32 frame_rate) {
  rate_ = frame_rate;
  count_ = 0;
  newest_ = -1;
  late_run_ = 0;
  resyncs_ = 0;
  prior_slope_ = 1e6 / double(frame_rate);
  prior_error_ = prior_slope_ * kRateUncertainty;
  jitter_ = 0;
  slope_error_ = prior_error_;
  line_ = TimelineLine{0, 0, prior_slope_};
}

const TimelineFit::Point& TimelineFit::At(int32 i) const {
  return points_[size_t((newest_ - (count_ - 1) + i + kWindow) % kWindow)];
}

void TimelineFit::Report(int64 frame, bigtime_t time) {
  if (count_ > 0) {
    const double error = double(time) - line_.TimeOf(frame);
    if (frame <= At(count_ - 1).frame || error < -double(kStepBack)) {
      Restart(0);
    } else {
      late_run_ = error > double(kStall) ? late_run_ + 1 : 0;
    }
  }
  newest_ = (newest_ + 1) % kWindow;
  points_[size_t(newest_)] = Point{frame, time};
  if (count_ < kWindow) ++count_;
  if (late_run_ >= kLateReports) Restart(late_run_);
  Fit();
}

void TimelineFit::Restart(int32 keep) {
  prior_slope_ = line_.us_per_frame;
  prior_error_ = slope_error_;
  ++resyncs_;
  late_run_ = 0;
  count_ = keep < count_ ? keep : count_;
}

int32 TimelineFit::LowerHull() {
  const Point& origin = At(0);
  auto x = [&](int32 i) { return double(At(i).frame - origin.frame); };
  auto y = [&](int32 i) { return double(At(i).time - origin.time); };
  int32 size = 0;
  for (int32 i = 0; i < count_; ++i) {
    // Drop the last vertex while it lies on or above the chord from the one before to point i.
    while (size >= 2) {
      const int32 a = hull_[size_t(size - 2)];
      const int32 b = hull_[size_t(size - 1)];
      const double cross = (x(b) - x(a)) * (y(i) - y(a)) - (y(b) - y(a)) * (x(i) - x(a));
      if (cross > 0) break;
      --size;
    }
    hull_[size_t(size++)] = i;
  }
  return size;
}

double TimelineFit::Height(const Point& p, double slope) const {
  const Point& newest = At(count_ - 1);
  return double(p.time - newest.time) - slope * double(p.frame - newest.frame);
}

const TimelineFit::Point* TimelineFit::Lowest(int32 from, double slope) const {
  const Point* lowest = &At(from);
  for (int32 i = from + 1; i < count_; ++i) {
    if (Height(At(i), slope) < Height(*lowest, slope)) lowest = &At(i);
  }
  return lowest;
}

void TimelineFit::Fit() {
  const Point& newest = At(count_ - 1);
  double slope = prior_slope_;
  if (count_ >= 2) {
    const Point& oldest = At(0);
    const int32 size = LowerHull();
    double centre = 0;
    double above = 0;  // mean height of the reports over the last line: their jitter
    for (int32 i = 0; i < count_; ++i) {
      centre += double(At(i).frame - oldest.frame);
      above += double(At(i).time) - line_.TimeOf(At(i).frame);
    }
    centre /= count_;
    jitter_ = std::max(above / count_, 0.0);
    int32 edge = 0;
    while (edge + 2 < size && double(At(hull_[size_t(edge + 1)]).frame - oldest.frame) < centre) {
      ++edge;
    }
    const Point& left = At(hull_[size_t(edge)]);
    const Point& right = At(hull_[size_t(edge + 1)]);
    const double window_slope = double(right.time - left.time) / double(right.frame - left.frame);
    // Weigh the window's slope against the prior by how well each is known: the hull's
    // vertices sit about jitter / count over the true line.
    const double span = double(newest.frame - oldest.frame);
    const double window_error = kSlopeSpread * std::max(jitter_, kLeastJitter) / (double(count_) * span);
    const double wp = 1.0 / (prior_error_ * prior_error_);
    const double ww = 1.0 / (window_error * window_error);
    slope = (prior_slope_ * wp + window_slope * ww) / (wp + ww);
    slope_error_ = 1.0 / std::sqrt(wp + ww);
  }
  // The line of that slope under the recent reports: their earliest pins its time, unless
  // the latest have all come later by more than a third of the jitter (a device whose clock
  // wanders: SDL's disk driver sleeps its way from buffer to buffer).
  const Point* support = Lowest(count_ > kRecent ? count_ - kRecent : 0, slope);
  const Point* latest = Lowest(count_ > kLatest ? count_ - kLatest : 0, slope);
  if (Height(*latest, slope) - Height(*support, slope) > jitter_ / 3) support = latest;
  line_.frame0 = newest.frame;
  line_.time0 = support->time + bigtime_t(std::llround(slope * double(newest.frame - support->frame)));
  line_.us_per_frame = slope;
}

}  // namespace zolt
