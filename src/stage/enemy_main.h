#pragma once
// Stand-in for the enemy manager until the move files are read: a fixed wave of small enemies per
// stage that fly down and fire aimed bullets, with the fields and calls the run uses.
#include <cstdint>
#include <vector>

#include "stage/e_bullet.h"
#include "stage/move_obj.h"
#include "stage/play_rect.h"
#include "stage/rect_bullet.h"

namespace Enemy_state {
enum : int { Wait = 0, Active = 1, Gone = -2 };
}

struct Enemy_record {
  Move_obj obj;  // obj.state: Enemy_state
  int32_t appear_frame = 0;
  int32_t hp = 0;
};

class Enemy_main {
 public:
  Enemy_main(Play_rect* area, int stage, int difficulty, int character);

  std::vector<Enemy_record> list;
  E_Bullet bullet;
  Rect_bullet_pool rect_pool;
  Play_rect* area;
  Vec2* player_pos = nullptr;
  int stage;
  int difficulty;
  int character;
  int frame = 0;  // the stage timer, written by the run after its step

  void Update();
  void Update_bullets();
  // Every enemy whose appear frame is the stage timer becomes active, whatever its state.
  void Activate_due();
  // An enemy shot down: points and items.
  void Kill(Enemy_record& e);
  void Draw();

 private:
  void Fire(Enemy_record& e);
};
