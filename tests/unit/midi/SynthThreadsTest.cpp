// The synthesizer across threads: starts, pulls, GetAudio and drops running at once, checked
// under ThreadSanitizer and AddressSanitizer (a drop that let the mixer read freed memory
// would show there).
#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

#include "SynthFixture.h"

namespace zolt::testing {
namespace {

class Puller {
 public:
  explicit Puller(ManualAudioSink* sink) : thread_([this, sink] { Run(sink); }) {}
  ~Puller() {
    stop_.store(true);
    thread_.join();
  }
  int64 Buffers() const { return buffers_.load(); }

 private:
  void Run(ManualAudioSink* sink) {
    const int32 sizes[] = {256, 64, 1024, 17};
    for (int i = 0; !stop_.load(); ++i) {
      sink->Pull(sizes[i % 4]);
      buffers_.fetch_add(1);
    }
  }
  std::atomic<bool> stop_{false};
  std::atomic<int64> buffers_{0};
  std::thread thread_;
};

TEST_F(SynthTest, StartsPullsAndGetAudioRunTogether) {
  constexpr int kStarts = 2000;
  std::vector<int16> tone(300, 3000);
  std::atomic<bool> done{false};
  std::atomic<int64> unequal{0};
  Pull(OutputRing::kReadable);  // what earlier tests left in the ring goes
  std::thread scope([&] {
    std::vector<int16> left(1024);
    std::vector<int16> right(1024);
    while (!done.load()) {
      const int32 n = synth_.GetAudio(left.data(), right.data(), 1024);
      // Centred mono voices: a frame read whole has equal channels.
      for (int32 i = 0; i < n; ++i) unequal.fetch_add(left[i] != right[i]);
    }
  });
  {
    Puller puller(sink_);
    std::thread starter([&] {
      for (int32 i = 0; i < kStarts; ++i) {
        player_.Start(tone.data(), 300, 2, 1, kRate, 0, 0, 0.2, 0.0, i, nullptr, &HookRecord::OnExit);
        clock_.AdvanceBy(500);
        if (i % 64 == 0) std::this_thread::yield();
      }
    });
    starter.join();
  }
  done.store(true);
  scope.join();
  synth_.Unload();
  EXPECT_EQ(uint64(kStarts), Counter(&MixerCounters::accepted_starts) + Counter(&MixerCounters::dropped_starts));
  // Every voice accepted ends exactly once.
  std::vector<int32> exits = HookRecord::Exits();
  EXPECT_EQ(Counter(&MixerCounters::accepted_starts), exits.size());
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(exits.end(), std::adjacent_find(exits.begin(), exits.end()));
  EXPECT_EQ(0, unequal.load());
}

TEST_F(SynthTest, DropWhileTheAudioThreadRendersThenFree) {
  constexpr int kRounds = 200;
  std::mt19937 random(7);
  {
    Puller puller(sink_);
    for (int32 round = 0; round < kRounds; ++round) {
      auto block = std::make_unique<int16[]>(512);
      std::fill_n(block.get(), 512, int16(1000 + round));
      player_.Start(block.get(), 512, 2, 1, kRate, 0, 512, 1.0, 0.0, round, nullptr, &HookRecord::OnExit);
      // Let the voice start sounding in some rounds and not in others.
      const int64 until = puller.Buffers() + int64(random() % 3);
      while (puller.Buffers() < until) std::this_thread::yield();
      synth_.DropVoicesUsing(block.get(), 512 * sizeof(int16));
      block.reset();
    }
  }
  synth_.Unload();
  EXPECT_EQ(size_t(kRounds), HookRecord::Exits().size());
}

}  // namespace
}  // namespace zolt::testing
