/*
 * Checks which files BMediaFile accepts, which status it gives for the others, and how reading
 * ends when a file is cut short, forged or changed while open. The tests write a sound into a
 * scratch directory, sometimes alter its bytes or permissions, open it by path or from memory, and
 * read track 0 until B_LAST_BUFFER_ERROR. The track belongs to its file object, so the file has to
 * stay alive while the track is used.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sndfile.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "media/MediaFile.h"
#include "media/MediaTrack.h"
#include "storage/EntryRef.h"
#include "unit/media/ScratchDir.h"
#include "unit/media/TestSounds.h"

namespace {

using zolt::testing::DecodeAll;
using zolt::testing::DecodedSound;
using zolt::testing::OpenSound;
using zolt::testing::ReadBytes;
using zolt::testing::ScratchDir;
using zolt::testing::SoundSpec;
using zolt::testing::Source;
using zolt::testing::WriteBytes;
using zolt::testing::WriteTestSound;

// A frame is 2 channels of 2 bytes, so the sound data is 1000 * 4 = 4000 bytes. The byte
// arithmetic below relies on this layout.
constexpr SoundSpec kStereo16 = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 1000};

class MediaFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  std::unique_ptr<BMediaFile> OpenPath(const std::string& path) { return OpenSound(path, Source::kPath); }

  // A refused file must remain an object that can be queried: no tracks, and null for track 0. Any
  // error status passes here; tests that expect a particular one check it themselves.
  static void ExpectNoSound(BMediaFile& file) {
    EXPECT_NE(file.InitCheck(), B_OK);
    EXPECT_EQ(file.CountTracks(), 0);
    EXPECT_EQ(file.TrackAt(0), nullptr);
  }

  ScratchDir dir_;
};

// What the program does with a file: frames x frame size bytes, filled buffer by buffer.
TEST_F(MediaFileTest, SixteenBitStereoFileDecodesToItsFourThousandBytes) {
  const std::string path = dir_.Path("beat.wav");
  const std::vector<double> written = WriteTestSound(path, kStereo16);
  ASSERT_FALSE(written.empty());
  auto file = OpenPath(path);
  ASSERT_EQ(file->InitCheck(), B_OK);
  BMediaTrack* track = file->TrackAt(0);
  ASSERT_NE(track, nullptr);
  media_format format;
  ASSERT_EQ(track->DecodedFormat(&format), B_OK);
  EXPECT_EQ(format.u.raw_audio.channel_count, 2u);
  // Compares the number itself, not the constant B_AUDIO_SHORT, so a change to the constant's
  // value would show up here.
  EXPECT_EQ(format.u.raw_audio.format, 0x2u);
  int64 frame = 0;
  ASSERT_EQ(track->SeekToFrame(&frame, 0), B_OK);
  ASSERT_EQ(track->CountFrames(), 1000);

  std::vector<int16> block(1000 * 2);
  // ReadFrames is not told how large the buffer is, so it has to be allocated with the size that
  // DecodedFormat reported.
  std::vector<uint8> buffer(format.u.raw_audio.buffer_size);
  size_t offset = 0;
  int64 count = 0;
  media_header header;
  while (track->ReadFrames(buffer.data(), &count, &header) == B_OK) {
    const size_t bytes = size_t(count) * 4;
    EXPECT_EQ(header.size_used, bytes);
    // Fatal on purpose: a track that delivers more than the 1000 frames must stop the test before
    // memcpy writes past the end of block.
    ASSERT_LE(offset + bytes, block.size() * sizeof(int16));
    std::memcpy(reinterpret_cast<uint8*>(block.data()) + offset, buffer.data(), bytes);
    offset += bytes;
  }
  EXPECT_EQ(offset, 4000u);
  // Samples are interleaved, so indexes 0 and 2 are the left channel of frames 0 and 1. They hold
  // the two extremes of 16 bits, which shows that neither end is clipped or wrapped.
  EXPECT_EQ(block[0], -32768);
  EXPECT_EQ(block[2], 32767);
  // The right channel of the last frame, index 1999. The written samples are fractions of full
  // scale, so multiplying by 32768 gives the 16-bit value; 0.5 would become 16384.
  EXPECT_EQ(block[999 * 2 + 1], int16(written[999 * 2 + 1] * 32768));
  EXPECT_EQ(file->ReleaseTrack(track), B_OK);
}

struct BadFile {
  const char* name;
  // Receives a path where it may write a sound to work from. CutInsideHeader uses it; the other
  // makers ignore it.
  std::vector<uint8> (*make)(const std::string& scratch_sound);  // the bytes of the bad file
};

std::vector<uint8> Text(const std::string&) {
  const char text[] = "kick snare hat\nthis is not a sound file at all, only words\n";
  // The - 1 leaves out the terminating zero byte of the literal.
  return std::vector<uint8>(text, text + sizeof(text) - 1);
}
std::vector<uint8> Empty(const std::string&) { return {}; }
std::vector<uint8> CutInsideHeader(const std::string& sound) {
  WriteTestSound(sound, kStereo16);
  std::vector<uint8> bytes = ReadBytes(sound);
  // Twenty bytes cover the 12-byte RIFF header and the 8-byte head of the first chunk, but none of
  // that chunk's contents.
  bytes.resize(20);
  return bytes;
}
std::vector<uint8> Noise(const std::string&) {
  std::vector<uint8> bytes(4096);
  uint32 x = 12345;
  // A linear congruential generator with a fixed seed, so each run tests the same bytes. The top
  // byte is taken because the low bits of such a generator repeat after short periods. Overflow
  // wraps, as uint32 arithmetic is defined to do.
  for (uint8& b : bytes) b = uint8((x = x * 1103515245 + 12345) >> 24);
  return bytes;
}

const BadFile kBadFiles[] = {
    {"Text", Text},
    {"Empty", Empty},
    {"CutInsideHeader", CutInsideHeader},
    {"Noise", Noise},
};

class BadFileTest : public ::testing::TestWithParam<std::tuple<BadFile, Source>> {
 protected:
  ScratchDir dir_;
};

TEST_P(BadFileTest, GivesNoTrack) {
  const auto& [bad, source] = GetParam();
  ASSERT_TRUE(dir_.ok());
  // The name has no extension that could hint at a format.
  const std::string path = dir_.Path("bad");
  WriteBytes(path, bad.make(dir_.Path("scratch.wav")));
  auto file = OpenSound(path, source);
  EXPECT_NE(file->InitCheck(), B_OK);
  EXPECT_EQ(file->CountTracks(), 0);
  EXPECT_EQ(file->TrackAt(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Media, BadFileTest,
                         ::testing::Combine(::testing::ValuesIn(kBadFiles),
                                            ::testing::Values(Source::kPath, Source::kMemory)),
                         [](const auto& info) {
                           // The source is part of the name because each bad file runs once per
                           // source, and gtest requires test names within a suite to be unique.
                           return std::string(std::get<0>(info.param).name) +
                                  zolt::testing::SourceName(std::get<1>(info.param));
                         });

// A valid header without frames is a silent sound, not a refusal.
class HeaderOnlyTest : public ::testing::TestWithParam<Source> {
 protected:
  ScratchDir dir_;
};

TEST_P(HeaderOnlyTest, OpensWithNoFrames) {
  ASSERT_TRUE(dir_.ok());
  const std::string path = dir_.Path("silent.wav");
  SoundSpec spec = kStereo16;
  spec.frames = 0;
  // The result is not checked as in the other tests, since a sound without frames has no samples
  // to return and an empty vector would say nothing about failure.
  WriteTestSound(path, spec);
  auto file = OpenSound(path, GetParam());
  ASSERT_EQ(file->InitCheck(), B_OK);
  BMediaTrack* track = file->TrackAt(0);
  ASSERT_NE(track, nullptr);
  media_format format;
  ASSERT_EQ(track->DecodedFormat(&format), B_OK);
  EXPECT_EQ(track->CountFrames(), 0);
  std::vector<uint8> buffer(format.u.raw_audio.buffer_size);
  // Starts at -1 so that the 0 expected below proves ReadFrames stored a count even though it
  // returned an error.
  int64 count = -1;
  EXPECT_EQ(track->ReadFrames(buffer.data(), &count), B_LAST_BUFFER_ERROR);
  EXPECT_EQ(count, 0);
}

INSTANTIATE_TEST_SUITE_P(Media, HeaderOnlyTest, ::testing::Values(Source::kPath, Source::kMemory),
                         [](const auto& info) { return zolt::testing::SourceName(info.param); });

TEST_F(MediaFileTest, DirectoryIsRefused) {
  const std::string path = dir_.Path("folder");
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  auto file = OpenPath(path);
  EXPECT_EQ(file->InitCheck(), B_IS_A_DIRECTORY);
  ExpectNoSound(*file);
}

TEST_F(MediaFileTest, MissingFileIsRefused) {
  auto file = OpenPath(dir_.Path("gone.wav"));
  EXPECT_EQ(file->InitCheck(), B_ENTRY_NOT_FOUND);
  ExpectNoSound(*file);
}

// Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does here,
// so an implementation that simply opens the path would hang the test instead of failing it.
TEST_F(MediaFileTest, FifoIsRefusedWithoutWaitingForAWriter) {
  const std::string path = dir_.Path("pipe");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  auto file = OpenPath(path);
  ExpectNoSound(*file);
}

TEST_F(MediaFileTest, UnreadableFileIsRefused) {
  const std::string path = dir_.Path("locked.wav");
  ASSERT_FALSE(WriteTestSound(path, kStereo16).empty());
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  if (geteuid() != 0) {
    auto file = OpenPath(path);
    EXPECT_EQ(file->InitCheck(), B_PERMISSION_DENIED);
    ExpectNoSound(*file);
    return;
  }
  // Root reads whatever the permissions say, so the check runs in a child that gives root up.
  ASSERT_EQ(chmod(dir_.Path("").c_str(), 0755), 0);
  // The directory was opened to others just before. Without that, the child could be denied at the
  // directory and the test would pass without reaching the file's own permissions.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to go first, because after setuid the process no longer has the right to
    // change it. The exit codes tell the parent the outcome: 0 for refused as expected, 1 for a
    // wrong result, 2 for root that could not be given up. _exit also keeps the child from running
    // the exit handlers it inherited from the test program.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    auto file = OpenPath(path);
    _exit(file->InitCheck() == B_PERMISSION_DENIED && file->CountTracks() == 0 && file->TrackAt(0) == nullptr ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit code, so this must hold before WEXITSTATUS is used.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot give up root here to test permissions";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "an unreadable file opened";
}

TEST_F(MediaFileTest, NullOrEmptyRefIsRefused) {
  // The cast selects the entry_ref constructor; BMediaFile can also be built from a span of bytes.
  BMediaFile null_ref(static_cast<const entry_ref*>(nullptr));
  EXPECT_EQ(null_ref.InitCheck(), B_BAD_VALUE);
  ExpectNoSound(null_ref);
  entry_ref empty;
  BMediaFile empty_ref(&empty);
  EXPECT_EQ(empty_ref.InitCheck(), B_BAD_VALUE);
  ExpectNoSound(empty_ref);
}

// A file cut inside its data still holds a sound: the frames that are there, and no more.
TEST_F(MediaFileTest, FileCutInsideItsDataGivesTheFramesThatRemain) {
  const std::string path = dir_.Path("cut.wav");
  SoundSpec spec = kStereo16;
  spec.frames = 5000;
  const std::vector<double> written = WriteTestSound(path, spec);
  ASSERT_FALSE(written.empty());
  std::vector<uint8> bytes = ReadBytes(path);
  // Whatever is not sample data counts as header, which assumes that the data comes last. With a
  // 44-byte header the file shrinks from 20044 to 44 + 4936 + 3 = 4983 bytes, while the header
  // still claims 5000 frames.
  const size_t header = bytes.size() - 5000 * 4;
  bytes.resize(header + 1234 * 4 + 3);  // and a partial frame
  WriteBytes(path, bytes);

  for (Source source : {Source::kPath, Source::kMemory}) {
    SCOPED_TRACE(zolt::testing::SourceName(source));
    auto file = OpenSound(path, source);
    ASSERT_EQ(file->InitCheck(), B_OK);
    BMediaTrack* track = file->TrackAt(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->CountFrames(), 1234);
    media_format format;
    ASSERT_EQ(track->DecodedFormat(&format), B_OK);
    const DecodedSound decoded = DecodeAll(track, format.u.raw_audio);
    EXPECT_EQ(decoded.end_status, B_LAST_BUFFER_ERROR);
    ASSERT_EQ(decoded.frames, 1234);
    // The decoded samples are compared with the start of the longer original: 1234 * 2 = 2468 of
    // its 10000 values.
    EXPECT_TRUE(std::equal(decoded.samples.begin(), decoded.samples.end(), written.begin()));
  }
}

// Patches the length a header claims; the count must stay within what the bytes can hold.
struct ForgedLength {
  const char* name;
  SoundSpec spec;
  size_t offset;             // where the length field lies
  // Bytes in the order the format stores them. WAV is little-endian, so f0 ff ff 7f claims
  // 0x7ffffff0 bytes, over 536 million frames of 4 bytes.
  std::vector<uint8> claim;  // what it is set to
  int64 bytes_per_frame;     // 0: compressed, only the absolute ceiling applies
};

class ForgedLengthTest : public ::testing::TestWithParam<ForgedLength> {
 protected:
  ScratchDir dir_;
};

TEST_P(ForgedLengthTest, CountStaysBoundedAndReadingEnds) {
  const ForgedLength& c = GetParam();
  ASSERT_TRUE(dir_.ok());
  const std::string path = dir_.Path("forged");
  ASSERT_FALSE(WriteTestSound(path, c.spec).empty());
  std::vector<uint8> bytes = ReadBytes(path);
  // The patch must lie wholly inside the file, because the copy below overwrites bytes and does
  // not extend the vector.
  ASSERT_GE(bytes.size(), c.offset + c.claim.size());
  std::copy(c.claim.begin(), c.claim.end(), bytes.begin() + c.offset);
  WriteBytes(path, bytes);

  auto file = OpenSound(path, Source::kPath);
  if (file->InitCheck() != B_OK) {  // refusing the file is as good as bounding it
    EXPECT_EQ(file->TrackAt(0), nullptr);
    return;
  }
  BMediaTrack* track = file->TrackAt(0);
  ASSERT_NE(track, nullptr);
  // Dividing the whole file size, header included, gives a slightly generous limit: a 444-byte
  // file with 4-byte frames may report up to 111 frames although it holds 100. Compressed data has
  // no fixed frame size, so 2^28 frames is the limit there.
  const int64 ceiling = c.bytes_per_frame != 0 ? int64(bytes.size()) / c.bytes_per_frame : int64(1) << 28;
  EXPECT_LE(track->CountFrames(), ceiling);
  media_format format;
  ASSERT_EQ(track->DecodedFormat(&format), B_OK);
  const DecodedSound decoded = DecodeAll(track, format.u.raw_audio, 1000);
  EXPECT_EQ(decoded.end_status, B_LAST_BUFFER_ERROR);
  // The count may be too high within the ceiling, but reading must not produce more frames than
  // were really written.
  EXPECT_LE(decoded.frames, c.spec.frames);
}

const ForgedLength kForgedLengths[] = {
    {"WavDataChunk", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 100}, 40, {0xf0, 0xff, 0xff, 0x7f}, 4},
    {"AiffFrameCount", {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 44100, 100}, 22, {0x7f, 0xff, 0xff, 0xff}, 2},
    {"W64DataChunk", {SF_FORMAT_W64 | SF_FORMAT_PCM_16, 1, 44100, 100}, 0x68, {0, 0, 0, 0, 0, 1, 0, 0}, 2},
    // STREAMINFO's 36-bit total of samples, all ones: 2^36 - 1 frames.
    {"FlacTotalSamples", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100, 100}, 21, {0x0f, 0xff, 0xff, 0xff, 0xff}, 0},
};

INSTANTIATE_TEST_SUITE_P(Media, ForgedLengthTest, ::testing::ValuesIn(kForgedLengths),
                         [](const auto& info) { return std::string(info.param.name); });

class VanishingFileTest : public MediaFileTest {
 protected:
  // Opens a 5000-frame file, reads one buffer, does `change` to the file, and reads the rest.
  DecodedSound ReadAcross(void (*change)(const std::string& path)) {
    const std::string path = dir_.Path("vanishing.wav");
    SoundSpec spec = kStereo16;
    spec.frames = 5000;
    // EXPECT is used throughout this helper because ASSERT returns without a value and does not
    // compile in a function that returns one.
    EXPECT_FALSE(WriteTestSound(path, spec).empty());
    auto file = OpenPath(path);
    BMediaTrack* track = file->TrackAt(0);
    if (track == nullptr) return {};
    media_format format;
    EXPECT_EQ(track->DecodedFormat(&format), B_OK);
    std::vector<uint8> buffer(format.u.raw_audio.buffer_size);
    int64 first = 0;
    // One buffer is consumed before the change, so the file is known to be open and partly read
    // when it happens.
    EXPECT_EQ(track->ReadFrames(buffer.data(), &first), B_OK);
    change(path);
    DecodedSound rest = DecodeAll(track, format.u.raw_audio, 100);
    // The frame count covers the whole file, while the samples hold just what was read after the
    // change.
    rest.frames += first;
    return rest;
  }
};

// On POSIX systems removing the name leaves the data readable through a descriptor that is already
// open, so all 5000 frames must still arrive.
TEST_F(VanishingFileTest, DeletedFileReadsToItsEnd) {
  const DecodedSound decoded = ReadAcross([](const std::string& path) { std::filesystem::remove(path); });
  EXPECT_EQ(decoded.end_status, B_LAST_BUFFER_ERROR);
  EXPECT_EQ(decoded.frames, 5000);
}

TEST_F(VanishingFileTest, EmptiedFileEndsTheReading) {
  const DecodedSound decoded = ReadAcross([](const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 0), 0); });
  EXPECT_EQ(decoded.end_status, B_LAST_BUFFER_ERROR);
  // How much was buffered before the truncation is not fixed, so the test requires no exact count,
  // just fewer than 5000.
  EXPECT_LT(decoded.frames, 5000);
}

TEST_F(MediaFileTest, OnlyTrackZeroExistsAndReleasedTracksStartOver) {
  const std::string path = dir_.Path("beat.wav");
  ASSERT_FALSE(WriteTestSound(path, kStereo16).empty());
  auto file = OpenPath(path);
  EXPECT_EQ(file->TrackAt(1), nullptr);
  EXPECT_EQ(file->TrackAt(-1), nullptr);
  BMediaTrack* track = file->TrackAt(0);
  ASSERT_NE(track, nullptr);
  // While the track is out, asking again returns the same object instead of a second one with its
  // own position.
  EXPECT_EQ(file->TrackAt(0), track);

  BMediaFile other(std::span<const uint8>(ReadBytes(path)));
  // A track can be released just through the file that handed it out, even if another file object
  // was made from the same bytes.
  EXPECT_EQ(other.ReleaseTrack(track), B_BAD_VALUE);
  EXPECT_EQ(file->ReleaseTrack(nullptr), B_BAD_VALUE);

  media_format format;
  ASSERT_EQ(track->DecodedFormat(&format), B_OK);
  std::vector<int16> first(format.u.raw_audio.buffer_size / sizeof(int16));
  int64 frames = 0;
  media_header header;
  ASSERT_EQ(track->ReadFrames(first.data(), &frames, &header), B_OK);
  ASSERT_EQ(file->ReleaseTrack(track), B_OK);
  // The pointer is stale after the first release, so the second must be refused, and TrackAt(0)
  // must still work afterwards.
  EXPECT_EQ(file->ReleaseTrack(track), B_BAD_VALUE);

  BMediaTrack* again = file->TrackAt(0);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->DecodedFormat(&format), B_OK);
  std::vector<int16> second(first.size());
  ASSERT_EQ(again->ReadFrames(second.data(), &frames, &header), B_OK);
  // The first track had already read a buffer. A start time of 0 and equal samples show that its
  // position did not carry over.
  EXPECT_EQ(header.start_time, 0);
  EXPECT_EQ(first, second);
  // Deleting the file with its track still out releases the track (the sanitizers check it).
}

}  // namespace
