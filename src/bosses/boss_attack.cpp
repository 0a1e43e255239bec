// The attack table and the attack frame: every phase's pattern is a member of Boss_main without
// arguments, reached through attack_func[stage][phase]. Each boss's rows are written by its own
// file; every entry starts as Attack_default, so no entry is ever empty.
#include "bosses/boss_main.h"

void Boss_main::Set_attack_table() {
  for (auto& row : attack_func)
    for (Attack_op& op : row) op = &Boss_main::Attack_default;
  Fill_attack_row_1();
  Fill_attack_row_2();
  if (character == 1)
    Fill_attack_row_3b();
  else
    Fill_attack_row_3a();
  Fill_attack_row_4();
  Fill_attack_row_5();
  Fill_attack_row_6();
  Fill_attack_row_7();
}

// The pattern of boss 1's phase, then the pools' moves (a bullet moves on the frame it is spawned),
// then the clock t advances.
void Boss_main::Attack_run() {
  const Attack_op op = attack_func[stage][boss.phase];
  (this->*op)();
  if (attack_probe) attack_probe(*this);
  bullet.Move_all();
  rect_pool.Update();
  boss.attack_frame += 1;
}

// A still bullet at the field's centre every 50 frames, from the first.
void Boss_main::Attack_default() {
  if (boss.attack_frame % 50 != 0) return;
  const int i = bullet.Set(width / 2.0f, height / 2.0f, Bullet_kind(15));
  Bullet_obj& b = bullet.Bullet(i);
  b.speed = 0.0f;
  b.color = 0;
  b.mode = 0;
}
