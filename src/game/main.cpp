// The game's entry: everything happens in WinMain, with the game assembled here and the enemy
// waves plugged into the run.
#include "enemies/enemy_main.h"
#include "game/game_parts.h"

int main() {
  Install_enemy_main();
  return WinMain(The_game());
}
