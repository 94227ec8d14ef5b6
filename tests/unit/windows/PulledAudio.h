// A manual audio output installed for the synthesizer and pulled by an "audio" thread of the
// test's, at about the pace of a real device, so that GetAudio readers race a real writer.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "midi/Synth.h"
#include "testing/ManualAudioSink.h"

namespace zolt::testing {

class PulledAudio {
 public:
  static constexpr int32 kRate = 44100;
  static constexpr int32 kBuffer = 256;

  PulledAudio() {
    auto sink = std::make_unique<ManualAudioSink>();
    sink_ = sink.get();
    InstallAudioSink(std::move(sink));
    opened_ = SharedSynth().SetSamplingRate(kRate) == B_OK && sink_->IsOpen();
    thread_ = std::thread([this] {
      while (!done_.load(std::memory_order_relaxed)) {
        (void)sink_->Pull(kBuffer);
        pulled_.fetch_add(kBuffer, std::memory_order_relaxed);
        std::this_thread::sleep_for(std::chrono::microseconds(kBuffer * 1'000'000LL / kRate));
      }
    });
  }
  ~PulledAudio() {
    done_.store(true, std::memory_order_relaxed);
    thread_.join();
    SharedSynth().Unload();
    InstallAudioSink(nullptr);
  }

  [[nodiscard]] bool Opened() const { return opened_; }
  [[nodiscard]] int64 FramesPulled() const { return pulled_.load(std::memory_order_relaxed); }

 private:
  ManualAudioSink* sink_ = nullptr;
  bool opened_ = false;
  std::atomic<bool> done_{false};
  std::atomic<int64> pulled_{0};
  std::thread thread_;
};

}  // namespace zolt::testing
