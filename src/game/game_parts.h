#pragma once
// The whole game as the shell runs it: the scene table and the frame loop's per-frame hooks.
#include "shell/win_main.h"

Game_parts The_game();
