// The stage-3 boss of characters 0 and 2, its later stage-boss patterns and its row of the attack
// table: what each frame fires over every difficulty, the first bullets' values and their lives.
#include <cmath>

#include "boss_stage3a_probe.h"

namespace {

using Stage3aLate = Stage3aProbe;

// Row 3 holds this boss's ten patterns for characters 0 and 2, the filler in column 10, and never
// one of them for character 1.
TEST_F(Stage3aLate, RowThreeByCharacter) {
  const Boss_main::Attack_op mine[] = {
      &Boss_main::Attack_3a_00, &Boss_main::Attack_3a_01, &Boss_main::Attack_3a_02, &Boss_main::Attack_3a_03,
      &Boss_main::Attack_3a_04, &Boss_main::Attack_3a_05, &Boss_main::Attack_3a_06, &Boss_main::Attack_3a_07,
      &Boss_main::Attack_3a_08, &Boss_main::Attack_3a_09,
  };
  for (int character : {0, 2}) {
    Boss_main& b = Make(kStage, character, 1);
    for (int c = 0; c < 10; ++c) EXPECT_TRUE(b.attack_func[3][c] == mine[c]) << "column " << c;
    EXPECT_TRUE(b.attack_func[3][10] == &Boss_main::Attack_default);
  }
  Boss_main& other = Make(kStage, 1, 1);
  for (int c = 0; c <= 10; ++c) {
    EXPECT_TRUE(other.attack_func[3][c] != nullptr);
    for (const Boss_main::Attack_op op : mine) EXPECT_FALSE(other.attack_func[3][c] == op) << "column " << c;
  }
}

// 3a_05: a random pair every 19 - 3d frames, five spiral bullets on every frame, no flash at all;
// the spiral's outward windows request SE 31 only.
bool Outward(int t) {
  const int c = t % 100;
  return c <= 4 || (c >= 31 && c <= 35) || (c >= 61 && c <= 65) || (c >= 91 && c <= 95);
}

TEST_F(Stage3aLate, SpiralEveryFramePairsOnTheirCycle) {
  for (int d = 0; d <= 3; ++d) {
    Check_firing(5, d, 240, [&](int t, B_Bullet&) {
      Volley_count v{5, 0, 0, !Outward(t), true};
      if (t % (19 - 3 * d) == 0) v += Volley_count{2, 2, 0, false, true};
      return v;
    });
  }
}

// The arms' headings and modes through the cycle; at 42 they stop, at 200 they turn about: the
// outward ones (mode 1) fly on backward, dark; the others come back inward, additive.
TEST_F(Stage3aLate, SpiralArmsStopAndTurnAbout) {
  const int d = 2;
  Place(kStage, 5, d);
  B().boss.attack_frame = 30;
  const struct {
    int t, mode;
  } cases[] = {{30, 0}, {31, 1}, {35, 1}, {36, 0}, {60, 0}, {61, 1}, {95, 1}, {96, 0}, {100, 1}, {104, 1}, {105, 0}};
  for (const auto& c : cases) {
    B().boss.attack_frame = c.t;
    const Boss_frame f = Frame();
    std::vector<const Bullet_obj*> arms;
    for (const Boss_spawn& s : f.bullets)
      if (s.b.kind == 15) arms.push_back(&s.b);
    ASSERT_EQ(arms.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(arms[i]->mode, c.mode) << "t " << c.t;
      EXPECT_EQ(arms[i]->angle, c.t * (kTwo_pi / (740 - 80 * d)) + i * (kPi * 2 / 5) + kPi / 10);
      EXPECT_EQ(arms[i]->min_age, 100);
    }
  }
  const int in = Put(150.0f, 200.0f, 15, 0, 200);
  const int out = Put(250.0f, 200.0f, 15, 1, 200);
  const int stop = Put(200.0f, 250.0f, 15, 1, 42);
  B().bullet.Bullet(in).angle = 0.5;
  B().bullet.Bullet(out).angle = 0.5;
  B().boss.attack_frame = 50;
  Frame();
  const Bullet_obj& i = B().bullet.Bullet(in);
  const Bullet_obj& o = B().bullet.Bullet(out);
  EXPECT_EQ(i.angle, 0.5 + kPi);
  EXPECT_EQ(o.angle, 0.5 + kPi);
  EXPECT_EQ(i.speed, 3.0f);
  EXPECT_EQ(o.speed, -3.0f);
  EXPECT_EQ(i.blend, 1.0f);
  EXPECT_EQ(o.blend, 0.0f);
  EXPECT_EQ(i.color, 0);
  EXPECT_EQ(o.color, 7);
  EXPECT_EQ(B().bullet.Bullet(stop).speed, 0.0f);
}

// 3a_06: five bullets, one draw each, no flash, in the first 10d + 70 frames of every 150 on every
// (4 - d)-th frame.
TEST_F(Stage3aLate, AimedVolleysInTheirWindow) {
  for (int d = 0; d <= 3; ++d) {
    Check_firing(6, d, 320, [&](int t, B_Bullet&) {
      if (t % 150 <= 10 * d + 70 && t % (4 - d) == 0) return Volley_count{5, 5, 0, false, true};
      return Volley_count{};
    });
  }
}

// The heading pi x sin(t pi/8) / (100t + 5) + aim - pi/120 + pi/600 + a draw, in that order; the
// bullet settles at 5 and falls on the player at 100 at speed d + 3.
TEST_F(Stage3aLate, AimedVolleyBulletsSettleAndFall) {
  const int d = 3;
  Place(kStage, 6, d);
  player = Vec2{120.0f, 390.0f};
  B().boss.attack_frame = 3;
  const std::vector<int> r = Pinned_draws(5);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 5u);
  const int t = 3;
  for (int i = 0; i < 5; ++i) {
    const double wobble = kPi * std::sin(t * (kPi / 8)) / (100 * t + 5);
    EXPECT_EQ(f.bullets[i].b.angle, wobble + Aim() - kPi / 120 + kPi / 600 + Rand_range_d_of(r[i], kPi / 20));
    EXPECT_EQ(f.bullets[i].b.speed, 13.5f);
  }
  const int k = f.bullets[0].slot;
  const Bullet_obj& b = B().bullet.Bullet(k);
  for (int n = 1; n < 6; ++n) Frame();
  EXPECT_EQ(b.kind, 10);
  EXPECT_EQ(b.speed, 0.0f);
  while (b.frame < 100) Frame();
  const Vec2 at = b.pos;
  Frame();
  EXPECT_EQ(b.kind, 17);
  EXPECT_EQ(b.color, 0);
  EXPECT_EQ(b.speed, 6.0f);
  EXPECT_EQ(b.angle, Aim_from(at));
}

