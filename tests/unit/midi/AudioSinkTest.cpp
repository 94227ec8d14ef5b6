// The real sinks: the null sink paces itself on its own thread and stops on Close; the SDL sink
// plays through SDL's disk driver into a file; the synthesizer falls back to the null sink when
// SDL has no device. Waits are bounded polls on real time; nothing here measures timing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "backend/headless/NullAudioSink.h"
#include "backend/sdl/SdlAudioSink.h"
#include "kernel/OS.h"
#include "midi/Samples.h"
#include "midi/Synth.h"

namespace zolt {
namespace {

// Frame n of its output is (n + 1, -(n + 1)), modulo 2^15: never silence at first.
class CountingSource final : public AudioSource {
 public:
  void Render(int16* interleaved, int32 frames, bigtime_t) override {
    const int64 first = frames_.load();
    for (int32 i = 0; i < frames; ++i) {
      interleaved[2 * i] = int16((first + i + 1) & 0x7fff);
      interleaved[2 * i + 1] = int16(-((first + i + 1) & 0x7fff));
    }
    frames_.store(first + frames);
    calls_.fetch_add(1);
  }
  int64 Frames() const { return frames_.load(); }
  int64 Calls() const { return calls_.load(); }

 private:
  std::atomic<int64> frames_{0};
  std::atomic<int64> calls_{0};
};

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Sets an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, old_.c_str(), 1);
    }
  }

 private:
  const char* name_;
  std::string old_;
};

TEST(NullAudioSinkTest, PullsWholeBuffersUntilClosed) {
  CountingSource source;
  NullAudioSink sink;
  ASSERT_EQ(B_OK, sink.Open(44100, &source));
  EXPECT_EQ(B_BUSY, sink.Open(44100, &source));
  ASSERT_TRUE(WaitFor([&] { return source.Calls() >= 4; }));
  sink.Close();
  const int64 calls = source.Calls();
  EXPECT_EQ(calls * NullAudioSink::kBufferFrames, source.Frames());
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(calls, source.Calls());  // nothing after Close
  sink.Close();                      // harmless twice
  EXPECT_EQ(B_BAD_VALUE, sink.Open(44100, nullptr));
}

TEST(SdlAudioSinkTest, PlaysTheRenderedFramesThroughTheDiskDriver) {
  const std::string path = testing::TempDir() + "zolt-sdl-disk-" + std::to_string(getpid());
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", path);
  CountingSource source;
  {
    SdlAudioSink sink;
    ASSERT_EQ(B_OK, sink.Open(44100, &source));
    ASSERT_TRUE(WaitFor([&] { return source.Frames() >= 4096; }));
    sink.Close();
  }
  // SDL writes silence while the device is still paused; our frames follow, all of them.
  std::ifstream in(path, std::ios::binary);
  std::vector<int16> samples(size_t(source.Frames()) * 2 + (size_t(1) << 16));
  in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
  samples.resize(size_t(in.gcount()) / 2);
  size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  ASSERT_GE(samples.size(), first + 2 * 4096);
  for (int32 n = 0; n < 4096; ++n) {
    ASSERT_EQ(int16(n + 1), samples[first + 2 * n]) << n;
    ASSERT_EQ(int16(-(n + 1)), samples[first + 2 * n + 1]) << n;
  }
  std::remove(path.c_str());
}

// The notes are the device's clock for timing a capture: one per buffer handed over, in order,
// each at its first frame, as many as asked for; a new Open starts them again.
TEST(SdlAudioSinkTest, NotesEachBufferItHandsToTheDeviceUpToItsCapacity) {
  const std::string path = testing::TempDir() + "zolt-sdl-notes-" + std::to_string(getpid());
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", path);
  constexpr size_t kCapacity = 6;
  CountingSource source;
  SdlAudioSink sink;
  sink.NoteBuffers(kCapacity);
  for (int open = 0; open < 2; ++open) {
    const int64 calls_before = source.Calls();
    const int64 frames_before = source.Frames();
    const bigtime_t opened = system_time();
    ASSERT_EQ(B_OK, sink.Open(44100, &source));
    ASSERT_TRUE(WaitFor([&] { return source.Calls() >= calls_before + 2 * int64(kCapacity); }));
    EXPECT_EQ(kCapacity, sink.Notes().size());  // read while the device thread runs
    sink.Close();
    const int64 buffer = (source.Frames() - frames_before) / (source.Calls() - calls_before);
    const std::vector<HandedBuffer> notes = sink.Notes();
    ASSERT_EQ(kCapacity, notes.size()) << "open " << open;
    bigtime_t last = opened;
    for (size_t i = 0; i < notes.size(); ++i) {
      EXPECT_EQ(int64(i) * buffer, notes[i].frame) << "open " << open << ", note " << i;
      EXPECT_GE(notes[i].time, last) << "open " << open << ", note " << i;
      last = notes[i].time;
    }
  }
  std::remove(path.c_str());
}

TEST(SdlAudioSinkTest, OpenFailsCleanlyWithoutADriver) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  CountingSource source;
  SdlAudioSink sink;
  EXPECT_NE(B_OK, sink.Open(44100, &source));
  sink.Close();
  EXPECT_EQ(0, source.Calls());
}

TEST(DefaultAudioOutputTest, FallsBackToTheNullSinkAndGetAudioStillMoves) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  BSamples player;
  BSynth& synth = SharedSynth();
  InstallAudioSink(nullptr);
  std::vector<int16> tone(64, 12000);
  player.Start(tone.data(), 64, 2, 1, 44100, 0, 64, 1.0, -5.0, 0, nullptr, nullptr);
  std::vector<int16> left(1024);
  std::vector<int16> right(1024);
  EXPECT_TRUE(WaitFor([&] {
    synth.GetAudio(left.data(), right.data(), 1024);
    return left.back() == 12000;
  }));
  player.Stop();
  synth.Unload();
}

TEST(DefaultAudioOutputTest, PlaysThroughSdlWhenADeviceOpens) {
  const std::string path = testing::TempDir() + "zolt-synth-disk-" + std::to_string(getpid());
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", path);
  BSamples player;
  InstallAudioSink(nullptr);
  std::vector<int16> tone(64, 12000);
  player.Start(tone.data(), 64, 2, 1, 44100, 0, 64, 1.0, -5.0, 0, nullptr, nullptr);
  // The voice's frames reach the device's file: left full, right silent.
  EXPECT_TRUE(WaitFor([&] {
    std::ifstream in(path, std::ios::binary);
    int16 frame[2] = {};
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
      if (frame[0] == 12000 && frame[1] == 0) return true;
    }
    return false;
  }));
  SharedSynth().Unload();
  std::remove(path.c_str());
}

}  // namespace
}  // namespace zolt
