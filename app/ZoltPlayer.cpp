#include "app/ZoltPlayer.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Shared.h"
#include "midi/Synth.h"
#include "support/Debug.h"

ZoltPlayer::ZoltPlayer(ZoltSong& song, PlayerControls& controls) : song(song), controls_(controls) {}

ZoltPlayer::~ZoltPlayer() {
  if (player_thread != 0) kill_thread(player_thread);
}

status_t ZoltPlayer::Start(int32 mode) {
  // A thread started under a pause would run while the change is half made.
  ZOLT_ASSERT(pause_depth_ == 0);
  if (playing) return B_OK;
  if (player_thread != 0) {
    kill_thread(player_thread);
    player_thread = 0;
  }
  const bool all = mode == 1;
  controls_.SetLabel(all ? PlayerButton::kPlayAll : PlayerButton::kPlay, "Stop");
  controls_.SetEnabled(all ? PlayerButton::kPlay : PlayerButton::kPlayAll, false);
  const thread_id id = SpawnPlayer(all ? &Enter<Open3> : &Enter<Open2>, this);
  player_thread = id;
  playing = true;
  StoreShared(secs, int64{15000000 / bpm});
  // spawn_thread's failure codes are positive like ids, but a failed spawn leaves no
  // thread to resume.
  if (id <= 0 || resume_thread(id) != B_OK) {
    player_thread = 0;
    playing = false;
    ResetButtons();
    return id <= 0 ? (id < 0 ? id : B_ERROR) : id;
  }
  return B_OK;
}

void ZoltPlayer::Stop() {
  if (playing) {
    if (player_thread != 0) suspend_thread(player_thread);
    sample.Stop();
    ResetButtons();
    playing = false;
  }
  char text[18];
  snprintf(text, sizeof(text), "%10s%3ld", "Zolt ", 0L);
  controls_.SetStatus(text);
}

void ZoltPlayer::ResetButtons() {
  controls_.SetLabel(PlayerButton::kPlay, "Play");
  controls_.SetLabel(PlayerButton::kPlayAll, "Play All");
  controls_.SetEnabled(PlayerButton::kPlay, true);
  controls_.SetEnabled(PlayerButton::kPlayAll, true);
}

thread_id ZoltPlayer::SpawnPlayer(thread_func entry, void* player) {
  return spawn_thread(entry, "ZoltPlayer", B_REAL_TIME_PRIORITY, player);
}

int32 ZoltPlayer::Open2(ZoltPlayer* player) {
  SetUpSynth();
  for (;;) {
    for (int32 s = 0; s < kStepCount; s++) {
      player->PlayStep([player] { return LoadShared(player->song.current); }, s);
      WaitStep();
    }
  }
}

int32 ZoltPlayer::Open3(ZoltPlayer* player) {
  SetUpSynth();
  // Counted once: a pattern added meanwhile waits for the next Start.
  const int32 count = player->song.patterns->CountItems();
  for (;;) {
    for (int32 p = 0; p < count; p++) {
      for (int32 s = 0; s < kStepCount; s++) {
        // Taken line by line, like current in Open2, so that no pattern is held across a
        // pause in which it may be deleted.
        player->PlayStep([player, p] { return player->song.PatternAt(p); }, s);
        WaitStep();
      }
    }
  }
}

// Allocates nothing and takes no lock. A missing pattern or line (the song shrank under
// a pause) is skipped.
template <typename PatternOf>
void ZoltPlayer::PlayStep(PatternOf pattern_of, int32 s) {
  for (int32 k = 0; k < LoadShared(song.track_count); k++) {
    const BList* pattern = pattern_of();
    const line* l = pattern != nullptr ? ZoltSong::LineAt(pattern, k) : nullptr;
    if (l == nullptr) continue;
    const step& st = l->steps[s];
    if (LoadShared(st.on) != 1 || LoadShared(l->enabled) != 1) continue;
    const zoltsample* record = LoadShared(l->sample);
    sample.Start(record->data, static_cast<int32>(record->frames),
                 static_cast<int16>(record->sample_size), static_cast<int16>(record->channels),
                 static_cast<double>(LoadShared(l->rate)), 0, 0,
                 static_cast<double>(LoadShared(l->volume) * LoadShared(st.level)),
                 LoadShared(l->pan) * 10.0, 0, nullptr, nullptr, record->format);
  }
}

status_t ZoltPlayer::SetUpSynth() {
  be_synth->SetInterpolation(B_DROP_SAMPLE);
  const status_t status = be_synth->SetSamplingRate(44100);
  be_synth->SetVoiceLimits(0, 32, 8);
  return status;
}

// Measured from the end of the step's work, with no catching up; secs is read afresh so
// that a new tempo takes effect at the next step.
void ZoltPlayer::WaitStep() { snooze_until(system_time() + LoadShared(secs), B_SYSTEM_TIMEBASE); }
