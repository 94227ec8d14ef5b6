/*
 * Checks how BMediaTrack agrees on a sample layout, seeks and delivers frames, by comparing what
 * it decodes with the samples written to the file. DecodedFormat is both question and answer:
 * fields left at their defaults let the track choose, and it fills in the layout that later reads
 * deliver. Tests therefore call it first and size their buffers from the result. Reading moves the
 * track's position until B_LAST_BUFFER_ERROR, so a test that reads again seeks back first.
 */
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

// Frames in a buffer when the caller asks for no size. The bytes depend on the layout: 16-bit
// stereo takes 4096 * 4 = 16384.
constexpr int64 kBufferFrames = 4096;
// Splits into reads of 4096 and 904 frames, so both a full and a partial buffer occur.
constexpr int kFrames = 5000;  // more than one buffer

struct DecodeCase {
  const char* name;
  SoundSpec spec;
  uint32 format;     // decoded layout asked with wildcards
  double rms_error;  // 0: every sample exact; lossy layouts are judged by the error's power
};

// gtest finds this by argument-dependent lookup and prints the name of a failing case instead of
// the struct's raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// Integer PCM keeps its width or goes to the next wider layout, as 24 bits do in B_AUDIO_INT.
// Float, double and the compressed formats come out as float. FLAC is lossless, so it has to match
// exactly like the PCM files. The exact match for the double file also means the written samples
// must survive narrowing to float.
const DecodeCase kDecodeCases[] = {
    {"Wav8Mono11025", {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, kFrames}, media_raw_audio_format::B_AUDIO_UCHAR, 0},
    {"Wav8Stereo48000",
     {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 48000, kFrames},
     media_raw_audio_format::B_AUDIO_UCHAR,
     0},
    {"Wav16Mono44100", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, kFrames}, media_raw_audio_format::B_AUDIO_SHORT, 0},
    {"Wav16Stereo22050",
     {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, kFrames},
     media_raw_audio_format::B_AUDIO_SHORT,
     0},
    {"Wav24Mono44100", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 44100, kFrames}, media_raw_audio_format::B_AUDIO_INT, 0},
    {"Wav24Stereo11025", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 11025, kFrames}, media_raw_audio_format::B_AUDIO_INT, 0},
    {"Wav32Stereo48000", {SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 48000, kFrames}, media_raw_audio_format::B_AUDIO_INT, 0},
    {"WavFloatStereo44100",
     {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, kFrames},
     media_raw_audio_format::B_AUDIO_FLOAT,
     0},
    {"WavDoubleMono22050",
     {SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 22050, kFrames},
     media_raw_audio_format::B_AUDIO_FLOAT,
     0},
    {"Aiff8Mono22050", {SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 1, 22050, kFrames}, media_raw_audio_format::B_AUDIO_CHAR, 0},
    {"Aiff16Stereo11025",
     {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 11025, kFrames},
     media_raw_audio_format::B_AUDIO_SHORT,
     0},
    {"Flac16Stereo48000",
     {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 48000, kFrames},
     media_raw_audio_format::B_AUDIO_FLOAT,
     0},
    {"Flac24Mono44100",
     {SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1, 44100, kFrames},
     media_raw_audio_format::B_AUDIO_FLOAT,
     0},
    {"VorbisStereo44100",
     {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, kFrames},
     media_raw_audio_format::B_AUDIO_FLOAT,
     0.03},
    {"VorbisMono22050",
     {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, kFrames},
     media_raw_audio_format::B_AUDIO_FLOAT,
     0.03},
    {"OpusStereo48000",
     {SF_FORMAT_OGG | SF_FORMAT_OPUS, 2, 48000, kFrames},
     media_raw_audio_format::B_AUDIO_FLOAT,
     0.03},
    {"Mp3Mono44100",
     {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 44100, kFrames},
     media_raw_audio_format::B_AUDIO_FLOAT,
     0.03},
};

class DecodeTest : public ::testing::TestWithParam<std::tuple<DecodeCase, Source>> {
 protected:
  ScratchDir dir_;
};