// 3a_07: d + 7 bullets on even frames of the first 51 of every 150 (heading, speed each), a flash on
// the first; a mode-0 bullet draws once more at age 250.
TEST_F(Stage3aLate, BurstsAndTheirLateRelaunch) {
  for (int d = 0; d <= 3; ++d) {
    int relaunches = 0;
    Check_firing(7, d, 320, [&](int t, B_Bullet& pool) {
      Volley_count v;
      if (t % 2 == 0 && t % 150 <= 50) v = Volley_count{d + 7, 2 * (d + 7), 1, false, true};
      const int late = Count_live(pool, [](const Bullet_obj& b) { return b.mode == 0 && b.frame == 250; });
      relaunches += late;
      v.draws += late;
      return v;
    });
    EXPECT_GT(relaunches, 0) << "d " << d;
  }
}

// Burst bullets leave away from the player (pi - pi/50 each side of straight back); every fourth is
// mode 0 and lives through three relaunches: aimed at 100, stopped and turned at 120, random at 250.
TEST_F(Stage3aLate, BurstBulletsLives) {
  const int d = 1;
  Place(kStage, 7, d);
  const std::vector<int> r = Pinned_draws(4);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 8u);
  EXPECT_EQ(f.bullets[0].b.angle, Aim() - kPi + Rand_range_d_of(r[0], 3.07876080051722));
  EXPECT_EQ(f.bullets[0].b.speed, static_cast<float>(Rand_range_d_of(r[1], 25) + 42));
  EXPECT_EQ(f.bullets[1].b.angle, Aim() - kPi + Rand_range_d_of(r[2], 3.07876080051722));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f.bullets[i].b.mode, i % 4 == 0 ? 0 : 1);
  // A hand-placed pair away from the volleys' bullets.
  B().boss.attack_frame = 51;  // no volleys until t = 150
  const int zero = Put(100.0f, 300.0f, 3, 0, 100);
  const int one = Put(300.0f, 300.0f, 3, 1, 100);
  player = Vec2{200.0f, 420.0f};
  Frame();
  const Bullet_obj& a = B().bullet.Bullet(zero);
  const Bullet_obj& b = B().bullet.Bullet(one);
  EXPECT_EQ(a.speed, d * 0.6666667f + 4);
  EXPECT_EQ(a.angle, Aim_from(Vec2{100.0f, 300.0f}));
  EXPECT_EQ(b.angle, Aim_from(Vec2{300.0f, 300.0f}));
  EXPECT_EQ(a.kind, 12);
  while (a.frame < 120) Frame();
  const Vec2 at = a.pos;
  Frame();
  EXPECT_EQ(a.speed, 0.0f);
  EXPECT_EQ(a.kind, 3);
  EXPECT_EQ(a.color, 0);
  EXPECT_EQ(a.angle, Aim_from(at));
  EXPECT_EQ(b.kind, 12) << "mode 1 keeps flying";
  while (a.frame < 250) Frame();
  const std::vector<int> s = Pinned_draws(1);
  const Boss_frame g = Frame();
  EXPECT_EQ(g.draws, 1u);
  EXPECT_EQ(a.angle, Rand_range_d_of(s[0], kTwo_pi));
  EXPECT_EQ(a.speed, 0.1f * d + 1.7f);
  EXPECT_EQ(a.kind, 12);
}

