// ZoltPlayer: the player thread "ZoltPlayer" of a song, which walks the sixteen steps at
// the tempo and starts the sample of every line whose step is on. Start and Stop are for
// the window thread; Open2 and Open3 are the thread's bodies. Each step is a section that
// a PlayerPause waits out (see ZoltSong.h). Owns the thread (ended by the next Start and by
// the destructor), not the song, which must outlive it.
#pragma once

#include <atomic>

#include "app/PlayerControls.h"
#include "app/ZoltSong.h"
#include "kernel/OS.h"

class ZoltPlayer {
 public:
  ZoltPlayer(ZoltSong& song, PlayerControls& controls);
  virtual ~ZoltPlayer();
  ZoltPlayer(const ZoltPlayer&) = delete;
  ZoltPlayer& operator=(const ZoltPlayer&) = delete;

  // mode 1 plays every pattern in turn, any other the pattern on show. Returns 0, or the
  // status of a thread that could not be made or let run (then playback stays off, and no
  // thread is left).
  [[nodiscard]] status_t Start(int32 mode);
  // Stops playback if it is on, leaving the thread suspended; always resets the status.
  void Stop();

  // The thread bodies, for the pattern on show and for all patterns, of the player that
  // Start spawned them for. They never return.
  static int32 Open2(ZoltPlayer* player);
  static int32 Open3(ZoltPlayer* player);
  // The synthesizer as songs play on it (any thread that plays): returns the status of
  // opening the output at 44100 Hz.
  static status_t SetUpSynth();

  ZoltSong& song;
  thread_id player_thread = 0;  // 0 while none exists
  bool playing = false;

 protected:
  // Makes the suspended player thread running `entry` on `player` (this player).
  virtual thread_id SpawnPlayer(thread_func entry, void* player);
  // Lets the new thread run.
  virtual status_t ResumePlayer(thread_id id);

 private:
  friend class PlayerPause;

  // The thread's entry: gives the body the player it was spawned with.
  template <int32 (*Body)(ZoltPlayer*)>
  static int32 Enter(void* player) {
    return Body(static_cast<ZoltPlayer*>(player));
  }
  // Plays step s as a section, once no pause is being taken.
  template <typename PatternOf>
  void Step(PatternOf pattern_of, int32 s);
  template <typename PatternOf>
  void PlayStep(PatternOf pattern_of, int32 s);
  [[nodiscard]] bool EnterStep();
  void LeaveStep();
  void ResetButtons();
  static void WaitStep();

  // For PlayerPause, window thread: parks the thread outside every step, and lets it go on.
  void Hold();
  void LetGo();

  PlayerControls& controls_;
  int32 pause_depth_ = 0;  // nested PlayerPause guards; window thread only
  // The handshake of a pause: the window thread raises pause_requested_, then waits until
  // stepping_ is down; a step begins only by raising stepping_ and finding no request.
  std::atomic<bool> pause_requested_{false};
  std::atomic<bool> stepping_{false};
};
