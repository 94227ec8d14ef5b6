// Sound files written for the tests with libsndfile, in a scratch directory of their own.
#pragma once

#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/EntryRef.h"

class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/zolt-song-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) throw std::runtime_error("cannot make a scratch directory in /tmp");
    path_ = made;
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  std::string Path(const std::string& leaf) const { return path_ + "/" + leaf; }
  entry_ref Ref(const std::string& leaf) const { return entry_ref(path_.c_str(), leaf.c_str()); }

 private:
  std::string path_;
};

// Writes `frames` frames of interleaved ints, full scale being the int32 range. Returns false when libsndfile refuses.
inline bool WriteSound(const std::string& path, int format, int channels, int frames,
                       int rate, const std::vector<int>& samples) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  sf_count_t written;
  if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT) {
    // libsndfile stores ints into float files unscaled; full scale there is 1.0.
    std::vector<float> scaled(samples.begin(), samples.end());
    for (float& v : scaled) v /= 2147483648.0f;
    written = sf_writef_float(file, scaled.data(), frames);
  } else {
    written = sf_writef_int(file, samples.data(), frames);
  }
  sf_close(file);
  return written == frames;
}

// A ramp of distinct values that survive 8-bit storage: k << 24 wraps within int8.
inline std::vector<int> Ramp(int count) {
  std::vector<int> samples(count);
  for (int k = 0; k < count; k++) samples[k] = ((k % 200) - 100) * (1 << 24);
  return samples;
}
