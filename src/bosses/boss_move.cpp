/*
 * Moves a boss body along a decelerating path. Move_set turns the distance and step count into a
 * start speed and a deceleration for each axis, and each Move_step puts the body at its point on
 * that curve for the current frame and picks the sprite row from the direction of travel.
 */
#include "bosses/boss_obj.h"

Boss_obj::Boss_obj() {
  pos = {20.0f, -20.0f};
  hit_r = 25.0f;
}

// Speed is 2d/n and deceleration 2d/n² per axis, where d is start minus target, so start -
// (speed·t - accel·t²/2) lands on the target at t = n. With d = 100 and n = 100, the body has
// covered 75 by t = 50.
void Move_set(Boss_obj* body, float x, float y, int n) {
  if (n == 0) n = 1;
  Boss_move& m = body->move;
  m.active = 1;
  m.frame = 0;
  m.length = n;
  m.target_x = x;
  m.target_y = y;
  // Single precision, stored as double: the move's path depends on it.
  const float n1 = static_cast<float>(n);
  const float n2 = static_cast<float>(n * n);
  const float dx = (body->pos.x - x) * 2.0f;
  const float dy = (body->pos.y - y) * 2.0f;
  m.speed_x = dx / n1;
  m.accel_x = dx / n2;
  m.speed_y = dy / n1;
  m.accel_y = dy / n2;
  m.start_x = body->pos.x;
  m.start_y = body->pos.y;
}

void Move_step(Boss_obj* body) {
  Boss_move& m = body->move;
  const double t = m.frame;
  const double nx = m.start_x - (m.speed_x * t - m.accel_x * 0.5 * t * t);
  const double ny = m.start_y - (m.speed_y * t - m.accel_y * 0.5 * t * t);
  // The direction comes from comparing the position before this step with the new one.
  if (body->pos.x > nx) {
    body->sprite_row = 2;
  } else if (body->pos.x < nx) {
    body->sprite_row = 1;
  } else {
    body->sprite_row = body->pos.y == ny ? 0 : 2;
  }
  body->pos = {static_cast<float>(nx), static_cast<float>(ny)};
  m.frame += 1;
  if (m.frame >= m.length) m.active = 0;
}
