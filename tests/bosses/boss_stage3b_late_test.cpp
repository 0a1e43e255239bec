// The stage-3 boss met by character 1, columns 5 to 9: firing tables over the difficulties, the
// exact values that tell the arithmetic apart, and each pattern's edges.
#include <cmath>

#include "boss_stage3b_probe.h"

namespace {

using Boss3bLateTest = Boss3bProbe;

// Column 5: from t = 151, four crosses of four at the corners of the square around the player when
// t mod (8 - d) = 0 and t mod 50 < 7d + 9; no draws.
TEST_F(Boss3bLateTest, CornerCrossesFireTableOverDifficulties) {
  for (int d = 0; d <= 3; ++d) {
    Place(3, 5, d, kBoss_x, kBoss_y, 1);
    int volleys = 0;
    for (int t = 0; t <= 420; ++t) {
      player.x = 192.0f + (t % 60) - 30;
      const Boss_frame f = Frame();
      const bool due = t > 150 && t % (8 - d) == 0 && t % 50 < 7 * d + 9;
      ASSERT_EQ(f.bullets.size(), due ? 16u : 0u) << "d " << d << " t " << t;
      ASSERT_EQ(f.draws, 0u);
      if (!due) continue;
      ++volleys;
      const float cx[4] = {-100, 100, 100, -100}, cy[4] = {-100, -100, 100, 100};
      for (int k = 0; k < 16; ++k) {
        const Bullet_obj& b = f.bullets[k].b;
        const int i = k / 4, j = k % 4;
        EXPECT_EQ(b.pos.x, player.x + cx[i]);
        EXPECT_EQ(b.pos.y, player.y + cy[i]);
        EXPECT_EQ(b.angle, (i + j) * kHalf_pi + t * (kPi / 750));
        EXPECT_EQ(b.speed, 1.5f);
        EXPECT_EQ(b.min_age, 300);
        EXPECT_EQ(b.color, 7) << "on the square's edge: outside";
        EXPECT_EQ(b.blend, 0.0f);
      }
    }
    EXPECT_GT(volleys, 5);
  }
  // t·(π/750), not (t·π)/750: the two differ at t = 160, a volley at d = 3.
  EXPECT_NE(160 * (kPi / 750), 160 * kPi / 750);
}

// Lit only strictly inside the square around the player where it is now.
TEST_F(Boss3bLateTest, CrossBulletsShowLitOnlyStrictlyInsideTheSquare) {
  struct Case {
    float dx, dy;
    int colour;
    float blend;
  };
  const Case cases[] = {{100.0f, 0.0f, 7, 0.0f}, {0.0f, -100.0f, 7, 0.0f}, {99.5f, 0.0f, 0, 1.0f},
                        {-99.5f, 99.5f, 0, 1.0f}, {0.0f, 100.5f, 7, 0.0f}};
  Boss_main& m = Place(3, 5, 2, kBoss_x, kBoss_y, 1);
  player = Vec2{150.0f, 300.0f};
  int slot[5];
  for (int k = 0; k < 5; ++k) {
    slot[k] = m.bullet.Set(player.x + cases[k].dx, player.y + cases[k].dy, Bullet_kind(3));
    m.bullet.Bullet(slot[k]).speed = 0.0f;
    m.bullet.Bullet(slot[k]).color = 6;
    m.bullet.Bullet(slot[k]).blend = 0.5f;
  }
  Frame();
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(m.bullet.Bullet(slot[k]).color, cases[k].colour) << k;
    EXPECT_EQ(m.bullet.Bullet(slot[k]).blend, cases[k].blend) << k;
  }
}

