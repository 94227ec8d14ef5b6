#include "app/ZoltPlayer.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Shared.h"
#include "midi/Synth.h"
#include "support/Debug.h"

namespace {

// How soon a step that found a pause being taken tries again, if the pause has not
// parked the thread meanwhile.
constexpr bigtime_t kPauseRetry = 1000;

// spawn_thread's failure codes are positive like ids, but name no thread.
bool IsSpawnFailure(thread_id id) { return id <= 0 || id == B_BAD_VALUE || id == B_NO_MORE_THREADS; }

}  // namespace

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
  // The ended thread may have been stopped inside a step.
  stepping_.store(false, std::memory_order_relaxed);
  const bool all = mode == 1;
  controls_.SetLabel(all ? PlayerButton::kPlayAll : PlayerButton::kPlay, "Stop");
  controls_.SetEnabled(all ? PlayerButton::kPlay : PlayerButton::kPlayAll, false);
  const thread_id id = SpawnPlayer(all ? &Enter<Open3> : &Enter<Open2>, this);
  player_thread = id;
  playing = true;
  StoreShared(secs, int64{15000000 / bpm});
  const bool spawned = !IsSpawnFailure(id);
  const status_t status = spawned ? ResumePlayer(id) : id != 0 ? id : B_ERROR;
  if (status != B_OK) {
    if (spawned) kill_thread(id);
    player_thread = 0;
    playing = false;
    ResetButtons();
  }
  return status;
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

status_t ZoltPlayer::ResumePlayer(thread_id id) { return resume_thread(id); }

int32 ZoltPlayer::Open2(ZoltPlayer* player) {
  SetUpSynth();
  for (;;) {
    for (int32 s = 0; s < kStepCount; s++) {
      player->Step([player] { return LoadShared(player->song.current); }, s);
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
        // Looked up afresh: a pattern deleted since the count leaves no item p.
        player->Step([player, p] { return player->song.PatternAt(p); }, s);
        WaitStep();
      }
    }
  }
}

// While a pause is being taken, the step waits for it at a safe point, where the pause
// parks the thread, and then runs late rather than not at all.
template <typename PatternOf>
void ZoltPlayer::Step(PatternOf pattern_of, int32 s) {
  while (!EnterStep()) snooze(kPauseRetry);
  PlayStep(pattern_of, s);
  LeaveStep();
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
    sample.Start(record->data, static_cast<int32>(record->frames), static_cast<int16>(record->sample_size),
                 static_cast<int16>(record->channels), static_cast<double>(LoadShared(l->rate)), 0, 0,
                 static_cast<double>(LoadShared(l->volume) * LoadShared(st.level)), LoadShared(l->pan) * 10.0, 0,
                 nullptr, nullptr, record->format);
  }
}

// Sequentially consistent with Hold: either the step sees the request, or the pause sees
// the step and waits for its end.
bool ZoltPlayer::EnterStep() {
  stepping_.store(true, std::memory_order_seq_cst);
  if (!pause_requested_.load(std::memory_order_seq_cst)) return true;
  LeaveStep();
  return false;
}

// Publishes the step's reads as done to the pause that waits; a wake-up only when one waits.
void ZoltPlayer::LeaveStep() {
  stepping_.store(false, std::memory_order_release);
  stepping_.notify_all();
}

// The thread may be anywhere but inside a step when the suspension parks it: in its wait,
// or in the retry of a step that found the request. A stopped thread stays wherever Stop
// left it (perhaps inside a step); it is never resumed, only ended.
void ZoltPlayer::Hold() {
  if (player_thread == 0) return;
  if (playing) {
    pause_requested_.store(true, std::memory_order_seq_cst);
    while (stepping_.load(std::memory_order_seq_cst)) stepping_.wait(true, std::memory_order_seq_cst);
  }
  suspend_thread(player_thread);
}

// The release pairs with the next EnterStep, which then sees every change of the pause.
void ZoltPlayer::LetGo() {
  pause_requested_.store(false, std::memory_order_release);
  if (player_thread != 0 && playing) resume_thread(player_thread);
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
