// The stage-6 mid-boss and the stage boss's first four patterns: when each volley fires, what it
// spawns and draws, the rules its bullets follow, and the player pushed and lifted.
#include <cmath>

#include "bosses/boss_aim.h"
#include "pattern_probe.h"
#include "platform/time_random.h"
#include "shell/circle.h"
#include "shell/stg_set.h"

namespace {

class Stage6Test : public BossPatternProbe {
 protected:
  // A bullet of this pattern laid by hand at (x, y).
  int Lay(float x, float y, int mode, double heading = 0.0, float speed = 0.0f) {
    P_Bullet& pool = B().bullet;
    const int i = pool.Set(x, y, Bullet_kind(3));
    Bullet_obj& b = pool.Bullet(i);
    b.mode = mode;
    b.angle = heading;
    b.speed = speed;
    b.min_age = 1000;
    return i;
  }
  size_t Children(const Boss_frame& f) {
    size_t n = 0;
    for (const auto& s : f.bullets) n += s.b.mode == 0 && s.b.kind == 3;
    return n;
  }
};

// The firing tables of columns 0 to 4 over every frame of a cycle and every d: bullets, draws and
// flashes per frame, and SE 30 on the frames that fire (column 1: see its row).
TEST_F(Stage6Test, FiringTables) {
  struct Volley { size_t bullets, draws, flashes; };
  struct Case {
    int column, frames;
    Volley (*at)(int t, int d);
    bool (*sounds)(int t, int d) = nullptr;  // SE 30, when not on the frames that fire
  };
  const Case cases[] = {
      {0, 130, [](int t, int d) { return t % (3 * (8 - d)) == 0 ? Volley{3, 0, 3} : Volley{0, 0, 0}; }},
      // The large bullet at t = e with its flash, then a child (one draw) at every age that is a
      // multiple of 4 - d, two or three where it re-aims in one pass; it sounds at its spawn, at
      // each re-aim and on every frame in mode 4.
      {1, 251,
       [](int t, int d) {
         const int a = t - 15 * (10 - d);
         if (a < 0) return Volley{0, 0, 0};
         size_t children = a % (4 - d) == 0 ? 1 : 0;
         if (d == 3 && a == 50) children = 2;
         if (d >= 2 && a == 100) children = 3;
         return Volley{children + (a == 0 ? 1 : 0), children, a == 0 ? 1u : 0u};
       },
       [](int t, int d) {
         const int a = t - 15 * (10 - d);
         return a == 0 || (a > 0 && (d == 0 || a >= 100 || (d == 3 && a == 50)));
       }},
      {2, 100, [](int t, int d) {
         const size_t n = 7 * d + 19;
         return t % 100 <= 10 ? Volley{n, 2 * n, 1} : Volley{0, 0, 0};
       }},
      {3, 100, [](int t, int d) {
         const size_t ring = t % 50 == 0 ? 5 * (d + 3) : 0;
         const size_t curtain = t % 50 % 20 == 0 ? d + 7 : 0;
         return Volley{ring + curtain, 2 * ring + curtain, (ring > 0) + curtain};
       }},
      {4, 100, [](int t, int d) {
         const size_t n = 2 * d + 9;
         return t % 100 <= d + 7 ? Volley{n, 2 * n, n} : Volley{0, 0, 0};
       }},
  };
  for (const Case& c : cases)
    for (int d = 0; d <= 3; ++d) {
      SCOPED_TRACE(testing::Message() << "column " << c.column << " d " << d);
      Place(6, c.column, d);
      for (int t = 0; t < c.frames; ++t) {
        const Boss_frame f = Frame();
        const Volley v = c.at(t, d);
        ASSERT_EQ(f.bullets.size(), v.bullets) << t;
        ASSERT_EQ(f.draws, v.draws) << t;
        ASSERT_EQ(f.flashes.size(), v.flashes) << t;
        ASSERT_EQ(f.Sounded(Se_id::E_shot_00), c.sounds ? c.sounds(t, d) : v.bullets > 0) << t;
      }
    }
}

// Exact values of a first bullet: the heading steps (i * 2pi) / n, the +- pi/n term, the float sums.
TEST_F(Stage6Test, ExactValuesOfTheFirstBullets) {
  SeedRandom(77);
  const int r0 = RandomUpTo(10000), r1 = RandomUpTo(10000), r2 = RandomUpTo(10000), r3 = RandomUpTo(10000);
  // 6_02 at d = 1: the second bullet (kind 15) of the ring of 26.
  Place(6, 2, 1);
  SeedRandom(77);
  Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 26u);
  EXPECT_EQ(f.bullets[1].b.kind, 15);
  EXPECT_EQ(f.bullets[0].b.kind, 3);
  EXPECT_EQ(f.bullets[1].b.angle, (1 * kTwo_pi) / 26 + Rand_range_d_of(r2, kPi / 26));
  EXPECT_EQ(f.bullets[1].b.speed, 2.0f + Rand_range_f_of(r3, 1.0f));
  // 6_03 at d = 2: the first of the ring of 25, then the first curtain bullet (c = 380/9 in float).
  Place(6, 3, 2);
  SeedRandom(77);
  f = Frame();
  ASSERT_EQ(f.bullets.size(), 25u + 9u);
  EXPECT_EQ(f.bullets[0].b.angle, (0 * kPi) / 25 - kPi + Rand_range_d_of(r0, kPi / 50));
  EXPECT_EQ(f.bullets[0].b.speed, 2.0f + Rand_range_f_of(r1, 1.0f));
  SeedRandom(77);
  for (int k = 0; k < 50; ++k) RandomUpTo(10000);
  const int rc = RandomUpTo(10000);
  const float c = 380.0f / 9;
  EXPECT_EQ(f.bullets[25].b.pos.x, c * 0 + Rand_range_f_of(rc, c));
  EXPECT_EQ(f.bullets[25].b.pos.y, 0.0f);
  EXPECT_EQ(f.bullets[25].b.mode, 1);
  // 6_00 at d = 2, t = 18: the spokes turn by t * (pi/500).
  Place(6, 0, 2);
  B().boss.attack_frame = 18;
  f = Frame();
  ASSERT_EQ(f.bullets.size(), 3u);
  EXPECT_EQ(f.bullets[1].b.angle, 18 * (kPi * 1 / 500) + 1 * (kPi * 2 / 3));
  EXPECT_EQ(f.bullets[1].b.speed, 3.0f);
}

