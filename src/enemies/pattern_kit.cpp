// The toolkit every shot pattern and bullet behaviour spawns, aims and flashes with.
#include <cmath>

#include "enemies/enemy_main.h"
#include "stage/shot_cues.h"

int Enemy_main::Set_at_enemy(int k) {
  // The new bullet takes enemy k's kind and colour and records k as its owner.
  const Enemy_record& e = *enemy[k];
  return bullet.Set(e.pos.x, e.pos.y, Bullet_kind(e.bullet_kind), e.bullet_color, k);
}

double Enemy_main::Aim_enemy(int k) const {
  const Vec2& from = enemy[k]->pos;
  // atan2 of the y difference, then the x difference, gives radians measured from +x; a player 10
  // units along +x gives 0, and 10 units along +y gives π/2.
  return static_cast<double>(std::atan2(player_at.y - from.y, player_at.x - from.x));
}

double Enemy_main::Aim_bullet(int i) const {
  const Vec2& from = bullet.slots[static_cast<size_t>(i)]->bullet.pos;
  return static_cast<double>(std::atan2(player_at.y - from.y, player_at.x - from.x));
}

int Enemy_main::Shot(int k, double heading, float speed) {
  const int i = Set_at_enemy(k);
  Bullet_obj& b = bullet.Bullet(i);
  b.angle = heading;
  b.speed = speed;
  return i;
}

int Enemy_main::Braking_shot(int k, float speed) {
  const int i = Set_at_enemy(k);
  // The bullet was just placed at the enemy's position, so this heading equals Aim_enemy(k).
  const double aim = Aim_bullet(i);
  Bullet_obj& b = bullet.Bullet(i);
  b.angle = aim;
  b.speed = speed;
  // Behaviour 1 selects the bullet-move table entry that the bullet-update pass runs for this
  // bullet.
  b.behaviour = 1;
  Flash_at(i);
  return i;
}

void Enemy_main::Flash_at(int i) {
  const Bullet_obj& b = bullet.Bullet(i);
  Flash(b.pos.x, b.pos.y, b.color);
}

// p3 is passed on unchanged.
void Enemy_main::Flash(float x, float y, int colour, double p3) { Shot_flash(x, y, colour, p3); }

void Enemy_main::Shot_sound(Se_id id) { Request_se(id); }
