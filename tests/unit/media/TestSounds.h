// Sound files for the media tests, written with libsndfile, and a reader that
// decodes a whole track back to comparable values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "media/MediaFormats.h"
#include "support/SupportDefs.h"

class BMediaFile;
class BMediaTrack;

namespace zolt::testing {

struct SoundSpec {
  int format;  // libsndfile major | subtype
  int channels;
  int rate;
  int frames;
};

// Writes a test signal to path and returns the samples as stored, normalised to [-1, 1).
// Integer layouts get their extreme values in the first two frames; lossy ones a soft sine.
// Empty when libsndfile cannot write that format.
std::vector<double> WriteTestSound(const std::string& path, const SoundSpec& spec);

// Every frame a track delivers, normalised to [-1, 1) from the given decoded layout.
struct DecodedSound {
  std::vector<double> samples;
  int64 frames = 0;
  int64 largest_read = 0;      // most frames one ReadFrames call delivered
  int64 reads = 0;             // calls that delivered frames
  status_t end_status = B_OK;  // what the call after the last frames returned
};
DecodedSound DecodeAll(BMediaTrack* track, const media_raw_audio_format& format, int64 max_reads = 1 << 20);

// The two ways into the decoder: by the file's entry_ref, or from a copy of its bytes.
enum class Source { kPath, kMemory };
const char* SourceName(Source source);
std::unique_ptr<BMediaFile> OpenSound(const std::string& path, Source source);

std::vector<uint8> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8>& bytes);

}  // namespace zolt::testing