// Column 6: an orbiter at m = 0 (mode 0) and m = 200 (mode 1). While it lives (ages 0 to 100) it
// lays d + 2 bullets (a draw each) when a mod (d < 2 ? 2 : 1) = 0 and one when a mod (4 - d) = 0;
// a laid bullet draws once at age 100.
TEST_F(Boss3bLateTest, OrbitersFireTableOverDifficulties) {
  for (int d = 0; d <= 3; ++d) {
    Boss_main& m = Place(3, 6, d, kBoss_x, kBoss_y, 1);
    for (int t = 0; t <= 420; ++t) {
      const int mm = t % 400;
      int laid = 0, draws = 0;
      bool hum;
      std::vector<int> orbiters;
      for (int i = 0; i <= m.bullet.high_water; ++i)
        if (m.bullet.Bullet(i).state > 0 && m.bullet.Bullet(i).mode <= 1) orbiters.push_back(m.bullet.Bullet(i).frame);
      if (mm == 0 || mm == 200) orbiters.push_back(0);
      for (int a : orbiters) {
        if (a % (d < 2 ? 2 : 1) == 0) {
          laid += d + 2;
          draws += d + 2;
        }
        laid += a % (4 - d) == 0;
      }
      hum = mm <= 100;  // the mode-0 orbiter's life
      draws += Count([](const Bullet_obj& b) { return b.mode == 2 && b.frame == 100; });
      const Boss_frame f = Frame();
      ASSERT_EQ(Spawned(f, [](const Bullet_obj& b) { return b.mode <= 1; }), (mm == 0 || mm == 200) ? 1 : 0) << d << " " << t;
      ASSERT_EQ(Spawned(f, [](const Bullet_obj& b) { return b.mode == 2; }), laid) << d << " " << t;
      ASSERT_EQ(f.draws, static_cast<uint64_t>(draws)) << d << " " << t;
      ASSERT_EQ(f.Sounded(Se_id::E_shot_00), hum || laid > 0) << d << " " << t;
      EXPECT_TRUE(f.flashes.empty());
      EXPECT_LE(orbiters.size(), 1u) << "each orbiter is gone at age 100";
    }
  }
}

// The mode-0 orbiter at age 25 is placed on its circle; the move then carries it 7 px to the right.
TEST_F(Boss3bLateTest, TheOrbiterIsPlacedOnItsCircleAndMovedSevenPixelsRight) {
  Boss_main& m = Place(3, 6, 0, kBoss_x, kBoss_y, 1);
  for (int t = 0; t < 25; ++t) Frame();
  int slot = -1;
  m.attack_probe = [](Boss_main& b) {
    for (int i = 0; i <= b.bullet.high_water; ++i)
      if (b.bullet.Bullet(i).state > 0 && b.bullet.Bullet(i).mode == 0) {
        EXPECT_EQ(b.bullet.Bullet(i).pos.x, 298.06601f);
        EXPECT_EQ(b.bullet.Bullet(i).pos.y, 206.06601f);
      }
  };
  for (int i = 0; i <= m.bullet.high_water; ++i)
    if (m.bullet.Bullet(i).state > 0 && m.bullet.Bullet(i).mode == 0) slot = i;
  ASSERT_GE(slot, 0);
  ASSERT_EQ(m.bullet.Bullet(slot).frame, 25);
  m.Attack_run();
  EXPECT_EQ(m.bullet.Bullet(slot).pos.x, 305.06601f);
  EXPECT_EQ(m.bullet.Bullet(slot).pos.y, 206.06601f);
}

// Half a turn: the orbiter still lays at age 100 (on the far side of the boss), then is freed; the
// mirror orbiter's heading is mirrored; a laid bullet starts at 0.2d + 1.4 + R(1).
TEST_F(Boss3bLateTest, OrbitersLayAtHundredThenGoAndTheirTrailsLaunch) {
  Boss_main& m = Place(3, 6, 3, kBoss_x, kBoss_y, 1);
  m.boss.attack_frame = 1;
  const int s = Lay_still(0.0f, 0.0f, 1, 100);
  const std::vector<int> r = Next_draws(5);
  const Boss_frame f = Frame();
  EXPECT_EQ(m.bullet.Bullet(s).state, 0);
  ASSERT_EQ(f.bullets.size(), 6u);
  const double theta = 100 * (kPi / 100);
  for (int k = 0; k < 5; ++k) {
    const Bullet_obj& b = f.bullets[k].b;
    EXPECT_EQ(b.pos.x, 192.0f - 150 * static_cast<float>(std::cos(theta)));
    EXPECT_EQ(b.pos.y, 100.0f + 150 * static_cast<float>(std::sin(theta)));
    EXPECT_EQ(b.angle, kPi - theta + Rand_range_d_of(r[k], kPi / 2)) << k;
  }
  EXPECT_EQ(f.bullets[5].b.angle, kPi - theta + kPi);
  const int t = Lay_still(10.0f, 10.0f, 2, 100);
  const std::vector<int> r2 = Next_draws(1);
  Frame();
  EXPECT_EQ(m.bullet.Bullet(t).speed, static_cast<float>(0.2f * 3 + 1.4f + Rand_range_d_of(r2[0], 1.0)));
}

