// Shared pieces of the track row tests: the main window on the headless backend, with
// every message it receives recorded on its way to the dispatcher, tracks added through
// the song model, and window points of a row's controls for injected clicks.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/Message.h"
#include "app/PlayerPause.h"
#include "app/TrackView.h"
#include "app/Zolt.h"
#include "app/ZoltMessages.h"
#include "interface/Control.h"
#include "interface/ScrollView.h"
#include "rows/ZoltTrack.h"
#include "midi/Synth.h"
#include "support/List.h"
#include "testing/EventInjector.h"
#include "testing/HeadlessApp.h"
#include "tests/unit/program/TestRecords.h"

namespace zolt::testing {

class RecordingZolt : public Zolt {
 public:
  void MessageReceived(BMessage* message) override {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      received_.push_back(*message);
    }
    Zolt::MessageReceived(message);
  }
  // The messages received with one of `codes`, oldest first.
  std::vector<BMessage> Received(std::initializer_list<uint32> codes) {
    std::lock_guard<std::mutex> guard(mutex_);
    std::vector<BMessage> out;
    for (const BMessage& m : received_) {
      for (uint32 code : codes) {
        if (m.what == code) out.push_back(m);
      }
    }
    return out;
  }
  void Forget() {
    std::lock_guard<std::mutex> guard(mutex_);
    received_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<BMessage> received_;  // guarded by mutex_
};

class RowsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The end of an earlier window set the global to NULL; the synthesizer itself stays.
    be_synth = &SharedSynth();
    zolt_ = new RecordingZolt;
    zolt_->Show();
    ASSERT_TRUE(Sync());
    input_ = std::make_unique<EventInjector>(zolt_);
  }

  // The program's own end, as its close box makes it: the main window quits the volumes and
  // scope windows before its song goes, which they may still be showing.
  void TearDown() override {
    if (input_ == nullptr) return;
    input_->CloseBox();
    EXPECT_TRUE(HeadlessApp::WindowsGone());
  }

  // Two syncs: the first lets the window handle what was posted, the second what that
  // made its controls post in turn.
  [[nodiscard]] bool Sync() { return app_.Sync(zolt_) && app_.Sync(zolt_); }

  template <typename Fn>
  void Locked(Fn&& fn) {
    ASSERT_TRUE(zolt_->Lock());
    fn();
    zolt_->Unlock();
  }

  // A pooled record of `frames` mono 16-bit frames at `rate`, every sample `level`.
  zoltsample* MakeSample(const char* name, float rate = 44100.0f, int64 frames = 64, int16 level = 0) {
    zoltsample* record = MakeMonoRecord(name, rate, frames, level);
    zolt_->song.AddSample(record);
    return record;
  }

  // Appends an empty pattern; only before the first track.
  void AddEmptyPattern() {
    Locked([&] { zolt_->song.patterns->AddItem(new BList); });
  }

  // A new track on a new record, added as a dropped file adds one, with the master
  // pattern on show; returns its index.
  int32 AddTrack(const char* name, float rate = 44100.0f, int64 frames = 64, int16 level = 0) {
    int32 index = -1;
    Locked([&] {
      const int32 shown = zolt_->song.current_pattern;
      zolt_->MoveToPattern(0);
      zoltsample* record = MakeSample(name, rate, frames, level);
      zolt_->RefreshPop();
      {
        PlayerPause pause(zolt_->player);
        EXPECT_EQ(zolt_->song.AppendTrackLines(pause, record, zolt_->song.samples->CountItems() - 1), B_OK);
      }
      index = zolt_->song.track_count - 1;
      zolt_->AddTrack(index);
      zolt_->MoveToPattern(shown);
    });
    EXPECT_TRUE(Sync());
    return index;
  }

  void ShowPattern(int32 p) {
    Locked([&] { zolt_->MoveToPattern(p); });
    ASSERT_TRUE(Sync());
  }

  line* Line(int32 pattern, int32 track) { return ZoltSong::LineAt(zolt_->song.PatternAt(pattern), track); }
  ZoltTrack* Row(int32 track) { return static_cast<ZoltTrack*>(zolt_->track_views->ItemAt(track)); }

  // Posts the message to row `track`, as the main window hands its controls' messages on.
  void PostToRow(int32 track, BMessage message) {
    ASSERT_EQ(zolt_->PostMessage(&message, Row(track)), B_OK);
    ASSERT_TRUE(Sync());
  }

  static BPoint WindowPoint(const BView* view, BPoint at) { return EventInjector::WindowPointOf(view, at); }
  static BPoint CentreOf(const BView* view) { return EventInjector::CentreOf(view); }

  void Click(BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON) {
    input_->Click(where, buttons);
    ASSERT_TRUE(Sync());
  }

  std::string StatusText() {
    std::string text;
    Locked([&] { text = zolt_->status_text; });
    return text;
  }

  HeadlessApp app_;
  RecordingZolt* zolt_ = nullptr;
  std::unique_ptr<EventInjector> input_;
};

// The control that sent a recorded message.
inline const BView* SourceOf(const BMessage& m) {
  void* source = nullptr;
  (void)m.FindPointer("source", &source);
  return static_cast<const BView*>(source);
}

// Names a parameterised case after its `name`, spelt with what a test name allows.
inline constexpr auto NameOfCase = [](const auto& info) {
  std::string n = info.param.name;
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
};

}  // namespace zolt::testing
