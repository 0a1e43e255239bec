#pragma once
// The extra boss's probe: the pattern probe with a firing table run over the extra difficulties 4,
// 5 and 6 (every frame checked against what it should spawn, draw and flash, worked out from the
// pool before the frame), a count of live bullets by a rule and the next frame's first draws.
#include <functional>
#include <utility>

#include "boss_stage4_probe.h"
#include "platform/time_random.h"

// What one attack frame should spawn, draw and flash.
struct Volley {
  int bullets = 0;
  uint64_t draws = 0;
  int flashes = 0;
  int rects = 0;
};

// One row of a firing table: a column run for `frames` frames, each frame's expectation worked
// out by `expect` on the fixture before the frame.
template <class Fixture>
struct Firing_row_of {
  int column, frames;
  std::function<Volley(Fixture&, int t, int d)> expect;
  // Which of a frame's age-0 bullets count as spawned (a pattern may restart a bullet at age 0);
  // null: every one.
  std::function<bool(const Bullet_obj&)> spawned = nullptr;
  std::function<void(Fixture&)> setup = nullptr;  // after the boss is placed
};

class ExtraProbe : public Row4Probe {
 public:  // the firing table's rows reach these from outside the test body
  using Row4Probe::Move_draws;
  // Live bullets of the pool for which `pred` holds, before the next frame (age = b.frame).
  int Count(const std::function<bool(const Bullet_obj&)>& pred) {
    int n = 0;
    P_Bullet& pool = B().bullet;
    for (int i = 0; i <= pool.high_water; ++i)
      if (pool.Bullet(i).state > 0 && pred(pool.Bullet(i))) ++n;
    return n;
  }
  // The lances (mode 0) that lay a ring this frame.
  int Lances_on_even_age() {
    return Count([](const Bullet_obj& b) { return b.mode == 0 && b.frame % 2 == 0; });
  }

  using Firing_row = Firing_row_of<ExtraProbe>;

 protected:
  // Frames 0 .. frames-1 of the row's column at d = 4, 5 and 6, each against the row's expectation.
  template <class Fixture>
  void Check_firing(const Firing_row_of<Fixture>& row) {
    Fixture& self = static_cast<Fixture&>(*this);
    for (int d = 4; d <= 6; ++d) {
      SCOPED_TRACE(testing::Message() << "column " << row.column << " d " << d);
      Place(7, row.column, d);
      if (row.setup) row.setup(self);
      int fired = 0;
      for (int t = 0; t < row.frames; ++t) {
        const Volley v = row.expect(self, t, d);
        const Boss_frame f = Frame();
        int spawned = 0;
        for (const Boss_spawn& s : f.bullets) spawned += !row.spawned || row.spawned(s.b);
        ASSERT_EQ(spawned, v.bullets) << t;
        ASSERT_EQ(f.rects.size(), static_cast<size_t>(v.rects)) << t;
        ASSERT_EQ(f.draws, v.draws) << t;
        ASSERT_EQ(f.flashes.size(), static_cast<size_t>(v.flashes)) << t;
        fired += v.bullets;
      }
      EXPECT_GT(fired, 0);
    }
  }

  // The two draws the next frame makes first, after seeding with `seed`, which is seeded again.
  static std::pair<int, int> First_draws(int seed) {
    SeedRandom(seed);
    const int r1 = RandomUpTo(10000), r2 = RandomUpTo(10000);
    SeedRandom(seed);
    return {r1, r2};
  }
};