// 3a_08: S drawn every 80 - 10d frames (the only draw); from t = 200 the slow rings of thirty and
// ten on t mod (89 - 13d) = 10, and 0 or 20; twin rings of ten in the first 20d + 41 frames of 200.
TEST_F(Stage3aLate, RingsAroundSAndTwinRings) {
  for (int d = 0; d <= 3; ++d) {
    Check_firing(8, d, 420, [&](int t, B_Bullet&) {
      Volley_count v;
      if (t % (80 - 10 * d) == 0) v.draws = 1;
      const int c = t % (89 - 13 * d);
      if (t >= 200 && c == 10) v += Volley_count{30, 0, 3, true, false};
      if (t >= 200 && (c == 0 || c == 20)) v += Volley_count{10, 0, 1, true, false};
      if (t % 200 <= 20 * d + 40) v += Volley_count{20, 0, 20, false, true};
      return v;
    });
  }
}

// S is drawn on the first frame whatever an earlier fight left, and the slow rings turn about it;
// twin-ring bullets stop at 9 and dart at the player at 50, the slow rings fly on.
TEST_F(Stage3aLate, RingsTurnAboutSAndTwinRingBulletsDart) {
  const int d = 0;
  Place(kStage, 8, d);
  B().angle_3a_08 = 5.0;
  const std::vector<int> r = Pinned_draws(1);
  const Boss_frame first = Frame();
  EXPECT_EQ(B().angle_3a_08, Rand_range_d_of(r[0], kTwo_pi));
  EXPECT_EQ(first.bullets[0].b.angle, kPi / 10);
  EXPECT_EQ(first.bullets[10].b.angle, kPi / 10);
  EXPECT_EQ(first.bullets[11].b.angle, kPi / 5 + kPi / 10);
  const int dart = first.bullets[0].slot;
  for (int n = 1; n < 9; ++n) Frame();
  EXPECT_NE(B().bullet.Bullet(dart).speed, 0.0f);
  Frame();
  EXPECT_EQ(B().bullet.Bullet(dart).speed, 0.0f) << "age 9";
  while (B().bullet.Bullet(dart).frame < 50) Frame();
  const Vec2 at = B().bullet.Bullet(dart).pos;
  Frame();
  EXPECT_EQ(B().bullet.Bullet(dart).speed, 7.0f);
  EXPECT_EQ(B().bullet.Bullet(dart).angle, Aim_from(at));

  // t = 267: 267 mod 89 = 0, a ring of ten about the S of t = 240.
  while (B().boss.attack_frame < 267) Frame();
  const double s = B().angle_3a_08;
  const Boss_frame ring = Frame();
  std::vector<Bullet_obj> slow;
  for (const Boss_spawn& x : ring.bullets)
    if (x.b.mode == 2) slow.push_back(x.b);
  ASSERT_EQ(slow.size(), 10u);
  EXPECT_EQ(slow[0].angle, kPi / 40 + s);
  EXPECT_EQ(slow[3].angle, 3 * (kPi / 5) + kPi / 40 + s);
  EXPECT_EQ(slow[3].color, 7);
  while (B().boss.attack_frame < 277) Frame();
  const Boss_frame three = Frame();
  slow.clear();
  for (const Boss_spawn& x : three.bullets)
    if (x.b.mode == 2) slow.push_back(x.b);
  ASSERT_EQ(slow.size(), 30u);
  EXPECT_EQ(slow[4].angle, kPi / 5 + s + kPi / 40);
  const int k = ring.bullets[0].slot;
  for (int n = 0; n < 20; ++n) Frame();
  EXPECT_EQ(B().bullet.Bullet(k).mode, 2);
  EXPECT_EQ(B().bullet.Bullet(k).speed, 3.0f) << "the slow rings keep their speed";
}

