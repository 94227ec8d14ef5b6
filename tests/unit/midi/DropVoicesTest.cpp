// DropVoicesUsing ends the voices that read a block before the caller frees it, whether or not
// an audio thread runs, and even when the start queue is full.
#include "SynthFixture.h"

namespace zolt::testing {
namespace {

constexpr int16 kHookBlock = 0;

TEST_F(SynthTest, DropEndsOnlyTheVoicesOfThatBlock) {
  std::vector<int16> a(64, 16384);
  std::vector<int16> b(64, 8192);
  player_.Start(a.data(), 64, 2, 1, kRate, 0, 64, 1.0, -5.0, 1, nullptr, &HookRecord::OnExit);
  player_.Start(b.data(), 64, 2, 1, kRate, 0, 64, 1.0, 5.0, 2, nullptr, &HookRecord::OnExit);
  Stereo out = Pull(2048);
  ASSERT_EQ(16384, out.left.back());
  ASSERT_EQ(8192, out.right.back());
  // No buffer is being rendered: the call does the renderer's work itself before it returns.
  synth_.DropVoicesUsing(a.data() + 10, sizeof(int16));
  out = Pull(512);
  for (int16 v : out.left) ASSERT_EQ(0, v);
  for (int16 v : out.right) ASSERT_EQ(8192, v);
  EXPECT_EQ(std::vector<int32>{1}, HookRecord::Exits());
}

TEST_F(SynthTest, DropAlsoCatchesStartsStillQueued) {
  std::vector<int16> a(64, 16384);
  Play(player_, a.data(), 64, 2, 1, kRate, 1.0, -5.0);
  synth_.DropVoicesUsing(a.data(), a.size() * sizeof(int16));
  const Stereo out = Pull(4096);
  for (int16 v : out.left) ASSERT_EQ(0, v);
  // A start made after the drop plays, even on the same block.
  const int64 pulled = sink_->FramesPulled();
  clock_.AdvanceTo(sink_->TimeOfFrame(pulled));
  const int64 onset = OnsetFrame(clock_.Now());
  Play(player_, a.data(), 64, 2, 1, kRate, 1.0, -5.0);
  EXPECT_EQ(16384, Pull(4096).left[onset - pulled]);
}

TEST_F(SynthTest, DropWithAFullQueueFinishesTheWorkItself) {
  std::vector<int16> a(64, 16384);
  for (int32 i = 0; i < 300; ++i) {
    player_.Start(a.data(), 64, 2, 1, kRate, 0, 0, 1.0, -5.0, i, nullptr, &HookRecord::OnExit);
  }
  const uint64 accepted = Counter(&MixerCounters::accepted_starts);
  EXPECT_GT(Counter(&MixerCounters::dropped_starts), 0u);
  EXPECT_EQ(300u, accepted + Counter(&MixerCounters::dropped_starts));
  synth_.DropVoicesUsing(a.data(), a.size() * sizeof(int16));
  EXPECT_EQ(accepted, HookRecord::Exits().size());  // every accepted voice has ended
  const Stereo out = Pull(4096);
  for (int16 v : out.left) ASSERT_EQ(0, v);
  EXPECT_FALSE(player_.IsPlaying());
}

TEST_F(SynthTest, DropOfNothingOrWithTheOutputClosedReturns) {
  std::vector<int16> a(64, 16384);
  player_.Start(a.data(), 64, 2, 1, kRate, 0, 64, 1.0, -5.0, 1, nullptr, &HookRecord::OnExit);
  synth_.DropVoicesUsing(nullptr, 100);
  synth_.DropVoicesUsing(a.data(), 0);
  EXPECT_EQ(16384, Pull(2048).left.back());
  synth_.Unload();
  synth_.DropVoicesUsing(a.data(), a.size() * sizeof(int16));
  EXPECT_EQ(std::vector<int32>{1}, HookRecord::Exits());
}

void DropFromTheHook(int32) { SharedSynth().DropVoicesUsing(&kHookBlock, sizeof kHookBlock); }

// A drop from a hook that the renderer runs would wait for the renderer, itself, for ever.
TEST_F(SynthTest, ADropFromAnExitHookAbortsInsteadOfWaitingForItself) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::vector<int16> a(64, 16384);
  player_.Start(a.data(), 64, 2, 1, kRate, 0, 0, 1.0, 0.0, 1, nullptr, &DropFromTheHook);
  EXPECT_DEATH(Pull(4096), "DropVoicesUsing");
}

}  // namespace
}  // namespace zolt::testing