// 6_01 at d = 1: the large bullet aimed with atan2f at 0.8f*d + 2.1f (2.9f; the double sum would
// round to another float), and its first child's heading R*4pi/10000 - 2pi in double.
TEST_F(Stage6Test, Attack_6_01_ExactValues) {
  Place(6, 1, 1);
  player = Vec2{301.5f, 417.25f};
  B().boss.attack_frame = 135;
  const std::vector<int> r = Next_draws(61, 1);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 2u);
  const Bullet_obj& large = f.bullets[0].b;
  Expect_spawned(large, 192.0f, 100.0f, 7, 19, 3);
  EXPECT_EQ(large.angle, static_cast<double>(atan2f(417.25f - 100.0f, 301.5f - 192.0f)));
  EXPECT_EQ(large.speed, 0.8f * 1 + 2.1f);
  EXPECT_EQ(large.min_age, 250);
  const Bullet_obj& child = f.bullets[1].b;
  Expect_spawned(child, 192.0f, 100.0f, 2, 3, 0);
  EXPECT_EQ(child.angle, r[0] * 4 * kPi / 10000 - 2 * kPi);
  EXPECT_EQ(child.speed, 1.0f);
  EXPECT_EQ(child.no_erase, 0);
}

// 6_04 at d = 1, the ring of 11: (i*2pi)/n + (+-pi/n) and 2 + (+-1f) bullet by bullet (i = 3 and 6
// tell (i*2pi)/n from i*(2pi/n)); gravity's first step in the same pass.
TEST_F(Stage6Test, Attack_6_04_ExactValues) {
  Place(6, 4, 1);
  const std::vector<int> r = Next_draws(64, 22);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 11u);
  int told = 0;  // bullets whose speed taken wholly in float would differ
  for (int i = 0; i < 11; ++i) {
    const Bullet_obj& b = f.bullets[i].b;
    EXPECT_EQ(b.angle, i * 2 * kPi / 11 + Rand_range_d_of(r[2 * i], kPi / 11)) << i;
    EXPECT_EQ(b.speed, 2.0f + Rand_range_f_of(r[2 * i + 1], 1.0f)) << i;
    told += b.speed != 2.0f + (r[2 * i + 1] * 2.0f / 10000.0f - 1.0f);
  }
  EXPECT_GT(told, 0) << "the draws cannot tell the float term";
  Expect_spawned(f.bullets[0].b, 192.0f, 100.0f, 2, 3, 0);
  EXPECT_EQ(f.bullets[0].b.vel.y, 0.04f);
}

