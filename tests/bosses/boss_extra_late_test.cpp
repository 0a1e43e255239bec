// The extra boss's patterns of columns 10 to 15 at the extra difficulties 4, 5 and 6: when each
// volley fires, what it spawns, draws and flashes, the exact values of its bullets, the bullets
// that stop at the edges and are thrown again, the splits and the braking quarter turns.
#include <cmath>

#include "boss_extra_probe.h"
#include "bosses/boss_aim.h"
#include "shell/circle.h"
#include "shell/stg_set.h"

namespace {

class ExtraLateTest : public ExtraProbe {
 protected:
  // The heading from (x, y) to the player as the patterns take it.
  double Aim_from(float x, float y) const { return static_cast<double>(atan2f(player.y - y, player.x - x)); }
};

// Live bullets of mode 0 at this age, before the next frame.
int Mode0_aged(ExtraProbe& x, int age) {
  return x.Count([age](const Bullet_obj& b) { return b.mode == 0 && b.frame == age; });
}

// The firing table of columns 10 to 15: every frame of each run checked against what it should do.
TEST_F(ExtraLateTest, FiringTable) {
  const Firing_row rows[] = {
      // 7_10's stopped bullets restart at age 0 in mode 1: not spawns.
      {10, 920,
       [](ExtraProbe&, int t, int d) {
         const int m = t % 1150, e = m - 480;
         const int spiral1 = m < 100 && t % (d - 2) != 0;
         const int ring = m == 280 ? 15 * d - 30 : 0;
         const int spiral2 = 0 <= e && e <= 99 && t % (7 - d) == 0;
         const int small = 750 <= m && m <= 910 && m % (8 * (9 - d)) == 0 ? 4 * d - 11 : 0;
         return Volley{spiral1 + ring + spiral2 + small, 2u * ring + small,
                       spiral1 + (ring > 0) + spiral2 + small};
       },
       [](const Bullet_obj& b) { return b.mode == 0; }},
      {11, 230,
       [](ExtraProbe& x, int t, int d) {
         const int n = 4 * d - 11;
         const int ring = t % 50 == 0 ? n : 0, lances = t % 100 == 0 ? 5 : 0;
         const int lance_rings =
             (x.Count([](const Bullet_obj& b) { return b.mode == 0 && b.frame % 2 == 0; }) + lances) * n;
         return Volley{ring + lances + lance_rings, 2u * (ring + lance_rings), ring + lances};
       }},
      {12, 60,
       [](ExtraProbe&, int t, int d) {
         const int m = t % 20;
         const int ring = m % 3 == 0 ? 4 * d - 11 : 0, arms = m % 10 == 0 ? 2 * d - 5 : 0;
         const uint64_t draws = (m == 0) + (arms > 0 ? 1u + arms : 0u);
         return Volley{ring + 3 * arms, draws, ring + 3 * arms};
       }},
      {13, 150,
       [](ExtraProbe& x, int t, int d) {
         const int ring = t % (57 - 8 * d) == 0 ? 8 : 0;
         return Volley{ring + 2 * Mode0_aged(x, 35), 0, ring};
       }},
      {14, 210,
       [](ExtraProbe&, int t, int d) {
         const int volley = t % 100 <= 50 && t % 5 == 0 ? 2 * d - 6 : 0;
         return Volley{volley, 0, volley};
       }},
      {15, 150,
       [](ExtraProbe& x, int t, int d) {
         const int volley = t % (50 - 6 * d) == 0 ? 2 * d : 0;
         return Volley{volley + 2 * Mode0_aged(x, 35), 0, volley};
       }},
  };
  for (const Firing_row& row : rows) Check_firing(row);
}

// The first bullets of a volley of each pattern, exactly: heading, speed, position and fields, with
// inputs for which a float and a double sum round apart.
TEST_F(ExtraLateTest, ExactValues) {
  ASSERT_NE(11 / 30.0f + 2.5f, static_cast<float>(11 / 30.0 + 2.5)) << "m = 11 tells float from double";
  ASSERT_NE(26 / 30.0f + 2.5f, static_cast<float>(26 / 30.0 + 2.5));
  const double two_pi_75 = kPi * 2 / 75;
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    // 7_10's spiral 1 at m = 11 and spiral 2 at e = 26 (t = 1150 + 506, a multiple of 7 - d).
    Place(7, 10, d);
    At(11);
    const Boss_frame s1 = Frame();
    ASSERT_EQ(s1.bullets.size(), 1u);
    const Bullet_obj& a = s1.bullets[0].b;
    EXPECT_EQ(a.angle, kPi - 11 * 11 * two_pi_75 / 25);
    EXPECT_EQ(a.speed, 11 / 30.0f + 2.5f);
    EXPECT_EQ(a.pos.x, B().boss.pos.x);
    EXPECT_EQ(a.pos.y, B().boss.pos.y);
    EXPECT_EQ(a.kind, 3);
    EXPECT_EQ(a.color, 7);
    EXPECT_EQ(a.blend, 0.0f);
    ASSERT_EQ(s1.flashes.size(), 1u);
    EXPECT_EQ(s1.flashes[0].colour, 7);
    EXPECT_TRUE(s1.Sounded(Se_id::E_shot_00));
    At(1656);
    const Boss_frame s2 = Frame();
    ASSERT_EQ(s2.bullets.size(), 1u);
    EXPECT_EQ(s2.bullets[0].b.angle, kPi + 26 * 26 * two_pi_75 / 25);
    EXPECT_EQ(s2.bullets[0].b.speed, 26 / 30.0f + 2.5f);

    // 7_10's ring at m = 280: heading then speed for each bullet.
    Place(7, 10, d);
    At(280);
    const auto [r1, r2] = First_draws(40);
    const Boss_frame ring = Frame();
    const int n10 = 15 * d - 30;
    ASSERT_EQ(ring.bullets.size(), static_cast<size_t>(n10));
    EXPECT_EQ(ring.bullets[0].b.angle, Rand_range_d_of(r1, kTwo_pi / n10 / 2));
    EXPECT_EQ(ring.bullets[0].b.speed, static_cast<float>(Rand_between_of(r2, 2.5, 4.5)));
    EXPECT_EQ(ring.bullets[0].b.kind, 17);

    // 7_11 at t = 0: the ring, then five lances leaving out the player's direction, each dropping
    // its first ring at its spawn point in this call.
    player = Vec2{300.0f, 400.0f};
    Place(7, 11, d);
    const auto [q1, q2] = First_draws(41);
    const Boss_frame f11 = Frame();
    const int n = 4 * d - 11;
    const double k = kTwo_pi / n;
    ASSERT_EQ(f11.bullets.size(), static_cast<size_t>(n + 5 + 5 * n));
    EXPECT_EQ(f11.bullets[0].b.angle, Rand_range_d_of(q1, k / 2));
    EXPECT_EQ(f11.bullets[0].b.speed, static_cast<float>(Rand_between_of(q2, 1.0, 3.0)));
    EXPECT_EQ(f11.bullets[0].b.mode, 1);
    EXPECT_EQ(f11.bullets[0].b.kind, 8);
    for (int i = 0; i < 5; ++i) {
      const Bullet_obj& lance = f11.bullets[n + i].b;
      EXPECT_EQ(lance.angle, Aim() - kPi - kPi * 4 / 5 + i * (kPi * 2 / 5)) << i;
      EXPECT_EQ(lance.speed, 45.0f);
      EXPECT_EQ(lance.kind, 18);
      EXPECT_EQ(lance.mode, 0);
    }
    for (size_t i = n + 5; i < f11.bullets.size(); ++i) {
      const Bullet_obj& b = f11.bullets[i].b;
      EXPECT_EQ(b.pos.x, B().boss.pos.x);
      EXPECT_EQ(b.pos.y, B().boss.pos.y);
      EXPECT_TRUE(b.speed >= 0.5f && b.speed <= 1.5f) << b.speed;
    }
    player = Vec2{192.0f, 400.0f};

    // 7_13's ring on its second volley, and 7_15's on its second (sin(t pi / 1000) pi / 2 apart).
    Place(7, 13, d);
    const int t13 = 2 * (57 - 8 * d);
    At(t13);
    const Boss_frame f13 = Frame();
    ASSERT_EQ(f13.bullets.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f13.bullets[i].b.angle, t13 * (kPi * 1 / 750) + i * (kPi * 1 / 4));
    EXPECT_EQ(f13.bullets[0].b.speed, 4.0f);
    Place(7, 15, d);
    const int t15 = 2 * (50 - 6 * d);
    At(t15);
    const Boss_frame f15 = Frame();
    ASSERT_EQ(f15.bullets.size(), static_cast<size_t>(2 * d));
    const double sway = std::sin(t15 * (kPi * 1 / 1000)) * kHalf_pi;
    for (int i = 0; i < 2 * d; ++i) EXPECT_EQ(f15.bullets[i].b.angle, sway + i * kTwo_pi / (2 * d));
    EXPECT_EQ(f15.bullets[0].b.speed, 3.0f);

    // 7_14 at t = 5: colour 7, its speed stored, braked once already in the call that fires it.
    Place(7, 14, d);
    At(5);
    const Boss_frame f14 = Frame();
    ASSERT_EQ(f14.bullets.size(), static_cast<size_t>(2 * d - 6));
    for (int b = 0; b < 2 * d - 6; ++b) {
      const Bullet_obj& x = f14.bullets[b].b;
      EXPECT_EQ(x.angle, b * kTwo_pi / (2 * d - 6) + 5 * (kPi * 1 / 500));
      EXPECT_EQ(x.speed, 4.0f - 0.3f);
      EXPECT_EQ(x.extra[2], 4.0f);
      EXPECT_EQ(x.color, 7);
    }
  }
}

