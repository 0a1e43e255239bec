#pragma once
// The pattern probe with what the stage-3 boss of character 1's tests count: live bullets of a
// kind, the bullets a frame laid, and the next random draws known in advance.
#include <vector>

#include "pattern_probe.h"
#include "shell/circle.h"
#include "shell/stg_set.h"

class Boss3bProbe : public BossPatternProbe {
 protected:
  // Live bullets of the pool that satisfy `pred`, as the next frame's pattern will find them.
  template <typename F>
  int Count(F pred) {
    int n = 0;
    P_Bullet& pool = B().bullet;
    for (int i = 0; i <= pool.high_water; ++i) n += pool.Bullet(i).state > 0 && pred(pool.Bullet(i));
    return n;
  }
  // The bullets of a frame's log (spawned, or aged 0 again) that satisfy `pred`.
  template <typename F>
  static int Spawned(const Boss_frame& f, F pred) {
    int n = 0;
    for (const Boss_spawn& s : f.bullets) n += pred(s.b);
    return n;
  }
  // A still bullet laid by hand, of this mode and age; its slot.
  int Lay_still(float x, float y, int mode, int age, int kind = 3) {
    P_Bullet& pool = B().bullet;
    const int i = pool.Set(x, y, Bullet_kind(kind));
    Bullet_obj& b = pool.Bullet(i);
    b.mode = mode;
    b.frame = age;
    b.speed = 0.0f;
    return i;
  }
  // The next n draws of RandomUpTo(10000), read and then made due again.
  static std::vector<int> Next_draws(int n, int seed = 4711) {
    SeedRandom(seed);
    std::vector<int> r;
    for (int k = 0; k < n; ++k) r.push_back(RandomUpTo(10000));
    SeedRandom(seed);
    return r;
  }
};
