// A song and its player, which is never started unless a test starts it, and records made
// without a file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "app/PlayerPause.h"
#include "app/ZoltPlayer.h"
#include "tests/unit/program/FakeControls.h"
#include "tests/unit/program/TestRecords.h"

class SongFixture : public ::testing::Test {
 protected:
  // A pooled record of `frames` mono 16-bit frames at `rate`, named `name`.
  zoltsample* MakeSample(const char* name, float rate = 44100.0f, int64 frames = 64) {
    zoltsample* record = zolt::testing::MakeMonoRecord(name, rate, frames, 0);
    song_.AddSample(record);
    return record;
  }

  // A new track on a new record; returns its index.
  int32 AddTrack(const char* name, float rate = 44100.0f) {
    zoltsample* record = MakeSample(name, rate);
    PlayerPause pause(player_);
    EXPECT_EQ(song_.AppendTrackLines(pause, record, song_.samples->CountItems() - 1), B_OK);
    return song_.track_count - 1;
  }

  // Appends an empty pattern; only valid before the first track.
  void AddEmptyPattern() { song_.patterns->AddItem(new BList); }

  line* Line(int32 pattern, int32 track) { return ZoltSong::LineAt(song_.PatternAt(pattern), track); }

  FakeControls controls_;
  ZoltSong song_;
  ZoltPlayer player_{song_, controls_};
};