// 6_05 at d = 3 from t = 100: the spray of four (-pi/2 + (+-pi/8), 4 + (+-1f)), then the bottom
// bullet at x = (+-190 as a float) + 190f, one draw each p mod 4 = 0; its speed step in the same
// pass. Summed in double, a spray speed and some x would round to other floats for these draws.
TEST_F(Stage6Test, Attack_6_05_ExactValues) {
  Place(6, 5, 3);
  B().boss.attack_frame = 100;
  const std::vector<int> r = Next_draws(73, 8 + 11);
  Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 5u);
  ASSERT_EQ(f.flashes.size(), 4u);
  int told = 0;
  for (int k = 0; k < 4; ++k) {
    const Bullet_obj& b = f.bullets[k].b;
    EXPECT_EQ(b.angle, -(kPi / 2) + Rand_range_d_of(r[2 * k], kPi / 8)) << k;
    EXPECT_EQ(b.speed, 4.0f + Rand_range_f_of(r[2 * k + 1], 1.0f)) << k;
    told += b.speed != static_cast<float>(4 + (r[2 * k + 1] * 2.0 / 10000 - 1));
  }
  EXPECT_GT(told, 0) << "the draws cannot tell the float sum";
  const Bullet_obj& spray = f.bullets[0].b;
  Expect_spawned(spray, 192.0f, 100.0f, 2, 19, 0);
  EXPECT_EQ(spray.min_age, 100);
  EXPECT_EQ(spray.blend, 1.0f);
  EXPECT_EQ(spray.vel.y, 0.004f * 3 + 0.033f);
  told = 0;
  int k = 8;
  for (int t = 100; t <= 140; t += 4) {
    if (t > 100) {
      for (int skip = 0; skip < 3; ++skip) ASSERT_TRUE(Frame().bullets.empty());
      f = Frame();
      ASSERT_EQ(f.bullets.size(), 1u) << t;
    }
    const Bullet_obj& b = f.bullets.back().b;
    const float x = Rand_range_f_of(r[k], 190.0f) + 190.0f;
    EXPECT_EQ(b.pos.x, x) << t;
    told += x != static_cast<float>(r[k] * 380.0 / 10000);
    ++k;
    if (t > 100) continue;
    Expect_spawned(b, x, 448.0f, 2, 15, 3);
    EXPECT_EQ(b.angle, -(kPi / 2));
    EXPECT_EQ(b.speed, 1.0f + 0.05f);
    EXPECT_EQ(b.blend, 1.0f);
  }
  EXPECT_GT(told, 0) << "the draws cannot tell the float sum";
}

