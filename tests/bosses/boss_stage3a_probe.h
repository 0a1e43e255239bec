#pragma once
// The pattern probe for the stage-3 boss of characters 0 and 2: a firing check that runs a pattern
// frame by frame and compares what each frame fired with what its volleys and per-bullet rules
// call for, given how the previous frame left the pool.
#include <functional>
#include <vector>

#include "pattern_probe.h"
#include "platform/time_random.h"
#include "shell/circle.h"
#include "shell/stg_set.h"

// What one frame fires: bullets the probe sees at age 0 after the pattern, random draws, muzzle
// flashes and the shot sounds requested.
struct Volley_count {
  int bullets = 0, draws = 0, flashes = 0;
  bool se30 = false, se31 = false;
  Volley_count& operator+=(const Volley_count& o) {
    bullets += o.bullets;
    draws += o.draws;
    flashes += o.flashes;
    se30 = se30 || o.se30;
    se31 = se31 || o.se31;
    return *this;
  }
};

class Stage3aProbe : public BossPatternProbe {
 protected:
  static constexpr int kStage = 3;

  // Runs `frames` frames of `column` at d; before each, `expect(t, pool)` says what it must fire.
  // Returns every frame's log.
  std::vector<Boss_frame> Check_firing(int column, int d, int frames,
                                       const std::function<Volley_count(int, B_Bullet&)>& expect) {
    Place(kStage, column, d);
    std::vector<Boss_frame> log;
    for (int n = 0; n < frames; ++n) {
      const int t = B().boss.attack_frame;
      const Volley_count want = expect(t, B().bullet);
      Boss_frame f = Frame();
      EXPECT_EQ(static_cast<int>(f.bullets.size()), want.bullets) << "d " << d << " t " << t;
      EXPECT_EQ(static_cast<int>(f.draws), want.draws) << "d " << d << " t " << t;
      EXPECT_EQ(static_cast<int>(f.flashes.size()), want.flashes) << "d " << d << " t " << t;
      EXPECT_EQ(f.Sounded(Se_id::E_shot_00), want.se30) << "d " << d << " t " << t;
      EXPECT_EQ(f.Sounded(Se_id::E_shot_01), want.se31) << "d " << d << " t " << t;
      if (::testing::Test::HasFailure()) break;  // one frame's report is enough
      log.push_back(std::move(f));
    }
    return log;
  }

  // Live bullets of the pool, before the frame, that meet `rule`.
  template <typename F>
  static int Count_live(B_Bullet& pool, F rule) {
    int n = 0;
    for (int i = 0; i <= pool.high_water; ++i)
      if (pool.Bullet(i).state > 0 && rule(pool.Bullet(i))) ++n;
    return n;
  }

  // The next n draws of RandomUpTo(10000) after seeding with `seed`; the generator is seeded again,
  // so the pattern takes the same draws.
  static std::vector<int> Pinned_draws(int n, int32_t seed = 2024) {
    SeedRandom(seed);
    std::vector<int> r;
    for (int k = 0; k < n; ++k) r.push_back(RandomUpTo(10000));
    SeedRandom(seed);
    return r;
  }

  // The heading from a point to the player as the patterns take it: atan2f at run time (the
  // compiler's folding of constant arguments may differ in the last bit), widened.
  double Aim_from(Vec2 at) const {
    volatile float dy = player.y - at.y, dx = player.x - at.x;
    return static_cast<double>(atan2f(dy, dx));
  }

  // A bullet put into the pool by hand, as a pattern of the stage would have left it.
  int Put(float x, float y, int kind, int mode, int age) {
    const int i = B().bullet.Set(x, y, Bullet_kind(kind));
    Bullet_obj& b = B().bullet.Bullet(i);
    b.mode = mode;
    b.frame = age;
    return i;
  }
};