// Column 7: a ring of 2d + 4 every 200 frames, aimed at the player of that frame; each ring bullet
// lays one trail bullet a frame; no draws.
TEST_F(Boss3bLateTest, WrappingRingsFireTableOverDifficulties) {
  for (int d = 0; d <= 3; ++d) {
    Boss_main& m = Place(3, 7, d, kBoss_x, kBoss_y, 1);
    m.attack_3b_07_aim = 99.0;  // a value from an earlier phase must not show
    for (int t = 0; t <= 420; ++t) {
      if (t % 200 == 0) player.x = 100.0f + t / 2;
      const int walkers = Count([](const Bullet_obj& b) { return b.mode == 0; }) + (t % 200 == 0 ? 2 * d + 4 : 0);
      const Boss_frame f = Frame();
      const int ring = Spawned(f, [](const Bullet_obj& b) { return b.mode == 0; });
      ASSERT_EQ(ring, t % 200 == 0 ? 2 * d + 4 : 0) << d << " " << t;
      ASSERT_EQ(Spawned(f, [](const Bullet_obj& b) { return b.mode == 1; }), walkers) << d << " " << t;
      ASSERT_EQ(f.draws, 0u);
      if (ring == 0) continue;
      const double aim = Aim();
      EXPECT_EQ(m.attack_3b_07_aim, aim);
      const int n = 2 * d + 4;
      int i = 0;  // trail bullets may take freed slots below the ring's
      for (const Boss_spawn& s : f.bullets) {
        if (s.b.mode != 0) continue;
        EXPECT_EQ(s.b.angle, aim + i * (kTwo_pi / n));
        EXPECT_EQ(s.b.speed, d * 0.6666667f + 3);
        ++i;
      }
    }
  }
}

// Before age 100 a ring bullet that crosses an edge reappears across the field; from age 100 it is
// freed in place at the edge, as a trail bullet is at age 100: the slot is free, the high-water
// index stays.
TEST_F(Boss3bLateTest, RingBulletsWrapUntilHundredThenGoInPlace) {
  Boss_main& m = Place(3, 7, 0, kBoss_x, kBoss_y, 1);
  m.boss.attack_frame = 1;
  const int s = Lay_still(390.0f, 200.0f, 0, 60);
  Frame();
  EXPECT_EQ(m.bullet.Bullet(s).pos.x, 390.0f - 384.0f);
  struct Edge {
    float x, y;
  };
  for (const Edge e : {Edge{-1.0f, 200.0f}, Edge{100.0f, -2.0f}, Edge{100.0f, 449.0f}}) {
    m.bullet.Bullet(s).pos = Vec2{e.x, e.y};
    Frame();
    EXPECT_GE(m.bullet.Bullet(s).pos.x, 0.0f);
    EXPECT_LE(m.bullet.Bullet(s).pos.x, 384.0f);
    EXPECT_GE(m.bullet.Bullet(s).pos.y, 0.0f);
    EXPECT_LE(m.bullet.Bullet(s).pos.y, 448.0f);
  }
  // The trail bullets laid so far sit in the slots after s.
  m.bullet.Bullet(s).pos = Vec2{390.0f, 200.0f};
  m.bullet.Bullet(s).frame = 100;
  const int top = m.bullet.high_water;
  Frame();
  EXPECT_EQ(m.bullet.Bullet(s).state, 0) << "freed at the edge from age 100";
  EXPECT_GE(m.bullet.high_water, top);
  const int trail = Lay_still(50.0f, 50.0f, 1, 100);
  EXPECT_EQ(trail, s) << "the freed slot is taken again";
  const int top2 = m.bullet.high_water;
  Frame();
  EXPECT_EQ(m.bullet.Bullet(trail).state, 0);
  EXPECT_EQ(m.bullet.high_water, top2);
}

