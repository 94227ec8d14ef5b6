#include "app/ZoltDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "media/MediaFormats.h"
#include "tests/unit/program/SoundFiles.h"

namespace {

class ZoltDecoderTest : public ::testing::Test {
 protected:
  ZoltDecoderTest() { memset(&record_, 0xAB, sizeof(record_)); }
  ~ZoltDecoderTest() override {
    if (decoded_) free(record_.data);
  }
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  int32 Decode(const std::string& leaf) {
    const int32 status = decoder_.FileToZoltSample(&record_, dir_.Ref(leaf));
    decoded_ = status == B_OK;
    // Nothing of a decode is held once it is over, whatever its outcome.
    EXPECT_EQ(decoder_.media_file, nullptr);
    EXPECT_EQ(decoder_.media_track, nullptr);
    EXPECT_EQ(decoder_.decode_data, nullptr);
    return status;
  }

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
  const auto* bytes = static_cast<const uint8*>(record.data);
  switch (record.format) {
    case media_raw_audio_format::B_AUDIO_SHORT: {
      int16 v;
      memcpy(&v, bytes + index * 2, 2);
      return v * (1 << 16);
    }
    case media_raw_audio_format::B_AUDIO_UCHAR: return (bytes[index] - 128) * (1 << 24);
    case media_raw_audio_format::B_AUDIO_INT: {
      int32 v;
      memcpy(&v, bytes + index * 4, 4);
      return v;
    }
    default: {
      float v;
      memcpy(&v, bytes + index * 4, 4);
      return static_cast<int>(std::lround(static_cast<double>(v) * 2147483648.0));
    }
  }
}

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
  for (int k = 0; k < c.frames * c.channels; k++)
    ASSERT_EQ(SampleAsInt(record_, k), ramp[k]) << "sample " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecodeFormats,
    ::testing::Values(
        FormatCase{"short_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 1000, 44100, B_OK, 2, 0x2},
        FormatCase{"uchar_mono", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 300, 22050, B_OK, 1, 0x11},
        FormatCase{"float_mono", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 300, 48000, B_OK, 4, 0x24},
        FormatCase{"float_stereo", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 2, 250, 11025, B_OK, 4, 0x24},
        FormatCase{"int24_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 400, 96000, B_OK, 4, 0x4},
        FormatCase{"int32_mono", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 400, 8000, B_OK, 4, 0x4},
        FormatCase{"char_aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 1, 300, 44100, B_ERROR, 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// Files that are no sound, or nothing at all, are refused silently, with nothing kept.
TEST_F(ZoltDecoderTest, RefusesWhatHasNoTrack) {
  std::ofstream(dir_.Path("notes.txt")) << "kick on one, snare on three\n";
  std::ofstream(dir_.Path("empty.wav"));
  std::filesystem::create_directory(dir_.Path("folder.wav"));
  for (const char* leaf : {"notes.txt", "empty.wav", "folder.wav", "missing.wav"}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Decode(leaf), B_ERROR) << leaf;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << leaf;
    ExpectUntouched();
  }
}

struct NameCase {
  const char* leaf;
  const char* name;
};

TEST_F(ZoltDecoderTest, NamesRightAlignedToTenAndCutToNineteen) {
  const NameCase cases[] = {
      {"k.wav", "     k.wav"},
      {"kick.wav", "  kick.wav"},
      {"snare.wav1", "snare.wav1"},
      {"a_long_hihat_19.wav", "a_long_hihat_19.wav"},
      {"an_even_longer_cymbal.wav", "an_even_longer_cymb"},
  };
  for (const NameCase& c : cases) {
    ASSERT_TRUE(WriteSound(dir_.Path(c.leaf), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 10, 44100,
                           Ramp(10)));
    ASSERT_EQ(Decode(c.leaf), B_OK) << c.leaf;
    EXPECT_STREQ(record_.name, c.name) << c.leaf;
    free(record_.data);
    decoded_ = false;
  }
}

// Rewrites the total sample count of a FLAC file's STREAMINFO, which follows the 4-byte
// marker and the 4-byte block header: its low 36 bits end at byte 25.
void ForgeFlacFrameCount(const std::string& path, uint64 frames) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  char bytes[26];
  file.read(bytes, sizeof(bytes));
  bytes[21] = static_cast<char>((bytes[21] & 0xF0) | ((frames >> 32) & 0x0F));
  for (int k = 0; k < 4; k++) bytes[22 + k] = static_cast<char>(frames >> (24 - 8 * k));
  file.seekp(0);
  file.write(bytes, sizeof(bytes));
}

// A decoder that stops before the count it announced leaves silence, not leftover memory.
TEST_F(ZoltDecoderTest, EarlyEndLeavesSilence) {
  const std::string path = dir_.Path("short.flac");
  ASSERT_TRUE(WriteSound(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 500, 44100, Ramp(500)));
  ForgeFlacFrameCount(path, 3000);

  ASSERT_EQ(Decode("short.flac"), B_OK);
  ASSERT_EQ(record_.frames, 3000);
  ASSERT_EQ(record_.format, 0x24u);
  const std::vector<int> ramp = Ramp(500);
  for (int k = 0; k < 500; k++) ASSERT_EQ(SampleAsInt(record_, k), ramp[k]) << k;
  for (int k = 500; k < 3000; k++) ASSERT_EQ(SampleAsInt(record_, k), 0) << k;
}

// A header may claim a block too large to have: the decode ends with B_NO_MEMORY.
TEST_F(ZoltDecoderTest, BlockTooLargeIsNoMemory) {
  const std::string path = dir_.Path("forged.flac");
  ASSERT_TRUE(WriteSound(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 100, 44100, Ramp(200)));
  ForgeFlacFrameCount(path, uint64{1} << 35);

  EXPECT_EQ(Decode("forged.flac"), B_NO_MEMORY);
  ExpectUntouched();
}

}  // namespace