// 6_00: mode 0 wraps (a corner on both axes in one pass), mode 1 rebounds, mode 2 is left alone.
TEST_F(Stage6Test, Attack_6_00_WrapsThenRebounds) {
  struct Case { float x, y; int mode; float to_x, to_y; double heading; int mode_after, colour; };
  const double h = 0.25;
  const Case cases[] = {
      {381, 200, 0, 0, 200, h, 1, 1},      {-1, 200, 0, 380, 200, h, 1, 1},
      {100, -1, 0, 100, 448, h, 1, 1},     {100, 449, 0, 100, 0, h, 1, 1},
      {381, -1, 0, 0, 448, h, 1, 1},       {380, 200, 0, 380, 200, h, 0, 3},
      {381, 200, 1, 381, 200, kPi - h, 2, 2}, {100, -1, 1, 100, -1, -h, 2, 2},
      {381, -1, 2, 381, -1, h, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " mode " << c.mode);
    Place(6, 0, 0);
    B().boss.attack_frame = 1;
    const int i = Lay(c.x, c.y, c.mode, h);
    B().bullet.Bullet(i).color = 3;
    B().bullet.Bullet(i).speed = 0.0f;
    Frame();
    const Bullet_obj& b = B().bullet.Bullet(i);
    EXPECT_EQ(b.pos.x, c.to_x);
    EXPECT_EQ(b.pos.y, c.to_y);
    EXPECT_EQ(b.angle, c.heading);
    EXPECT_EQ(b.mode, c.mode_after);
    EXPECT_EQ(b.color, c.colour);
  }
}

// 6_01's large bullet by d: its starting mode, the children it sheds at each age to 100, and the
// re-aims (two at age 100 when it starts in mode 2 or 1).
TEST_F(Stage6Test, Attack_6_01_LargeBulletSheds) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    const int e = 15 * (10 - d);
    Place(6, 1, d);
    B().boss.attack_frame = e;
    player = Vec2{300.0f, 420.0f};
    Boss_frame f = Frame();
    int large = -1;
    for (const auto& s : f.bullets)
      if (s.b.kind == 19) large = s.slot;
    ASSERT_GE(large, 0);
    EXPECT_EQ(B().bullet.Bullet(large).mode, 4 - d);
    EXPECT_EQ(B().bullet.Bullet(large).speed, 0.8f * d + 2.1f);
    EXPECT_EQ(B().bullet.Bullet(large).no_erase, 1);
    EXPECT_EQ(Children(f), 1u);
    EXPECT_EQ(f.draws, 1u);
    for (int a = 1; a <= 100; ++a) {
      f = Frame();
      size_t expected = a % (4 - d) == 0 ? 1 : 0;
      if (d == 2 && a == 100) expected = 3;
      if (d == 3 && a == 50) expected = 2;
      if (d == 3 && a == 100) expected = 3;
      ASSERT_EQ(Children(f), expected) << a;
      ASSERT_EQ(f.draws, expected) << a;
      ASSERT_EQ(f.Sounded(Se_id::E_shot_00), B().bullet.Bullet(large).mode == 4 || (a == 50 && d == 3) || (a == 100 && d >= 1)) << a;
      if (d < 3 || a < 50) {
        for (const auto& s : f.bullets) ASSERT_EQ(s.b.no_erase, d == 3 ? 1 : 0) << a;
      }
    }
    const Bullet_obj& b = B().bullet.Bullet(large);
    EXPECT_EQ(b.mode, 4);
    EXPECT_EQ(b.kind, d == 0 ? 19 : 3);
    EXPECT_EQ(b.speed, d == 0 ? 2.1f : 0.8f * d + 3.6f);
  }
}

