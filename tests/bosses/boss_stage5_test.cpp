// The stage-5 boss: when each of its ten patterns fires, what a volley spawns, draws and flashes,
// the exact values of one volley, and the carries of columns 0, 2 and 4.
#include <cmath>

#include "boss_stage5_probe.h"
#include "platform/time_random.h"
#include "shell/stg_set.h"

namespace {

using Stage5Test = Row5Probe;

struct Volley {
  int bullets = 0, draws = 0, flashes = 0;
  void Add(int n, int draws_each, int flashed) {
    bullets += n;
    draws += n * draws_each;
    flashes += flashed;
  }
};

// A move of the boss on this frame: the bottom of its area and its distance; none when distance 0.
struct Move {
  float y_max = 0.0f, distance = 0.0f;
};

struct Firing {
  int column, frames;
  Volley (*volley)(int t, int d);
  Move (*move)(int t, int d);
};

Move No_move(int, int) { return {}; }

const Firing kFiring[] = {
    {0, 600,
     [](int t, int d) {
       Volley v;
       if (t % 300 == 150) v.Add(20 * (d + 4), 2, 10);
       return v;
     },
     No_move},
    {1, 200,
     [](int t, int d) {
       Volley v;
       const int m = t % 100;
       if (m < 50 && t % 10 == 0) v.Add(10 * (d + 2), 0, d + 2);
       if (m >= 50 && t % 4 == 0) v.Add(5 * (d + 1), 2, 1);
       return v;
     },
     [](int t, int) { return t % 100 == 0 ? Move{150.0f, 150.0f} : Move{}; }},
    {2, 400,
     [](int t, int d) {
       Volley v;
       const int p = t % 200;
       if (p == 100) v.Add(10 * (d + 3), 1, 1);
       if (p >= 25 * (6 - d)) v.Add(3, 0, 3);
       return v;
     },
     [](int t, int) { return t % 200 == 0 ? Move{100.0f, 100.0f} : Move{}; }},
    {3, 160,
     [](int t, int d) {
       Volley v;
       const int n = d <= 1 ? 4 : 8;
       if (t % (10 * (8 - d)) < d + 7 && t % 2 == 0) v.Add(n, 0, n);
       return v;
     },
     [](int t, int d) { return t % (10 * (8 - d)) == 15 ? Move{150.0f, 25.0f} : Move{}; }},
    {4, 300,
     [](int t, int d) {
       Volley v;
       if (t % 150 <= 99 && (d >= 2 || t % 2 == 0)) v.Add(2, 0, 1);
       return v;
     },
     No_move},
    {5, 500,
     [](int t, int d) {
       Volley v;
       const int p = t % 250;
       if (p < 200) v.Add(d <= 1 ? 1 : 3, 0, d <= 1 ? 1 : 3);
       if (p >= 200 && t % 10 == 0) v.Add(4 * d + 8, 1, 1);
       return v;
     },
     [](int t, int) { return t % 250 < 200 && t % 20 == 0 ? Move{150.0f, 100.0f} : Move{}; }},
    {6, 700,
     [](int t, int d) {
       Volley v;
       if (t % 350 <= 200 && t % (5 - d) == 0) v.Add(d + 2, 0, d + 2);
       return v;
     },
     [](int t, int d) { return t % 350 <= 200 && t % (5 - d) == 0 ? Move{150.0f, 70.0f} : Move{}; }},
    {7, 500,
     [](int t, int d) {
       Volley v;
       const int p = t % 500, n = d <= 1 ? 1 : 3;
       if (p <= 200 && t % 5 == 0) v.Add(2 * d + 3, 1, 2 * d + 3);
       if (200 <= p && p <= 250 && t % 2 == 0) v.Add(3, 0, 3);
       if (250 <= p && p <= 300 && t % 2 == 0) v.Add(3, 0, 3);
       if (300 <= p && p <= 350 && t % 2 == 0) v.Add(3, 0, 3);
       if (350 <= p && p <= 450 && t % 5 == 0) v.Add(n, 2, n);
       return v;
     },
     No_move},
    {8, 500,
     [](int t, int d) {
       Volley v;
       if (t % 250 == 0) v.Add(30 * (d + 2), 0, 3 * (d + 2));
       return v;
     },
     No_move},
    {9, 100,
     [](int t, int d) {
       Volley v;
       if (t % (21 - 2 * d) == 0) v.Add(2 * d + 9, 0, 1);
       return v;
     },
     No_move},
};

// Every pattern over every difficulty, frame by frame: bullets, flashes and draws (the boss's move
// counted apart), SE 30 with every volley.
TEST_F(Stage5Test, FiringTable) {
  for (const Firing& row : kFiring) {
    for (int d = 0; d <= 3; ++d) {
      SCOPED_TRACE(::testing::Message() << "column " << row.column << " d " << d);
      Place(5, row.column, d);
      for (int t = 0; t < row.frames; ++t) {
        const Move m = row.move(t, d);
        const uint64_t move_draws = m.distance > 0.0f ? Move_draws(m.y_max, m.distance) : 0;
        const Boss_frame f = Frame();
        const Volley v = row.volley(t, d);
        ASSERT_EQ(f.bullets.size(), static_cast<size_t>(v.bullets)) << t;
        ASSERT_EQ(f.flashes.size(), static_cast<size_t>(v.flashes)) << t;
        ASSERT_EQ(f.draws, move_draws + v.draws) << t;
        ASSERT_EQ(f.Sounded(Se_id::E_shot_00), v.bullets > 0) << t;
        if (m.distance > 0.0f) {
          ASSERT_EQ(B().boss.move.active, 1) << t;
        }
      }
    }
  }
}

// The bursts of column 3 per cycle: 4, 4, 5, 5 at d = 0 to 3.
TEST_F(Stage5Test, Attack_5_03_BurstsPerCycle) {
  for (int d = 0; d <= 3; ++d) {
    Place(5, 3, d);
    int volleys = 0;
    for (const Boss_frame& f : Run(10 * (8 - d)))
      volleys += !f.bullets.empty();
    EXPECT_EQ(volleys, d <= 1 ? 4 : 5) << d;
  }
}

// Column 0: heading i*pi/40 + (+-pi/80), speed 2 + (+-1f), both drawn bullet by bullet.
TEST_F(Stage5Test, Attack_5_00_ExactValues) {
  Place(5, 0, 1);
  Run_to(150);
  SeedRandom(4113);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 100u);
  SeedRandom(4113);
  for (int i = 0; i < 3; ++i) {
    const double heading = i * (kPi * 1 / 40) + Rand_range_d_of(RandomUpTo(10000), kPi * 1 / 80);
    const float speed = 2.0f + Rand_range_f_of(RandomUpTo(10000), 1.0f);
    const Bullet_obj& b = f.bullets[i].b;
    EXPECT_EQ(b.angle, heading) << i;
    EXPECT_EQ(b.speed, speed) << i;
    EXPECT_EQ(b.color, 1);
    EXPECT_EQ(b.kind, 3);
    EXPECT_EQ(b.no_erase, 1);
    EXPECT_EQ(b.pos.x, 192.0f);
    EXPECT_EQ(b.pos.y, 100.0f);
  }
}

