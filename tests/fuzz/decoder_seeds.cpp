// Writes the decoder's seed corpus: tiny sound files of a few dozen frames in
// the layouts and containers the decoder meets most. Usage: decoder_seeds <dir>
#include <cmath>
#include <cstdio>
#include <sndfile.h>
#include <string>
#include <vector>

namespace {

struct Seed {
  const char* name;
  int format;
  int channels;
  int rate;
};

constexpr Seed kSeeds[] = {
    {"u8-mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025},
    {"s16-stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100},
    {"s24-mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 48000},
    {"float-stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 22050},
    {"s8-mono.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 1, 22050},
    {"s16-stereo.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 44100},
    {"s16-mono.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100},
};
constexpr int kFrames = 40;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
    return 2;
  }
  for (const Seed& seed : kSeeds) {
    SF_INFO info{};
    info.samplerate = seed.rate;
    info.channels = seed.channels;
    info.format = seed.format;
    const std::string path = std::string(argv[1]) + "/" + seed.name;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
      return 1;
    }
    // The PEAK chunk of float files carries a time stamp, which would change the seeds at every run.
    sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    std::vector<float> samples(kFrames * seed.channels);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = 0.8f * float(std::sin(0.3 * double(i / seed.channels) * double(i % seed.channels + 1)));
    sf_writef_float(file, samples.data(), kFrames);
    sf_close(file);
  }
  return 0;
}
