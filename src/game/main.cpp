// The game's entry: everything happens in WinMain, with the game assembled here.
#include "game/game_parts.h"

int main() { return WinMain(The_game()); }
