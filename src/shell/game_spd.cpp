/*
 * Counts slow motion down one step per pass, ending it at zero.
 */
#include "shell/game_spd.h"

void Game_spd::Count_down() {
  if (!slow) return;
  if (counter > 0) {
    --counter;
  } else {
    Reset();
  }
}