TEST_P(DecodeTest, DeliversTheFilesOwnLayoutAndSamples) {
  const auto& [c, source] = GetParam();
  ASSERT_TRUE(dir_.ok());
  // Without an extension, the name says nothing about which of the formats the file holds.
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
  // The size follows the decoded layout, not the file's: 24-bit stereo is delivered in 4-byte
  // samples, so a frame takes 8 bytes and not 6.
  const size_t frame_size = zolt::RawAudioSampleSize(c.format) * c.spec.channels;
  EXPECT_EQ(raw.buffer_size, kBufferFrames * frame_size);
  EXPECT_EQ(track->CountFrames(), c.spec.frames);
  // The cast drops the fraction: 5000 frames at 44100 Hz last 113378.68 microseconds and are
  // reported as 113378.
  EXPECT_EQ(track->Duration(), bigtime_t(double(c.spec.frames) * 1e6 / c.spec.rate));

  const DecodedSound decoded = DecodeAll(track, raw);
  EXPECT_EQ(decoded.end_status, B_LAST_BUFFER_ERROR);
  EXPECT_EQ(decoded.frames, c.spec.frames);
  EXPECT_EQ(decoded.largest_read, kBufferFrames);
  // Two reads for 5000 frames means the first one was filled completely. A decoder that passed on
  // its own smaller packets would need more reads.
  EXPECT_EQ(decoded.reads, 2);
  // Fatal, because both loops below index the two vectors with the same i.
  ASSERT_EQ(decoded.samples.size(), written.size());
  if (c.rms_error == 0) {
    for (size_t i = 0; i < written.size(); ++i) ASSERT_EQ(decoded.samples[i], written[i]) << "sample " << i;
  } else {
    // The root mean square of the differences over all channels. Lossy coding may miss single
    // samples by more than the limit, so the average power is judged: an error of 0.03 on each
    // sample would just pass.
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

// One 16-bit stereo file of 5000 frames, for what does not depend on the layout.
class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    written_ = WriteTestSound(dir_.Path("beat.wav"), kSpec);
    ASSERT_FALSE(written_.empty());
    file_ = OpenSound(dir_.Path("beat.wav"), Source::kPath);
    ASSERT_EQ(file_->InitCheck(), B_OK);
    track_ = file_->TrackAt(0);
    ASSERT_NE(track_, nullptr);
  }

  // Called without an argument it lets the track choose the layout. The request is taken by value
  // because DecodedFormat overwrites it with the answer. It expects B_OK, so it does not suit
  // requests that cannot be met.
  media_raw_audio_format Decoded(media_format format = media_format()) {
    EXPECT_EQ(track_->DecodedFormat(&format), B_OK);
    return format.u.raw_audio;
  }

  // Frames are 4 bytes here, which the literal factors of 4 and 2 in the tests below stand on.
  static constexpr SoundSpec kSpec = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, kFrames};
  ScratchDir dir_;
  std::vector<double> written_;
  std::unique_ptr<BMediaFile> file_;
  // Borrowed from file_, which must stay alive while this is used.
  BMediaTrack* track_ = nullptr;
};

TEST_F(TrackTest, SeekToFrameZeroRereadsFromTheStart) {
  const media_raw_audio_format raw = Decoded();
  // Reads to the end first, so the seek has to clear the end state as well as move the position.
  const DecodedSound first = DecodeAll(track_, raw);
  int64 frame = 0;
  ASSERT_EQ(track_->SeekToFrame(&frame, 0), B_OK);
  EXPECT_EQ(frame, 0);
  const DecodedSound second = DecodeAll(track_, raw);
  EXPECT_EQ(second.frames, kFrames);
  EXPECT_EQ(second.samples, first.samples);
  EXPECT_EQ(second.samples, written_);
}

