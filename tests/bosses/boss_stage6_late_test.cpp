// The stage-6 boss's gravity patterns: volleys, fields that brake or steer, the walk, the well and
// the three stages of the last card.
#include <cmath>

#include "bosses/boss_aim.h"
#include "pattern_probe.h"
#include "platform/time_random.h"
#include "shell/circle.h"
#include "shell/stg_set.h"
#include "stage/screen_impact.h"

namespace {

class Stage6LateTest : public BossPatternProbe {
 protected:
  int Lay(float x, float y, int mode, float speed, float cruise, double heading = 0.0) {
    P_Bullet& pool = B().bullet;
    const int i = pool.Set(x, y, Bullet_kind(3));
    Bullet_obj& b = pool.Bullet(i);
    b.mode = mode;
    b.speed = speed;
    b.extra[2] = cruise;
    b.angle = heading;
    b.min_age = 2000;
    return i;
  }
  int Live() {
    int n = 0;
    for (int i = 0; i <= B().bullet.high_water; ++i) n += B().bullet.Bullet(i).state > 0;
    return n;
  }
};

// Columns 6 to 8 by d over 200 frames: bullets, draws (with the field images'), flashes.
TEST_F(Stage6LateTest, FiringTables) {
  struct Volley { size_t bullets, draws, flashes; };
  struct Case { int column; Volley (*at)(int t, int d); };
  const Case cases[] = {
      {6, [](int t, int d) {
         const size_t n = (t % 100) % (8 - d) == 0 ? 10 * (d + 2) : 0;
         return Volley{n, 2 * n + 1, n > 0 ? 1u : 0u};
       }},
      {7, [](int t, int d) {
         const size_t n = t % (9 - d) == 0 ? 12 : 0;
         return Volley{n, n + 5, n};
       }},
      {8, [](int t, int d) {
         const int p = t % 200;
         const bool on = p <= 2 * d + 9 || (50 < p && p <= 2 * d + 59) || (100 < p && p <= 2 * d + 109) ||
                         (150 < p && p <= 2 * d + 159);
         const size_t n = on ? d + 7 : 0;
         return Volley{n, 0, n};
       }},
  };
  for (const Case& c : cases)
    for (int d = 0; d <= 3; ++d) {
      SCOPED_TRACE(testing::Message() << "column " << c.column << " d " << d);
      Place(6, c.column, d);
      size_t window_frames = 0;
      for (int t = 0; t < 200; ++t) {
        const Boss_frame f = Frame();
        const Volley v = c.at(t, d);
        ASSERT_EQ(f.bullets.size(), v.bullets) << t;
        ASSERT_EQ(f.draws, v.draws) << t;
        ASSERT_EQ(f.flashes.size(), v.flashes) << t;
        ASSERT_EQ(f.Sounded(Se_id::Laser_0), t == 0 && c.column != 8) << t;
        if (c.column == 8 && t < 50) window_frames += v.bullets > 0;
      }
      if (c.column == 8) {
        EXPECT_EQ(window_frames, static_cast<size_t>(2 * d + 10));
      }
    }
}

// 6_06's first bullet and 6_07's last of the first cross: the heading brought into [0, 2pi) by
// subtracting 2pi, the speed sum in float.
TEST_F(Stage6LateTest, ExactValues) {
  SeedRandom(5);
  int r[4];
  for (int& x : r) x = RandomUpTo(10000);
  Place(6, 6, 1);
  SeedRandom(5);
  Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 30u);
  EXPECT_EQ(f.bullets[0].b.angle, (0 * kTwo_pi) / 30 + Rand_range_d_of(r[0], kPi / 30));
  EXPECT_EQ(f.bullets[0].b.speed, 3.0f + Rand_range_f_of(r[1], 1.5f));
  EXPECT_EQ(f.bullets[0].b.extra[2], f.bullets[0].b.speed);
  EXPECT_EQ(f.bullets[0].b.kind, 3);
  Place(6, 7, 2);
  player = Vec2{150.0f, 400.0f};
  SeedRandom(5);
  f = Frame();
  ASSERT_EQ(f.bullets.size(), 12u);
  double h = 3 * kHalf_pi + Aim() + 0 * (kPi / 200);
  h += Rand_range_d_of(r[3], kPi / 400);
  ASSERT_GE(h, kTwo_pi);
  EXPECT_EQ(f.bullets[3].b.angle, h - 6.283185307178);
  EXPECT_EQ(f.bullets[3].b.speed, 0.4f * 2 + 2.3f);
  for (int t = 0; t < 400; ++t)
    for (const auto& s : Frame().bullets) {
      ASSERT_GE(s.b.angle, 0.0) << t;
      ASSERT_LT(s.b.angle, kTwo_pi) << t;
    }
}

