#pragma once
// Stand-in for the boss manager until the boss battles are built: the real appearance table (the
// run builds its stage end and dialogue frames from it), and a boss that enters on its frame,
// fires rings for a while and leaves, with the fields and calls the run uses.
#include <cstdint>

#include "stage/hit_circle.h"
#include "stage/move_obj.h"
#include "stage/p_bullet.h"
#include "stage/play_rect.h"
#include "stage/rect_bullet.h"

namespace Boss_presence {
enum : int { Absent = 0, Present = 1, Survival = 2 };
}
namespace Phase_state {
enum : int { Countdown = 1, Attack = 2, Leave = 4, Finale = 5 };
}

struct Boss_obj : Move_obj {
  int32_t presence = Boss_presence::Absent;
  int32_t phase = 0;
  int32_t phase_state = 0;
  int32_t appearance = 0;
  int32_t hp = -1;
  int32_t hp_max = 0;
  int32_t attack_frame = 0;
};

class Boss_main {
 public:
  Boss_main(Play_rect* rect, int stage, int character, int difficulty);

  Boss_obj boss;
  Boss_obj boss2;
  Play_rect* rect;
  B_Bullet bullet;
  Rect_bullet_pool rect_pool;
  Vec2* player_pos = nullptr;
  const Hit_circle* player_hit = nullptr;
  Hit_circle hit;
  int stage;
  int character;
  int difficulty;
  int stage_frame = 0;
  int game_state = 13;
  int game_state_prev = 13;
  int bonus_add = 0;
  uint8_t failed = 0;
  // [stage][k]: k = 0 the mid-boss, 1 and 2 the stage boss; -100 = never.
  int appear_frame[10][3] = {};
  // [stage][phase]: the spell card of a phase, 0 = none.
  int phase_card[10][30] = {};

  void Update();
  Hit_circle Out_boss_Hit(int n);
  void Draw_aura();
  void Draw_boss();
  void Draw_spell_name();
  void Draw_gauge();
  void Draw_bonus();
  void Draw_board();

 private:
  void Set_phase_tables();
  void Appear_check();
  void Fire_ring();
};
