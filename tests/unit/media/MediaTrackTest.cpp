#include <gtest/gtest.h>

#include <cmath>
#include <sndfile.h>
#include <tuple>

#include "media/MediaFile.h"
#include "media/MediaTrack.h"
#include "unit/media/ScratchDir.h"
#include "unit/media/TestSounds.h"

namespace {

using zolt::testing::DecodeAll;
using zolt::testing::DecodedSound;
using zolt::testing::OpenSound;
using zolt::testing::ScratchDir;
using zolt::testing::SoundSpec;
using zolt::testing::Source;
using zolt::testing::WriteTestSound;

constexpr int64 kBufferFrames = 4096;
constexpr int kFrames = 5000;  // more than one buffer

struct DecodeCase {
  const char* name;
  SoundSpec spec;
  uint32 format;     // decoded layout asked with wildcards
  double rms_error;  // 0: every sample exact; lossy layouts are judged by the error's power
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

const DecodeCase kDecodeCases[] = {
    {"Wav8Mono11025", {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, kFrames}, media_raw_audio_format::B_AUDIO_UCHAR, 0},
    {"Wav8Stereo48000", {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 48000, kFrames}, media_raw_audio_format::B_AUDIO_UCHAR, 0},
    {"Wav16Mono44100", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, kFrames}, media_raw_audio_format::B_AUDIO_SHORT, 0},
    {"Wav16Stereo22050", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, kFrames}, media_raw_audio_format::B_AUDIO_SHORT, 0},
    {"Wav24Mono44100", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 44100, kFrames}, media_raw_audio_format::B_AUDIO_INT, 0},
    {"Wav24Stereo11025", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 11025, kFrames}, media_raw_audio_format::B_AUDIO_INT, 0},
    {"Wav32Stereo48000", {SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 48000, kFrames}, media_raw_audio_format::B_AUDIO_INT, 0},
    {"WavFloatStereo44100", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, kFrames}, media_raw_audio_format::B_AUDIO_FLOAT, 0},
    {"WavDoubleMono22050", {SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 22050, kFrames}, media_raw_audio_format::B_AUDIO_FLOAT, 0},
    {"Aiff8Mono22050", {SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 1, 22050, kFrames}, media_raw_audio_format::B_AUDIO_CHAR, 0},
    {"Aiff16Stereo11025", {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 11025, kFrames}, media_raw_audio_format::B_AUDIO_SHORT, 0},
    {"Flac16Stereo48000", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 48000, kFrames}, media_raw_audio_format::B_AUDIO_FLOAT, 0},
    {"Flac24Mono44100", {SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1, 44100, kFrames}, media_raw_audio_format::B_AUDIO_FLOAT, 0},
    {"VorbisStereo44100", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, kFrames}, media_raw_audio_format::B_AUDIO_FLOAT, 0.03},
    {"VorbisMono22050", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, kFrames}, media_raw_audio_format::B_AUDIO_FLOAT, 0.03},
};

class DecodeTest : public ::testing::TestWithParam<std::tuple<DecodeCase, Source>> {
 protected:
  ScratchDir dir_;
};

TEST_P(DecodeTest, DeliversTheFilesOwnLayoutAndSamples) {
  const auto& [c, source] = GetParam();
  ASSERT_TRUE(dir_.ok());
  const std::string path = dir_.Path("sound");
  const std::vector<double> written = WriteTestSound(path, c.spec);
  ASSERT_FALSE(written.empty()) << "libsndfile could not write " << c.name;

  auto file = OpenSound(path, source);
  ASSERT_EQ(file->InitCheck(), B_OK);
  EXPECT_EQ(file->CountTracks(), 1);
  BMediaTrack* track = file->TrackAt(0);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->InitCheck(), B_OK);

  media_format format;
  ASSERT_EQ(track->DecodedFormat(&format), B_OK);
  const media_raw_audio_format& raw = format.u.raw_audio;
  EXPECT_EQ(format.type, B_MEDIA_RAW_AUDIO);
  EXPECT_EQ(raw.format, c.format);
  EXPECT_EQ(raw.channel_count, uint32(c.spec.channels));
  EXPECT_EQ(raw.frame_rate, float(c.spec.rate));
  EXPECT_EQ(raw.byte_order, uint32(B_MEDIA_HOST_ENDIAN));
  const size_t frame_size = zolt::RawAudioSampleSize(c.format) * c.spec.channels;
  EXPECT_EQ(raw.buffer_size, kBufferFrames * frame_size);
  EXPECT_EQ(track->CountFrames(), c.spec.frames);
  EXPECT_EQ(track->Duration(), bigtime_t(double(c.spec.frames) * 1e6 / c.spec.rate));

  const DecodedSound decoded = DecodeAll(track, raw);
  EXPECT_EQ(decoded.end_status, B_LAST_BUFFER_ERROR);
  EXPECT_EQ(decoded.frames, c.spec.frames);
  EXPECT_EQ(decoded.largest_read, kBufferFrames);
  EXPECT_EQ(decoded.reads, 2);
  ASSERT_EQ(decoded.samples.size(), written.size());
  if (c.rms_error == 0) {
    for (size_t i = 0; i < written.size(); ++i)
      ASSERT_EQ(decoded.samples[i], written[i]) << "sample " << i;
  } else {
    double power = 0;
    for (size_t i = 0; i < written.size(); ++i) power += std::pow(decoded.samples[i] - written[i], 2);
    EXPECT_LE(std::sqrt(power / written.size()), c.rms_error);
  }
  EXPECT_EQ(file->ReleaseTrack(track), B_OK);
}

INSTANTIATE_TEST_SUITE_P(Media, DecodeTest,
                         ::testing::Combine(::testing::ValuesIn(kDecodeCases),
                                            ::testing::Values(Source::kPath, Source::kMemory)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  zolt::testing::SourceName(std::get<1>(info.param));
                         });

}  // namespace