// 6_08 at d = 2, rings of 9: (i*2pi)/9 + p*(pi/100) in window 1 and - p*(pi/100) in window 3,
// each curled by pi/10 at age 0 in the same pass (p = 7 and 103, i = 3, 6, 7 tell the orders).
TEST_F(Stage6LateTest, Attack_6_08_ExactValues) {
  struct Case { int p, mode; double sign; };
  for (const Case c : {Case{7, 0, 1.0}, Case{103, 1, -1.0}}) {
    SCOPED_TRACE(c.p);
    Place(6, 8, 2);
    B().boss.attack_frame = c.p;
    const Boss_frame f = Frame();
    ASSERT_EQ(f.bullets.size(), 9u);
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(f.bullets[i].b.angle, i * 2 * kPi / 9 + c.sign * (c.p * (kPi / 100)) + c.sign * (kPi / 10)) << i;
    const Bullet_obj& b = f.bullets[0].b;
    Expect_spawned(b, 192.0f, 100.0f, 2, 15, c.mode);
    EXPECT_EQ(b.speed, 4.0f);
    EXPECT_EQ(b.min_age, 300);
    EXPECT_EQ(b.blend, 1.0f);
  }
}

// 6_09's burst at d = 1: the first ring's i*(pi/20) + (+-pi/40) and 3f + (+-2.5f as a float),
// bullet by bullet (the sum taken in double would round to another float for some draws); the
// first bullets of the first two rings. Unlike the field patterns it requests no SE 6 at t = 0.
TEST_F(Stage6LateTest, Attack_6_09_ExactValues) {
  Place(6, 9, 1);
  const std::vector<int> r = Next_draws(69, 2 * 80 + 2);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 175u);
  int told = 0;
  for (int i = 0; i < 80; ++i) {
    const Bullet_obj& b = f.bullets[i].b;
    EXPECT_EQ(b.angle, i * (kPi / 20) + Rand_range_d_of(r[2 * i], kPi / 40)) << i;
    EXPECT_EQ(b.speed, 3.0f + Rand_range_f_of(r[2 * i + 1], 2.5f)) << i;
    told += b.speed != static_cast<float>(3 + (r[2 * i + 1] * 5.0 / 10000 - 2.5));
  }
  EXPECT_GT(told, 0) << "the draws cannot tell the float sum";
  struct Ring { int at, kind, colour, min_age; };
  for (const Ring g : {Ring{0, 3, 2, 800}, Ring{80, 7, 0, 550}}) {
    const Bullet_obj& b = f.bullets[g.at].b;
    Expect_spawned(b, 192.0f, 100.0f, g.colour, g.kind, 0);
    EXPECT_EQ(b.min_age, g.min_age);
    EXPECT_EQ(b.no_erase, 1);
  }
  EXPECT_EQ(f.bullets[80].b.angle, Rand_range_d_of(r[160], kPi / 40));
  EXPECT_EQ(f.bullets[80].b.speed, 3.0f + Rand_range_f_of(r[161], 2.5f));
  EXPECT_FALSE(f.Sounded(Se_id::Laser_0));
}

