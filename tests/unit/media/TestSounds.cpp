/*
 * Writes short synthetic sounds through libsndfile, keeping the sample values handed over, and
 * decodes a track back to doubles on the same scale, so that a test can compare the two sample by
 * sample. Integer samples are divided by the magnitude of their most negative value on both sides,
 * which is what makes them comparable. An empty vector from the writer means failure, and a null
 * BMediaFile pointer means the path gave no entry_ref.
 */
#include "unit/media/TestSounds.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sndfile.h>

#include "media/MediaFile.h"
#include "media/MediaTrack.h"
#include "storage/EntryRef.h"

namespace zolt::testing {

namespace {

// Bits of the integer samples a file stores, or 0 for float and lossy layouts.
int StoredBits(int format) {
  if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG || (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) return 0;
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return 8;
    case SF_FORMAT_PCM_16: return 16;
    case SF_FORMAT_PCM_24: return 24;
    case SF_FORMAT_PCM_32: return 32;
    default: return 0;
  }
}

bool IsLossy(int format) {
  return StoredBits(format) == 0 && (format & SF_FORMAT_SUBMASK) != SF_FORMAT_FLOAT &&
         (format & SF_FORMAT_SUBMASK) != SF_FORMAT_DOUBLE;
}

// Channel c runs c + 1 cycles every 64 frames, so channels can be told apart: frame 16 is 1 on
// channel 0 and about 0 on channel 1.
double Wave(int frame, int channel) { return std::sin(2.0 * std::numbers::pi * frame * (channel + 1) / 64.0); }

// The index counts interleaved samples, not frames. Unsigned bytes centre on 128, so 0 gives -1
// and 255 gives 0.9921875. An unknown format gives NaN, which fails every equality check.
double Normalised(const void* buffer, size_t index, uint32 format) {
  switch (format) {
    case media_raw_audio_format::B_AUDIO_SHORT: return static_cast<const int16*>(buffer)[index] / 32768.0;
    case media_raw_audio_format::B_AUDIO_INT: return static_cast<const int32*>(buffer)[index] / 2147483648.0;
    case media_raw_audio_format::B_AUDIO_UCHAR: return (static_cast<const uint8*>(buffer)[index] - 128) / 128.0;
    case media_raw_audio_format::B_AUDIO_CHAR: return static_cast<const int8*>(buffer)[index] / 128.0;
    case media_raw_audio_format::B_AUDIO_FLOAT: return static_cast<const float*>(buffer)[index];
    default: return NAN;
  }
}

}  // namespace

std::vector<double> WriteTestSound(const std::string& path, const SoundSpec& spec) {
  SF_INFO info{};
  info.samplerate = spec.rate;
  info.channels = spec.channels;
  info.format = spec.format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return {};
  const size_t count = static_cast<size_t>(spec.frames) * spec.channels;
  std::vector<double> stored(count);
  const int bits = StoredBits(spec.format);
  sf_count_t written = 0;
  if (bits != 0) {
    // Written as 32-bit values whose low bits are zero, so that libsndfile stores them exactly.
    const double full = std::ldexp(1.0, bits - 1);
    std::vector<int32> samples(count);
    for (size_t i = 0; i < count; ++i) {
      const int frame = static_cast<int>(i / spec.channels);
      // Scaling by full - 1 keeps the positive peak in range: for 16 bits full is 32768 and the
      // peak rounds to 32767.
      double v = std::round(Wave(frame, static_cast<int>(i % spec.channels)) * (full - 1));
      if (frame == 0) v = -full;
      if (frame == 1) v = full - 1;
      stored[i] = v / full;
      // For 16 bits the factor is 65536, so -32768 becomes exactly the lowest int32.
      samples[i] = static_cast<int32>(static_cast<int64>(v) * (int64(1) << (32 - bits)));
    }
    written = sf_writef_int(file, samples.data(), spec.frames);
  } else {
    // Half scale leaves headroom for a lossy codec's overshoot. For such formats the returned
    // values are the encoder's input, so decoded samples match only approximately.
    const double amplitude = IsLossy(spec.format) ? 0.5 : 0.99;
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
      samples[i] = static_cast<float>(amplitude *
                                      Wave(static_cast<int>(i / spec.channels), static_cast<int>(i % spec.channels)));
      // Taken from the float, not the double, so the expected value carries the same rounding as
      // the sample written.
      stored[i] = samples[i];
    }
    written = sf_writef_float(file, samples.data(), spec.frames);
  }
  sf_close(file);
  if (written != spec.frames) return {};
  return stored;
}

// max_reads bounds the loop for a track that never ends; if it runs out, end_status is still B_OK.
DecodedSound DecodeAll(BMediaTrack* track, const media_raw_audio_format& format, int64 max_reads) {
  DecodedSound decoded;
  std::vector<uint8> buffer(format.buffer_size);
  for (int64 call = 0; call < max_reads; ++call) {
    int64 frames = -1;
    media_header header;
    decoded.end_status = track->ReadFrames(buffer.data(), &frames, &header);
    if (decoded.end_status != B_OK) break;
    ++decoded.reads;
    decoded.frames += frames;
    decoded.largest_read = std::max(decoded.largest_read, frames);
    // Stops before reading past the buffer. The oversized count is already in frames and
    // largest_read, where a test can see it, but adds no samples.
    if (frames * format.channel_count * RawAudioSampleSize(format.format) > buffer.size()) break;
    for (size_t i = 0; i < static_cast<size_t>(frames) * format.channel_count; ++i)
      decoded.samples.push_back(Normalised(buffer.data(), i, format.format));
  }
  return decoded;
}

const char* SourceName(Source source) { return source == Source::kPath ? "Path" : "Memory"; }

std::unique_ptr<BMediaFile> OpenSound(const std::string& path, Source source) {
  if (source == Source::kMemory) {
    const std::vector<uint8> bytes = ReadBytes(path);
    return std::make_unique<BMediaFile>(std::span<const uint8>(bytes));
  }
  entry_ref ref;
  if (get_ref_for_path(path.c_str(), &ref) != B_OK) return nullptr;
  return std::make_unique<BMediaFile>(&ref);
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zolt::testing
