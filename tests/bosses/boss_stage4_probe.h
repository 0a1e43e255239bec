#pragma once
// The stage-4 boss's probe: the pattern probe with what the row's rules leave behind, the smoke
// puffs of a frame and the bullets by mode, and a way to count a boss move's draws apart.
#include <map>

#include "bosses/boss_aim.h"
#include "pattern_probe.h"
#include "shell/circle.h"

struct Row4_frame {
  Boss_frame f;
  int smokes = 0;               // smoke pairs entered in the frame
  std::map<int, int> by_mode;   // bullets spawned (or restarted at age 0), by mode
  int Mode(int m) const { auto it = by_mode.find(m); return it == by_mode.end() ? 0 : it->second; }
};

class Row4Probe : public BossPatternProbe {
 protected:
  Row4_frame Frame4() {
    Row4_frame r;
    r.f = Frame();
    for (const auto& s : r.f.bullets) r.by_mode[s.b.mode] += 1;
    int puffs = 0;
    for (const auto& e : Effect_main::Get_instance().effects)
      if (e && e->live && e->kind == Effect_kind::Smoke_pair) ++puffs;
    r.smokes = puffs / 2;
    return r;
  }

  // Live bullets of the pool with this mode and age, before the next frame.
  int Live(int mode, int age) {
    int n = 0;
    P_Bullet& pool = B().bullet;
    for (int i = 0; i <= pool.high_water; ++i) {
      const Bullet_obj& b = pool.Bullet(i);
      n += b.state > 0 && b.mode == mode && b.frame == age;
    }
    return n;
  }

  // The draws the next frame's Move_random will make, counted on a copy of the body; the generator
  // is seeded again so that the frame draws the same numbers.
  uint64_t Move_draws(float x_min, float y_min, float x_max, float y_max) {
    SeedRandom(9151);
    Boss_obj copy = B().boss;
    const uint64_t before = RandomDrawCount();
    Move_random(x_min, y_min, x_max, y_max, 100.0f, 80, &copy);
    const uint64_t n = RandomDrawCount() - before;
    SeedRandom(9151);
    return n;
  }

  // A bullet laid by hand in the next free slot.
  int Lay(float x, float y, int kind, int mode, float speed = 0.0f, double heading = 0.0) {
    const int i = B().bullet.Set(x, y, Bullet_kind(kind));
    Bullet_obj& b = B().bullet.Bullet(i);
    b.mode = mode;
    b.speed = speed;
    b.angle = heading;
    return i;
  }
};