// 3a_09 over a cycle of 50(9 - d): the trio, the rings from d 1, every parent's drops on ages that
// are multiples of 4 - d (one draw per dropped bullet) and each dropped bullet's relaunch at 100.
TEST_F(Stage3aLate, TrioRingsDropsAndRelaunches) {
  for (int d = 0; d <= 3; ++d) {
    const int w = 3 * d + 16;
    int rings = 0;
    Check_firing(9, d, 460, [&](int t, B_Bullet& pool) {
      const int c = t % (50 * (9 - d));
      Volley_count v;
      if (c == 0) v += Volley_count{3, 0, 3, true, false};
      if (d >= 1 && c >= 170 && c % 50 == 0) {
        v += Volley_count{w * (d + 3), 0, d + 3, true, false};
        ++rings;
      }
      // The trio's parents drop on their first frame, at age 0.
      const int newborn = c == 0 ? 2 : 0;
      const int dropping =
          newborn + Count_live(pool, [&](const Bullet_obj& b) { return (b.mode == 1 || b.mode == 2) && b.frame % (4 - d) == 0; });
      if (dropping > 0) v += Volley_count{(3 * d + 6) * dropping, (3 * d + 6) * dropping, 0, false, true};
      const int relaunch = Count_live(pool, [](const Bullet_obj& b) { return b.mode == 3 && b.frame == 100; });
      if (relaunch > 0) v += Volley_count{0, relaunch, 0, true, false};
      return v;
    });
    EXPECT_EQ(rings, d == 0 ? 0 : 5 - d) << "d " << d << ": b = 200, 250, ... below the cycle";
  }
}

// The ring starts 2pi/(w div 2) past the aim; a dropped bullet's relaunch aims from where it waits,
// turned about, with a draw in +-13pi/14 at d 0.
TEST_F(Stage3aLate, RingStartsAtTheWholeHalfAndDropsRelaunchAroundTheAim) {
  Place(kStage, 9, 1);
  while (B().boss.attack_frame < 200) Frame();
  const Boss_frame f = Frame();
  // Slots come free in any order, so the first spoke is the slowest bullet of the least heading.
  const Bullet_obj* first = nullptr;
  for (const Boss_spawn& s : f.bullets)
    if (s.b.mode == 4 && s.b.speed == 1.0f && (first == nullptr || s.b.angle < first->angle)) first = &s.b;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->angle, 2.2689280713038422);
  EXPECT_EQ(first->speed, 1.0f);

  Place(kStage, 9, 0);
  B().boss.attack_frame = 1;  // between trios
  const int drop = Put(300.0f, 200.0f, 10, 3, 100);
  B().bullet.Bullet(drop).speed = 0.0f;
  const std::vector<int> r = Pinned_draws(1);
  const Boss_frame g = Frame();
  EXPECT_EQ(g.draws, 1u);
  const Bullet_obj& b = B().bullet.Bullet(drop);
  EXPECT_EQ(b.speed, 3.0f);
  EXPECT_EQ(b.angle, Aim_from(Vec2{300.0f, 200.0f}) + kPi + Rand_range_d_of(r[0], kPi * 13 / 14));
  EXPECT_TRUE(g.Sounded(Se_id::E_shot_00));
}

// At d 0 a parent drops on every fourth frame and turns to the player only then, up to age 48;
// from there on it keeps its heading while the player moves. Mode 2 turns a quarter past the aim.
TEST_F(Stage3aLate, ParentsReaimOnlyOnDroppingFramesWhileYoung) {
  Place(kStage, 9, 0);
  const Boss_frame f = Frame();
  const int one = f.bullets[1].slot, two = f.bullets[2].slot;
  ASSERT_EQ(f.bullets[1].b.mode, 1);
  ASSERT_EQ(f.bullets[2].b.mode, 2);
  int reaims = 0;
  for (int n = 1; n < 80; ++n) {
    player = Vec2{100.0f + 2.0f * n, 400.0f};
    const Bullet_obj& p = B().bullet.Bullet(one);
    const Bullet_obj& q = B().bullet.Bullet(two);
    const int age = p.frame;
    const Vec2 at = p.pos, at2 = q.pos;
    const double before = p.angle, before2 = q.angle;
    Frame();
    // The mode-2 parent flies across the field and is out soon after 50; it is checked till then.
    if (age % 4 == 0 && age <= 50) {
      ++reaims;
      EXPECT_EQ(p.angle, Aim_from(at)) << "age " << age;
      EXPECT_EQ(q.angle, Aim_from(at2) + kHalf_pi);
    } else {
      EXPECT_EQ(p.angle, before) << "age " << age;
      if (age <= 50) {
        EXPECT_EQ(q.angle, before2) << "age " << age;
      }
    }
  }
  EXPECT_EQ(reaims, 12) << "ages 4, 8, ..., 48";
}

}  // namespace
