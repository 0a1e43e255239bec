// The game's entry: everything happens in WinMain, with the enemy waves plugged into the run.
#include "enemies/enemy_main.h"
#include "shell/win_main.h"

int main() {
  Install_enemy_main();
  return WinMain();
}