TEST_F(TrackTest, SeekToFrameLandsOnTheClampedFrame) {
  const media_raw_audio_format raw = Decoded();
  // Out-of-range requests are clamped, not refused: -7 lands on 0 and 2^40 on 5000. Landing on
  // 5000 is valid and leaves zero frames to read.
  const struct {
    int64 asked, landed;
  } cases[] = {{2500, 2500}, {kFrames - 1, kFrames - 1}, {-7, 0}, {kFrames, kFrames}, {int64(1) << 40, kFrames}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    // Passed in as the wanted frame and overwritten with the one reached.
    int64 frame = c.asked;
    ASSERT_EQ(track_->SeekToFrame(&frame), B_OK);
    EXPECT_EQ(frame, c.landed);
    const DecodedSound rest = DecodeAll(track_, raw);
    EXPECT_EQ(rest.end_status, B_LAST_BUFFER_ERROR);
    ASSERT_EQ(rest.frames, kFrames - c.landed);
    // A stereo frame is two samples, so frame 2500 starts at index 5000. For a landing on 5000 the
    // decoded range is empty and the comparison holds trivially.
    EXPECT_TRUE(std::equal(rest.samples.begin(), rest.samples.end(), written_.begin() + c.landed * 2));
  }
}

TEST_F(TrackTest, HeaderTellsWhereEachBufferStarts) {
  const media_raw_audio_format raw = Decoded();
  std::vector<uint8> buffer(raw.buffer_size);
  int64 frames = 0;
  media_header header;
  ASSERT_EQ(track_->ReadFrames(buffer.data(), &frames, &header), B_OK);
  EXPECT_EQ(header.type, B_MEDIA_RAW_AUDIO);
  EXPECT_EQ(header.start_time, 0);
  EXPECT_EQ(header.size_used, size_t(kBufferFrames * 4));
  ASSERT_EQ(track_->ReadFrames(buffer.data(), &frames, &header), B_OK);
  EXPECT_EQ(frames, kFrames - kBufferFrames);
  // The time follows from the frames before the buffer: 4096 / 44100 s is 92879.8 microseconds,
  // cut to 92879.
  EXPECT_EQ(header.start_time, bigtime_t(kBufferFrames * 1e6 / 44100));
  // The last buffer holds 904 frames, so 3616 bytes are in use although the buffer is larger.
  EXPECT_EQ(header.size_used, size_t(frames * 4));
  EXPECT_EQ(track_->ReadFrames(buffer.data(), &frames, &header), B_LAST_BUFFER_ERROR);
  // The count and the used size have to be reset at the end, or they would still describe the 904
  // frames of the previous read.
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(header.size_used, 0u);
}

TEST_F(TrackTest, MissingArgumentsAreRefused) {
  std::vector<uint8> buffer(Decoded().buffer_size);
  int64 frames = 0;
  EXPECT_EQ(track_->ReadFrames(nullptr, &frames), B_BAD_VALUE);
  EXPECT_EQ(track_->ReadFrames(buffer.data(), nullptr), B_BAD_VALUE);
  EXPECT_EQ(track_->SeekToFrame(nullptr), B_BAD_VALUE);
  EXPECT_EQ(track_->DecodedFormat(nullptr), B_BAD_VALUE);
  EXPECT_EQ(track_->ReadFrames(buffer.data(), &frames), B_OK);  // and the track still reads from the start
  EXPECT_EQ(frames, kBufferFrames);
}

// A named raw format is converted to, from any layout.
TEST_F(TrackTest, NamedRawFormatIsConvertedTo) {
  // Going from 16 to 8 bits loses less than one 8-bit step. Full scale spans 2.0 over 256 steps,
  // which makes a step 1/128. The wider layouts hold every 16-bit value exactly, so their
  // tolerance is 0.
  const struct {
    uint32 format;
    double error;  // the narrowed layouts lose the low byte
  } cases[] = {
      {media_raw_audio_format::B_AUDIO_SHORT, 0},        {media_raw_audio_format::B_AUDIO_INT, 0},
      {media_raw_audio_format::B_AUDIO_FLOAT, 0},        {media_raw_audio_format::B_AUDIO_UCHAR, 1.0 / 128},
      {media_raw_audio_format::B_AUDIO_CHAR, 1.0 / 128},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    media_format asked;
    asked.u.raw_audio.format = c.format;
    const media_raw_audio_format raw = Decoded(asked);
    EXPECT_EQ(raw.format, c.format);
    EXPECT_EQ(raw.buffer_size, kBufferFrames * 2 * zolt::RawAudioSampleSize(c.format));
    // The previous case read the track to its end, so each one starts by going back to frame 0.
    int64 frame = 0;
    ASSERT_EQ(track_->SeekToFrame(&frame), B_OK);
    const DecodedSound decoded = DecodeAll(track_, raw);
    ASSERT_EQ(decoded.samples.size(), written_.size());
    for (size_t i = 0; i < written_.size(); ++i)
      ASSERT_NEAR(decoded.samples[i], written_[i], c.error) << "sample " << i;
  }
}

