#pragma once
// The stage-4 boss's shared moves: the smoke puff that marks every change of a bullet, the heat
// lines that announce a sweeping line, one bullet passing another, a bullet spawned where another
// stands and a bullet freed without touching the pool's high-water index.
#include "bosses/attack_vocabulary.h"
#include "bosses/boss_aim.h"
#include "shell/circle.h"
#include "shell/stg_set.h"
#include "stage/effect_kinds.h"
#include "stage/effect_main.h"
#include "stage/p_bullet.h"

// The puff pair at (x, y) drifting along `heading`; the pair draws two numbers of its own.
inline void Smoke_puff(float x, float y, double heading) {
  Effect_main::Get_instance().Enter(Effect_kind::Smoke_pair, x, y, heading, 0.0, 0.0);
}

// Smoke at (x, y): its heading is drawn first (one draw), then the pair.
inline void Smoke_at(float x, float y) {
  const double heading = Rand_range_d(kTwo_pi);
  Smoke_puff(x, y, heading);
}

// Heat lines with value v, entered above the top edge at the field's middle, going down.
inline void Heat_lines_at_top(float field_width, int v) {
  Effect_main::Get_instance().Enter(Effect_kind::Heat_lines, field_width / 2.0f, -110.0f, kHalf_pi, 10.0,
                                    static_cast<double>(v));
}

// Whether bullet b, after this frame's step, passes bullet q within `reach` (the swept test; b first).
inline bool Passes(const Bullet_obj& b, const Bullet_obj& q, double reach) {
  return Sweep_hit(b.pos.x, b.pos.y, q.pos.x, q.pos.y, reach + b.hit_r, q.hit_r, b.speed, b.angle) != 0;
}

// A new bullet where bullet `source` stands: the position is read before the spawn, so the spawn
// may even take the source's own (freed) slot.
inline int Set_at_bullet(P_Bullet& pool, int source, int kind) {
  const Vec2 at = pool.Bullet(source).pos;
  return pool.Set(at.x, at.y, Bullet_kind(kind));
}