// 6_10's first two stages. A1 at d = 1, rings of 12: (i*2pi)/12 + A, A drawn for each ring, the
// ring at t mod 60 = 30 in mode 1; A2 at d = 2 once S1 > 42: ten rings of 9,
// (i*2pi)/9 + j*(pi/200) + A with one A for both volleys of the minute. Every bullet curls by pi/10
// at age 0 in the same pass (it starts outside the field).
TEST_F(Stage6LateTest, Attack_6_10_ExactValuesOfTheFirstStages) {
  Place(6, 10, 1);
  B().boss.hp = B().boss.hp_max = 900;
  B().boss.time_left = 5000;
  std::vector<int> r = Next_draws(610, 3);  // A, the field image's turn, then the second A
  Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 12u);
  EXPECT_EQ(f.draws, 2u);
  EXPECT_EQ(f.flashes.size(), 1u);
  double A = Rand_range_d_of(r[0], kTwo_pi);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f.bullets[i].b.angle, i * 2 * kPi / 12 + A + kPi / 10) << i;
  const Bullet_obj& a1 = f.bullets[0].b;
  Expect_spawned(a1, 192.0f, 100.0f, 2, 21, 0);
  EXPECT_EQ(a1.speed, 4.0f);
  EXPECT_EQ(a1.extra[2], 4.0f);
  EXPECT_EQ(a1.blend, 0.0f);
  B().boss.attack_frame = 30;
  f = Frame();
  ASSERT_EQ(f.bullets.size(), 12u);
  A = Rand_range_d_of(r[2], kTwo_pi);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f.bullets[i].b.angle, i * 2 * kPi / 12 + A - kPi / 10) << i;
  EXPECT_EQ(f.bullets[0].b.mode, 1);

  Place(6, 10, 2);
  B().boss.hp_max = 900;
  B().boss.hp = 600;
  B().boss.time_left = 5000;
  Run(60);  // S1 = 60 after t = 59
  r = Next_draws(611, 1);
  for (const int t : {60, 90}) {
    SCOPED_TRACE(t);
    B().boss.attack_frame = t;
    f = Frame();
    ASSERT_EQ(f.bullets.size(), 90u);
    EXPECT_EQ(f.draws, t == 60 ? 2u : 1u);
    EXPECT_EQ(f.flashes.size(), 9u);
    A = Rand_range_d_of(r[0], kTwo_pi);
    const double curl = t == 60 ? kPi / 10 : -(kPi / 10);
    for (int j = 0; j < 10; ++j)
      for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f.bullets[9 * j + i].b.angle, i * 2 * kPi / 9 + j * (kPi / 200) + A + curl) << j << " " << i;
    const Bullet_obj& b = f.bullets[0].b;
    Expect_spawned(b, 192.0f, 100.0f, 2, 3, t == 60 ? 0 : 1);
    EXPECT_EQ(b.speed, 4.0f);
    EXPECT_EQ(b.extra[2], 4.0f);
    EXPECT_EQ(b.blend, 1.0f);
  }
}

// The field's reach is 65, 60, 55, 50 by d (6_06 and 6_07), 50 in 6_10; inside brakes, outside
// recovers.
TEST_F(Stage6LateTest, FieldReachAndBraking) {
  struct Reach { int column, d; float reach; };
  for (const Reach c : {Reach{6, 0, 65}, Reach{6, 3, 50}, Reach{7, 1, 60}, Reach{7, 2, 55}, Reach{10, 0, 50},
                        Reach{10, 3, 50}}) {
    SCOPED_TRACE(testing::Message() << c.column << " d " << c.d);
    for (const float off : {-0.5f, 0.5f}) {
      Place(6, c.column, c.d);
      B().boss.attack_frame = 1;
      B().boss.hp = B().boss.hp_max = 900;
      B().boss.time_left = 5000;
      const float fx = 192.0f + (c.column == 6 ? static_cast<float>(130 * sin(251 * (kPi / 250))) : 0.0f);
      const int i = Lay(fx, 224.0f + c.reach + off, 0, 1.0f, 3.0f, kHalf_pi);
      Frame();
      EXPECT_EQ(B().bullet.Bullet(i).color, off < 0 ? 0 : c.column == 7 ? 1 : c.column == 6 ? 2 : 0) << off;
      EXPECT_EQ(B().bullet.Bullet(i).speed, off < 0 ? 1.0f - 0.15f : 1.0f + 0.05f) << off;
    }
  }
  struct Speed { bool inside; float speed, after; };
  for (const Speed s : {Speed{true, 0.3f, 0.3f - 0.15f}, Speed{true, 0.29f, 3.0f / 10}, Speed{false, 2.0f, 2.05f},
                        Speed{false, 3.0f, 3.0f}, Speed{false, 3.5f, 3.0f}}) {
    SCOPED_TRACE(s.speed);
    Place(6, 6, 0);
    B().boss.attack_frame = 1;
    const int i = Lay(190.0f, s.inside ? 224.0f : 400.0f, 0, s.speed, 3.0f);
    Frame();
    EXPECT_EQ(B().bullet.Bullet(i).speed, s.after);
  }
}