// 7_12: the rings share the angle drawn at m = 0, each faster (3.5 + 0.1 m, additive); the arms take
// A2, then one V per arm, their speed 2 + V rounded once, and V stays in the third work value.
TEST_F(ExtraLateTest, Attack_7_12_RingsAndArms) {
  // A seed whose second draw gives a V for which 2 + V rounded once differs from 2 + (float)V.
  int seed = 1;
  for (;; ++seed) {
    const double v = Rand_between_of(First_draws(seed).second, -1.0, 1.0);
    if (static_cast<float>(2 + v) != 2.0f + static_cast<float>(v)) break;
  }
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    Place(7, 12, d);
    const int n = 4 * d - 11, arms = 2 * d - 5;
    const double A = Rand_range_d_of(First_draws(50).first, kTwo_pi);
    Frame();
    Frame();
    Frame();
    const Boss_frame f3 = Frame();
    ASSERT_EQ(f3.bullets.size(), static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) EXPECT_EQ(f3.bullets[j].b.angle, A + j * kTwo_pi / n);
    EXPECT_EQ(f3.bullets[0].b.speed, 3.5f + 0.1f * 3);
    EXPECT_EQ(f3.bullets[0].b.blend, 1.0f);
    EXPECT_EQ(f3.bullets[0].b.color, 0);
    EXPECT_EQ(f3.bullets[0].b.kind, 15);

    At(10);
    const auto [ra, rv] = First_draws(seed);
    const Boss_frame f10 = Frame();
    ASSERT_EQ(f10.bullets.size(), static_cast<size_t>(3 * arms));
    EXPECT_EQ(f10.draws, static_cast<uint64_t>(1 + arms));
    const double A2 = Rand_range_d_of(ra, kTwo_pi);
    EXPECT_EQ(B().boss.attack_work.value[1], A2);
    for (int i = 0; i < arms; ++i)
      for (int j = 0; j < 3; ++j) {
        const Bullet_obj& b = f10.bullets[3 * i + j].b;
        EXPECT_EQ(b.angle, i * kTwo_pi / arms + A2 + j * (kPi * 1 / 50)) << i << " " << j;
        EXPECT_EQ(b.speed, f10.bullets[3 * i].b.speed) << "one V per arm";
      }
    EXPECT_EQ(f10.bullets[0].b.speed, static_cast<float>(2 + Rand_between_of(rv, -1.0, 1.0)));
    const double last_v = B().boss.attack_work.value[2];
    EXPECT_EQ(f10.bullets.back().b.speed, static_cast<float>(2 + last_v));
    EXPECT_GE(last_v, -1.0);
    EXPECT_LE(last_v, 1.0);
  }
}

