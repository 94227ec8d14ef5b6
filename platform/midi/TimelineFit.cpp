#include "midi/TimelineFit.h"

#include <algorithm>
#include <cmath>

namespace zolt {

namespace {

// How far a device is taken to be off its nominal rate until its reports say otherwise (a
// crystal's tolerance: trusting it keeps a jittery start from taking noise for a rate), and
// how far it may be once they have (SDL's disk driver runs a few percent fast).
constexpr double kNominalUncertainty = 1.5e-4;
constexpr double kRateUncertainty = 0.1;
// The slope of the hull's edge is off by about this times jitter / (reports * span).
constexpr double kSlopeSpread = 34.0;
// Jitter assumed at the least (µs) over 8 reports, less over more, so that a few reports that
// happen to line up do not pass for an exact device.
constexpr double kLeastJitter = 200.0;
// The least move of the clock (µs) that the last few reports are taken to show.
constexpr double kLeastMove = 50.0;
// How many times their errors the latest slope may stray from the window's.
constexpr double kMisfit = 5.0;
// Once settled, the published line goes on at the published rate while the fit's time stays
// within this part of the jitter of it: the fit's time still moves by frames as reports come
// in, which a listener hears as a flam, while a constant offset of a fraction of a
// millisecond goes unheard.
constexpr double kHoldBand = 0.1;
// The published rate follows the fitted slope once the two differ by more than this many
// times the slope's error: within its error the slope wanders by tens of ppm over a jittery
// device's first seconds, and every move of the rate pivots the line by frames.
constexpr double kRateBand = 2.0;

}  // namespace

void TimelineFit::Reset(int32 frame_rate) {
  count_ = 0;
  newest_ = -1;
  late_run_ = 0;
  resyncs_ = 0;
  jitter_from_ = 2;
  prior_slope_ = 1e6 / double(frame_rate);
  prior_error_ = prior_slope_ * kNominalUncertainty;
  nominal_prior_ = true;
  jitter_ = 0;
  slope_ = prior_slope_;
  slope_error_ = prior_error_;
  rate_ = prior_slope_;
  since_slope_ = 0;
  held_ = false;
  hold_ = 0;
  line_ = TimelineLine{0, 0, prior_slope_};
}

const TimelineFit::Point& TimelineFit::At(int32 i) const {
  return points_[size_t((newest_ - (count_ - 1) + i + kWindow) % kWindow)];
}

void TimelineFit::Report(int64 frame, bigtime_t time) {
  if (count_ > 0) {
    const double error = double(time) - line_.TimeOf(frame);
    if (frame <= At(count_ - 1).frame || (count_ >= kFirstReports && error < -double(kStepBack) - 2 * jitter_)) {
      Restart(0);
    } else {
      late_run_ = error > double(kStall) + 2 * jitter_ ? late_run_ + 1 : 0;
    }
  }
  newest_ = (newest_ + 1) % kWindow;
  points_[size_t(newest_)] = Point{frame, time};
  if (count_ < kWindow) ++count_;
  if (late_run_ >= kLateReports) Restart(late_run_);
  Fit();
}

void TimelineFit::Restart(int32 keep) {
  // A stall or a step of the clock leaves the device's rate as it was: a nominal rate that the
  // reports never refuted stays the prior, a fitted one becomes it.
  if (!nominal_prior_) {
    prior_slope_ = slope_;
    prior_error_ = slope_error_;
  }
  ++resyncs_;
  late_run_ = 0;
  held_ = false;
  // The device's jitter has not changed: the last few reports would only misjudge it.
  if (jitter_ > 0) jitter_from_ = kRateCheck;
  count_ = keep < count_ ? keep : count_;
}

int32 TimelineFit::LowerHull(int32 from) {
  const Point& origin = At(from);
  auto x = [&](int32 i) { return double(At(i).frame - origin.frame); };
  auto y = [&](int32 i) { return double(At(i).time - origin.time); };
  int32 size = 0;
  for (int32 i = from; i < count_; ++i) {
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

TimelineFit::SlopeEstimate TimelineFit::HullSlope(int32 from) {
  const Point& oldest = At(from);
  const Point& newest = At(count_ - 1);
  const int32 size = LowerHull(from);
  double centre = 0;
  for (int32 i = from; i < count_; ++i) centre += double(At(i).frame - oldest.frame);
  centre /= count_ - from;
  int32 edge = 0;
  while (edge + 2 < size && double(At(hull_[size_t(edge + 1)]).frame - oldest.frame) < centre) {
    ++edge;
  }
  const Point& left = At(hull_[size_t(edge)]);
  const Point& right = At(hull_[size_t(edge + 1)]);
  // The hull's vertices sit about jitter / count over the true line.
  return SlopeEstimate{double(right.time - left.time) / double(right.frame - left.frame),
                       kSlopeSpread / (double(count_ - from) * double(newest.frame - oldest.frame))};
}

void TimelineFit::UpdateSlope() {
  since_slope_ = 0;
  if (count_ < 2) {
    slope_ = prior_slope_;
    return;
  }
  if (count_ >= jitter_from_) {
    // How far each report's interval strays from the line's: 2/3 of the jitter for
    // callbacks that come anywhere in a band, whatever the line's own error.
    double stray = 0;
    for (int32 i = 1; i < count_; ++i) {
      const Point& a = At(i - 1);
      const Point& b = At(i);
      stray += std::fabs(double(b.time - a.time) - line_.us_per_frame * double(b.frame - a.frame));
    }
    jitter_ = 1.5 * stray / (count_ - 1);
  }
  SlopeEstimate window = HullSlope(0);
  if (count_ >= 2 * kRateCheck) {
    // A rate that has moved since the window began (a device whose clock wanders) shows
    // as a latest slope far from the window's: the older reports are forgotten.
    const double jitter = std::max(jitter_, kLeastJitter / 16);
    const SlopeEstimate latest = HullSlope(count_ - kRateCheck);
    if (std::fabs(latest.slope - window.slope) > kMisfit * std::hypot(latest.Error(jitter), window.Error(jitter))) {
      prior_slope_ = latest.slope;
      prior_error_ = latest.Error(jitter);
      nominal_prior_ = false;
      count_ = kRateCheck;
      window = latest;
    }
  }
  const double window_error = window.Error(std::max(jitter_, kLeastJitter * 8 / count_));
  if (nominal_prior_ && std::fabs(window.slope - prior_slope_) > kMisfit * std::hypot(window_error, prior_error_)) {
    nominal_prior_ = false;  // not a device near its nominal rate
    prior_error_ = prior_slope_ * kRateUncertainty;
  }
  const double wp = 1.0 / (prior_error_ * prior_error_);
  const double ww = 1.0 / (window_error * window_error);
  slope_ = (prior_slope_ * wp + window.slope * ww) / (wp + ww);
  slope_error_ = 1.0 / std::sqrt(wp + ww);
}

void TimelineFit::HoldAgainst(int64 frame, double target) {
  if (!held_ || count_ < kLatest) {
    hold_ = 0;
  } else {
    // A device off the published rate drags the line along from the band's edge.
    const double advanced = rate_ * double(frame - held_frame_);
    const double band = kHoldBand * jitter_;
    hold_ = std::clamp(held_target_ + hold_ + advanced - target, -band, band);
  }
  held_ = true;
  held_frame_ = frame;
  held_target_ = target;
}

void TimelineFit::Fit() {
  const Point& newest = At(count_ - 1);
  // The slope moves slowly once the window is long: a fresh look every few reports will do.
  if (count_ < 2 * kRateCheck || ++since_slope_ >= kSlopeEvery) UpdateSlope();
  if (!nominal_prior_ || std::fabs(slope_ - rate_) > kRateBand * slope_error_) rate_ = slope_;
  // The line of that rate under the recent reports: their earliest pins its time, unless
  // those of the latest second have all come later by more than a third of the jitter (a
  // device whose clock wanders: SDL's disk driver sleeps its way from buffer to buffer).
  const Point* support = Lowest(count_ > kRecent ? count_ - kRecent : 0, rate_);
  const Point* latest = Lowest(count_ > kLatest ? count_ - kLatest : 0, rate_);
  bool moved_on = false;
  if (Height(*latest, rate_) - Height(*support, rate_) > jitter_ / 3) {
    support = latest;
    moved_on = true;
  }
  // The last few all later by most of the jitter's band (and more than the rounding of exact reports): the
  // clock has moved on for good (the disk driver oversleeping now and then).
  const Point* last = Lowest(count_ > kLast ? count_ - kLast : 0, rate_);
  const double moved = std::max(1.7 * jitter_, kLeastMove);
  if (Height(*last, rate_) - Height(*support, rate_) > moved) {
    support = last;
    moved_on = true;
  }
  double target = double(support->time) + rate_ * double(newest.frame - support->frame);
  if (moved_on) {
    held_ = false;  // a clock that moved is followed at once
    hold_ = 0;
  } else {
    // The earliest of n reports spread over twice the jitter lies about 2 jitter / (n + 1)
    // over the band's lower edge.
    target -= 2 * jitter_ / double(std::min(count_, kRecent) + 1);
    HoldAgainst(newest.frame, target);
  }
  line_.frame0 = newest.frame;
  line_.time0 = target + hold_;
  line_.us_per_frame = rate_;
}

}  // namespace zolt
