// DropVoicesUsing against a producer of the start queue that is held between claiming its cell
// and publishing it: the queue hands nothing over past that cell, the drop included, so the drop
// must wait for its own turn rather than trust the next buffer to take it. The test plays the
// audio thread itself on a mixer of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "midi/Mixer.h"
#include "midi/SampleLayout.h"

namespace zolt::testing {
namespace {

constexpr int32 kRate = 44100;
constexpr int32 kBuffer = 256;

class Exits {
 public:
  static void Reset() {
    std::lock_guard guard(lock_);
    args_.clear();
  }
  static void Record(int32 arg) {
    std::lock_guard guard(lock_);
    args_.push_back(arg);
  }
  static bool Has(int32 arg) {
    std::lock_guard guard(lock_);
    return std::find(args_.begin(), args_.end(), arg) != args_.end();
  }

 private:
  static inline std::mutex lock_;
  static inline std::vector<int32> args_;
};

// Holds the first producer that claims a cell once armed, until released.
class ProducerHold {
 public:
  explicit ProducerHold(Mixer& mixer) : mixer_(mixer) {
    instance_ = this;
    armed_ = true;
    mixer_.SetQueueClaimHook(&ProducerHold::Hook);
  }
  ~ProducerHold() {
    Release();
    mixer_.SetQueueClaimHook(nullptr);
  }
  void WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  static void Hook() { instance_->Hold(); }
  void Hold() {
    std::unique_lock lock(mutex_);
    if (!armed_) return;
    armed_ = false;
    held_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
  }

  static inline ProducerHold* instance_ = nullptr;
  Mixer& mixer_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool armed_ = false;     // guarded by mutex_
  bool held_ = false;      // guarded by mutex_
  bool released_ = false;  // guarded by mutex_
};

class HeldProducerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Exits::Reset();
    mixer_.Restart(kRate);
    slot_ = mixer_.Players().Acquire();
    ASSERT_GE(slot_, 0);
  }
  void TearDown() override {
    std::vector<ExitCall> exits;
    mixer_.EndAll(exits);
    mixer_.Players().Release(slot_);
  }

  // Queues a voice over `frames` signed 16-bit mono frames, full left (left) or full right.
  bool Start(const int16* block, int32 frames, bool left, bool loop, int32 arg,
             sample_exit_hook hook = &Exits::Record) {
    VoiceRequest request;
    request.data = reinterpret_cast<const uint8*>(block);
    request.frames = frames;
    request.layout = SampleLayoutFor(2, 1, 0).value();
    request.pitch = kRate;
    request.loop_end = loop ? frames : 0;
    request.gain_left = left ? 1.0f : 0.0f;
    request.gain_right = left ? 0.0f : 1.0f;
    request.hook_arg = arg;
    request.exit_hook = hook;
    request.player = mixer_.Players().BeginVoice(slot_);
    if (mixer_.Submit(request)) return true;
    mixer_.Players().CancelVoice(request.player);
    return false;
  }

  // Renders one buffer, as the audio thread would, and gives its last frame.
  std::pair<int16, int16> Render() {
    std::vector<int16> out(2 * kBuffer);
    mixer_.Render(out.data(), kBuffer, time_);
    time_ += bigtime_t(kBuffer) * 1'000'000 / kRate;
    return {out[out.size() - 2], out.back()};
  }

  Mixer mixer_;
  int32 slot_ = -1;
  bigtime_t time_ = 1'000'000;
};

TEST_F(HeldProducerTest, ADropReturnsOnlyOnceItsOwnTurnCameBehindAHeldStart) {
  std::vector<int16> a(64, 16384);
  std::vector<int16> b(64, 8192);
  ASSERT_TRUE(Start(a.data(), 64, true, true, 1));
  ASSERT_EQ(Render().first, 16384);

  ProducerHold hold(mixer_);
  std::thread producer([&] { EXPECT_TRUE(Start(b.data(), 64, false, true, 2)); });
  hold.WaitUntilHeld();
  std::atomic<bool> returned{false};
  std::atomic<bool> ended_at_return{false};
  std::thread dropper([&] {
    mixer_.DropVoicesUsing(a.data(), a.size() * sizeof(int16));
    ended_at_return.store(Exits::Has(1));
    returned.store(true);
  });
  // Buffers go on meanwhile; none of them can take the drop past the held cell.
  for (int i = 0; i < 20; ++i) {
    (void)Render();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(returned.load()) << "the drop returned while it was still queued behind the held start";
  hold.Release();
  producer.join();
  dropper.join();
  EXPECT_TRUE(ended_at_return.load()) << "the block's voice still sounded when the drop returned";
  const auto [left, right] = Render();
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 8192);  // the held start went through
}

TEST_F(HeldProducerTest, ADropWithAFullQueueBehindAHeldStartStillWaitsForItsTurn) {
  std::vector<int16> a(64, 16384);
  ASSERT_TRUE(Start(a.data(), 64, true, true, 1));
  ASSERT_EQ(Render().first, 16384);
  ProducerHold hold(mixer_);
  std::thread producer([&] { EXPECT_TRUE(Start(a.data(), 64, true, true, 2)); });
  hold.WaitUntilHeld();
  // Fill the rest of the queue: nothing can be taken past the held cell.
  int32 queued = 0;
  while (Start(a.data(), 64, true, false, 100 + queued)) ++queued;
  ASSERT_GT(queued, 0);
  std::atomic<bool> returned{false};
  std::thread dropper([&] {
    mixer_.DropVoicesUsing(a.data(), a.size() * sizeof(int16));
    returned.store(true);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(returned.load()) << "a full queue made the drop act before the held start arrived";
  hold.Release();
  producer.join();
  dropper.join();
  // Every start queued before the drop, the held one included, has ended.
  EXPECT_TRUE(Exits::Has(1));
  EXPECT_TRUE(Exits::Has(2));
  EXPECT_EQ(Render().first, 0);
}

// Producers preempted between claim and publish, at random, while a thread renders and the test
// starts, drops and frees blocks: a voice on a freed block shows under the sanitizers.
TEST_F(HeldProducerTest, StressOfDropsAndFreesAmongPreemptedProducers) {
  constexpr int kRounds = 1500;
  static thread_local bool slow = false;
  static std::atomic<uint32> claims{0};
  mixer_.SetQueueClaimHook([] {
    if (slow && claims.fetch_add(1, std::memory_order_relaxed) % 8 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  });
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    std::vector<int16> out(2 * 64);
    bigtime_t time = 1'000'000;
    while (!stop.load()) {
      mixer_.Render(out.data(), 64, time);
      time += 1451;
    }
  });
  std::vector<int16> shared(32, 1000);
  std::thread producer([&] {
    slow = true;
    while (!stop.load()) (void)Start(shared.data(), 32, false, false, -1, nullptr);
  });
  for (int round = 0; round < kRounds; ++round) {
    auto block = std::make_unique<int16[]>(256);
    std::fill_n(block.get(), 256, int16(2000 + round));
    const bool accepted = Start(block.get(), 256, true, true, round);
    mixer_.DropVoicesUsing(block.get(), 256 * sizeof(int16));
    if (accepted) {
      ASSERT_TRUE(Exits::Has(round)) << "round " << round << ": the voice outlived its drop";
    }
    block.reset();
  }
  stop.store(true);
  producer.join();
  audio.join();
  mixer_.SetQueueClaimHook(nullptr);
}

}  // namespace
}  // namespace zolt::testing