// 6_07: a bullet at F3 brakes by a fifth's floor, one outside all five recovers; the walk.
TEST_F(Stage6LateTest, Attack_6_07_FieldsAndWalk) {
  Place(6, 7, 0);
  B().boss.attack_frame = 1;
  const int at_f3 = Lay(192 - 130, 224 + 180, 0, 0.5f, 3.0f);
  const int outside = Lay(300.0f, 300.0f, 0, 1.0f, 3.0f);
  Frame();
  EXPECT_EQ(B().bullet.Bullet(at_f3).color, 0);
  EXPECT_EQ(B().bullet.Bullet(at_f3).speed, 0.6f);
  EXPECT_EQ(B().bullet.Bullet(outside).color, 1);
  EXPECT_EQ(B().bullet.Bullet(outside).speed, 1.05f);

  Place(6, 7, 3);
  std::vector<int> rows;
  for (int t = 0; t < 1250; ++t) {
    Frame();
    if (t % 250 == 0) rows.push_back(B().boss.sprite_row);
    if (t == 249) {
      EXPECT_NEAR(B().boss.pos.x, 192 - 130, 0.01);
      EXPECT_NEAR(B().boss.pos.y, 210, 0.01);
    }
    if (t == 999) {
      EXPECT_NEAR(B().boss.pos.x, 192, 0.05);
      EXPECT_NEAR(B().boss.pos.y, 60, 0.05);
    }
  }
  EXPECT_EQ(rows, (std::vector<int>{2, 1, 1, 2, 2}));
}

// 6_09: the burst at p = 0, the brake to a stop, the pull and the flinging out.
TEST_F(Stage6LateTest, Attack_6_09_Well) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Place(6, 9, d);
    const Boss_frame f = Frame();
    const size_t total[4] = {132, 175, 218, 260}, sevens[4] = {50, 67, 84, 100};
    ASSERT_EQ(f.bullets.size(), total[d]);
    EXPECT_EQ(f.draws, 2 * total[d]);
    EXPECT_EQ(f.flashes.size(), 1u);
    size_t n7 = 0;
    for (const auto& s : f.bullets) {
      n7 += s.b.kind == 7;
      EXPECT_EQ(s.b.no_erase, 1);
      EXPECT_EQ(s.b.min_age, s.b.kind == 3 ? 800 : 550);
    }
    EXPECT_EQ(n7, sevens[d]);
  }
  const int d = 1;
  Place(6, 9, d, 150.0f, 120.0f);
  B().boss.attack_frame = 99;
  Frame();  // the well point: the boss's
  B().boss.attack_frame = 200;
  player = Vec2{300.0f, 400.0f};
  const int stopped = Lay(100.0f, 300.0f, 0, 0.0f, 0.0f);
  const int fast = Lay(200.0f, 300.0f, 0, 5.5f, 0.0f);
  Boss_frame g = Frame();
  const float Y = B().attack_6_09_well_y;  // read at run time: a folded atan2f may round otherwise
  EXPECT_EQ(Y, 120.0f + 0.3f);
  EXPECT_EQ(B().bullet.Bullet(stopped).speed, 0.01f * d + 0.020000001f);
  EXPECT_EQ(B().bullet.Bullet(fast).speed, 5.5f);
  EXPECT_EQ(B().bullet.Bullet(fast).angle, static_cast<double>(atan2f(Y - 300.0f, B().attack_6_09_well_x - 200.0f)));
  EXPECT_EQ(player.x, 300.0f + (150.0f - 300.0f) / 260);
  EXPECT_EQ(player.y, 400.0f + (Y - 400.0f) / 260);
  const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  EXPECT_TRUE(shake.active);
  EXPECT_EQ(shake.amp_x, 2.0f);
  EXPECT_EQ(shake.amp_y, 2.0f);
  EXPECT_EQ(shake.frames, 300);
  EXPECT_FALSE(g.Sounded(Se_id::Charge_2));
  for (int t = 201; t < 549; ++t) {
    g = Frame();
    ASSERT_EQ(g.Sounded(Se_id::Charge_2), t == 210) << t;
  }
  g = Frame();  // p = 549
  EXPECT_EQ(g.draws, static_cast<uint64_t>(Live()));
  EXPECT_TRUE(g.Sounded(Se_id::Burst_01));
  EXPECT_EQ(shake.amp_x, 10.0f);
  EXPECT_EQ(shake.frames, 15);
  SCREEN_IMPACT::Get_instance().Stop();
}

