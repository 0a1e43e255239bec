#pragma once
// One enemy of a stage's move file. The Move_obj part carries its motion; some of its fields take
// an enemy's meaning: kind is the sprite sheet, no_erase means invulnerable, owner is the enemy's
// own index in the manager's list.
#include <array>
#include <cstdint>

#include "stage/move_obj.h"

// Move_obj::state of an enemy. Readers test only against Wait and Active.
namespace Enemy_state {
enum : int32_t { Wait = 0, Active = 1, Gone = -2 };
}

struct Enemy_record : Move_obj {
  int32_t appear_frame = 0;  // the stage frame at which it comes on
  int32_t shot_start = 0;    // its own frame from which the shot pattern runs
  int32_t hp = 0;
  int32_t hp_max = 0;
  int32_t move_id = 0;
  int32_t shot_id = 0;  // negative: never shoots
  int32_t bullet_kind = 0;
  int32_t bullet_color = 0;
  int32_t shot_frame = 0;  // the shot pattern's clock
  float shot_param = 0.0f;
  int32_t item[6] = {};  // dropped when killed, -1 none
  int32_t wait = 0;      // the pause length the movement scripts read
  int32_t facing = 0;    // sprite row: 1 front, 0 and 2 the side rows
  std::array<double, 3> shot_work = {};  // the shot pattern's scratch

  int32_t sprite() const { return kind; }
  bool invulnerable() const { return no_erase != 0; }
};
