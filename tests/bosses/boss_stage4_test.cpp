// The stage-4 boss, columns 0 to 3: when each volley fires, what it spawns and draws, the rules
// its bullets follow, and the bursts made where a frozen bullet stood.
#include <cmath>

#include "boss_stage4_probe.h"
#include "platform/time_random.h"
#include "shell/stg_set.h"

namespace {

using Stage4Test = Row4Probe;

// Spirals on every (4 - d)-th frame, delayed bullets in the two windows; each delayed bullet draws
// three numbers (its smoke) at age 40 and again at 220, nothing else draws.
TEST_F(Stage4Test, Attack_4_00_FiringTable) {
  struct Window { int d, first, last; };  // the second window's first and last delayed bullet
  for (const Window w : {Window{0, 404, 500}, Window{1, 402, 498}, Window{2, 402, 500}, Window{3, 401, 500}}) {
    SCOPED_TRACE(w.d);
    Place(4, 0, w.d);
    int first = -1, last = -1;
    for (int t = 0; t < 1000; ++t) {
      const int rules = Live(1, 40) + Live(1, 220);
      const Row4_frame r = Frame4();
      const int L = t % 800;
      const bool spiral = L % (4 - w.d) == 0;
      const bool delayed = spiral && (L < 100 || (400 < L && L <= 500));
      ASSERT_EQ(r.f.bullets.size(), static_cast<size_t>(spiral + delayed)) << t;
      ASSERT_EQ(r.Mode(0), spiral ? 1 : 0) << t;
      ASSERT_EQ(r.f.flashes.size(), static_cast<size_t>(spiral)) << t;
      ASSERT_EQ(r.smokes, rules) << t;
      ASSERT_EQ(r.f.draws, 3u * rules) << t;
      ASSERT_EQ(r.f.Sounded(Se_id::E_shot_01), rules > 0) << t;
      for (const auto& s : r.f.bullets) EXPECT_EQ(s.b.no_erase, 1);
      if (delayed && L > 400) {
        if (first < 0) first = L;
        last = L;
      }
      if (t == 0) {
        EXPECT_EQ(r.f.bullets.size(), 2u) << "both kinds at t = 0";
      }
    }
    EXPECT_EQ(first, w.first);
    EXPECT_EQ(last, w.last);
  }
}

// The headings in the written steps: (u / 50 * u) * (pi / 75), not u * u * pi / 3750 in one step.
TEST_F(Stage4Test, Attack_4_00_ExactValuesAndTheDelayedBulletsTurns) {
  Place(4, 0, 3);
  const Row4_frame r0 = Frame4();
  const Row4_frame r1 = Frame4();
  ASSERT_EQ(r1.f.bullets.size(), 2u);
  EXPECT_EQ(r1.f.bullets[0].b.mode, 0);
  EXPECT_EQ(r1.f.bullets[0].b.angle, 0.00083775804095706659);
  EXPECT_EQ(r1.f.bullets[0].b.speed, 2.0f);
  EXPECT_EQ(r1.f.bullets[0].b.color, 3);
  EXPECT_EQ(r1.f.bullets[1].b.mode, 1);
  EXPECT_EQ(r1.f.bullets[1].b.angle, 3.1382416214251716);
  EXPECT_EQ(r1.f.bullets[1].b.speed, 3.05f);
  EXPECT_EQ(r1.f.bullets[1].b.color, 4);
  // The delayed bullet of t = 0 (heading pi, speed 3): still at age 40, aimed at age 220.
  int slot = -1;
  for (const auto& s : r0.f.bullets)
    if (s.b.mode == 1) slot = s.slot;
  ASSERT_GE(slot, 0);
  Run(38);  // t = 2 .. 39
  Frame();  // t = 40: age 40
  const Bullet_obj& b = B().bullet.Bullet(slot);
  EXPECT_EQ(b.speed, 0.0f);
  EXPECT_EQ(b.color, 0);
  EXPECT_EQ(b.blend, 1.0f);
  player = Vec2{300.0f, 420.0f};
  Run(179);  // to t = 219
  const Vec2 at = b.pos;
  Frame();   // age 220
  EXPECT_EQ(b.angle, static_cast<double>(atan2f(420.0f - at.y, 300.0f - at.x)));
  EXPECT_EQ(b.speed, 4.0f);
  EXPECT_EQ(b.color, 4);
  EXPECT_EQ(b.blend, 0.0f);
}

// One bullet per volley; a bullet bursts at age 300 into d + 4 with a flash each, drawing three
// (smoke) and then four per new bullet.
TEST_F(Stage4Test, Attack_4_01_FiringTable) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Place(4, 1, d);
    int bursts = 0;
    for (int t = 0; t < 420; ++t) {
      const int k = Live(0, 300);
      const Row4_frame r = Frame4();
      const bool volley = t % (8 - d) == 0;
      ASSERT_EQ(r.Mode(0), volley ? 1 : 0) << t;
      ASSERT_EQ(r.Mode(1), k * (d + 4)) << t;
      ASSERT_EQ(r.f.flashes.size(), static_cast<size_t>(volley + k * (d + 4))) << t;
      ASSERT_EQ(r.f.draws, static_cast<uint64_t>(k * (3 + 4 * (d + 4)))) << t;
      ASSERT_EQ(r.smokes, k) << t;
      bursts += k;
    }
    EXPECT_GT(bursts, 0);
  }
}