// Column 8: each frame one unused draw, then the quads (t >= 200, m < 200, every 7 - d frames; a
// draw each), the rings (t >= 200, m >= 200, every 25 frames; one draw) and four edge-stream
// bullets (a draw each).
TEST_F(Boss3bLateTest, BandFireTableOverDifficulties) {
  for (int d = 0; d <= 3; ++d) {
    Place(3, 8, d, kBoss_x, kBoss_y, 1);
    for (int t = 0; t <= 620; ++t) {
      const int mm = t % 400;
      const bool quad = t >= 200 && mm < 200 && t % (7 - d) == 0;
      const bool ring = t >= 200 && mm >= 200 && t % 25 == 0;
      const Boss_frame f = Frame();
      const int falling = Spawned(f, [](const Bullet_obj& b) { return b.kind == 15 && b.mode == 1; });
      ASSERT_EQ(falling, quad ? 4 : ring ? 4 * d + 8 : 0) << d << " " << t;
      ASSERT_EQ(Spawned(f, [](const Bullet_obj& b) { return b.kind == 16; }), 4) << d << " " << t;
      ASSERT_EQ(f.draws, 1u + (quad ? 4 : 0) + (ring ? 1 : 0) + 4) << d << " " << t;
      ASSERT_TRUE(f.flashes.empty());
    }
  }
}

// The draws in their order: the unused one first, then a ring's angle, then the four streams; the
// band's line at t = 0 and t = 100.
TEST_F(Boss3bLateTest, BandDrawsComeInTheirOrderAndTheLineSwingsFromTheWidth) {
  Boss_main& m = Place(3, 8, 1, kBoss_x, kBoss_y, 1);
  m.attack_3b_08_line = -5.0f;
  std::vector<int> r = Next_draws(5);
  Boss_frame f = Frame();
  EXPECT_EQ(m.attack_3b_08_line, 282.0f);
  ASSERT_EQ(f.bullets.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const Bullet_obj& b = f.bullets[k].b;
    EXPECT_EQ(b.pos.y, k < 2 ? 282.0f : 162.0f);
    EXPECT_EQ(b.pos.x, 0.0f);
    EXPECT_EQ(b.speed, static_cast<float>(5.5 + Rand_range_d_of(r[k + 1], 2.0)) + (0.3f * 1 + 0.10000002f)) << k;
    EXPECT_EQ(b.min_age, 50);
    EXPECT_EQ(b.no_erase, 1);
  }
  for (int t = 1; t < 100; ++t) Frame();
  Frame();
  EXPECT_EQ(m.attack_3b_08_line, 296.644653f);
  m.boss.attack_frame = 200;  // a ring: m = 200
  r = Next_draws(6);
  f = Frame();
  const double g = Rand_range_d_of(r[1], kTwo_pi);
  int j = 0;
  for (const Boss_spawn& s : f.bullets) {
    if (s.b.kind != 15) continue;
    EXPECT_EQ(s.b.angle, g + j * (kTwo_pi / 12)) << j;
    EXPECT_EQ(s.b.speed, 0.5f * 1 + 2.5f);
    ++j;
  }
  EXPECT_EQ(j, 12);
  m.boss.attack_frame = 402;  // a quad: m = 2 and 402 mod 6 = 0
  r = Next_draws(9);
  f = Frame();
  j = 0;
  for (const Boss_spawn& s : f.bullets) {
    if (s.b.kind != 15) continue;
    EXPECT_EQ(s.b.angle, j * kHalf_pi + 402 * (kPi / 100) + Rand_range_d_of(r[1 + j], kPi / 100)) << j;
    EXPECT_EQ(s.b.speed, 0.3f * j + 1.5f + 0.5f * 1);
    ++j;
  }
  EXPECT_EQ(j, 4);
}