// 7_10: a bullet at an edge stops (colour 0, age 0, still, additive, mode 1) and is thrown at the
// player again by the m it stopped at: before 200 at m = 200, at 200 at once, from 200 at age 100
// unless that comes before m = 300 of the next cycle (then at the next m = 200).
TEST_F(ExtraLateTest, Attack_7_10_StopAndRelaunch) {
  struct Case { int stop_m, relaunch_t; };
  for (const Case c : {Case{150, 200}, Case{200, 200}, Case{230, 330}, Case{500, 600}, Case{1049, 1149},
                       Case{1050, 1350}, Case{1100, 1350}}) {
    SCOPED_TRACE(c.stop_m);
    Place(7, 10, 5);
    At(c.stop_m);
    const int i = Lay(5.0f, 200.0f, 3, 0, 1.0f, kPi);
    B().bullet.Bullet(i).frame = 30;
    B().bullet.Bullet(i).color = 7;
    int relaunched = -1;
    for (int t = c.stop_m; t <= 1400 && relaunched < 0; ++t) {
      const Boss_frame f = Frame();
      const Bullet_obj& b = B().bullet.Bullet(i);
      if (t == c.stop_m) {
        ASSERT_TRUE(f.Sounded(Se_id::E_shot_01));
        if (t != c.relaunch_t) {
          ASSERT_EQ(b.frame, 1) << "age 0 at the stop";
          EXPECT_EQ(b.color, 0);
          EXPECT_EQ(b.speed, 0.0f);
          EXPECT_EQ(b.blend, 1.0f);
          EXPECT_EQ(b.mode, 1);
        }
      }
      if (b.color == 7) {
        relaunched = t;
        EXPECT_TRUE(f.Sounded(Se_id::E_shot_01));
        EXPECT_EQ(b.angle, Aim_from(5.0f, 200.0f)) << "aimed from where it stood";
        EXPECT_EQ(b.speed, 2.5f);
        EXPECT_EQ(b.blend, 0.0f);
        EXPECT_EQ(b.mode, 1);
      }
    }
    EXPECT_EQ(relaunched, c.relaunch_t);
  }
}

