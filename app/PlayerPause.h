// PlayerPause: holds the player thread parked outside every step for the guard's
// lifetime, so that the window thread may change what the player reads (see ZoltSong).
// The constructor waits for a step under way to end. Afterwards the player goes on only
// if playback is on, so a stopped player stays stopped. Guards nest; Start is not called
// while one is held. Window thread only: the operations that take one as proof check that
// it is held by their calling thread, for their song.
#pragma once

#include <thread>

#include "support/Debug.h"

class ZoltPlayer;
class ZoltSong;

class PlayerPause {
 public:
  explicit PlayerPause(ZoltPlayer& player);
  ~PlayerPause();
  PlayerPause(const PlayerPause&) = delete;
  PlayerPause& operator=(const PlayerPause&) = delete;

  // Whether this guard pauses the player of `song` for the calling thread.
  [[nodiscard]] bool Holds(const ZoltSong& song) const;

 private:
  ZoltPlayer& player_;
  std::thread::id holder_;
};

// In an operation that changes what the player reads: fails, naming that operation,
// unless `pause` pauses the player of `song` for the calling thread.
#define ZOLT_ASSERT_PAUSED(pause, song) ZOLT_ASSERT((pause).Holds(song))