// A falling bullet that reaches the band's upper line is carried 60 px, falls one frame straight
// down as kind 18, is carried 60 px more and goes on at its old heading rounded to float.
TEST_F(Boss3bLateTest, AFallingBulletIsCarriedAcrossTheBand) {
  Boss_main& m = Place(3, 8, 0, kBoss_x, kBoss_y, 1);
  m.boss.attack_frame = 1;
  const int s = m.bullet.Set(100.0f, 150.0f, Bullet_kind(15));
  Bullet_obj& b = m.bullet.Bullet(s);
  b.mode = 1;
  b.angle = 1.1;
  b.speed = 2.0f;
  b.extra[1] = 123.0f;
  Frame();
  EXPECT_EQ(b.mode, 1) << "above the line L - 120";
  b.pos = Vec2{100.0f, 200.0f};
  Frame();
  EXPECT_EQ(b.kind, 18);
  EXPECT_EQ(b.mode, 2);
  EXPECT_EQ(b.angle, kHalf_pi);
  EXPECT_EQ(b.frame, 1);
  EXPECT_EQ(b.extra[1], 1.1f);
  EXPECT_EQ(b.pos.x, 100.0f + static_cast<float>(std::cos(kHalf_pi)) * 2.0f);
  EXPECT_EQ(b.pos.y, 262.0f);
  const float y = b.pos.y;
  Frame();
  EXPECT_EQ(b.kind, 15);
  EXPECT_EQ(b.mode, 3);
  EXPECT_EQ(b.angle, static_cast<double>(1.1f));
  EXPECT_NE(b.angle, 1.1);
  EXPECT_EQ(b.pos.y, y + 60 + static_cast<float>(std::sin(static_cast<double>(1.1f))) * 2.0f);
}

// The edge streams are no_erase: a cancel of every slot leaves exactly them; the phase-end cancel
// takes them too.
TEST_F(Boss3bLateTest, TheEdgeStreamsSurviveOrdinaryCancels) {
  Boss_main& m = Place(3, 8, 2, kBoss_x, kBoss_y, 1);
  for (int t = 0; t < 260; ++t) Frame();
  const int streams = Count([](const Bullet_obj& b) { return b.kind == 16; });
  ASSERT_GT(Count([](const Bullet_obj& b) { return b.kind != 16; }), 0);
  for (int i = 0; i < static_cast<int>(m.bullet.slots.size()); ++i)
    if (m.bullet.Bullet(i).state > 0) m.bullet.Cancel(i);
  EXPECT_EQ(Count([](const Bullet_obj&) { return true; }), streams);
  EXPECT_EQ(Count([](const Bullet_obj& b) { return b.kind == 16; }), streams);
  m.bullet.Cancel_all();
  EXPECT_EQ(Count([](const Bullet_obj&) { return true; }), 0);
}

// Column 9: from t = 250, d + 1 arms every 4 frames (d <= 1) or 2; no draws; the spin's reading.
TEST_F(Boss3bLateTest, SpiralFireTableAndItsSpin) {
  for (int d = 0; d <= 3; ++d) {
    Place(3, 9, d, kBoss_x, kBoss_y, 1);
    for (int t = 0; t <= 400; ++t) {
      const Boss_frame f = Frame();
      const bool due = t >= 250 && t % (d <= 1 ? 4 : 2) == 0;
      ASSERT_EQ(f.bullets.size(), due ? static_cast<size_t>(d + 1) : 0u) << d << " " << t;
      ASSERT_EQ(f.draws, 0u);
      ASSERT_EQ(f.Sounded(Se_id::E_shot_00), due);
      if (!due) continue;
      for (int i = 0; i <= d; ++i) {
        EXPECT_EQ(f.bullets[i].b.kind, 21);
        EXPECT_EQ(f.bullets[i].b.speed, 2.5f);
        EXPECT_EQ(f.bullets[i].b.angle, i * (kTwo_pi / (d + 1)) + (((t * (kPi / 1000)) * 0.5) * t) * 0.5);
      }
    }
  }
  Boss_main& m = Place(3, 9, 0, kBoss_x, kBoss_y, 1);
  m.boss.attack_frame = 252;
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 1u);
  EXPECT_EQ(f.bullets[0].b.angle, 49.875924968378968);
  EXPECT_NE(f.bullets[0].b.angle, 252.0 * 252.0 * kPi / 4000) << "the one-step reading differs";
}

}  // namespace