// 6_01's carry: a child moves by (y - H/2)/h a frame for e frames, then has its speed back.
TEST_F(Stage6Test, Attack_6_01_CarryAcrossTheCentreLine) {
  Place(6, 1, 2);  // e = 120, h = 60
  B().boss.attack_frame = 700;
  const int i = Lay(100.0f, 300.0f, 0, 0.0, 1.0f);
  B().bullet.Bullet(i).color = 2;
  Boss_frame f = Frame();
  EXPECT_TRUE(f.Sounded(Se_id::Warning));
  const Bullet_obj& b = B().bullet.Bullet(i);
  EXPECT_EQ(b.extra[0], (300.0f - 448 * 0.5f) / 60.0f);
  EXPECT_EQ(b.speed, 0.0f);
  EXPECT_EQ(b.color, 0);
  Run(118);
  EXPECT_EQ(b.speed, 0.0f);
  Run(1);  // q = e - 1: the speed comes back before that frame's move
  EXPECT_EQ(b.speed, 1.0f);
  EXPECT_EQ(b.color, 2);
  EXPECT_NEAR(b.pos.y, 148.0f, 0.01f);
  EXPECT_EQ(b.pos.x, 101.0f);
}

// A child shed inside a carry window into a slot whose last bullet left a carry step of 7.5 moves
// only by its own flight: the step is cleared at its birth.
TEST_F(Stage6Test, Attack_6_01_ChildBornInAWindowIsNotCarried) {
  Place(6, 1, 0);  // e = 150
  P_Bullet& pool = B().bullet;
  const int large = Lay(200.0f, 200.0f, 4);
  pool.Bullet(large).kind = 19;
  pool.Bullet(large).frame = 3;  // sheds at the next multiple of 4
  const int stale = pool.Set(50.0f, 50.0f, Bullet_kind(3));
  pool.Bullet(stale).extra[0] = 7.5f;
  pool.Bullet(stale).state = 0;
  B().boss.attack_frame = 10;
  Frame();  // age 3: no child
  const Boss_frame f = Frame();  // age 4
  ASSERT_EQ(Children(f), 1u);
  ASSERT_EQ(f.bullets.size(), 1u);
  const int child = f.bullets[0].slot;
  EXPECT_EQ(child, stale);
  const Vec2 born = f.bullets[0].b.pos;
  EXPECT_EQ(pool.Bullet(child).extra[0], 0.0f);
  const double heading = pool.Bullet(child).angle;
  Frame();
  EXPECT_NEAR(pool.Bullet(child).pos.y, born.y + 2 * sin(heading), 0.001);
  Run(150 - 13);  // through the window's last frame, t = 149
  EXPECT_EQ(pool.Bullet(child).color, 2);
  EXPECT_EQ(pool.Bullet(child).speed, 0.0f);  // its saved speed was never written: Set's 0
}

// 6_02's band: (p - 56) * 10 <= y < (p - 55) * 10 pushes and speeds up; the band above the field
// before p = 56 touches only bullets above it.
TEST_F(Stage6Test, Attack_6_02_Band) {
  struct Case { int p; float y; bool pushed; };
  for (const Case c : {Case{60, 40.0f, true}, Case{60, 49.9f, true}, Case{60, 50.0f, false}, Case{60, 39.9f, false},
                       Case{50, -60.0f, true}, Case{50, 0.0f, false}}) {
    for (int d : {0, 3}) {
      SCOPED_TRACE(testing::Message() << c.p << " " << c.y << " d " << d);
      Place(6, 2, d);
      B().boss.attack_frame = c.p;
      const int i = Lay(100.0f, c.y, 0, 0.0, 1.0f);
      Frame();
      const Bullet_obj& b = B().bullet.Bullet(i);
      EXPECT_EQ(b.speed, c.pushed ? 1.0f + (0.1f * d + 0.39999998f) : 1.0f);
      EXPECT_EQ(b.color, c.pushed ? 2 : 0);
      EXPECT_EQ(b.pos.y, c.pushed ? c.y + (0.5f * d + 1.5f) : c.y);
    }
  }
}

