#pragma once
// Stand-in for the player until it is built: a ship that moves, shoots, bombs, loses lives and
// keeps the score, with the fields and calls the run uses. It reads the run's own key counts,
// never the controller's, so a replay moves it exactly as the recorded run did.
#include <cstdint>

#include "stage/hit_circle.h"
#include "stage/move_obj.h"
#include "stage/p_bullet.h"
#include "stage/play_keys.h"
#include "stage/play_rect.h"
#include "stage/rect_bullet.h"

namespace Player_state {
enum : int { Normal = 0, Hit = 1, Invincible = 2, Entering = 3, Bombing = 5, Game_over = 6 };
}

struct Player_obj : Move_obj {
  int32_t lives = 2;
  int32_t bombs = 3;
  int32_t power = 0;  // 0..500
  int32_t score = 0;
  int32_t graze = 0;
  int32_t point = 0;        // point items taken in the run
  int32_t point_count = 0;  // point value collected in the stage
  int32_t flash = 0;        // the flash gauge
  uint8_t protect = 0;      // hit, bombing or invincible
  int32_t state_timer = 0;
  int32_t bomb_timer = 0;
};

class Player_control {
 public:
  Player_control(Play_rect* area, int character, int difficulty);

  Player_obj player;
  P_Bullet shots;
  Rect_bullet_pool lasers;
  Play_rect* area;
  int character;
  int difficulty;
  const Play_keys* keys = nullptr;  // the run's key counts

  int game_state = 0;
  int stage_frame = 0;
  uint8_t all_clear = 0;
  uint8_t input_lock = 0;
  uint8_t extend_flag = 0;
  uint8_t full_power_flag = 0;
  uint8_t life_lost = 0;
  Vec2* enemy_target = nullptr;
  Vec2* boss_target = nullptr;
  Vec2* target = nullptr;

  void Update();
  // True once the last life is gone.
  bool game_over() const { return player.state == Player_state::Game_over; }
  // The ship was hit (the collision pass): a life goes, or the run ends.
  void Hit();
  void Check_extend();
  // The next stage: score, lives, bombs and power stay; graze and point count start again.
  void Reset_stage();
  // A continue: lives back and the ship in play again.
  void Continue();
  Hit_circle Out_player_Hit() const;
  void Draw();
  void Draw_flash();

 private:
  void Move();
  void Fire();
  int Key(int key) const { return keys && !input_lock ? (*keys)[key] : 0; }
};