// 6_10's stage by (hp, time_left), told by what the first call does: A1 fires its ring, A2 and B
// count their own frames. Every stage's first call requests SE 6, the next does not.
TEST_F(Stage6LateTest, Attack_6_10_Stages) {
  enum { A1, A2, Bs };
  struct Case { int hp, left, stage; };
  for (const Case c : {Case{900, 5940, A1}, Case{601, 2401, A1}, Case{600, 5000, A2}, Case{900, 2400, A2},
                       Case{300, 5000, Bs}, Case{900, 1200, Bs}, Case{0, 5000, Bs}}) {
    SCOPED_TRACE(testing::Message() << c.hp << ", " << c.left);
    Place(6, 10, 0);
    B().boss.hp_max = 900;
    B().boss.hp = c.hp;
    B().boss.time_left = c.left;
    const Boss_frame f = Frame();
    EXPECT_EQ(f.bullets.size(), c.stage == A1 ? 8u : 0u);
    EXPECT_EQ(B().attack_6_10_s1, c.stage == A2 ? 1.0 : 0.0);
    EXPECT_EQ(B().attack_6_10_s2, c.stage == Bs ? 1.0 : 0.0);
    EXPECT_TRUE(f.Sounded(Se_id::Laser_0));
    EXPECT_FALSE(Frame().Sounded(Se_id::Laser_0));
  }
}

// A drop from A1 straight to B (by hit points or by time) cancels the pool once, at the entry into
// B; A2's counter never starts, and no later frame cancels again (every frame draws only the field
// image's turn, the rings of B flying by then).
TEST_F(Stage6LateTest, Attack_6_10_StraightFromTheFirstStageToTheLast) {
  struct Case { int d, hp, left; };
  for (const Case c : {Case{1, 300, 5000}, Case{2, 900, 1200}}) {
    SCOPED_TRACE(c.d);
    Place(6, 10, c.d);
    B().boss.hp = B().boss.hp_max = 900;
    B().boss.time_left = 5000;
    Run(100);
    const int before = Live();
    ASSERT_GT(before, 0);
    B().boss.hp = c.hp;
    B().boss.time_left = c.left;
    const Boss_frame f = Frame();  // t = 100
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(f.draws, static_cast<uint64_t>(before) + 1);
    EXPECT_EQ(B().attack_6_10_s1, 0.0);
    EXPECT_EQ(B().attack_6_10_s2, 1.0);
    int more = 0;
    for (const Boss_frame& g : Run(150)) more += g.draws != 1;
    EXPECT_EQ(more, 0);
    EXPECT_GT(Live(), 0) << "B's rings flew";
    EXPECT_EQ(B().attack_6_10_s1, 0.0);
  }
}

