// Track rows: building one (five resource loads, about thirty controls), and a full
// redraw of a track area holding 32 rows against the bare tiling of the area's
// background, of the same size and measured in the same run: the area of the main window
// at its first size, which is what a scroll redraws, and one tall enough to show all 32.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/PlayerPause.h"
#include "app/TrackView.h"
#include "app/Zolt.h"
#include "bench/Figures.h"
#include "interface/Bitmap.h"
#include "interface/Window.h"
#include "interface/WindowInternals.h"
#include "rows/ZoltTrack.h"
#include "testing/HeadlessApp.h"
#include "util/AppUtils.h"

namespace {

constexpr int32 kRows = 32;
constexpr float kWidth = 660;
constexpr float kTallHeight = 40 * kRows + 20;  // every row in view

Zolt* owner = nullptr;

// A record and a line the rows show; a volume of 0 and the lowest pan make the knobs post
// nothing, so no message piles up in the owner's queue.
line* QuietLine() {
  static zoltsample record{};
  static line l{};
  snprintf(record.name, sizeof(record.name), "%10s", "kick.wav");
  l.sample = &record;
  l.rate = 44100.0f;
  l.volume = 0.0f;
  l.pan = -0.5f;
  l.enabled = 1;
  return &l;
}

void BM_BuildRow(benchmark::State& state) {
  if (!owner->Lock()) std::abort();
  for (auto _ : state) {
    ZoltTrack row(BRect(0, 20, kWidth, 50), QuietLine(), owner);
    benchmark::DoNotOptimize(row.step_buttons[15]);
  }
  owner->Unlock();
}
BENCHMARK(BM_BuildRow)->Unit(benchmark::kMicrosecond);

// A window the size of the track area (`size`) with the area and its tiled background,
// and `rows` rows; drawn on this thread, with no window thread and no surface.
void Redraw(benchmark::State& state, BRect size, int32 rows) {
  auto* window = new BWindow(size.OffsetByCopy(20, 20), "bench", B_TITLED_WINDOW, 0);
  auto* area = new TrackView(size);
  const std::unique_ptr<BBitmap> background(GetAppBitmap(11));
  if (background == nullptr) std::abort();
  area->SetViewBitmap(background.get(), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_TILE_BITMAP);
  window->AddChild(area);
  if (!owner->Lock()) std::abort();
  for (int32 k = 0; k < rows; k++) {
    area->AddChild(new ZoltTrack(BRect(0, 40.0f * k + 20, size.right, 40.0f * k + 50), QuietLine(), owner));
  }
  owner->Unlock();
  zolt::WindowInternals& d = zolt::WindowInternals::Of(*window);
  d.show_level = 1;
  for (auto _ : state) {
    d.InvalidateAll();
    d.Update();
    benchmark::DoNotOptimize(d.Frame().Pixels());
  }
  window->Quit();
}

BRect ShownArea() {
  BRect b;
  if (!owner->Lock()) std::abort();
  b = owner->track_area->Bounds();
  owner->Unlock();
  return b.OffsetToCopy(0, 0);
}
const BRect kTallArea(0, 0, kWidth, kTallHeight);

void BM_TrackAreaBackground(benchmark::State& state) { Redraw(state, ShownArea(), 0); }
void BM_TrackArea32Rows(benchmark::State& state) { Redraw(state, ShownArea(), kRows); }
void BM_TallTrackAreaBackground(benchmark::State& state) { Redraw(state, kTallArea, 0); }
void BM_TallTrackArea32Rows(benchmark::State& state) { Redraw(state, kTallArea, kRows); }
BENCHMARK(BM_TrackAreaBackground)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackArea32Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TallTrackAreaBackground)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TallTrackArea32Rows)->Unit(benchmark::kMicrosecond);

std::vector<double> Micros(const zolt::bench::RunRecorder& recorder, const std::string& name) {
  std::vector<double> us = recorder.Seconds(name);
  for (double& v : us) v *= 1e6;
  return us;
}

}  // namespace

int main(int argc, char** argv) {
  zolt::testing::HeadlessApp app;
  owner = new Zolt;
  return zolt::bench::RunAndReport(argc, argv, [&](const zolt::bench::RunRecorder& recorder) {
    zolt::bench::ReportFigure(
        {"track row build", Micros(recorder, "BM_BuildRow"), "us", {}, zolt::bench::Goal::None()});
    const BRect shown = ShownArea();
    const std::string size = std::to_string(shown.IntegerWidth() + 1) + "x" + std::to_string(shown.IntegerHeight() + 1);
    zolt::bench::ReportFigure({"track area redraw " + size + ", 32 rows", Micros(recorder, "BM_TrackArea32Rows"), "us",
                               Micros(recorder, "BM_TrackAreaBackground"), zolt::bench::Goal::ValueAtMost(2000)});
    zolt::bench::ReportFigure({"track area redraw 661x1301, all 32 rows shown",
                               Micros(recorder, "BM_TallTrackArea32Rows"), "us",
                               Micros(recorder, "BM_TallTrackAreaBackground"), zolt::bench::Goal::ValueAtMost(2000)});
  });
}
