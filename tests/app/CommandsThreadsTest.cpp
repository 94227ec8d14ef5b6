// Playback on the real clock, its output rendered by an audio thread of its own, while the
// user drops files, toggles steps, relinks samples and adds and deletes patterns and
// tracks: nothing the player reads is released under it (ASan) and no access races (TSan).
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "app/Globals.h"
#include "app/Shared.h"
#include "app/ZoltMessages.h"
#include "tests/app/ZoltFixture.h"
#include "tests/unit/program/SoundFiles.h"

namespace zolt::testing {
namespace {

class CommandsThreadsTest : public ZoltFixture {
 protected:
  void SetUp() override {
    bpm = 300;
    ZoltFixture::SetUp();
    ASSERT_TRUE(dir_.ok());
    for (const char* leaf : {"kick.wav", "snare.wav", "hat.wav"})
      ASSERT_TRUE(
          WriteSound(dir_.Path(leaf), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 500, 44100, std::vector<int>(500, 1 << 28)));
    audio_ = std::thread([this] {
      while (!done_.load(std::memory_order_relaxed)) {
        (void)Sink().Pull(256);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
    });
  }
  void TearDown() override {
    ZoltFixture::TearDown();
    done_.store(true, std::memory_order_relaxed);
    audio_.join();
  }

  [[nodiscard]] bool PostRef(uint32 what, const char* leaf, int16 id) {
    BMessage message(what);
    const entry_ref ref = dir_.Ref(leaf);
    message.AddRef(kFieldRefs, &ref);
    message.AddInt16(kFieldId, id);
    return window->PostMessage(&message) == B_OK;
  }
  [[nodiscard]] bool PostWith(uint32 what, const char* field, int16 value) {
    BMessage message(what);
    message.AddInt16(field, value);
    message.AddInt16(kFieldBeat, static_cast<int16>(value % kStepCount));
    return window->PostMessage(&message) == B_OK;
  }

  // Every record's count equals the lines that point to it, and every line's record is in
  // the pool.
  void ExpectCountsKept() {
    Locked([&] {
      std::map<const zoltsample*, int32> lines;
      for (int32 p = 0; p < window->song.patterns->CountItems(); p++) {
        const BList* pattern = window->song.PatternAt(p);
        ASSERT_EQ(pattern->CountItems(), window->song.track_count);
        for (int32 k = 0; k < pattern->CountItems(); k++) {
          const zoltsample* record = ZoltSong::LineAt(pattern, k)->sample;
          EXPECT_GE(window->song.samples->IndexOf(record), 0);
          lines[record]++;
        }
      }
      for (int32 i = 0; i < window->song.samples->CountItems(); i++) {
        const auto* record = static_cast<const zoltsample*>(window->song.samples->ItemAt(i));
        EXPECT_EQ(record->linked, lines[record]) << record->name;
      }
    });
  }

  ScratchDir dir_;
  std::atomic<bool> done_{false};
  std::thread audio_;
};

TEST_F(CommandsThreadsTest, TheSongChangesWhilePlaying) {
  const char* leaves[] = {"kick.wav", "snare.wav", "hat.wav"};
  for (int k = 0; k < 3; k++) ASSERT_TRUE(PostRef(B_SIMPLE_DATA, leaves[k], 0));
  ASSERT_TRUE(Sync());
  for (int16 s = 0; s < kStepCount; s++) ASSERT_TRUE(PostWith(kMsgNote, kFieldTrack, s % 3));
  BMessage play(kMsgPlay);
  play.AddInt16(kFieldPattern, 1);
  ASSERT_EQ(window->PostMessage(&play), B_OK);
  ASSERT_TRUE(Sync());
  StoreShared(secs, 2000);  // a step every 2 ms: many steps meet every change

  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  for (int round = 0; std::chrono::steady_clock::now() < end; round++) {
    const int16 track = static_cast<int16>(round % 3);
    alerts.Push(0);
    alerts.Push(0);
    ASSERT_TRUE(window->PostMessage(kMsgNewPattern) == B_OK);
    ASSERT_TRUE(PostWith(kMsgNote, kFieldTrack, track));
    ASSERT_TRUE(PostWith(kMsgSelectTrack, kFieldId, track));
    ASSERT_TRUE(PostWith(kMsgRelinkSample, kFieldSampleId, static_cast<int16>(round % 2)));
    ASSERT_TRUE(PostRef(kMsgNewSampleFile, leaves[round % 3], track));
    ASSERT_TRUE(window->PostMessage(kMsgDeletePattern) == B_OK);  // answered "Ok!"
    ASSERT_TRUE(window->PostMessage(kMsgDeleteTrack) == B_OK);    // answered "Ok!"
    ASSERT_TRUE(PostRef(B_SIMPLE_DATA, leaves[(round + 1) % 3], 0));
    ASSERT_TRUE(Sync());
    ExpectCountsKept();
  }
  ASSERT_EQ(window->PostMessage(&play), B_OK);  // Stop
  ASSERT_TRUE(Sync());
  ExpectCountsKept();
  EXPECT_FALSE(LoadShared(window->player.playing));
}

}  // namespace
}  // namespace zolt::testing
