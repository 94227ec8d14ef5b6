// A synthesizer on a manual sink and a virtual clock: a test starts samples, pulls exact buffers
// and reads the output frame by frame. Also small sample builders and a recorder for exit hooks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "midi/Mixer.h"
#include "midi/Samples.h"
#include "midi/Synth.h"
#include "testing/ManualAudioSink.h"
#include "testing/VirtualClock.h"

namespace zolt::testing {

struct Stereo {
  std::vector<int16> left;
  std::vector<int16> right;
};

// Exit and loop hooks are plain functions: they report into this process-wide record.
class HookRecord {
 public:
  static void Reset() {
    std::lock_guard guard(lock_);
    exits_.clear();
    loops_ = 0;
    loops_allowed_ = 0;
  }
  static void OnExit(int32 arg) {
    std::lock_guard guard(lock_);
    exits_.push_back(arg);
  }
  static bool OnLoop(int32) {
    std::lock_guard guard(lock_);
    return loops_++ < loops_allowed_;
  }
  static void AllowLoops(int count) {
    std::lock_guard guard(lock_);
    loops_allowed_ = count;
  }
  static std::vector<int32> Exits() {
    std::lock_guard guard(lock_);
    return exits_;
  }
  static int Loops() {
    std::lock_guard guard(lock_);
    return loops_;
  }

 private:
  static inline std::mutex lock_;
  static inline std::vector<int32> exits_;
  static inline int loops_ = 0;
  static inline int loops_allowed_ = 0;
};

class SynthTest : public ::testing::Test {
 protected:
  static constexpr int32 kRate = 44100;

  void SetUp() override {
    HookRecord::Reset();
    auto sink = std::make_unique<ManualAudioSink>();
    sink_ = sink.get();
    InstallAudioSink(std::move(sink));
    ASSERT_EQ(B_OK, synth_.SetInterpolation(B_DROP_SAMPLE));
    ASSERT_EQ(B_OK, synth_.SetVoiceLimits(0, 32, 8));
    ASSERT_EQ(B_OK, synth_.SetSamplingRate(kRate));
    ASSERT_TRUE(sink_->IsOpen());
    counters_at_start_ = synth_.Counters();
  }

  void TearDown() override {
    synth_.Unload();
    InstallAudioSink(nullptr);
  }

  // The output frame on which a Start stamped `stamp` begins.
  int64 OnsetFrame(bigtime_t stamp) const {
    const bigtime_t since_open = stamp + Mixer::kOutputLatency - sink_->StartTime();
    return (since_open * kRate + 500'000) / 1'000'000;
  }

  // Pulls `frames` frames in buffers of at most `buffer` frames.
  Stereo Pull(int32 frames, int32 buffer = 256) {
    Stereo out;
    while (frames > 0) {
      const int32 count = std::min(frames, buffer);
      const std::vector<int16> interleaved = sink_->Pull(count);
      EXPECT_EQ(size_t(2 * count), interleaved.size());
      for (size_t i = 0; i + 1 < interleaved.size(); i += 2) {
        out.left.push_back(interleaved[i]);
        out.right.push_back(interleaved[i + 1]);
      }
      frames -= count;
    }
    return out;
  }

  // Starts a plain sample: no loop, no hooks.
  void Play(BSamples& player, const void* data, int32 frames, int16 bytes, int16 channels, double pitch, double volume,
            double position, uint32 raw_format = 0) {
    player.Start(const_cast<void*>(data), frames, bytes, channels, pitch, 0, 0, volume, position, 0, nullptr, nullptr,
                 raw_format);
  }

  uint64 Counter(uint64 MixerCounters::*field) const { return synth_.Counters().*field - counters_at_start_.*field; }

  VirtualClock clock_;  // first: the sink opens on its time
  BSamples player_;
  BSynth& synth_ = SharedSynth();
  ManualAudioSink* sink_ = nullptr;
  MixerCounters counters_at_start_;
};

}  // namespace zolt::testing
