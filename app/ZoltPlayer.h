// ZoltPlayer: the player thread "ZoltPlayer" of a song, which walks the sixteen steps at
// the tempo and starts the sample of every line whose step is on. Start and Stop are for
// the window thread; Open2 and Open3 are the thread's bodies. Owns the thread (ended by
// the next Start and by the destructor), not the song, which must outlive it.
#pragma once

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
  // status of a thread that could not be made (then playback stays off).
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

 private:
  friend class PlayerPause;

  // The thread's entry: gives the body the player it was spawned with.
  template <int32 (*Body)(ZoltPlayer*)>
  static int32 Enter(void* player) {
    return Body(static_cast<ZoltPlayer*>(player));
  }
  template <typename PatternOf>
  void PlayStep(PatternOf pattern_of, int32 s);
  void ResetButtons();
  static void WaitStep();

  PlayerControls& controls_;
  int32 pause_depth_ = 0;  // nested PlayerPause guards; window thread only
};