// Column 1: the ring's speeds k + 3.5; the fan's heading aim - i*2pi/n + s + (+-s) and speed
// 0.6666667f*d + 2.5f + (+-1f).
TEST_F(Stage5Test, Attack_5_01_ExactValues) {
  player = Vec2{250.0f, 400.0f};
  Place(5, 1, 2);
  const Boss_frame ring = Frame();
  ASSERT_EQ(ring.bullets.size(), 40u);
  EXPECT_EQ(ring.bullets[5].b.angle, Aim() - 1 * (kPi * 1 / 5));
  EXPECT_EQ(ring.bullets[5].b.speed, 4.5f);
  Run_to(52);
  SeedRandom(4113);
  const Boss_frame fan = Frame();
  ASSERT_EQ(fan.bullets.size(), 15u);
  SeedRandom(4113);
  const double s = kTwo_pi / 30;
  for (int i = 0; i < 2; ++i) {
    const double heading = Aim() - i * kTwo_pi / 15 + s + Rand_range_d_of(RandomUpTo(10000), s);
    const float speed = 0.6666667f * 2 + 2.5f + Rand_range_f_of(RandomUpTo(10000), 1.0f);
    EXPECT_EQ(fan.bullets[i].b.angle, heading) << i;
    EXPECT_EQ(fan.bullets[i].b.speed, speed) << i;
    EXPECT_EQ(fan.bullets[i].b.color, 3);
  }
}

