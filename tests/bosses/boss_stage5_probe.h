#pragma once
// The stage-5 boss's probe: the pattern probe with a bullet laid by hand, the live bullets of a
// mode and age, and a way to count a boss move's draws apart from the pattern's.
#include "bosses/boss_aim.h"
#include "pattern_probe.h"
#include "shell/circle.h"

class Row5Probe : public BossPatternProbe {
 protected:
  // The draws the next frame's Move_random (area 20 <= x <= W - 20, 50 <= y <= y_max) will make,
  // counted on a copy of the body; the generator is seeded again so the frame draws the same.
  uint64_t Move_draws(float y_max, float distance) {
    SeedRandom(5151);
    Boss_obj copy = B().boss;
    const uint64_t before = RandomDrawCount();
    Move_random(20.0f, 50.0f, B().width - 20.0f, y_max, distance, 2, &copy);
    const uint64_t n = RandomDrawCount() - before;
    SeedRandom(5151);
    return n;
  }

  // A bullet laid by hand in the next free slot.
  int Lay(float x, float y, int mode, float speed = 0.0f, double heading = 0.0, int colour = 1) {
    const int i = B().bullet.Set(x, y, Bullet_kind(15));
    Bullet_obj& b = B().bullet.Bullet(i);
    b.color = colour;
    b.mode = mode;
    b.speed = speed;
    b.angle = heading;
    b.min_age = 100;
    return i;
  }

  Bullet_obj& At(int slot) { return B().bullet.Bullet(slot); }

  // Runs frames until the clock reads t (the frame at t not yet run).
  void Run_to(int t) {
    while (B().boss.attack_frame < t) Frame();
  }
};
