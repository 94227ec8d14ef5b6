// With no voice the mixer writes silence without mixing: every sample of the buffer it is
// handed becomes an exact zero, its frame count still advances, so a voice started after a
// long silence sounds on the frame of its stamp, and the output after a voice ends is zero.
#include <algorithm>

#include "SynthFixture.h"

namespace zolt::testing {
namespace {

TEST(SilentMixTest, ABufferWithoutVoicesComesOutExactlyZeroWhateverItHeld) {
  Mixer mixer;
  mixer.Restart(44100);
  for (const int32 frames : {1, 256, 512, 1023, 1024, 1025, 4096}) {
    std::vector<int16> buffer(2 * size_t(frames), int16(0x5a5a));
    mixer.Render(buffer.data(), frames, 0);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](int16 s) { return s == 0; })) << frames;
  }
  std::vector<int16> left(1024, 1), right(1024, 1);
  ASSERT_EQ(mixer.GetAudio(left.data(), right.data(), 1024), 1024);
  EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](int16 s) { return s == 0; }));
  EXPECT_TRUE(std::all_of(right.begin(), right.end(), [](int16 s) { return s == 0; }));
}

TEST_F(SynthTest, AVoiceStartedAfterALongSilenceSoundsOnItsFrame) {
  for (const int32 buffer : {1, 256, 512, 1000}) {
    SCOPED_TRACE(buffer);
    const int64 silent = 20'000 + buffer;
    (void)Pull(int32(silent), 512);
    clock_.AdvanceTo(sink_->TimeOfFrame(sink_->FramesPulled()) + 1'000);
    const int64 onset = OnsetFrame(clock_.Now()) - sink_->FramesPulled();
    const int16 impulse[] = {16384};
    Play(player_, impulse, 1, 2, 1, kRate, 1.0, -5.0);
    const Stereo out = Pull(int32(onset + 8), buffer);
    for (int64 i = 0; i < onset + 8; ++i) {
      EXPECT_EQ(i == onset ? 16384 : 0, out.left[size_t(i)]) << i;
      EXPECT_EQ(0, out.right[size_t(i)]) << i;
    }
  }
  EXPECT_EQ(0u, Counter(&MixerCounters::late_onsets));
}

TEST_F(SynthTest, TheOutputIsSilentAgainOnceTheLastVoiceHasEnded) {
  std::vector<int16> tone(300);
  for (size_t k = 0; k < tone.size(); ++k) tone[k] = int16(k % 2 == 0 ? 9000 : -9000);
  Play(player_, tone.data(), int32(tone.size()), 2, 1, kRate, 1.0, 0.0);
  const Stereo sounding = Pull(4096);
  EXPECT_TRUE(std::any_of(sounding.left.begin(), sounding.left.end(), [](int16 s) { return s != 0; }));
  const Stereo after = Pull(4096);
  EXPECT_TRUE(std::all_of(after.left.begin(), after.left.end(), [](int16 s) { return s == 0; }));
  EXPECT_TRUE(std::all_of(after.right.begin(), after.right.end(), [](int16 s) { return s == 0; }));
}

}  // namespace
}  // namespace zolt::testing
