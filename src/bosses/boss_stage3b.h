#pragma once
// What the patterns of the stage-3 boss met by character 1 (boss_stage3b.cpp,
// boss_stage3b_late.cpp) lay their bullets with. Every bullet of this boss asks for the shot sound
// and none has a muzzle flash.
#include "bosses/attack_vocabulary.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "shell/circle.h"
#include "stage/shot_cues.h"

namespace row_3b {

// Angle constants: one double each, so that a multiple of one keeps its value wherever it stands.
inline constexpr double kQuarter_pi = kPi / 4;
inline constexpr double kTwo_thirds_pi = kPi * 2 / 3;
inline constexpr double kFive_sixths_pi = kPi * 5 / 6;

inline constexpr float kAdditive = 1.0f;

// The fields every bullet of this boss is given; the rest keep what the spawn gave.
struct Shot {
  int colour;
  int mode;
  int kind;
  double heading;
  float speed;
  float blend;
};

// A bullet at (x, y) with the shot's fields and the shot sound; its slot.
inline int Lay(P_Bullet& pool, float x, float y, const Shot& s) {
  const int i = pool.Set(x, y, Bullet_kind(s.kind));
  Bullet_obj& b = pool.Bullet(i);
  b.color = s.colour;
  b.mode = s.mode;
  b.angle = s.heading;
  b.speed = s.speed;
  b.blend = s.blend;
  Request_se(Se_id::E_shot_00);
  return i;
}

// A bullet at bullet `from`'s position moved by (dx, dy): the position is read before the spawn,
// which may take any free slot.
inline int Lay_at(P_Bullet& pool, int from, const Shot& s, float dx = 0.0f, float dy = 0.0f) {
  const Vec2 at = pool.Bullet(from).pos;
  return Lay(pool, at.x + dx, at.y + dy, s);
}

}  // namespace row_3b
