// ZoltFixture: the whole program on the headless backend — a `Zolt` main window built and
// shown as the application object does it (with its two auxiliary windows), the output on a
// manual audio sink, and the alerts answered by the test. Helpers reach the window the way
// its own thread does: under its lock (Locked), by its queue (Post, then Sync), or as the
// user (Input). Tracks come from records made without a file, through the song and AddTrack,
// as a dropped file's would. The test's thread only; the window is gone once Close returns.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/Globals.h"
#include "app/Message.h"
#include "app/PlayerPause.h"
#include "app/Shared.h"
#include "app/Zolt.h"
#include "midi/Synth.h"
#include "surface/Framebuffer.h"
#include "testing/AlertAnswers.h"
#include "testing/EventInjector.h"
#include "testing/HeadlessApp.h"
#include "testing/ManualAudioSink.h"
#include "tests/unit/program/TestRecords.h"
#include "windows/ControlWindow.h"
#include "windows/ScopioWindow.h"

namespace zolt::testing {

class ZoltFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts at the program's own tempo, whatever the one before set.
    bpm = 140;
    StoreShared(secs, 0);
    // The end of an earlier window set the global to NULL; the synthesizer itself stays.
    be_synth = &SharedSynth();
    auto sink = std::make_unique<ManualAudioSink>();
    sink_ = sink.get();
    InstallAudioSink(std::move(sink));
    window = new Zolt;
    window->Show();
    ASSERT_TRUE(SyncAll());
  }

  // What the test left open ends as the user ends it, so that no auxiliary window outlives
  // the song it shows.
  void TearDown() override {
    if (!closed_) {
      EXPECT_TRUE(Close());
    }
  }

  // Runs f on the test's thread with the main window locked, as its own thread would.
  template <typename F>
  void Locked(F&& f) {
    ASSERT_TRUE(window->Lock());
    f();
    window->Unlock();
  }

  [[nodiscard]] bool Sync() { return app_.Sync(window); }
  // The main window and both auxiliary windows have handled what was posted to them.
  [[nodiscard]] bool SyncAll() {
    return app_.Sync(window) && app_.Sync(window->control_window) && app_.Sync(window->scope_window) &&
           app_.Sync(window);
  }
  [[nodiscard]] bool Post(const BMessage& message) {
    BMessage copy(message);
    return window->PostMessage(&copy) == B_OK && Sync();
  }

  EventInjector Input() { return EventInjector(window); }

  // A record of `frames` mono 16-bit frames of a constant level, named as the decoder
  // names a file; its data block is its own.
  static zoltsample* MakeRecord(const char* name, int64 frames = 4410) {
    return MakeMonoRecord(name, 44100.0f, frames, 8000);
  }

  // Adds a track on a new record the way a dropped file does: the record joins the pool,
  // the menu is rebuilt, every pattern gets its line and AddTrack makes and selects the
  // row. Returns the track's index.
  int32 AddTrack(const char* name) {
    int32 index = -1;
    Locked([&] {
      zoltsample* record = MakeRecord(name);
      const int32 sample_id = window->song.AddSample(record);
      window->RefreshPop();
      {
        PlayerPause pause(window->player);
        EXPECT_EQ(window->song.AppendTrackLines(pause, record, sample_id), B_OK);
      }
      index = window->song.track_count - 1;
      EXPECT_EQ(window->AddTrack(index), 0);
    });
    EXPECT_TRUE(Sync());
    return index;
  }

  // What the main window presented last.
  Framebuffer Shot() {
    Framebuffer frame;
    EXPECT_TRUE(SyncAll());
    EXPECT_TRUE(app_.Shot(window, &frame));
    return frame;
  }
  [[nodiscard]] bool WritePng(const std::string& path) { return SyncAll() && app_.WritePng(window, path); }

  // The main window's close box, then the wait until every window of the program is gone.
  [[nodiscard]] bool Close() {
    closed_ = true;
    Input().CloseBox();
    return HeadlessApp::WindowsGone();
  }

  HeadlessApp& App() { return app_; }
  ManualAudioSink& Sink() { return *sink_; }

 private:
  HeadlessApp app_;

 protected:
  AlertAnswers alerts;
  Zolt* window = nullptr;

 private:
  ManualAudioSink* sink_ = nullptr;
  bool closed_ = false;
};

}  // namespace zolt::testing
