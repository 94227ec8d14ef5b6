// TimelineFit: the straight line from output frames to system time that a device's buffer
// reports lie on. Callbacks come late, never early, so the line lies under the reports and the
// earliest pin it: its error shrinks with the number of reports rather than with their square
// root, as an average's would. Its slope (the device's true rate) is the edge of the reports'
// lower convex hull under the window's centre, weighed against a prior: the nominal rate until
// the reports refute it, then the last well-founded estimate. The published rate follows that
// slope only once it strays from it by more than the slope's error, and the line's time is the
// earliest of the recent reports at that rate, or of the latest ones once they all come later
// (a clock that moved on). Once the latest half second's slope strays from the window's, the
// older reports are forgotten (a rate that wanders). A report far below the line, a run of
// reports far above it (a stall that lost frames) or frames that do not advance start the fit
// again from the new reports, keeping the rate. Once a second of reports is in, the published
// time goes on at the published rate while the fit's stays within a tenth of the jitter of it
// (the earliest report still sinks as reports come in). One thread; allocates nothing.
#pragma once

#include <array>

#include "support/SupportDefs.h"

namespace zolt {

// time = time0 + (frame - frame0) * us_per_frame.
struct TimelineLine {
  int64 frame0 = 0;
  double time0 = 0;
  double us_per_frame = 1e6 / 44100;

  [[nodiscard]] double FrameAt(bigtime_t time) const { return double(frame0) + (double(time) - time0) / us_per_frame; }
  [[nodiscard]] double TimeOf(int64 frame) const { return time0 + double(frame - frame0) * us_per_frame; }
};

class TimelineFit {
 public:
  // Reports the rate is fitted over (24 s of 512-frame buffers at 44100 Hz), the recent ones
  // whose earliest pins the line's time, and the latest second's and the last few, which take
  // over once they all come later (see Fit).
  static constexpr int32 kWindow = 2048;
  static constexpr int32 kRecent = 512;
  static constexpr int32 kLatest = 86;
  static constexpr int32 kLast = 8;
  // The latest reports whose slope tells whether the device's rate has moved.
  static constexpr int32 kRateCheck = 43;
  // Reports before any is taken for a step of the clock or a stall: until then the jitter is
  // not known, and one early or late by all of it would pass for either.
  static constexpr int32 kFirstReports = 16;
  // Reports between two fits of the slope over a long window.
  static constexpr int32 kSlopeEvery = 8;
  // Below the line by more than this: the clock stepped back.
  static constexpr bigtime_t kStepBack = 4'000;
  // Above the line by more than this for kLateReports reports in a row: frames were lost. One
  // such report alone is a late callback of a device that had enough queued.
  static constexpr bigtime_t kStall = 8'000;
  static constexpr int32 kLateReports = 2;

  void Reset(int32 frame_rate);
  // The buffer that starts at output frame `frame` was pulled at `time`.
  void Report(int64 frame, bigtime_t time);
  [[nodiscard]] const TimelineLine& Line() const { return line_; }
  // Times the fit started again since Reset.
  [[nodiscard]] int32 Resyncs() const { return resyncs_; }

 private:
  struct Point {
    int64 frame;
    bigtime_t time;
  };
  struct SlopeEstimate {
    double slope;  // µs per frame
    double error_per_jitter;
    [[nodiscard]] double Error(double jitter) const { return error_per_jitter * jitter; }
  };

  void Restart(int32 keep);
  [[nodiscard]] const Point& At(int32 i) const;  // 0 = oldest in the window
  void Fit();
  // Sets hold_ for the fit's time `target` at `frame`: where the published line is now, kept
  // within a band of the fit and drawn slowly towards it.
  void HoldAgainst(int64 frame, double target);
  // The line's slope (and the window's jitter) from the whole window.
  void UpdateSlope();

  // Fills hull_ with the window indices of the lower hull of the reports from `from` on, and
  // returns their count.
  [[nodiscard]] int32 LowerHull(int32 from);
  // The slope of the hull's edge under the centre of the reports from `from` on.
  [[nodiscard]] SlopeEstimate HullSlope(int32 from);
  // Time of a report over the line of `slope` through the newest one, and the lowest report
  // from window index `from` on.
  [[nodiscard]] double Height(const Point& p, double slope) const;
  [[nodiscard]] const Point* Lowest(int32 from, double slope) const;

  std::array<Point, kWindow> points_{};
  int32 newest_ = -1;  // ring index of the newest point
  int32 count_ = 0;
  std::array<int32, kWindow> hull_{};
  int32 late_run_ = 0;
  int32 resyncs_ = 0;
  // The rate the window's own slope is weighed against, and its uncertainty (µs per frame).
  double prior_slope_ = 1e6 / 44100;
  double prior_error_ = 0;
  bool nominal_prior_ = true;  // the prior is the nominal rate, not yet refuted
  double slope_ = 0;
  double slope_error_ = 0;  // of slope_
  double rate_ = 0;         // µs per frame, published
  int32 since_slope_ = 0;   // reports since the slope was fitted
  double jitter_ = 0;       // µs, from how far the reports' intervals stray from the line's
  int32 jitter_from_ = 2;   // the fewest reports jitter_ is measured from
  // The published line's time against the fit's at held_frame_, and the fit's time there.
  bool held_ = false;
  double hold_ = 0;
  int64 held_frame_ = 0;
  double held_target_ = 0;
  TimelineLine line_;
};

}  // namespace zolt
