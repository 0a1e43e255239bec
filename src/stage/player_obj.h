#pragma once
// The ship record and its states. The ship is a moving object, but the fields it uses carry their
// own names here (drawn, character, lives, state), so no code reads a bullet's meaning into them.
#include <cstdint>

#include "stage/vec2.h"

namespace Player_state {
// 4 is not used.
enum : int { Normal = 0, Hit = 1, Invincible = 2, Entering = 3, Bombing = 5, Game_over = 6 };
}

struct Player_obj {
  Vec2 pos;            // the ship's centre
  Vec2 vel;            // not used
  int32_t drawn = 1;   // the ship is drawn
  int32_t frame = 0;   // +1 every update; 0 at each stage; drives blinking, shot phases and options
  int32_t character = 0;
  int32_t lives = 0;   // in reserve: the ship in play is not counted
  int32_t state = Player_state::Entering;
  int32_t score = 0;
  int32_t graze = 0;   // in this stage
  int32_t bombs = 0;
  int32_t bomb_timer = 0;  // frames left of the running bomb
  uint8_t flash_on = 0;    // the gauge attack runs
  int32_t flash_gauge = 0;  // 0..6000, filled by grazing
  int32_t flash_timer = 0;
  Vec2 flash_origin;
  int32_t continues = 3;
  int32_t power = 0;        // 0..500
  int32_t point_items = 0;  // point items taken in the run
  int32_t point_count = 0;  // point items taken in the stage, 0..9999
  uint8_t protect = 0;      // hit, bombing, or the invincibility that follows
  int32_t shot_count = 0;   // consecutive frames on which the shot key fired
};