struct UnmetRequest {
  const char* name;
  // Changes a default request so that the 44100 Hz, 16-bit stereo file cannot satisfy it.
  void (*ask)(media_format* format);
};

void PrintTo(const UnmetRequest& c, std::ostream* os) { *os << c.name; }

const UnmetRequest kUnmetRequests[] = {
    {"OtherRate", [](media_format* f) { f->u.raw_audio.frame_rate = 12345.0f; }},
    {"OtherChannels", [](media_format* f) { f->u.raw_audio.channel_count = 3; }},
    {"OtherByteOrder",
     [](media_format* f) {
       f->u.raw_audio.byte_order =
           B_MEDIA_HOST_ENDIAN == B_MEDIA_BIG_ENDIAN ? B_MEDIA_LITTLE_ENDIAN : B_MEDIA_BIG_ENDIAN;
     }},
    {"UnknownFormatCode", [](media_format* f) { f->u.raw_audio.format = 0x99; }},
    {"VideoType", [](media_format* f) { f->type = B_MEDIA_RAW_VIDEO; }},
};

// TrackTest has no parameter of its own, so the interface adds GetParam while the fixture's SetUp
// still opens the file.
class UnmetRequestTest : public TrackTest, public ::testing::WithParamInterface<UnmetRequest> {};

TEST_P(UnmetRequestTest, GetsTheNearestLayoutAndAStatus) {
  media_format format;
  GetParam().ask(&format);
  // The error comes with a filled-in format: the rejected field is replaced by the file's own
  // value, and the track stays readable in that layout.
  EXPECT_EQ(track_->DecodedFormat(&format), B_MEDIA_BAD_FORMAT);
  const media_raw_audio_format& raw = format.u.raw_audio;
  EXPECT_EQ(format.type, B_MEDIA_RAW_AUDIO);
  EXPECT_EQ(raw.frame_rate, 44100.0f);
  EXPECT_EQ(raw.channel_count, 2u);
  EXPECT_EQ(raw.format, uint32(media_raw_audio_format::B_AUDIO_SHORT));
  EXPECT_EQ(raw.byte_order, uint32(B_MEDIA_HOST_ENDIAN));
  const DecodedSound decoded = DecodeAll(track_, raw);
  EXPECT_EQ(decoded.samples, written_);  // what was written back is what comes
}

INSTANTIATE_TEST_SUITE_P(Media, UnmetRequestTest, ::testing::ValuesIn(kUnmetRequests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackTest, RequestedBufferSizeIsRoundedToWholeFrames) {
  // A size is rounded down to whole 4-byte frames: 403 bytes become 100 frames. One byte is less
  // than a frame and is raised to 1 frame. 2^30 bytes are capped at 2^20, which is 262144 frames.
  const struct {
    size_t asked;
    int64 frames;
  } cases[] = {{100 * 4 + 3, 100}, {1, 1}, {size_t(1) << 30, (int64(1) << 20) / 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    media_format asked;
    asked.u.raw_audio.buffer_size = c.asked;
    const media_raw_audio_format raw = Decoded(asked);
    EXPECT_EQ(raw.buffer_size, size_t(c.frames * 4));
    int64 frame = 0;
    ASSERT_EQ(track_->SeekToFrame(&frame), B_OK);
    const DecodedSound decoded = DecodeAll(track_, raw);
    // At the cap the buffer is larger than the file, so a single read returns all 5000 frames;
    // otherwise the largest read fills the buffer.
    EXPECT_EQ(decoded.largest_read, std::min<int64>(c.frames, kFrames));
    EXPECT_EQ(decoded.samples, written_);
  }
}

}  // namespace
