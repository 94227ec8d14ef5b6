// Decoding a 60 s stereo 16-bit WAV through BMediaTrack::ReadFrames, against
// reading the same file with libsndfile alone (goal: 1.2x or less).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sndfile.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/Figures.h"
#include "media/MediaFile.h"
#include "media/MediaTrack.h"
#include "storage/EntryRef.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 60 * kRate;
constexpr int kBufferFrames = 4096;

// The file is written on the first call and its path reused after that. The process id in the name
// keeps two benchmark programs running at once from sharing a file.
const std::string& SoundPath() {
  static const std::string path = [] {
    std::string p = "/tmp/zolt-bench-media-" + std::to_string(getpid()) + ".wav";
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(p.c_str(), SFM_WRITE, &info);
    std::vector<int16_t> samples(size_t(kFrames) * 2);
    // The product wraps into 16 bits, giving the same widely varying samples in each run: index 5
    // makes 39595, stored as -25941.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i * 7919);
    // A file cut short would make both decoders look faster than they are, so the program stops
    // instead of measuring it.
    if (file == nullptr || sf_writef_short(file, samples.data(), kFrames) != kFrames) std::abort();
    sf_close(file);
    return p;
  }();
  return path;
}

// The baseline opens, reads and closes the file in every iteration, matching the BMediaFile made
// anew in each iteration of the other benchmark.
void LibsndfileReadShort(benchmark::State& state) {
  std::vector<int16_t> buffer(kBufferFrames * 2);
  for (auto _ : state) {
    SF_INFO info{};
    SNDFILE* file = sf_open(SoundPath().c_str(), SFM_READ, &info);
    int64_t total = 0;
    while (const sf_count_t n = sf_readf_short(file, buffer.data(), kBufferFrames)) total += n;
    sf_close(file);
    // Both benchmarks check the frame total, so a decoder that stops early is reported as an error
    // and not as a quick result.
    if (total != kFrames) state.SkipWithError("short read");
    benchmark::DoNotOptimize(buffer.data());
  }
  // Four bytes a frame, two channels of two bytes each: 2,646,000 frames make 10,584,000 bytes an
  // iteration.
  state.SetBytesProcessed(state.iterations() * int64_t(kFrames) * 4);
}
BENCHMARK(LibsndfileReadShort)->Unit(benchmark::kMillisecond)->Repetitions(5);

void MediaTrackReadFrames(benchmark::State& state) {
  entry_ref ref;
  if (get_ref_for_path(SoundPath().c_str(), &ref) != B_OK) state.SkipWithError("no ref");
  for (auto _ : state) {
    BMediaFile file(&ref);
    BMediaTrack* track = file.TrackAt(0);
    media_format format;
    if (track == nullptr || track->DecodedFormat(&format) != B_OK) {
      state.SkipWithError("no track");
      break;
    }
    // The buffer takes its size from the decoded format, so DecodedFormat has to succeed first.
    // ReadFrames gets no size argument and sets count to the frames it delivered.
    std::vector<uint8> buffer(format.u.raw_audio.buffer_size);
    int64 total = 0;
    int64 count = 0;
    media_header header;
    while (track->ReadFrames(buffer.data(), &count, &header) == B_OK) total += count;
    // The track is given back while its file object still exists; that object goes at the end of
    // the iteration.
    file.ReleaseTrack(track);
    if (total != kFrames) state.SkipWithError("short read");
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kFrames) * 4);
}
BENCHMARK(MediaTrackReadFrames)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return zolt::bench::RunAndReport(argc, argv, [&](const zolt::bench::RunRecorder& recorder) {
    zolt::bench::ReportFigure({"decode 60 s stereo WAV (ReadFrames)", recorder.Seconds("MediaTrackReadFrames"), "s",
                               recorder.Seconds("LibsndfileReadShort"), zolt::bench::Goal::RatioAtMost(1.2)});
    // Comes after the measurements, as both benchmarks read this file. If neither was selected,
    // SoundPath writes the file here and it is removed straight away.
    std::remove(SoundPath().c_str());
  });
}