// Speeds 3.5, 5 and 6.5 brake by 0.07f a frame and are floored on the pass at ages 50, 71 and 92;
// colour 1 at 270, and at 300 the burst around the bullet and its removal.
TEST_F(Stage4Test, Attack_4_01_BrakesTurnsAndBursts) {
  player = Vec2{192.0f, 440.0f};
  Place(4, 1, 0, 192.0f, 300.0f);  // the bullets fly up: room for the longest brake
  struct Shot { int t; float speed; int stops; };
  for (const Shot s : {Shot{0, 3.5f, 50}, Shot{200, 5.0f, 71}, Shot{400, 6.5f, 92}}) {
    SCOPED_TRACE(s.t);
    while (B().boss.attack_frame < s.t) Frame();
    const Boss_frame f = Frame();
    ASSERT_EQ(f.bullets.size(), 1u);
    const int slot = f.bullets[0].slot;
    const Bullet_obj& b = B().bullet.Bullet(slot);
    EXPECT_EQ(f.bullets[0].b.speed, s.speed - 0.07f) << "braked on its first pass";
    for (int age = 1; age < s.stops; ++age) Frame();
    EXPECT_GT(b.speed, 0.0f);
    EXPECT_EQ(b.color, 4);
    Frame();
    EXPECT_EQ(b.speed, 0.0f);
    EXPECT_EQ(b.color, 3);
  }
  // The first bullet, in slot 0 until it bursts: colour 1 at 270, burst at 300.
  Place(4, 1, 0, 192.0f, 300.0f);
  while (B().boss.attack_frame < 270) Frame();
  EXPECT_EQ(B().bullet.Bullet(0).color, 3);
  const Bullet_obj& first = B().bullet.Bullet(0);
  Frame();
  EXPECT_EQ(first.color, 1);
  while (B().boss.attack_frame < 300) Frame();
  const Vec2 at = first.pos;
  const Row4_frame r = Frame4();
  EXPECT_EQ(r.Mode(1), 4);
  for (const auto& s : r.f.bullets)
    if (s.b.mode == 1) {
      EXPECT_LE(std::fabs(s.b.pos.x - at.x), 10.0f);
      EXPECT_LE(std::fabs(s.b.pos.y - at.y), 10.0f);
    }
  EXPECT_EQ(first.state, 0) << "the burst bullet is freed";
}

