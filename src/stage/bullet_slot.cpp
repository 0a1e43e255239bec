/*
 * Fills a pool slot for a spawn in one of two ways: Create replaces the whole record, while Arm
 * overwrites it field by field. Both finish by clearing the slot's draw-rotation state, which
 * nothing else here changes.
 */
#include "stage/bullet_slot.h"

void Bullet_slot::Reset_spin() {
  spin = 0;
  spin_rate = 1.0f;
  spin_angle = 0.0;
  fixed_angle = 0;
  draw_angle = 0.0;
}

void Bullet_slot::Create(float x, float y, double angle, float speed) {
  // Value-initialising first is what zeroes every field the lines below leave alone.
  bullet = Bullet_obj{};
  bullet.pos = {x, y};
  bullet.angle = angle;
  bullet.speed = speed;
  bullet.scale = 1.0;
  bullet.state = 1;
  bullet.alpha = 255.0f;
  bullet.collide = 1;
  Reset_spin();
}

void Bullet_slot::Arm(float x, float y, double angle, float speed, Bullet_kind kind) {
  Bullet_obj& b = bullet;
  b.pos = {x, y};
  b.vel = {0.0f, 0.0f};
  b.angle = angle;
  b.speed = speed;
  b.kind = kind.value;
  b.scale = 1.0;
  b.state = 1;
  b.frame = 0;
  b.min_age = 0;
  b.no_erase = 0;
  b.hit_r = 0.0f;
  b.color = 0;
  b.blend = 0.0f;
  b.alpha = 255.0f;
  b.mode = 0;
  b.behaviour = 0;
  b.alt_angle = 0.0;
  b.use_alt_angle = 0;
  b.grazed = 0;
  b.regraze = 0;
  b.collide = 1;
  b.extra[2] = b.extra[3] = b.extra[4] = 0.0f;
  Reset_spin();
}
