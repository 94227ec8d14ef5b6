/*
 * Nested guards share the player's pause_depth_: only the outermost one calls Hold, and only its
 * end calls LetGo.
 */
#include "app/PlayerPause.h"

#include "app/ZoltPlayer.h"

PlayerPause::PlayerPause(ZoltPlayer& player) : player_(player), holder_(std::this_thread::get_id()) {
  if (player_.pause_depth_++ == 0) player_.Hold();
}

PlayerPause::~PlayerPause() {
  if (--player_.pause_depth_ == 0) player_.LetGo();
}

bool PlayerPause::Holds(const ZoltSong& song) const {
  return &player_.song == &song && holder_ == std::this_thread::get_id();
}
