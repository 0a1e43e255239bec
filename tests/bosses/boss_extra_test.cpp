// The extra stage's mid-boss and the extra boss's first seven patterns (columns 0 to 9) at the
// extra difficulties 4, 5 and 6: when each volley fires, what it spawns, draws and flashes, the
// rules of the gravity fields, the lances' rings, the children and the trembling mines.
#include <cmath>
#include <functional>

#include "boss_extra_probe.h"
#include "bosses/boss_aim.h"
#include "platform/time_random.h"
#include "shell/circle.h"
#include "shell/stg_set.h"

namespace {

using ExtraTest = ExtraProbe;

// The firing table of columns 0 to 9: every frame of each run checked against what it should do.
TEST_F(ExtraTest, FiringTable) {
  const Firing_row rows[] = {
      {0, 200, [](ExtraProbe& x, int t, int d) {
         const bool volley = t % 40 < 10 && t % 2 == 0;
         const uint64_t move = t % 100 == 0 ? x.Move_draws(20, 50, 364, 150) : 0;
         return Volley{volley ? 6 * d - 16 : 0, move + (t == 0) + 4, volley ? 1 : 0};
       }},
      {1, 80, [](ExtraProbe&, int t, int d) {
         const bool volley = t % (69 - 11 * d) == 0;
         return Volley{volley ? 5 * d - 15 : 0, 2u + volley, volley ? 5 * d - 15 : 0};
       }},
      {2, 80, [](ExtraProbe&, int t, int d) {
         const bool volley = t % 30 == 0;
         return Volley{volley ? (7 * d - 20) * (d - 2) : 0, 2u + volley, volley ? d - 2 : 0};
       }},
      {3, 330, [](ExtraProbe& x, int t, int d) {
         const int ring = t % 50 == 0 ? 18 * d - 52 : 0;
         const int lance = t % 160 == 0 || t % 160 == 80;
         const int lance_rings = (x.Lances_on_even_age() + lance) * (5 * d - 15);
         return Volley{ring + lance + lance_rings, 2u * (ring + lance_rings), (ring > 0) + lance};
       }},
      {4, 60, [](ExtraProbe&, int t, int d) {
         const int m = t % 20;
         const int ring = m % 3 == 0 ? 5 * d - 15 : 0, scatter = m % 10 == 0 ? 2 * d - 5 : 0;
         return Volley{ring + scatter, (m == 0) + 2u * scatter, ring + scatter};
       }},
      {5, 420, [](ExtraProbe& x, int t, int d) {
         const int m = t % 300;
         const int rings = (m == 0) + (m == 100) + 2 * (m == 200);
         const int p = 26 - 3 * d;
         const int parents =
             x.Count([p](const Bullet_obj& b) { return b.mode <= 1 && b.frame % p == 0; }) + 10 * rings;
         return Volley{10 * rings + parents, static_cast<uint64_t>(rings), 10 * rings};
       }},
      {6, 24, [](ExtraProbe&, int t, int d) {
         const int slow = t % 4 == 0 ? d - 1 : 0, scatter = t % 2 == 0 ? 2 * d - 7 : 0;
         return Volley{40 + slow + scatter, (t % 4 == 0) + 2u * scatter, 8 + slow + scatter};
       }},
      {7, 260, [](ExtraProbe& x, int t, int d) {
         const int mine = t % 10 == 0;
         const int trembling = x.Count([](const Bullet_obj& b) { return b.mode == 0 && b.frame >= 3; });
         const int bursts = x.Count([](const Bullet_obj& b) { return b.mode == 0 && b.frame == 100; });
         const int burst = bursts * (9 * d - 26);
         return Volley{mine + burst, 2u * (mine + trembling + burst), mine + bursts};
       }},
      {8, 720, [](ExtraProbe& x, int t, int d) {
         const int lance = t % 200 == 0;
         const int trembling = x.Count([](const Bullet_obj& b) { return b.mode == 0 && b.frame % 100 >= 3; });
         const int shedding =
             t % 10 != 0 ? 0 : x.Count([](const Bullet_obj& b) { return b.mode == 0 && b.frame % 100 >= 20; });
         const int shed = shedding * (d - 2);
         return Volley{lance + shed, 2u * (trembling + shed), lance};
       }},
      {9, 230, [](ExtraProbe& x, int t, int d) {
         const int ring = t % 50 == 0 ? 8 * d - 12 : 0;
         const int lances = t % 100 == 0 ? 2 : 0;
         const int lance_rings = (x.Lances_on_even_age() + lances) * (4 * d - 11);
         return Volley{ring + lances + lance_rings, 2u * (ring + lance_rings), (ring > 0) + lances};
       }},
  };
  for (const Firing_row& row : rows) Check_firing(row);
}

// The turn rule against phi = 1: + s up to (not at) phi - pi + pi/100, - s above phi, never wrapped.
TEST_F(ExtraTest, TurnRule) {
  const double phi = 1.0, s = 0.25, edge = phi - kPi + kPi * 1 / 100;
  struct Case { double h, turned; };
  for (const Case c : {Case{0.5, 0.75}, Case{phi, phi + s}, Case{std::nextafter(edge, 9.0), std::nextafter(edge, 9.0) + s},
                       Case{1.5, 1.25}, Case{edge, edge - s}, Case{edge - 1, edge - 1 - s},
                       Case{phi + kTwo_pi, phi + kTwo_pi - s}}) {
    SCOPED_TRACE(c.h);
    EXPECT_EQ(Boss_main::Turn_toward_7(c.h, phi, s), c.turned);
  }
}

// U(x, y) in double on one draw: x + r * (y - x) / 10000, the product before the quotient.
TEST_F(ExtraTest, RandBetween) {
  EXPECT_EQ(Rand_between_of(3, 1.0, 1.7), 1.0 + 3 * 0.7 / 10000);
  EXPECT_EQ(Rand_between_of(0, -2.0, 2.0), -2.0);
  EXPECT_EQ(Rand_between_of(9999, 15.0, 75.0), 15.0 + 9999 * 60.0 / 10000);
  SeedRandom(5);
  const int r = RandomUpTo(10000);
  SeedRandom(5);
  const uint64_t before = RandomDrawCount();
  EXPECT_EQ(Rand_between(1.0, 3.0), Rand_between_of(r, 1.0, 3.0));
  EXPECT_EQ(RandomDrawCount() - before, 1u);
}

// The first bullets of one volley of each pattern, exactly: heading, speed, position, fields.
TEST_F(ExtraTest, ExactValues) {
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    // 7_00 at t = 2: A + i * 2pi / (7d - 20), speed d - 2.5; the ring closes only at d = 4. The
    // boss stands in a corner, away from the four fields, so the walk leaves the ring as fired.
    Place(7, 0, d, 40.0f, 420.0f);
    Frame();
    Frame();
    const Boss_frame f0 = Frame();
    const double A = B().boss.attack_work.value[0];
    const Vec2 at = B().boss.pos;
    ASSERT_EQ(f0.bullets.size(), static_cast<size_t>(6 * d - 16));
    for (int i = 0; i < 6 * d - 16; ++i) EXPECT_EQ(f0.bullets[i].b.angle, A + i * kTwo_pi / (7 * d - 20));
    const Bullet_obj& b0 = f0.bullets[0].b;
    EXPECT_EQ(b0.speed, d - 2.5f);
    EXPECT_EQ(b0.pos.x, at.x);
    EXPECT_EQ(b0.pos.y, at.y);
    EXPECT_EQ(b0.kind, 15);
    EXPECT_EQ(b0.color, 2);
    const double gap = A + kTwo_pi - f0.bullets.back().b.angle;
    EXPECT_NEAR(gap / (kTwo_pi / (7 * d - 20)), d - 3, 1e-9) << "d - 4 empty places in the ring";

    // 7_03 at t = 0: the ring's first bullet, then the lance at the aim - pi/5, then its ring.
    Place(7, 3, d);
    const Vec2 b3 = B().boss.pos;
    SeedRandom(31);
    const int r_heading = RandomUpTo(10000), r_speed = RandomUpTo(10000);
    SeedRandom(31);
    const Boss_frame f3 = Frame();
    const int n = 18 * d - 52;
    const double k = kTwo_pi / n;
    EXPECT_EQ(f3.bullets[0].b.angle, Rand_range_d_of(r_heading, k / 2));
    EXPECT_EQ(f3.bullets[0].b.speed, static_cast<float>(Rand_between_of(r_speed, 1.0, 3.0)));
    EXPECT_EQ(f3.bullets[0].b.mode, 1);
    const Bullet_obj& lance = f3.bullets[n].b;
    EXPECT_EQ(lance.mode, 0);
    EXPECT_EQ(lance.kind, 18);
    EXPECT_EQ(lance.speed, 45.0f);
    EXPECT_EQ(lance.angle, Aim() - kPi * 1 / 5);
    for (size_t i = n + 1; i < f3.bullets.size(); ++i) {
      EXPECT_EQ(f3.bullets[i].b.pos.x, b3.x) << "the lance's first ring at its spawn point";
      EXPECT_EQ(f3.bullets[i].b.pos.y, b3.y);
    }
  }
}

