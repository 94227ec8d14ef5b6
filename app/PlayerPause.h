// PlayerPause: holds the player thread suspended for the guard's lifetime, so that the
// window thread may change what the player reads (see ZoltSong). Afterwards the player
// goes on only if playback is on, so a stopped player stays stopped. Guards nest; Start
// is not called while one is held. Window thread only.
#pragma once

class ZoltPlayer;

class PlayerPause {
 public:
  explicit PlayerPause(ZoltPlayer& player);
  ~PlayerPause();
  PlayerPause(const PlayerPause&) = delete;
  PlayerPause& operator=(const PlayerPause&) = delete;

 private:
  ZoltPlayer& player_;
};