// Sweepers at a = 100 and 300, rings on even frames outside the sweepers' windows, bursts of d + 1
// where the second fan crosses frozen bullets: one draw per ring or burst bullet, three per smoke.
TEST_F(Stage4Test, Attack_4_02_FiringTable) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Place(4, 2, d);
    int burst = 0;
    for (int t = 0; t < 800; ++t) {
      const Row4_frame r = Frame4();
      const int a = t % 400;
      const bool ring = a % 2 == 0 && (a < 90 || (120 <= a && a < 290) || a > 320);
      const int sweepers = a == 100 || a == 300 ? 3 : 0;
      ASSERT_EQ(r.Mode(2), ring ? d + 1 : 0) << t;
      ASSERT_EQ(r.Mode(a == 100 ? 0 : 1), sweepers) << t;
      ASSERT_EQ(r.Mode(4) % (d + 1), 0) << t;
      ASSERT_EQ(r.f.flashes.size(), static_cast<size_t>(sweepers + (ring ? d + 1 : 0))) << t;
      ASSERT_EQ(r.f.draws, static_cast<uint64_t>((ring ? d + 1 : 0) + r.Mode(4) + 3 * r.smokes)) << t;
      burst += r.Mode(4);
    }
    EXPECT_GT(burst, 0) << "the second fan burst frozen bullets";
  }
}

// A mode-1 sweeper in slot 1 passes a frozen bullet in slot 0: the burst takes slot 0 itself and
// still comes out where the frozen bullet stood, not at the boss. The smoke comes only when the
// sweeper's age mod 6 is 3. Only a mode-1 sweeper bursts frozen bullets; a mode-0 one leaves them.
TEST_F(Stage4Test, Attack_4_02_BurstWhereTheFrozenBulletStood) {
  struct Case { int d, sweeper_mode, sweeper_age, bursts, draws; };
  for (const Case c : {Case{0, 1, 5, 1, 1}, Case{3, 1, 5, 1, 4}, Case{2, 1, 9, 1, 6}, Case{1, 0, 5, 0, 0}}) {
    SCOPED_TRACE(c.d * 100 + c.sweeper_age);
    Place(4, 2, c.d);
    B().boss.attack_frame = 95;  // no volley
    const int q = Lay(100.0f, 300.0f, 3, 3);
    const int s = Lay(110.0f, 300.0f, c.sweeper_mode == 1 ? 10 : 19, c.sweeper_mode, 4.0f, 0.0);
    B().bullet.Bullet(s).frame = c.sweeper_age;
    ASSERT_EQ(q, 0);
    ASSERT_EQ(s, 1);
    const Row4_frame r = Frame4();
    EXPECT_EQ(r.f.draws, static_cast<uint64_t>(c.draws));
    EXPECT_EQ(r.Mode(4), c.bursts * (c.d + 1));
    if (c.bursts == 0) {
      EXPECT_EQ(B().bullet.Bullet(0).mode, 3) << "still frozen";
      continue;
    }
    EXPECT_EQ(r.f.bullets.front().slot, 0);
    for (const auto& n : r.f.bullets) {
      EXPECT_EQ(n.b.pos.x, 100.0f);
      EXPECT_EQ(n.b.pos.y, 300.0f);
      const Bullet_obj& moved = B().bullet.Bullet(n.slot);
      EXPECT_NEAR(std::hypot(moved.pos.x - 100.0f, moved.pos.y - 300.0f), 2.5, 1e-4);
    }
  }
}

// Rows of 8d + 6 falling bullets (one draw each, one flash), the boss's move at b = 100 (its draws
// apart), three sweepers at b = 105; a stop draws four (the smoke's angle, its offset, the pair)
// when the sweeper's age mod 3 is 0.
TEST_F(Stage4Test, Attack_4_03_FiringTable) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Place(4, 3, d);
    int stops = 0;
    for (int t = 0; t < 450; ++t) {
      const int m = t % 150;
      const uint64_t move = m == 100 ? Move_draws(20.0f, 50.0f, 364.0f, 100.0f) : 0;
      const Row4_frame r = Frame4();
      const bool row = m <= 75 && m % 5 == 0;
      const int n = 8 * d + 6;
      const int spawned_rows = row ? n : 0;
      ASSERT_EQ(r.Mode(1), spawned_rows) << t;
      ASSERT_EQ(r.Mode(0), m == 105 ? 3 : 0) << t;
      ASSERT_EQ(r.f.flashes.size(), static_cast<size_t>((row ? 1 : 0) + (m == 105 ? 3 : 0))) << t;
      ASSERT_EQ(r.f.draws, move + spawned_rows + 4u * r.smokes) << t;
      ASSERT_LE(r.smokes, r.Mode(2)) << t;
      stops += r.Mode(2);
    }
    EXPECT_GT(stops, 0);
  }
}