// 7_00: a bullet passing G2 loses its colour and turns toward G2 by pi/40; the same bullet 50 px or
// more from every field keeps both.
TEST_F(ExtraTest, Attack_7_00_GravityField) {
  Place(7, 0, 4);
  B().boss.attack_frame = 11;  // no volley; s = sin(261 pi / 250)
  const double s = std::sin((11 + 250) * (kPi * 1 / 250));
  const double g2x = 192 + 130 * s, g2y = 224 - 55;
  struct Case { float x, y; bool turns; };
  for (const Case c : {Case{static_cast<float>(g2x) + 30, static_cast<float>(g2y), true},
                       Case{static_cast<float>(g2x) + 51, static_cast<float>(g2y), false}}) {
    SCOPED_TRACE(c.x);
    Place(7, 0, 4);
    B().boss.attack_frame = 11;
    const int i = Lay(c.x, c.y, 15, 0, 1.0f, 0.0);
    B().bullet.Bullet(i).color = 2;
    Frame();
    const Bullet_obj& b = B().bullet.Bullet(i);
    const double phi = atan2f(static_cast<float>(g2y) - c.y, static_cast<float>(g2x) - c.x);
    EXPECT_EQ(b.color, c.turns ? 0 : 2);
    EXPECT_EQ(b.angle, c.turns ? Boss_main::Turn_toward_7(0.0, phi, kPi * 1 / 40) : 0.0);
    EXPECT_EQ(b.angle == 0.0, !c.turns);
  }
}

