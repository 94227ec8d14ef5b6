#include "app/PlayerPause.h"

#include "app/ZoltPlayer.h"

PlayerPause::PlayerPause(ZoltPlayer& player) : player_(player) {
  if (player_.pause_depth_++ == 0 && player_.player_thread != 0)
    suspend_thread(player_.player_thread);
}

PlayerPause::~PlayerPause() {
  if (--player_.pause_depth_ == 0 && player_.player_thread != 0 && player_.playing)
    resume_thread(player_.player_thread);
}
