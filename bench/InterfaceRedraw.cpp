// Full redraw of a window the size of the main one (660 x 300) holding 30
// simple views (filled and stroked rectangles with a line of text), against one
// plain memset of the same framebuffer measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

#include "bench/Figures.h"
#include "interface/View.h"
#include "interface/Window.h"
#include "interface/WindowInternals.h"

namespace {

// Draws with fixed insets from its bounds and ignores the update rectangle, so each call costs the
// full set of drawing operations.
class Cell : public BView {
 public:
  explicit Cell(BRect frame) : BView(frame, "cell", B_FOLLOW_NONE, B_WILL_DRAW) {
    SetViewColor(make_color(219, 219, 219));
  }
  void Draw(BRect) override {
    SetHighColor(make_color(60, 90, 160));
    FillRect(BRect(4, 4, Bounds().right - 4, 20));
    SetHighColor(make_color(0, 0, 0));
    StrokeRect(Bounds());
    DrawString("Track 12", BPoint(6, Bounds().bottom - 8));
  }
};

// Returns the mean time of one fill over 200 rounds, which evens out the clock's own cost. The
// byte changes each round and ClobberMemory makes the writes count as observed, so the compiler
// can't drop any of the fills.
double MemsetNanos(zolt::Framebuffer& frame) {
  constexpr int kRounds = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; i++) {
    std::memset(frame.Pixels(), i & 0xff, frame.BytesPerRow() * size_t(frame.Height()));
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_FullRedraw30Views(benchmark::State& state) {
  // BRect edges are inclusive, so 20 to 679 is 660 pixels across and 20 to 319 is 300 down, the
  // same size as the scratch buffer below.
  auto* window = new BWindow(BRect(20, 20, 679, 319), "bench", B_TITLED_WINDOW, 0);
  for (int i = 0; i < 30; i++) {
    // Six columns by five rows that don't overlap: the last cell, i = 29, starts at (550, 240) and
    // ends at (655, 295), still inside the window.
    const float x = float((i % 6) * 110), y = float((i / 6) * 60);
    window->AddChild(new Cell(BRect(x, y, x + 105, y + 55)));
  }
  zolt::WindowInternals& d = zolt::WindowInternals::Of(*window);
  d.show_level = 1;  // drawn on this thread; no window thread, no surface
  zolt::Framebuffer scratch(660, 300);
  const double memset_ns = MemsetNanos(scratch);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // The whole window is invalidated in every round, so that each Update has a full redraw to do
    // rather than just the first.
    d.InvalidateAll();
    d.Update();
    benchmark::DoNotOptimize(d.Frame().Pixels());
  }
  // Timed by hand because the counters need the frame time as a number here, to set against the
  // memset time; the benchmark's own result reaches only the reporter.
  const double frame_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                          double(state.iterations());
  state.counters["memset_us"] = memset_ns / 1000.0;
  state.counters["frame_us"] = frame_ns / 1000.0;
  state.counters["x_memset"] = frame_ns / memset_ns;
  window->Quit();
}
BENCHMARK(BM_FullRedraw30Views)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return zolt::bench::RunAndReport(argc, argv, [&](const zolt::bench::RunRecorder& recorder) {
    const std::string name = "BM_FullRedraw30Views";
    // Both lists are counters in microseconds, so the printed ratio is frame time over memset
    // time. There is no goal, so the row's verdict stays "-".
    zolt::bench::ReportFigure({"full redraw 660x300, 30 views", recorder.Counter(name, "frame_us"), "us",
                               recorder.Counter(name, "memset_us"), zolt::bench::Goal::None()});
  });
}