// The player sinks under 6_03 while above H - 8 and rises under 6_05 while below 8.
TEST_F(Stage6Test, PlayerPushedAndLifted) {
  struct Case { int column; float y, after; };
  for (const Case c : {Case{3, 439.9f, 439.9f + 0.6f}, Case{3, 440.0f, 440.0f}, Case{5, 8.1f, 8.1f - 0.6f},
                       Case{5, 8.0f, 8.0f}}) {
    SCOPED_TRACE(c.y);
    Place(6, c.column, 0);
    B().boss.attack_frame = 1;
    player = Vec2{100.0f, c.y};
    Frame();
    EXPECT_EQ(player.y, c.after);
    EXPECT_EQ(player.x, 100.0f);
  }
}

// 6_04: gravity first, then the rising band kicks on every frame inside it.
TEST_F(Stage6Test, Attack_6_04_Band) {
  struct Case { float y; bool kicked; };
  const int p = 60;  // L = 448 + 100 - 100 = 448: the band is [378, 398)
  for (const Case c : {Case{378.0f, true}, Case{397.9f, true}, Case{398.0f, false}, Case{377.9f, false}}) {
    SCOPED_TRACE(c.y);
    Place(6, 4, 1);
    B().boss.attack_frame = p;
    const int i = Lay(100.0f, c.y, 0);
    B().bullet.Bullet(i).vel.y = 0.5f;
    Frame();
    const Bullet_obj& b = B().bullet.Bullet(i);
    EXPECT_EQ(b.vel.y, c.kicked ? 0.5f + 0.04f - (0.2f * 1 + 1.4f) : 0.5f + 0.04f);
    EXPECT_EQ(b.kind, c.kicked ? 21 : 3);
  }
}

// 6_05's volleys: the spray of four at p = 0 (two draws a bullet) and the bottom bullet on
// p mod (7 - d) = 0 from t = 100 (one draw, no flash); splits into two, then four.
TEST_F(Stage6Test, Attack_6_05_FiringAndSplits) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Place(6, 5, d);
    player = Vec2{192.0f, 200.0f};
    for (int t = 0; t < 200; ++t) {
      const Boss_frame f = Frame();
      const int p = t % 50;
      const size_t spray = p == 0 ? 4 : 0, bottom = p % (7 - d) == 0 && t >= 100 ? 1 : 0;
      size_t children = 0;
      for (const auto& s : f.bullets) children += s.b.mode == 1 || s.b.mode == 2;
      ASSERT_EQ(f.bullets.size() - children, spray + bottom) << t;
      ASSERT_EQ(f.flashes.size(), spray) << t;
      ASSERT_EQ(f.draws, 2 * spray + bottom + children) << t;
      if (t == 80) {
        ASSERT_EQ(children, 8u) << "the spray of t = 0 splits at age 80";
      }
      if (t == 160) {
        ASSERT_EQ(children, 32u) << "and its children at theirs";
      }
      if (children > 0) {
        ASSERT_TRUE(f.Sounded(Se_id::E_shot_01)) << t;
      }
    }
  }
}

// A child of 6_05 in a later slot gets its first gravity step in its birth frame; one in an earlier
// slot the next frame. The parent is freed.
TEST_F(Stage6Test, Attack_6_05_ChildrenBySlot) {
  Place(6, 5, 0);
  B().boss.attack_frame = 1;
  P_Bullet& pool = B().bullet;
  const int low = Lay(10.0f, 10.0f, 2);
  const int parent = Lay(100.0f, 300.0f, 0);
  pool.Bullet(low).state = 0;  // one free slot before the parent, the rest after it
  pool.Bullet(parent).frame = 80;
  pool.Bullet(parent).vel.y = -1.0f;
  pool.Bullet(parent).speed = 2.5f;
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 2u);
  EXPECT_EQ(pool.Bullet(parent).state, 0);
  const float vy = -1.0f + 0.033f;
  for (const auto& s : f.bullets) {
    EXPECT_EQ(s.b.speed, 2.5f);
    EXPECT_EQ(s.b.mode, 1);
    EXPECT_EQ(s.b.kind, 10);
    EXPECT_EQ(s.b.vel.y, s.slot < parent ? vy : vy + 0.023f) << s.slot;
  }
}

}  // namespace
