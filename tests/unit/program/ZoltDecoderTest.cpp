/*
 * Writes small sound files into a scratch directory, runs the decoder on them, and compares the
 * filled record with the integers that were written. The fixture owns the decoder and one record
 * that starts out as a fixed byte pattern, so a refused file can be shown to have left it alone.
 * Some tests alter a finished file first, forging its stated frame count or cutting bytes off its
 * end. Sample formats are compared on one scale, that of a 32-bit int. A test that decodes more
 * than once must free the record's block and clear decoded_ between rounds.
 */
#include "app/ZoltDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include "media/MediaFormats.h"
#include "tests/unit/program/SoundFiles.h"

namespace {

// The record's data is a plain malloc-family block that belongs to the test after a successful
// decode. The destructor frees it only when decoded_ is set, because after a refusal data still
// holds the fill pattern, which is no pointer.
class ZoltDecoderTest : public ::testing::Test {
 protected:
  ZoltDecoderTest() { memset(&record_, 0xAB, sizeof(record_)); }
  ~ZoltDecoderTest() override {
    if (decoded_) free(record_.data);
  }
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  // Works on the shared record and decoder, so a second successful call overwrites the data
  // pointer of the first. The checks on the decoder's members run after failures too.
  int32 Decode(const std::string& leaf) {
    const int32 status = decoder_.FileToZoltSample(&record_, dir_.Ref(leaf));
    decoded_ = status == B_OK;
    // Nothing of a decode is held once it is over, whatever its outcome.
    EXPECT_EQ(decoder_.media_file, nullptr);
    EXPECT_EQ(decoder_.media_track, nullptr);
    EXPECT_EQ(decoder_.decode_data, nullptr);
    return status;
  }

  // Compares the whole struct byte by byte, so even a single field written before a refusal shows
  // up.
  void ExpectUntouched() const {
    zoltsample untouched;
    memset(&untouched, 0xAB, sizeof(untouched));
    EXPECT_EQ(memcmp(&record_, &untouched, sizeof(record_)), 0);
  }

  ScratchDir dir_;
  ZoltDecoder decoder_;
  zoltsample record_;
  bool decoded_ = false;
};

// A decoded sample as the written ints (full scale = int32 range), to compare with Ramp.
int SampleAsInt(const zoltsample& record, int64 index) {
  // memcpy reads the multi-byte samples without assuming anything about the block's alignment or
  // type.
  const auto* bytes = static_cast<const uint8*>(record.data);
  switch (record.format) {
    case media_raw_audio_format::B_AUDIO_SHORT: {
      int16 v;
      memcpy(&v, bytes + index * 2, 2);
      // A 16-bit step is 65536 on the common scale: 1 becomes 65536, and -32768 becomes exactly
      // the lowest int32.
      return v * (1 << 16);
    }
    // Unsigned bytes have their silence at 128: 128 gives 0, 0 gives -128 * 2^24, the lowest
    // int32, and 255 gives 127 * 2^24.
    case media_raw_audio_format::B_AUDIO_UCHAR: return (bytes[index] - 128) * (1 << 24);
    case media_raw_audio_format::B_AUDIO_INT: {
      int32 v;
      memcpy(&v, bytes + index * 4, 4);
      return v;
    }
    default: {
      float v;
      memcpy(&v, bytes + index * 4, 4);
      // Full scale is 2^31, so 0.5 gives 1073741824. The value must stay below 1.0, as 1.0 itself
      // would not fit an int. Widening to double keeps the product exact.
      return static_cast<int>(std::lround(static_cast<double>(v) * 2147483648.0));
    }
  }
}

// One file to write and the record expected from it. When status is not B_OK, sample_size and
// format are not looked at.
struct FormatCase {
  const char* label;
  int sf_format;
  int channels;
  int frames;
  int rate;
  int32 status;
  int32 sample_size;
  uint32 format;
};

class DecodeFormats : public ZoltDecoderTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(DecodeFormats, FillsTheRecordAsDecoded) {
  const FormatCase& c = GetParam();
  const std::vector<int> ramp = Ramp(c.frames * c.channels);
  ASSERT_TRUE(WriteSound(dir_.Path("drum.snd"), c.sf_format, c.channels, c.frames, c.rate, ramp));

