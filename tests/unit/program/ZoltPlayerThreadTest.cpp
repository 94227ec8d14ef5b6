// The player on the real clock while the window thread and the volumes window change the
// song under it, as they do while playback runs. Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "app/Globals.h"
#include "app/PlayerPause.h"
#include "app/Shared.h"
#include "app/ZoltPlayer.h"
#include "midi/Synth.h"
#include "testing/ManualAudioSink.h"
#include "tests/unit/program/SongFixture.h"
#include "tests/unit/program/StartRecorder.h"

namespace {

using Clock = std::chrono::steady_clock;

class ZoltPlayerThreadTest : public SongFixture {
 protected:
  ~ZoltPlayerThreadTest() override {
    player_.Stop();
    if (player_.player_thread != 0) kill_thread(player_.player_thread);
    player_.player_thread = 0;
  }
  StartRecorder recorder_;
};

// Installs a manual output and renders it from an "audio" thread of its own.
class AudioPuller {
 public:
  AudioPuller() {
    auto sink = std::make_unique<zolt::testing::ManualAudioSink>();
    sink_ = sink.get();
    zolt::InstallAudioSink(std::move(sink));
    thread_ = std::thread([this] {
      while (!done_.load(std::memory_order_relaxed)) {
        sink_->Pull(256);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
    });
  }
  ~AudioPuller() {
    done_.store(true, std::memory_order_relaxed);
    thread_.join();
  }

 private:
  zolt::testing::ManualAudioSink* sink_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

TEST_F(ZoltPlayerThreadTest, PlaysWhileTheSongChanges) {
  AudioPuller audio;
  AddEmptyPattern();
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) AddTrack(name);
  for (int32 p = 0; p < 2; p++)
    for (int32 t = 0; t < 3; t++)
      for (int32 s = 0; s < kStepCount; s += 2) Line(p, t)->steps[s].on = 1;
  bpm = 300;
  ASSERT_EQ(player_.Start(0), B_OK);
  StoreShared(secs, 300);

  // The volumes window writes the levels of the line it shows.
  std::atomic<bool> done{false};
  line* shown = Line(0, 0);
  std::thread levels([&] {
    for (int k = 0; !done.load(std::memory_order_relaxed); k++)
      StoreShared(shown->steps[k % kStepCount].level, static_cast<float>(k % 100) / 100.0f);
  });

  const auto end = Clock::now() + std::chrono::milliseconds(300);
  for (int k = 0; Clock::now() < end; k++) {
    const int32 track = k % LoadShared(song_.track_count);
    line* l = ZoltSong::LineAt(song_.current, track);
    StoreShared(l->steps[k % kStepCount].on, LoadShared(l->steps[k % kStepCount].on) ^ 1);
    song_.SetLinkedValue(l, LinkedSetting::kVolume, static_cast<float>(k % 10) / 10.0f);
    song_.SetLinkedValue(l, LinkedSetting::kPan, static_cast<float>(k % 11 - 5) / 10.0f);
    song_.SetLinkedValue(l, LinkedSetting::kRate, 8000.0f + static_cast<float>(k));
    song_.SetLinkedValue(l, LinkedSetting::kMute, static_cast<float>(k % 3 != 0));
    StoreShared(secs, 200 + k % 300);
    const int32 shown_pattern = k % 2;
    song_.current_pattern = shown_pattern;
    StoreShared(song_.current, song_.PatternAt(shown_pattern));
    if (k % 200 == 199) AddTrack("new.wav");
    if (k % 500 == 499) {
      player_.Stop();
      ASSERT_EQ(player_.Start(k % 1000 == 999 ? 1 : 0), B_OK);
      StoreShared(secs, 300);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  done.store(true, std::memory_order_relaxed);
  levels.join();
  player_.Stop();

  // Every sound came from a record of the pool.
  std::set<const void*> pool;
  for (int32 k = 0; k < song_.samples->CountItems(); k++)
    pool.insert(static_cast<zoltsample*>(song_.samples->ItemAt(k))->data);
  const std::vector<zolt::SampleStart> starts = recorder_.Starts();
  EXPECT_GT(starts.size(), 10u);
  for (const zolt::SampleStart& s : starts) ASSERT_EQ(pool.count(s.data), 1u);
}

// The window thread pauses the player three thousand times, each time pointing a line to
// another record (a new one, or the one of the next line) and releasing the record that no
// line uses any more, while 32 lines sound on every step, at the real 300 bpm step and at
// a 1 ms step. The player must start only records that are alive.
class PausesWhileRecordsGo : public ZoltPlayerThreadTest, public ::testing::WithParamInterface<bigtime_t> {};

TEST_P(PausesWhileRecordsGo, NoReleasedRecordIsStarted) {
  constexpr int32 kLines = 32;
  AudioPuller audio;
  for (int32 k = 0; k < kLines; k++) {
    AddTrack("line.wav");
    for (step& st : Line(0, k)->steps) st.on = 1;
  }
  // Changed only under a pause, and read by the player inside its steps.
  std::mutex live_lock;
  std::set<const void*> live;
  for (int32 k = 0; k < kLines; k++) live.insert(Line(0, k)->sample->data);
  std::atomic<int> dead_starts{0};
  recorder_.OnStart([&](const zolt::SampleStart& start) {
    std::lock_guard<std::mutex> guard(live_lock);
    if (live.count(start.data) == 0) dead_starts.fetch_add(1, std::memory_order_relaxed);
  });

  bpm = 300;
  ASSERT_EQ(player_.Start(0), B_OK);
  StoreShared(secs, GetParam());
  const auto end = Clock::now() + std::chrono::seconds(2);
  for (int i = 0; i < 3000 && Clock::now() < end; i++) {
    // Spread over many steps of either period.
    std::this_thread::sleep_for(std::chrono::microseconds(400));
    const int32 k = i % kLines;
    zoltsample* next = nullptr;
    if (i % 3 != 0) {
      next = MakeSample("new.wav");
      std::lock_guard<std::mutex> guard(live_lock);
      live.insert(next->data);
    }
    PlayerPause pause(player_);
    line* l = Line(0, k);
    if (next == nullptr) next = Line(0, (k + 1) % kLines)->sample;
    zoltsample* old = l->sample;
    if (next == old) continue;
    next->linked++;
    StoreShared(l->sample, next);
    if (--old->linked == 0) {
      {
        std::lock_guard<std::mutex> guard(live_lock);
        live.erase(old->data);
      }
      song_.ReleaseSample(pause, old);
    }
  }
  player_.Stop();
  recorder_.OnStart(nullptr);

  EXPECT_GT(recorder_.Starts().size(), static_cast<size_t>(kLines));
  EXPECT_EQ(dead_starts.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(StepPeriods, PausesWhileRecordsGo, ::testing::Values(50000, 1000),
                         [](const auto& info) { return "Step" + std::to_string(info.param) + "us"; });

}  // namespace