// A kill in A1, through the phase machine: the last Attack call sees hp <= 0 and runs B, whose
// entry cancels the pool (once); the finale runs on in B, its counter at 1 + k on the finale's
// k-th call, so B's rings may fire from the 50th call on: at it when it falls on t mod 50 = 0 (d = 1),
// else at the next such frame.
TEST_F(Stage6LateTest, Attack_6_10_KillInTheFirstStage) {
  struct Case { int last_call, first_volley; };
  for (const Case c : {Case{50, 50}, Case{51, 99}}) {
    SCOPED_TRACE(c.last_call);
    Make(6, 0, 1);
    Body().phase = 10;
    Bring_in(1);
    Until_state(Phase_state::Attack);
    Step(c.last_call);  // t = 0 .. last_call - 1 in A1
    ASSERT_GT(Live(), 0);
    Damage(Body().hp);
    Step();
    ASSERT_EQ(Body().phase_state, Phase_state::Finale);
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(B().attack_6_10_s1, 0.0);
    EXPECT_EQ(B().attack_6_10_s2, 1.0);
    int first = 0;
    for (int call = 1; call <= 110 && first == 0; ++call) {
      Step();
      if (Live() > 0) first = call;
    }
    EXPECT_EQ(first, c.first_volley);
    EXPECT_EQ(Live(), 34);
  }
}

// A1 -> A2 -> B cancels the pool once at each entry; the first A2 volley waits for S1 > 8d + 26,
// the first B ring for S2 > 50; B's rings are 20, 34, 47, 200 with headings over the float n.
TEST_F(Stage6LateTest, Attack_6_10_CancelsAndFirstVolleys) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Place(6, 10, d);
    B().boss.hp = B().boss.hp_max = 900;
    B().boss.time_left = 5000;
    for (int t = 0; t < 100; ++t) ASSERT_EQ(Frame().bullets.size(), t % 30 == 0 ? 4u * d + 8 : 0u) << t;
    const int before = Live();
    ASSERT_GT(before, 0);
    B().boss.hp = 600;
    Boss_frame f = Frame();  // t = 100, S1 = 1
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(f.draws, static_cast<uint64_t>(before) + 1);
    int first = -1;
    for (int t = 101; t < 300 && first < 0; ++t) {
      f = Frame();
      if (!f.bullets.empty()) {
        first = t;
        EXPECT_EQ(f.bullets.size(), 10u * (d + 7));
        EXPECT_EQ(f.flashes.size(), static_cast<size_t>(d + 7));
      }
    }
    int s1 = 8 * d + 27, expect = 100 + s1 - 1;
    while (expect % 30 != 0) ++expect;
    EXPECT_EQ(first, expect) << "S1 " << s1;
    B().boss.hp = 300;
    const int live = Live();
    const int t0 = B().boss.attack_frame;
    f = Frame();
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(f.draws, static_cast<uint64_t>(live) + 1);
    const int P = 20 * (6 - d);
    const size_t ring[4] = {20, 34, 47, 200};
    first = -1;
    for (int t = t0 + 1; t < t0 + 300 && first < 0; ++t) {
      f = Frame();
      if (!f.bullets.empty()) {
        first = t;
        ASSERT_EQ(f.bullets.size(), ring[d]);
        const double n = d == 3 ? 200.0 : static_cast<double>(13.333333f * d + 20);
        // The bullet i = 1, whatever slot it took, after its curl at age 0 in the same pass.
        const double curl = f.bullets[0].b.mode == 0 ? kPi / 10 : -kPi / 10;
        int second = 0;
        for (const auto& s : f.bullets) second += s.b.angle == (1 * kTwo_pi) / n + curl;
        EXPECT_EQ(second, 1);
      }
    }
    expect = t0 + 50;
    while (expect % (P / 2) != 0) ++expect;
    EXPECT_EQ(first, expect);
  }
}

}  // namespace