// 7_10's four edge tests: inside 10 px of an edge (the far edges inclusive) a bullet stops; in a
// corner it stops once (and sounds for each edge); 10 px in it flies on.
TEST_F(ExtraLateTest, Attack_7_10_Edges) {
  struct Case { float x, y; bool stops; };
  for (const Case c : {Case{5.0f, 5.0f, true}, Case{374.0f, 200.0f, true}, Case{373.9f, 200.0f, false},
                       Case{200.0f, 438.0f, true}, Case{200.0f, 437.9f, false}, Case{10.0f, 10.0f, false},
                       Case{9.9f, 200.0f, true}, Case{200.0f, 9.9f, true}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Place(7, 10, 4);
    At(2);  // no spiral at an even t for d = 4, and no relaunch
    const int i = Lay(c.x, c.y, 3, 0, 1.0f, 0.25);
    const Boss_frame f = Frame();
    const Bullet_obj& b = B().bullet.Bullet(i);
    EXPECT_EQ(f.Sounded(Se_id::E_shot_01), c.stops);
    EXPECT_EQ(b.mode, c.stops ? 1 : 0);
    EXPECT_EQ(b.speed, c.stops ? 0.0f : 1.0f);
    EXPECT_EQ(b.frame, 1) << "age 0 at the stop, or one frame older";
  }
}

// 7_14: a bullet fired at t mod 10 = 0 shows colour 0 until it halts at age 13 (the 14th brake),
// then 7; at age 49 colour 0 again, a quarter turn, speed and stored speed 5.5; at age 99 speed 7.
TEST_F(ExtraLateTest, Attack_7_14_BrakeAndTurn) {
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    Place(7, 14, d, 192.0f, 224.0f);
    const Boss_frame f0 = Frame();
    const int slot = f0.bullets[0].slot;
    EXPECT_EQ(f0.bullets[0].b.color, 0);
    int first_rest = -1;
    for (int age = 1; age < 100; ++age) {
      Frame();
      const Bullet_obj& b = B().bullet.Bullet(slot);
      ASSERT_EQ(b.frame, age + 1);
      if (first_rest < 0 && b.color == 7) {
        first_rest = age;
        EXPECT_EQ(b.speed, 0.0f);
      }
      if (age == 49) {
        EXPECT_EQ(b.color, 0);
        EXPECT_EQ(b.speed, 5.5f);
        EXPECT_EQ(b.extra[2], 5.5f);
        EXPECT_EQ(b.angle, kHalf_pi);
      }
      if (age == 99) {
        EXPECT_EQ(b.speed, 7.0f);
        EXPECT_EQ(b.extra[2], 7.0f);
        EXPECT_EQ(b.angle, kHalf_pi + kHalf_pi);
      }
    }
    EXPECT_EQ(first_rest, 13);
  }
}