// Reach 30 - 2d: a bullet 29 px from a still sweeper stops at d = 0 but not at d = 3; one 23 px
// away stops at d = 3. A stopped bullet falls again 100 frames after each stop, faster.
TEST_F(Stage4Test, Attack_4_03_ReachAndRestart) {
  struct Case { int d; float gap; bool stops; };
  for (const Case c : {Case{0, 29.0f, true}, Case{3, 29.0f, false}, Case{3, 23.0f, true}, Case{0, 30.0f, false}}) {
    SCOPED_TRACE(c.d * 100 + c.gap);
    Place(4, 3, c.d);
    B().boss.attack_frame = 110;  // no volley, no move
    Lay(100.0f, 300.0f, 19, 0);
    const int q = Lay(100.0f, 300.0f + c.gap, 3, 1);
    Frame();
    EXPECT_EQ(B().bullet.Bullet(q).mode, c.stops ? 2 : 1);
  }
  // The still sweeper holds a bullet next to it: stopped, restarted 100 frames later and stopped
  // again on the next frame, so it restarts every 101 frames.
  Place(4, 3, 1);
  B().boss.attack_frame = 106;
  Lay(100.0f, 300.0f, 19, 0);
  const int q = Lay(100.0f, 310.0f, 3, 1, 2.5f, kHalf_pi);
  const float fast = 0.3f * 1 + 3.1f;
  std::vector<int> restarts;
  for (int n = 0; n < 250; ++n) {
    Frame();
    const Bullet_obj& b = B().bullet.Bullet(q);
    if (b.mode == 1 && b.speed == fast) restarts.push_back(n);
  }
  EXPECT_EQ(restarts, (std::vector<int>{100, 201}));
}

// A stop by a sweeper of age 0 mod 3: the smoke's heading is drawn first, then its offset in y.
TEST_F(Stage4Test, Attack_4_03_SmokeHeadingBeforeItsOffset) {
  Place(4, 3, 0);
  B().boss.attack_frame = 110;
  Lay(100.0f, 300.0f, 19, 0);
  Lay(100.0f, 310.0f, 3, 1);
  SeedRandom(31);
  const int first = RandomUpTo(10000), second = RandomUpTo(10000);
  SeedRandom(31);
  Frame();
  int puffs = 0;
  for (const auto& e : Effect_main::Get_instance().effects)
    if (e && e->live && e->kind == Effect_kind::Smoke_pair) {
      ++puffs;
      EXPECT_EQ(e->heading, Rand_range_d_of(first, kTwo_pi));
      EXPECT_EQ(e->y, 300.0f + Rand_range_of(second, 10));
    }
  EXPECT_EQ(puffs, 2);
}

// A bomb's cancel spares the no_erase sweepers and clears the rows.
TEST_F(Stage4Test, Attack_4_03_CancelSparesTheSweepers) {
  Place(4, 3, 2);
  Run(106);
  P_Bullet& pool = B().bullet;
  for (int i = 0; i <= pool.high_water; ++i) pool.Cancel(i);
  int sweepers = 0, others = 0;
  for (int i = 0; i <= pool.high_water; ++i) {
    const Bullet_obj& b = pool.Bullet(i);
    if (b.state <= 0) continue;
    (b.mode == 0 && b.kind == 19 ? sweepers : others) += 1;
  }
  EXPECT_EQ(sweepers, 3);
  EXPECT_EQ(others, 0);
}

}  // namespace
