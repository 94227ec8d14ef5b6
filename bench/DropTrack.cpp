// A 10 s stereo 44.1 kHz sound dropped on the main window's track area, up to its row
// shown (decode, pool, a line in every pattern, the row built, the window redrawn),
// against decoding the same file alone in the same run (goal: under 2x); as a WAV, whose
// decode is a copy, and as a FLAC.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDefs.h"
#include "app/Application.h"
#include "app/Message.h"
#include "app/Zolt.h"
#include "app/ZoltDecoder.h"
#include "app/ZoltMessages.h"
#include "bench/Figures.h"
#include "midi/Synth.h"
#include "storage/EntryRef.h"
#include "testing/AlertAnswers.h"
#include "testing/HeadlessApp.h"
#include "testing/ManualAudioSink.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 10 * kRate;

// The 10 s stereo sound as `format` (a WAV, which decodes at memory speed, or a FLAC).
const std::string& SoundPath(int format) {
  static std::map<int, std::string> paths;
  auto [it, made] = paths.try_emplace(format);
  if (!made) return it->second;
  it->second = "/tmp/zolt-bench-drop-" + std::to_string(getpid()) +
               ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC ? ".flac" : ".wav");
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = format;
  SNDFILE* file = sf_open(it->second.c_str(), SFM_WRITE, &info);
  std::vector<int16_t> samples(size_t(kFrames) * 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i * 7919);
  if (file == nullptr || sf_writef_short(file, samples.data(), kFrames) != kFrames) std::abort();
  sf_close(file);
  return it->second;
}

entry_ref SoundRef(int format) {
  entry_ref ref;
  if (get_ref_for_path(SoundPath(format).c_str(), &ref) != B_OK) std::abort();
  return ref;
}

constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kFlac = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;

void DecodeAlone(benchmark::State& state) {
  const entry_ref ref = SoundRef(static_cast<int>(state.range(0)));
  ZoltDecoder decoder;
  for (auto _ : state) {
    zoltsample record{};
    if (decoder.FileToZoltSample(&record, ref) != B_OK || record.frames != kFrames) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::DoNotOptimize(record.data);
    free(record.data);
  }
}
BENCHMARK(DecodeAlone)->Arg(kWav)->Arg(kFlac)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Standard output goes nowhere while the deletion's traces print.
class QuietStdout {
 public:
  QuietStdout() : saved_(dup(STDOUT_FILENO)) {
    fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~QuietStdout() {
    fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

// Two patterns, so that the drop puts a line into each; every iteration deletes its
// track again outside the timing, so that each drop meets the same song.
void DropToRowShown(benchmark::State& state) {
  zolt::testing::HeadlessApp app;
  zolt::testing::AlertAnswers alerts;
  zolt::InstallAudioSink(std::make_unique<zolt::testing::ManualAudioSink>());
  auto* window = new Zolt;
  window->Show();
  BMessage drop(B_SIMPLE_DATA);
  const entry_ref ref = SoundRef(static_cast<int>(state.range(0)));
  drop.AddRef(kFieldRefs, &ref);
  BMessage first_track(drop);
  window->PostMessage(&first_track);
  window->PostMessage(kMsgNewPattern);
  if (!app.Sync(window) || !app.Sync(window)) state.SkipWithError("window stuck");
  for (auto _ : state) {
    BMessage copy(drop);
    window->PostMessage(&copy);
    // Handled and redrawn, and the selection it posted handled and redrawn too.
    if (!app.Sync(window)) {
      state.SkipWithError("window stuck");
      break;
    }
    state.PauseTiming();
    {
      QuietStdout quiet;
      alerts.Push(0);
      window->PostMessage(kMsgDeleteTrack);
      if (!app.Sync(window) || !app.Sync(window)) state.SkipWithError("window stuck");
    }
    state.ResumeTiming();
  }
  window->PostMessage(B_QUIT_REQUESTED);
  if (!zolt::testing::HeadlessApp::WindowsGone()) state.SkipWithError("the end is stuck");
}
BENCHMARK(DropToRowShown)->Arg(kWav)->Arg(kFlac)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return zolt::bench::RunAndReport(argc, argv, [&](const zolt::bench::RunRecorder& recorder) {
    for (const auto& [kind, format] : {std::pair{"WAV", kWav}, {"FLAC", kFlac}}) {
      const std::string arg = std::string("/").append(std::to_string(format));
      std::string name = "drop 10 s stereo ";
      name.append(kind).append(" to its row shown");
      zolt::bench::ReportFigure({name, recorder.Seconds("DropToRowShown" + arg), "s",
                                 recorder.Seconds("DecodeAlone" + arg), zolt::bench::Goal::RatioAtMost(2.0)});
      std::remove(SoundPath(format).c_str());
    }
  });
}