// 7_13 and 7_15: a bullet of age exactly 35 splits into two where it stands at its heading -+ the
// spread, and is removed (the high-water index lowered when it stood there); ages 34 and 36 fly on.
TEST_F(ExtraLateTest, Splits) {
  struct Case { int column; double turn; float speed; Se_id se; };
  for (const Case c : {Case{13, kPi * 1 / 5, 4.0f, Se_id::E_shot_01}, Case{15, kPi * 1 / 7, 3.0f, Se_id::E_shot_00}}) {
    SCOPED_TRACE(c.column);
    Place(7, c.column, 5);
    At(1);  // no volley
    const int low0 = Lay(50.0f, 50.0f, 17, 0), low1 = Lay(50.0f, 60.0f, 17, 0);
    const int young = Lay(300.0f, 300.0f, 17, 0), old = Lay(310.0f, 300.0f, 17, 0);
    const int parent = Lay(100.0f, 300.0f, 17, 0, 2.0f, 0.3);
    B().bullet.Bullet(young).frame = 34;
    B().bullet.Bullet(old).frame = 36;
    B().bullet.Bullet(parent).frame = 35;
    B().bullet.Delete_force(low0);
    B().bullet.Delete_force(low1);
    ASSERT_EQ(B().bullet.high_water, parent);
    const Boss_frame f = Frame();
    ASSERT_EQ(f.bullets.size(), 2u);
    EXPECT_EQ(f.bullets[0].slot, low0) << "the children take the lowest free slots";
    for (int j = 0; j < 2; ++j) {
      const Bullet_obj& b = f.bullets[j].b;
      EXPECT_EQ(b.angle, 0.3 - c.turn + j * (2 * c.turn));
      EXPECT_EQ(b.speed, c.speed);
      EXPECT_EQ(b.pos.x, 100.0f);
      EXPECT_EQ(b.pos.y, 300.0f);
      EXPECT_EQ(b.mode, 0);
      EXPECT_EQ(b.kind, 17);
      EXPECT_EQ(b.color, 7);
    }
    EXPECT_EQ(B().bullet.Bullet(parent).state, 0);
    EXPECT_EQ(B().bullet.high_water, old) << "removed with the high-water index lowered";
    EXPECT_EQ(B().bullet.Bullet(young).state, 1);
    EXPECT_EQ(B().bullet.Bullet(old).state, 1);
    EXPECT_TRUE(f.Sounded(c.se));
    EXPECT_TRUE(f.flashes.empty());
  }
}

// 7_11 with the pool all but full: the lances' rings, spawned inside the walk, grow the pool past
// its 2000 slots, and every lance still rings in the call that fires it.
TEST_F(ExtraLateTest, Attack_7_11_GrowsThePool) {
  Place(7, 11, 6);
  for (int i = 0; i < 1990; ++i) B().bullet.Bullet(Lay(20.0f, 20.0f, 8, 1)).frame = 5;  // resting, never visited
  const Boss_frame f = Frame();
  const int n = 4 * 6 - 11;
  ASSERT_EQ(f.bullets.size(), static_cast<size_t>(n + 5 + 5 * n));
  EXPECT_GT(f.bullets.back().slot, 1999);
  EXPECT_EQ(B().bullet.high_water, f.bullets.back().slot);
}

}  // namespace
