// The renderer's solid fill against a plain memory fill of the same framebuffer,
// a window's worth of pixels (660 x 300), and the other per-frame drawing costs.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/Figures.h"
#include "interface/Font.h"
#include "interface/Painter.h"
#include "surface/Framebuffer.h"

namespace {

constexpr int32 kWidth = 660;
constexpr int32 kHeight = 300;

// The value goes up on each pass, so no pass finds its own colour already in the frame.
void BM_MemoryFill(benchmark::State& state) {
  zolt::Framebuffer frame(kWidth, kHeight);
  uint32 value = 0xff102030u;
  for (auto _ : state) {
    // Treats the pixels as one unbroken run of 660 * 300 = 198000 values, so the rows must follow
    // each other with no padding.
    std::fill(frame.Pixels(), frame.Pixels() + size_t(kWidth) * kHeight, value++);
    // The pointer is made to escape and memory is then marked as touched, so the compiler must
    // keep the stores whose result nothing here reads.
    benchmark::DoNotOptimize(frame.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_MemoryFill);

void BM_PainterFillRect(benchmark::State& state) {
  zolt::Framebuffer frame(kWidth, kHeight);
  zolt::Painter painter(frame);
  uint8 shade = 0;
  for (auto _ : state) {
    painter.SetHighColor(make_color(shade++, 32, 48));
    // A BRect includes its right and bottom edges, hence the - 1: columns 0 to 659 and rows 0 to
    // 299.
    painter.FillRect(BRect(0, 0, kWidth - 1, kHeight - 1));
    benchmark::DoNotOptimize(frame.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PainterFillRect);

void BM_PainterFillRectWith(benchmark::State& state) {
  zolt::Framebuffer frame(kWidth, kHeight);
  zolt::Painter painter(frame);
  uint8 shade = 0;
  for (auto _ : state) {
    // The colour goes in with the call, so this loop has no SetHighColor step to time.
    painter.FillRectWith(BRect(0, 0, kWidth - 1, kHeight - 1), make_color(shade++, 32, 48));
    benchmark::DoNotOptimize(frame.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PainterFillRectWith);

// The oscilloscope's picture: 81 short vertical lines.
void BM_ScopeLines(benchmark::State& state) {
  zolt::Framebuffer frame(80, 31);
  zolt::Painter painter(frame);
  for (auto _ : state) {
    // The frame is 80 columns wide, so the last line, i = 80, comes back to column 0 and runs from
    // row 15 to row 80 % 31 = 18.
    for (int32 i = 0; i < 81; ++i) painter.StrokeLine(BPoint(i % 80, 15), BPoint(i % 80, float(i % 31)));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 81);
}
BENCHMARK(BM_ScopeLines);

void BM_DrawString(benchmark::State& state) {
  zolt::Framebuffer frame(200, 30);
  zolt::Painter painter(frame);
  BFont font(be_bold_font);
  font.SetSize(12);
  painter.SetFont(font);
  for (auto _ : state) {
    // 17 is the length of the text and has to change with it.
    painter.DrawString("kick-drum-909.wav", 17, BPoint(4, 20));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawString);

}  // namespace

int main(int argc, char** argv) {
  return zolt::bench::RunAndReport(argc, argv, [&](const zolt::bench::RunRecorder& recorder) {
    // The runs are looked up by their benchmark function names, so renaming one means changing its
    // string here.
    zolt::bench::ReportFigure({"FillRect 660x300", recorder.Seconds("BM_PainterFillRect"), "s",
                               recorder.Seconds("BM_MemoryFill"), zolt::bench::Goal::None()});
  });
}