// Column 2: the ring i*2pi/(10(d + 3)), additive and kept by bombs; the stream aim - pi/50 + k*pi/50
// at 0.6f*d + 2.2f.
TEST_F(Stage5Test, Attack_5_02_ExactValues) {
  Place(5, 2, 3);
  Run_to(100);
  SeedRandom(4113);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 63u);
  SeedRandom(4113);
  const Bullet_obj& r = f.bullets[1].b;
  RandomUpTo(10000);
  EXPECT_EQ(r.angle, 1 * kTwo_pi / 60);
  EXPECT_EQ(r.speed, 2.0f + Rand_range_f_of(RandomUpTo(10000), 1.0f));
  EXPECT_EQ(r.blend, 1.0f);
  EXPECT_EQ(r.no_erase, 1);
  const Bullet_obj& s = f.bullets[62].b;
  EXPECT_EQ(s.angle, Aim() - kPi * 1 / 50 + 2 * (kPi * 1 / 50));
  EXPECT_EQ(s.speed, 0.6f * 3 + 2.2f);
  EXPECT_EQ(s.kind, 15);
}

// Column 3 forward and backward: aim - j*pi/10 + t*pi/100, aim + pi - j*pi/10 + t*pi/100.
// Column 4: aim - pi -+ pi/8 + pi/160 at speed 8, kept 100 frames, the flash on the second.
TEST_F(Stage5Test, Attack_5_03_And_5_04_ExactValues) {
  player = Vec2{100.0f, 420.0f};
  Place(5, 3, 2);
  Run_to(4);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 8u);
  EXPECT_EQ(f.bullets[1].b.angle, Aim() - 1 * (kPi * 1 / 10) + 4 * (kPi * 1 / 100));
  EXPECT_EQ(f.bullets[5].b.angle, Aim() + kPi - 1 * (kPi * 1 / 10) + 4 * (kPi * 1 / 100));
  EXPECT_EQ(f.bullets[5].b.speed, 2.5f);

  Place(5, 4, 0, 192.0f, 224.0f);
  const Boss_frame g = Frame();
  ASSERT_EQ(g.bullets.size(), 2u);
  // The rule's sway at age 0 follows the volley in the same call.
  const double sway = std::sin(20 * (kPi * 1 / 12)) * (kPi * 1 / 9);
  EXPECT_EQ(g.bullets[0].b.angle, Aim() - kPi - kPi * 1 / 8 + kPi * 1 / 160 - sway);
  EXPECT_EQ(g.bullets[1].b.angle, Aim() - kPi + kPi * 1 / 8 + kPi * 1 / 160 + sway);
  EXPECT_EQ(g.bullets[1].b.mode, 1);
  EXPECT_EQ(g.bullets[0].b.speed, 8.0f);
  EXPECT_EQ(g.bullets[0].b.min_age, 100);
  ASSERT_EQ(g.flashes.size(), 1u);
  EXPECT_EQ(g.flashes[0].colour, 1);
}