// 7_01: speed 5.7 falling by 0.06 a frame below age 60; colour 1 inside the centre's field, 2 out.
TEST_F(ExtraTest, Attack_7_01_BrakeAndField) {
  player = Vec2{192.0f, 440.0f};
  Place(7, 1, 4);
  const Boss_frame f = Frame();
  const int slot = f.bullets[0].slot;
  EXPECT_EQ(f.bullets[0].b.speed, 5.7f - 0.06f);
  EXPECT_EQ(f.bullets[0].b.color, 1) << "the boss stands inside the field at the centre";
  float speed = 5.7f - 0.06f;
  for (int age = 1; age < 24; ++age) {
    Frame();
    speed -= 0.06f;
    ASSERT_EQ(B().bullet.Bullet(slot).speed, speed) << age;
  }
  const Bullet_obj& b = B().bullet.Bullet(slot);
  const double far = std::hypot(b.pos.x - 192.0, b.pos.y - 224.0);
  EXPECT_EQ(b.color, far < 200 ? 1 : 2);
  // A bullet laid outside the field turns colour 2 and keeps its heading.
  const int out = Lay(20.0f, 430.0f, 15, 0, 1.0f, 0.5);
  B().bullet.Bullet(out).frame = 70;
  Frame();
  EXPECT_EQ(B().bullet.Bullet(out).color, 2);
  EXPECT_EQ(B().bullet.Bullet(out).angle, 0.5);
  EXPECT_EQ(B().bullet.Bullet(out).speed, 1.0f) << "no brake from age 60";
}

