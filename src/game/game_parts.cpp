/*
 * Assembles the game for the shell: scenes come from Make_scene, and each logic frame updates the
 * effects.
 */
#include "game/game_parts.h"

#include "game/scene_table.h"
#include "stage/effect_main.h"

Game_parts The_game() {
  Game_parts parts;
  parts.scenes = Make_scene;
  parts.logic_frame_update = [] { Effect_main::Get_instance().Update(); };
  return parts;
}