  const int32 status = Decode("drum.snd");
  ASSERT_EQ(status, c.status);
  // The record keeps its fill pattern here, so the checks below would read through a meaningless
  // data pointer.
  if (c.status != B_OK) {
    ExpectUntouched();
    return;
  }
  EXPECT_EQ(record_.linked, 0);
  EXPECT_EQ(record_.sample_size, c.sample_size);
  EXPECT_EQ(record_.channels, c.channels);
  EXPECT_EQ(record_.frames, c.frames);
  EXPECT_EQ(record_.frame_rate, static_cast<float>(c.rate));
  EXPECT_EQ(record_.format, c.format);
  EXPECT_EQ(SampleBytes(record_), static_cast<size_t>(c.frames * c.channels * c.sample_size));
  // The match is exact, so the ramp's values have to survive the narrowest format in the table, 8
  // bits. ASSERT stops at the first wrong sample instead of reporting hundreds.
  for (int k = 0; k < c.frames * c.channels; k++) ASSERT_EQ(SampleAsInt(record_, k), ramp[k]) << "sample " << k;
}

// 24-bit audio is expected back in 4-byte ints, the same format as 32-bit audio. Signed 8-bit AIFF
// is the one refused row.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeFormats,
    ::testing::Values(FormatCase{"short_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 1000, 44100, B_OK, 2, 0x2},
                      FormatCase{"uchar_mono", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 300, 22050, B_OK, 1, 0x11},
                      FormatCase{"float_mono", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 300, 48000, B_OK, 4, 0x24},
                      FormatCase{"float_stereo", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 2, 250, 11025, B_OK, 4, 0x24},
                      FormatCase{"int24_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 400, 96000, B_OK, 4, 0x4},
                      FormatCase{"int32_mono", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 400, 8000, B_OK, 4, 0x4},
                      FormatCase{"char_aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 1, 300, 44100, B_ERROR, 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// Files that are no sound, or nothing at all, are refused silently, with nothing kept.
TEST_F(ZoltDecoderTest, RefusesWhatHasNoTrack) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // decode.
  std::ofstream(dir_.Path("notes.txt")) << "kick on one, snare on three\n";
  std::ofstream(dir_.Path("empty.wav"));
  std::filesystem::create_directory(dir_.Path("folder.wav"));
  const struct {
    const char* leaf;
    int32 status;
  } cases[] = {{"notes.txt", B_ERROR},
               {"empty.wav", B_ERROR},
               {"folder.wav", B_IS_A_DIRECTORY},
               {"missing.wav", B_ENTRY_NOT_FOUND}};
  // The rounds share one record without a reset, which works because each refusal must leave the
  // fill pattern whole.
  for (const auto& [leaf, status] : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Decode(leaf), status) << leaf;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << leaf;
    ExpectUntouched();
  }
}

struct NameCase {
  const char* leaf;
  const char* name;
};

TEST_F(ZoltDecoderTest, NamesRightAlignedToTenAndCutToNineteen) {
  // Short names get leading spaces up to ten characters: "k.wav" has five, so five spaces come
  // first. A name of 19 characters still fits whole, while the 25 of the last one lose their final
  // six.
  const NameCase cases[] = {
      {"k.wav", "     k.wav"},
      {"kick.wav", "  kick.wav"},
      {"snare.wav1", "snare.wav1"},
      {"a_long_hihat_19.wav", "a_long_hihat_19.wav"},
      {"an_even_longer_cymbal.wav", "an_even_longer_cymb"},
  };
  for (const NameCase& c : cases) {
    ASSERT_TRUE(WriteSound(dir_.Path(c.leaf), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 10, 44100, Ramp(10)));
    ASSERT_EQ(Decode(c.leaf), B_OK) << c.leaf;
    EXPECT_STREQ(record_.name, c.name) << c.leaf;
    // Clearing decoded_ along with the free matters: if the next round's assertion fails before
    // its decode, the destructor would otherwise free the same block again.
    free(record_.data);
    decoded_ = false;
  }
}

// Bytes the record's block really takes, whatever the header claimed.
size_t BlockSize(const zoltsample& record) { return malloc_usable_size(record.data); }

// A decoder that stops before the count it announced keeps the frames that came.
TEST_F(ZoltDecoderTest, EarlyEndKeepsTheFramesThatCame) {
  const std::string path = dir_.Path("short.flac");
  ASSERT_TRUE(WriteSound(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 500, 44100, Ramp(500)));
  ForgeFlacFrameCount(path, 3000);

  // The header now claims 3000 frames while the stream holds 500, and the record must report the
  // 500.
  ASSERT_EQ(Decode("short.flac"), B_OK);
  ASSERT_EQ(record_.frames, 500);
  ASSERT_EQ(record_.format, 0x24u);
  const std::vector<int> ramp = Ramp(500);
  for (int k = 0; k < 500; k++) ASSERT_EQ(SampleAsInt(record_, k), ramp[k]) << k;
}

// A small file claiming a huge length costs the memory of its audio, not of its claim.
TEST_F(ZoltDecoderTest, ClaimFarBeyondTheAudioCostsOnlyTheAudio) {
  // With two channels of 4-byte samples, the first claim would need 800 MB and the second 2^38
  // bytes, while the real audio takes 4000 * 2 * 4 = 32000. The second claim also does not fit in
  // 32 bits.
  for (const uint64 claim : {uint64{100'000'000}, uint64{1} << 35}) {
    const std::string path = dir_.Path("forged.flac");
    ASSERT_TRUE(WriteSound(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 4000, 44100, Ramp(8000)));
    ForgeFlacFrameCount(path, claim);

    ASSERT_EQ(Decode("forged.flac"), B_OK) << claim;
    EXPECT_EQ(record_.frames, 4000) << claim;
    EXPECT_EQ(SampleBytes(record_), 4000u * 2 * 4);
    // The allocator may round a block up, so 4096 bytes of slack are allowed: the limit here is
    // 36096.
    EXPECT_LT(BlockSize(record_), SampleBytes(record_) + 4096) << claim;
    free(record_.data);
    decoded_ = false;
  }
}

// Writes a FLAC through a pipe, where the encoder cannot go back to state its length.
bool WriteFlacThroughPipe(const std::string& path, int frames) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  // The child leaves through _exit, so it runs none of the test program's exit handlers and does
  // not flush its copied stdio buffers a second time.
  if (child == 0) {
    close(fds[0]);
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    // SF_TRUE hands the descriptor to the library, so sf_close also closes the pipe's write end.
    SNDFILE* file = sf_open_fd(fds[1], SFM_WRITE, &info, SF_TRUE);
    if (file == nullptr) _exit(1);
    const std::vector<int> ramp = Ramp(frames);
    const bool written = sf_writef_int(file, ramp.data(), frames) == frames;
    sf_close(file);
    _exit(written ? 0 : 1);
  }
  // The parent's own write end must go first, or read would never report the end of the data.
  close(fds[1]);
  std::ofstream out(path, std::ios::binary);
  char bytes[4096];
  // The pipe is drained before waitpid, since a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(fds[0], bytes, sizeof(bytes))) > 0;) out.write(bytes, n);
  close(fds[0]);
  int status = 0;
  // After a failed fork the loop above ends at once, no writer being left, and child > 0 turns
  // that into false.
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The file must hold at least this many bytes, as the unsigned subtraction would wrap otherwise.
void CutLastBytes(const std::string& path, uintmax_t bytes) {
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - bytes);
}

// Compressed files that state no length decode to their end, into a block that grows.
TEST_F(ZoltDecoderTest, FileWithoutStatedLengthDecodesToItsEnd) {
  const int frames = 20000;
  const std::vector<int> ramp = Ramp(frames);
  ASSERT_TRUE(WriteFlacThroughPipe(dir_.Path("piped.flac"), frames));
  ASSERT_TRUE(WriteSound(dir_.Path("zero.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, frames, 44100, ramp));
  ForgeFlacFrameCount(dir_.Path("zero.flac"), 0);
  // Longer than the first block, so that it has to grow.
  const int long_frames = static_cast<int>(ZoltDecoder::kFirstBlockFrames) + 5000;
  ASSERT_TRUE(
      WriteSound(dir_.Path("long.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, long_frames, 44100, Ramp(long_frames)));
  ForgeFlacFrameCount(dir_.Path("long.flac"), 0);
  for (const auto& [leaf, expected] :
       {std::pair{"piped.flac", frames}, {"zero.flac", frames}, {"long.flac", long_frames}}) {
    ASSERT_EQ(Decode(leaf), B_OK) << leaf;
    ASSERT_EQ(record_.frames, expected) << leaf;
    // Growth may not leave spare room behind: the final block has to be close to the audio's size.
    EXPECT_LT(BlockSize(record_), SampleBytes(record_) + 4096) << leaf;
    const std::vector<int> want = Ramp(expected);
    // Checks one frame in 97 to stay quick, within one step of a 16-bit sample.
    for (int k = 0; k < expected; k += 97)
      ASSERT_NEAR(SampleAsInt(record_, k), want[k], 1 << 16) << leaf << " frame " << k;
    free(record_.data);
    decoded_ = false;
  }
}

TEST_F(ZoltDecoderTest, OggMissingItsLastBytesKeepsWhatDecodes) {
  // Noise, so that the file spans many pages and the cut takes only the last one.
  const int frames = 88200;
  std::vector<int> noise(frames);
  uint32 x = 12345;
  // The generator wraps modulo 2^32 from a fixed seed, so each run writes the same noise. The
  // shift leaves 0 to 2^30 - 1, and the subtraction centres that on zero, a quarter of full scale
  // either way.
  for (int& v : noise) v = static_cast<int>((x = x * 1103515245 + 12345) >> 2) - (1 << 29);
  ASSERT_TRUE(WriteSound(dir_.Path("cut.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, frames, 44100, noise));
  CutLastBytes(dir_.Path("cut.ogg"), 200);

  ASSERT_EQ(Decode("cut.ogg"), B_OK);
  // Vorbis is lossy and the cut falls on a page, so only bounds are checked: more than 44100
  // frames and at most 88200.
  EXPECT_GT(record_.frames, frames / 2);
  EXPECT_LE(record_.frames, frames);
  EXPECT_LT(BlockSize(record_), SampleBytes(record_) + 4096);
}

// Unsigned 8-bit data cut short keeps the whole frames that came, each as written; a
// partial last frame is dropped.
TEST_F(ZoltDecoderTest, TruncatedUnsignedEightBitKeepsTheWholeFramesThatCame) {
  for (const int channels : {1, 2}) {
    const int frames = 1000;
    const std::vector<int> ramp = Ramp(frames * channels);
    ASSERT_TRUE(WriteSound(dir_.Path("cut.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_U8, channels, frames, 22050, ramp));
    // 301 bytes: an odd cut, which splits a stereo frame.
    CutLastBytes(dir_.Path("cut.wav"), 301);
    // Mono keeps 1000 - 301 = 699 frames. Stereo has 2000 - 301 = 1699 bytes left, which is 849
    // frames and one byte to drop.
    const int kept = (frames * channels - 301) / channels;

    ASSERT_EQ(Decode("cut.wav"), B_OK) << channels;
    EXPECT_EQ(record_.format, 0x11u);
    ASSERT_EQ(record_.frames, kept) << channels;
    EXPECT_EQ(SampleBytes(record_), static_cast<size_t>(kept * channels));
    EXPECT_LT(BlockSize(record_), SampleBytes(record_) + 4096);
    for (int k = 0; k < kept * channels; k++)
      ASSERT_EQ(SampleAsInt(record_, k), ramp[k]) << channels << " sample " << k;
    free(record_.data);
    decoded_ = false;
  }
}

// A valid file without frames is a silent sample, still owning a block.
TEST_F(ZoltDecoderTest, FileOfNoFramesIsASilentSample) {
  ASSERT_TRUE(WriteSound(dir_.Path("silent.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 0, 44100, {}));
  ASSERT_EQ(Decode("silent.wav"), B_OK);
  EXPECT_EQ(record_.frames, 0);
  EXPECT_EQ(record_.channels, 2);
  EXPECT_NE(record_.data, nullptr);
}

// One file whose channels each hold a constant, with the two constants expected after the mix.
struct MixCase {
  const char* label;
  int sf_format;
  int channels;
  // Per channel, in written ints (full scale = the int32 range).
  std::vector<int> values;
  int left;
  int right;
};

class MixDown : public ZoltDecoderTest, public ::testing::WithParamInterface<MixCase> {};

// The sample player sounds mono and stereo: more channels become stereo, even ones on the
// left, odd ones on the right, each side their mean.
TEST_P(MixDown, MoreThanTwoChannelsBecomeStereo) {
  const MixCase& c = GetParam();
  const int frames = 300;
  std::vector<int> samples;
  // Builds interleaved audio: each pass appends one frame, one value per channel.
  for (int f = 0; f < frames; f++) samples.insert(samples.end(), c.values.begin(), c.values.end());
  ASSERT_TRUE(WriteSound(dir_.Path("surround.wav"), c.sf_format, c.channels, frames, 44100, samples));

  ASSERT_EQ(Decode("surround.wav"), B_OK);
  EXPECT_EQ(record_.channels, 2);
  EXPECT_EQ(record_.frames, frames);
  EXPECT_EQ(SampleBytes(record_), static_cast<size_t>(frames * 2 * record_.sample_size));
  for (int f = 0; f < frames; f++) {
    // The output is interleaved too, left at 2 * f and right after it. The tolerance is one 8-bit
    // step, which leaves room for rounding in the coarsest format.
    ASSERT_NEAR(SampleAsInt(record_, 2 * f), c.left, 1 << 24) << f;
    ASSERT_NEAR(SampleAsInt(record_, 2 * f + 1), c.right, 1 << 24) << f;
  }
}

// Multiples must stay below 128, since 128 * kM is 2^31 and overflows an int.
constexpr int kM = 1 << 24;  // one step of an 8-bit sample, in written ints

// In three_short the left is (40 + 20) / 2 = 30 and the right is -20 alone, so each side is
// divided by its own channel count. In six_int the left is (90 + 30 - 30) / 3 = 30 and the right
// (60 + 0 - 60) / 3 = 0. The left of quad_short adds 25600 and 12800 as 16-bit samples, a sum of
// 38400 that an int16 cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Table, MixDown,
    ::testing::Values(
        MixCase{"three_short", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, {40 * kM, -20 * kM, 20 * kM}, 30 * kM, -20 * kM},
        MixCase{"quad_short",
                SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                4,
                {100 * kM, -100 * kM, 50 * kM, -50 * kM},
                75 * kM,
                -75 * kM},
        MixCase{"six_int",
                SF_FORMAT_WAV | SF_FORMAT_PCM_32,
                6,
                {90 * kM, 60 * kM, 30 * kM, 0, -30 * kM, -60 * kM},
                30 * kM,
                0},
        MixCase{"quad_uchar",
                SF_FORMAT_WAV | SF_FORMAT_PCM_U8,
                4,
                {-100 * kM, 100 * kM, -50 * kM, 50 * kM},
                -75 * kM,
                75 * kM},
        MixCase{"quad_float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 4, {64 * kM, 32 * kM, 0, -32 * kM}, 32 * kM, 0}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