// 7_05 at m = 200: two rings on two draws, mode 0 then mode 1; a child at its parent's turned heading,
// still until age 50 and at about 3.0 by age 200.
TEST_F(ExtraTest, Attack_7_05_TwoRingsAndChildren) {
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    Place(7, 5, d, 192.0f, 224.0f);
    B().boss.attack_frame = 200;
    SeedRandom(8);
    const int r1 = RandomUpTo(10000), r2 = RandomUpTo(10000);
    SeedRandom(8);
    const Boss_frame f = Frame();
    ASSERT_EQ(f.bullets.size(), 40u);
    std::vector<const Bullet_obj*> parents, children;
    for (const auto& s : f.bullets) (s.b.mode == 2 ? children : parents).push_back(&s.b);
    ASSERT_EQ(parents.size(), 20u);
    EXPECT_EQ(parents[0]->mode, 0);
    EXPECT_EQ(parents[10]->mode, 1);
    EXPECT_EQ(parents[0]->angle, Rand_range_d_of(r1, kTwo_pi) + kPi * 1 / 150);
    EXPECT_EQ(parents[10]->angle, Rand_range_d_of(r2, kTwo_pi) - kPi * 1 / 150);
    EXPECT_EQ(children[0]->angle, parents[0]->angle);
    EXPECT_EQ(children[0]->speed, 0.0f);
    // A child laid by hand, rising from the bottom: still through age 49, then 0.02 a frame.
    const int c = Lay(192.0f, 430.0f, 3, 2, 0.0f, -kHalf_pi);
    B().boss.attack_frame = 1;
    for (int age = 0; age < 50; ++age) Frame();
    EXPECT_EQ(B().bullet.Bullet(c).speed, 0.0f);
    for (int age = 50; age < 200; ++age) Frame();
    EXPECT_NEAR(B().bullet.Bullet(c).speed, 3.0f, 1e-3f);
  }
}

// 7_07: a mine on the field at age 100 bursts where it trembled to, with SE 31 and its flash, and is
// gone in that frame; one that leaves before age 3 never bursts.
TEST_F(ExtraTest, Attack_7_07_Burst) {
  Place(7, 7, 5);
  B().boss.attack_frame = 1;
  const int mine = Lay(100.0f, 200.0f, 18, 0, 0.0f, 0.0);
  B().bullet.Bullet(mine).frame = 100;
  B().bullet.Bullet(mine).color = 7;
  const Boss_frame f = Frame();
  EXPECT_EQ(B().bullet.Bullet(mine).state, 0);
  ASSERT_EQ(f.bullets.size(), 19u);
  ASSERT_EQ(f.flashes.size(), 1u);
  EXPECT_EQ(f.flashes[0].colour, 7);
  EXPECT_EQ(f.flashes[0].x, f.bullets[0].b.pos.x) << "at the trembled position";
  EXPECT_LE(std::fabs(f.flashes[0].x - 100.0f), 2.0f);
  EXPECT_TRUE(f.Sounded(Se_id::E_shot_01));
  EXPECT_EQ(f.draws, 2u + 2u * 19u);
  // Leaving before age 3: a mine at the edge heading out.
  Place(7, 7, 5);
  B().boss.attack_frame = 1;
  const int gone = Lay(2.0f, 200.0f, 18, 0, 200.0f, kPi);
  Frame();
  EXPECT_EQ(B().bullet.Bullet(gone).state, 0) << "erased by the pool's move";
}

