#pragma once
// One boss body: where it is, which phase it fights and in which state, its hit points and clocks,
// the scratch of its attack patterns and its current decelerating move.
#include <cstdint>

#include "stage/move_obj.h"

namespace Boss_presence {
// Survival: a phase only time ends; the body is neither damaged nor drawn.
enum : int { Absent = 0, Present = 1, Survival = 2 };
}

namespace Phase_state {
// 3 is not used.
enum : int { Countdown = 1, Attack = 2, Leave = 4, Finale = 5 };
}

// A uniformly decelerating move to a target in `length` steps (Move_set, Move_step).
struct Boss_move {
  int32_t active = 0;
  int32_t frame = 0;  // steps done
  int32_t length = 0;
  double accel_x = 0.0, speed_x = 0.0;
  double accel_y = 0.0, speed_y = 0.0;
  double start_x = 0.0, start_y = 0.0;
  float target_x = 0.0f, target_y = 0.0f;
};

// The attack patterns' scratch: the three values are zeroed at every phase start, the five counters
// only when the body is built.
struct Attack_work {
  double value[3] = {};
  int32_t counter[5] = {};
};

// Move_obj::frame counts the frames since the phase (or the Leave or Finale state) began.
struct Boss_obj : Move_obj {
  Boss_obj();

  int32_t presence = Boss_presence::Absent;
  int32_t phase = 0;       // the column of every phase table; never goes back within a stage
  int32_t appearance = 0;  // which appear frame brought the body in: 0 the mid-boss, 1 the stage boss
  int32_t phase_state = 0;
  int32_t hp = -1;
  int32_t hp_max = 0;
  int32_t countdown = 0;    // frames before the attack starts
  int32_t time_left = 0;    // frames left in the attack
  int32_t sprite_row = 0;   // 0 still, 1 moving right, 2 moving left or only up or down
  int32_t attack_frame = 0; // the attack clock t of the patterns
  Attack_work attack_work;
  Boss_move move;
};

// Starts a move of the body to (x, y) in n steps (one step when n is 0).
void Move_set(Boss_obj* body, float x, float y, int n);
// One step of the body's move: the first step stays put, the last stops just short of the target.
void Move_step(Boss_obj* body);
