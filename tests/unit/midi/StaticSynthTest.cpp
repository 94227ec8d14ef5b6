// be_synth is made by static construction, as the program's globals do it: a BMidiSynth, then
// a BSamples, in this file's order and before main.
#include <gtest/gtest.h>

#include "midi/MidiSynth.h"
#include "midi/Samples.h"
#include "midi/Synth.h"

namespace {

BMidiSynth ms;
BSynth* const synth_after_midi_synth = be_synth;
BSamples sample;
BSynth* const synth_after_samples = be_synth;

TEST(StaticSynthTest, TheFirstStaticMidiSynthMakesTheSynthesizer) {
  ASSERT_NE(nullptr, synth_after_midi_synth);
  EXPECT_EQ(synth_after_midi_synth, synth_after_samples);
  EXPECT_EQ(&zolt::SharedSynth(), be_synth);
}

TEST(StaticSynthTest, GetAudioGivesSilenceBeforeAnySound) {
  std::vector<int16> left(1024, 123);
  std::vector<int16> right(1024, 123);
  ASSERT_EQ(1024, be_synth->GetAudio(left.data(), right.data(), 1024));
  EXPECT_EQ(std::vector<int16>(1024, 0), left);
  EXPECT_EQ(std::vector<int16>(1024, 0), right);
}

// Last in this file: the program's way out. Static destruction must then go quietly.
TEST(StaticSynthTest, UnloadThenNullLeavesThePlayerHarmless) {
  be_synth->Unload();
  be_synth = nullptr;
  sample.Stop();
  EXPECT_FALSE(sample.IsPlaying());
}

}  // namespace