// 7_08: the new lance is at 10d - 25 in its spawn call; at age 500 its slot is free and the
// high-water index unchanged.
TEST_F(ExtraTest, Attack_7_08_LanceLife) {
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    player = Vec2{300.0f, 400.0f};
    Place(7, 8, d);
    const Boss_frame f = Frame();
    ASSERT_EQ(f.bullets.size(), 1u);
    EXPECT_EQ(f.bullets[0].b.speed, 10.0f * d - 25);
    EXPECT_EQ(f.bullets[0].b.angle, Aim());
    EXPECT_EQ(f.bullets[0].b.no_erase, 1);
    Place(7, 8, d);
    B().boss.attack_frame = 1;
    const int lance = Lay(200.0f, 200.0f, 19, 0);
    B().bullet.Bullet(lance).frame = 500;
    const int high = B().bullet.high_water;
    ASSERT_EQ(high, lance);
    Frame();
    EXPECT_EQ(B().bullet.Bullet(lance).state, 0);
    EXPECT_EQ(B().bullet.high_water, high);
  }
}

// The first bullets of 7_04, 7_06 and 7_09 at t = 0, exactly, and 7_04's two dark-field circles:
// bullets inside Q1 or Q2 (reach 120) take colour 0, all others 8.
TEST_F(ExtraTest, ExactValuesOfTheFinalBossesArms) {
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    Place(7, 4, d);
    SeedRandom(12);
    const int r = RandomUpTo(10000);
    SeedRandom(12);
    const int far = Lay(20.0f, 224.0f, 15, 0);  // 215 px from Q1 = (192, 94) and Q2 = (192, 354)
    B().bullet.Bullet(far).frame = 5;             // not one of this frame's spawns
    const Boss_frame f4 = Frame();
    ASSERT_GE(f4.bullets.size(), 1u);
    EXPECT_EQ(f4.bullets[0].b.angle, Rand_range_d_of(r, kTwo_pi));
    EXPECT_EQ(f4.bullets[0].b.speed, 3.5f);
    EXPECT_EQ(f4.bullets[0].b.color, 0) << "at the boss, inside Q1";
    EXPECT_EQ(B().bullet.Bullet(far).color, 8);

    Place(7, 6, d);
    const Boss_frame f6 = Frame();
    const Bullet_obj& a = f6.bullets[0].b;
    const double fired = 1 * (kPi * 2 / 5) + 0 * kPi + std::sin((0 + 500) * (kPi * 1 / 500)) * (kPi * 1 / 3);
    EXPECT_EQ(a.angle, fired - std::sin((0 + 5) * (kPi * 1 / 10)) * (kPi * 1 / 8)) << "waved at age 0";
    EXPECT_EQ(a.speed, 8.0f);
    EXPECT_EQ(a.no_erase, 1);
    EXPECT_EQ(f6.bullets[1].b.speed, 10.0f);
    EXPECT_EQ(f6.bullets[1].b.color, 7);

    Place(7, 9, d);
    const Boss_frame f9 = Frame();
    const int n = 8 * d - 12;
    const Bullet_obj& l0 = f9.bullets[n].b;
    const Bullet_obj& l1 = f9.bullets[n + 1].b;
    EXPECT_EQ(l0.angle, Aim() - kPi * 1 / 5 + 0 * (kPi * 2 / 5));
    EXPECT_EQ(l1.angle, Aim() - kPi * 1 / 5 + 1 * (kPi * 2 / 5));
    EXPECT_EQ(l0.kind, 18);
    EXPECT_EQ(l1.speed, 45.0f);
    EXPECT_EQ(f9.bullets.size(), static_cast<size_t>(n + 2 + 2 * (4 * d - 11))) << "both lances ring at once";
    EXPECT_EQ(f9.bullets.back().b.pos.x, B().boss.pos.x);
    EXPECT_EQ(f9.bullets.back().b.pos.y, B().boss.pos.y);
  }
}

}  // namespace
