// An exit hook that starts a sound while the output closes (Unload, a change of rate, a new
// sink): the hook runs after the output's lock is let go, so its Start opens the output again
// instead of waiting for that lock for ever.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

#include "SynthFixture.h"

namespace zolt::testing {
namespace {

// The hook's own player and sample; the hook starts one plain sound each time it runs.
struct HookSound {
  static void StartAnother(int32 arg) {
    HookRecord::OnExit(arg);
    starts.fetch_add(1);
    player->Start(data, 64, 2, 1, 44100, 0, 0, 1.0, 0.0, 0, nullptr, nullptr);
  }
  static inline BSamples* player = nullptr;
  static inline int16* data = nullptr;
  static inline std::atomic<int> starts{0};
};

// Runs `call` on a thread of its own; a call that never returns ends the test program with a
// failure instead of leaving it hung until the runner's timeout.
void ReturnsOrFail(const std::function<void()>& call, const char* what) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([call, done] {
    call();
    done->set_value();
  }).detach();
  if (finished.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    std::fprintf(stderr, "%s never returned: an exit hook that starts a sound deadlocked it\n", what);
    std::fflush(stderr);
    std::_Exit(1);
  }
}

struct CloseCase {
  const char* name;
  void (*close)(BSynth& synth);
};

std::ostream& operator<<(std::ostream& out, const CloseCase& c) { return out << c.name; }

class HookStartsSoundTest : public SynthTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  void SetUp() override {
    SynthTest::SetUp();
    HookSound::player = &hook_player_;
    HookSound::data = hook_data_.data();
    HookSound::starts = 0;
  }
  BSamples hook_player_;
  std::vector<int16> hook_data_ = std::vector<int16>(64, 4000);
};

TEST_P(HookStartsSoundTest, TheCloseReturnsAndTheHooksSoundPlays) {
  std::vector<int16> loop(64, 16384);
  player_.Start(loop.data(), 64, 2, 1, kRate, 0, 64, 1.0, -5.0, 7, nullptr, &HookSound::StartAnother);
  ASSERT_EQ(16384, Pull(1024).left.back());
  const uint64 accepted = Counter(&MixerCounters::accepted_starts);
  ReturnsOrFail([this] { GetParam().close(synth_); }, GetParam().name);
  EXPECT_EQ(std::vector<int32>{7}, HookRecord::Exits());
  EXPECT_EQ(1, HookSound::starts.load());
  // The output opened again for the hook's sound, which is queued on it.
  EXPECT_EQ(accepted + 1, Counter(&MixerCounters::accepted_starts));
  EXPECT_TRUE(hook_player_.IsPlaying());
  EXPECT_FALSE(player_.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Closes, HookStartsSoundTest,
    ::testing::Values(CloseCase{"Unload", [](BSynth& synth) { synth.Unload(); }},
                      CloseCase{"SetSamplingRate", [](BSynth& synth) { (void)synth.SetSamplingRate(22050); }},
                      CloseCase{"InstallAudioSink",
                                [](BSynth&) { InstallAudioSink(std::make_unique<ManualAudioSink>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts whose exit hooks start sounds, pulls, and closes of every kind, all at once.
TEST_F(SynthTest, StressOfHooksStartingSoundsWhileTheOutputClosesAndOpens) {
  BSamples hook_player;
  std::vector<int16> hook_data(64, 4000);
  HookSound::player = &hook_player;
  HookSound::data = hook_data.data();
  std::vector<int16> tone(128, 3000);
  std::atomic<bool> done{false};
  ReturnsOrFail(
      [&] {
        std::thread closer([&] {
          for (int i = 0; !done.load(); ++i) {
            if (i % 2 == 0) {
              synth_.Unload();
            } else {
              (void)synth_.SetSamplingRate(i % 4 == 1 ? 22050 : kRate);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
          }
        });
        for (int32 i = 0; i < 20000; ++i) {
          player_.Start(tone.data(), 128, 2, 1, kRate, 0, 128, 0.2, 0.0, i, nullptr, &HookSound::StartAnother);
          if (i % 16 == 0) (void)sink_->Pull(64);  // empty while closed
        }
        done.store(true);
        closer.join();
        synth_.Unload();
      },
      "the closes");
  // Every hooked voice that ended ended once.
  std::vector<int32> exits = HookRecord::Exits();
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(exits.end(), std::adjacent_find(exits.begin(), exits.end()));
  EXPECT_GT(exits.size(), 0u);
  synth_.Unload();  // the hooks of the last close may have started sounds again
}

}  // namespace
}  // namespace zolt::testing
