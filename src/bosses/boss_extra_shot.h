#pragma once
// How the extra boss lays a bullet: set as kind 1, then given its own kind, its fields written
// colour, mode, kind, heading, speed, blend. A random value in a range (Rand_between) is rounded
// once, where it is stored.
#include "bosses/boss_aim.h"
#include "bosses/boss_main.h"
#include "shell/stg_set.h"
#include "stage/p_bullet.h"
#include "stage/shot_cues.h"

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

// A bullet where the boss stands; its slot.
inline int Spawn_at_boss(Boss_main& m, const Shot& s) { return Spawn(m.bullet, m.boss.pos.x, m.boss.pos.y, s); }

// A bullet at the boss with its own muzzle flash and the shot sound; its slot.
inline int Flashed_shot(Boss_main& m, const Shot& s) {
  const int i = Spawn_at_boss(m, s);
  m.Flash_at(i);
  Request_se(Se_id::E_shot_00);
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
