#pragma once
// How the extra boss lays a bullet: set as kind 1, then given its own kind, its fields written
// colour, mode, kind, heading, speed, blend. A random value in a range (Rand_between) is rounded
// once, where it is stored.
#include "bosses/boss_aim.h"
#include "shell/stg_set.h"
#include "stage/p_bullet.h"

namespace row_7 {

inline constexpr float kAdditive = 1.0f;

// What a volley writes into a new bullet, beside where it stands.
struct Shot {
  int colour, mode, kind;
  double heading;
  float speed;
  float blend = 0.0f;
};

// A bullet at (x, y); its slot.
inline int Spawn(P_Bullet& pool, float x, float y, const Shot& s) {
  const int i = pool.Set(x, y, Bullet_kind(1));
  Bullet_obj& b = pool.Bullet(i);
  b.color = s.colour;
  b.mode = s.mode;
  b.kind = s.kind;
  b.angle = s.heading;
  b.speed = s.speed;
  b.blend = s.blend;
  return i;
}

// A bullet where bullet `source` stands: its position is read before the spawn.
inline int Spawn_at_bullet(P_Bullet& pool, int source, const Shot& s) {
  const Vec2 at = pool.Bullet(source).pos;
  return Spawn(pool, at.x, at.y, s);
}

// The heading and then the speed of a scattered bullet: base + R(spread), U(low, high).
inline Shot Scattered(int colour, int mode, int kind, double base, double spread, double low, double high) {
  const double heading = base + Rand_range_d(spread);
  const double speed = Rand_between(low, high);
  return {colour, mode, kind, heading, static_cast<float>(speed)};
}

}  // namespace row_7