// Column 0's carry: e calls of 1/h of the distance to the line; the exact mirror at even e (d = 0,
// 2), beyond it by (e/h - 2) of the distance at odd e. Stopped and colour 0 through the calls p = 0
// to e - 2; colour 1 and the old speed from the call at p = e - 1; the same on x from p = 300.
TEST_F(Stage5Test, Attack_5_00_CarryToTheMirror) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    const int e = 25 * (6 - d), h = e / 2;
    Place(5, 0, d);
    const int slot = Lay(100.0f, 150.0f, 0, 1.5f, 0.0);
    for (int p = 0; p < e - 1; ++p) {
      Frame();
      ASSERT_EQ(At(slot).speed, 0.0f) << p;
      ASSERT_EQ(At(slot).color, 0) << p;
    }
    Frame();
    const Bullet_obj& b = At(slot);
    EXPECT_EQ(b.color, 1);
    EXPECT_EQ(b.speed, 1.5f);
    const double ratio = static_cast<double>(e) / h;
    EXPECT_NEAR(b.pos.y, 224.0 + 74.0 * (ratio - 1), 0.01);
    if (e % 2 == 0) {
      EXPECT_NEAR(b.pos.y, 298.0, 0.01);
    } else {
      EXPECT_GT(b.pos.y - 298.0f, 1.0f) << "beyond the mirror";
    }
    EXPECT_NEAR(b.pos.x, 101.5, 0.001) << "only the restored speed moved it";
    // Across the vertical line from p = 300, with the heading kept.
    At(slot).speed = 0.0f;
    At(slot).pos.x = 100.0f;
    Run_to(300);
    for (int p = 0; p < e; ++p) Frame();
    EXPECT_NEAR(b.pos.x, 192.0 + 92.0 * (ratio - 1), 0.01);
    EXPECT_EQ(b.color, 1);
  }
}

// Column 2: a stream bullet fired at p >= e joins the next carry; its heading becomes pi - h at
// p = h and the carry ends at p = e - 1 in mode 0 at its old speed.
TEST_F(Stage5Test, Attack_5_02_StreamJoinsTheNextCarry) {
  player = Vec2{192.0f, 140.0f};
  Place(5, 2, 3);
  Run_to(199);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 3u);
  const int slot = f.bullets[0].slot;
  const Bullet_obj& b = At(slot);
  const double heading = b.angle;
  const float x = b.pos.x, speed = b.speed;
  Frame();  // p = 0
  EXPECT_EQ(b.mode, 1);
  EXPECT_EQ(b.speed, 0.0f);
  EXPECT_EQ(b.color, 0);
  EXPECT_EQ(b.extra[0], (x - 192.0f) / 37.0f);
  EXPECT_EQ(b.extra[2], speed);
  Run_to(237);
  EXPECT_EQ(b.angle, heading);
  Frame();  // p = h = 37
  EXPECT_EQ(b.angle, kPi - heading);
  Run_to(274);
  Frame();  // p = e - 1
  EXPECT_EQ(b.mode, 0);
  EXPECT_EQ(b.speed, speed);
  EXPECT_EQ(b.extra[1], 0.0f);
}

// Column 4: the point mirror after 50 steps of 1/25, the heading negated at p = 125, then the crawl
// 0.2d + 0.9 in colour 3 and mode 2.
TEST_F(Stage5Test, Attack_5_04_PointMirror) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Place(5, 4, d, 192.0f, 224.0f);
    B().boss.attack_frame = 100;
    const int slot = Lay(100.0f, 150.0f, d % 2, 6.0f, 0.3);
    for (int p = 100; p < 149; ++p) {
      Frame();
      ASSERT_EQ(At(slot).speed, 0.0f) << p;
      ASSERT_EQ(At(slot).angle, p < 125 ? 0.3 : -0.3) << p;
    }
    EXPECT_NEAR(At(slot).pos.x, 284.0 - 92.0 / 25, 0.01);
    EXPECT_NEAR(At(slot).pos.y, 298.0 - 74.0 / 25, 0.01);
    B().attack_probe = [](Boss_main& m) {
      const Bullet_obj& b = m.bullet.Bullet(0);
      EXPECT_NEAR(b.pos.x, 284.0, 0.01);
      EXPECT_NEAR(b.pos.y, 298.0, 0.01);
    };
    ASSERT_EQ(slot, 0);
    Frame();  // p = 149
    const Bullet_obj& b = At(slot);
    EXPECT_EQ(b.speed, 0.2f * d + 0.9f);
    EXPECT_EQ(b.color, 3);
    EXPECT_EQ(b.mode, 2);
    EXPECT_EQ(b.extra[1], 0.0f);
  }
}

}  // namespace
