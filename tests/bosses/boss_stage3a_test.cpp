// The stage-3 boss of characters 0 and 2, its mid-boss and first three stage-boss patterns: what
// each frame fires over every difficulty, the values the first bullets get, and the bullets' lives.
#include <cmath>

#include "boss_stage3a_probe.h"
#include "bosses/attack_vocabulary.h"

namespace {

using Stage3aEarly = Stage3aProbe;

// Every volley of 3a_00: the spray on every frame (x, y, heading, speed drawn per bullet) and a
// mine from every mode-0 bullet whose age is 2 past a multiple of 17 - 3d.
TEST_F(Stage3aEarly, SprayFiresEveryFrameAndOnlyTheFirstBulletSowsMines) {
  for (int d = 0; d <= 3; ++d) {
    int mines = 0;
    Check_firing(0, d, 240, [&](int, B_Bullet& pool) {
      const int drops = Count_live(pool, [&](const Bullet_obj& b) { return b.mode == 0 && b.frame % (17 - 3 * d) == 2; });
      mines += drops;
      return Volley_count{(d + 1) + drops, 4 * (d + 1) + 3 * drops, (d + 1) + drops, false, true};
    });
    EXPECT_GT(mines, 5) << "d " << d;
  }
}

// The first two bullets of a spray and the mine the first one sows, from pinned draws: x before y,
// then heading and speed; the cone left open toward the player is (d + 26) x (pi/30) short of a
// full turn each way.
TEST_F(Stage3aEarly, SprayAndMineTakeTheirDrawsInOrder) {
  const int d = 2;
  Place(kStage, 0, d);
  player = Vec2{250.0f, 380.0f};
  const std::vector<int> r = Pinned_draws(12);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 3u);
  const double cone = (d + 26) * (kPi / 30);
  for (int i = 0; i < 2; ++i) {
    const Bullet_obj& b = f.bullets[i].b;
    EXPECT_EQ(b.pos.x, 192.0f + Rand_range_of(r[4 * i], 20));
    EXPECT_EQ(b.pos.y, 100.0f + Rand_range_of(r[4 * i + 1], 20));
    EXPECT_EQ(b.angle, Aim() + kPi + Rand_range_d_of(r[4 * i + 2], cone));
    EXPECT_EQ(b.speed, static_cast<float>(Rand_range_d_of(r[4 * i + 3], 20) + 35));
    EXPECT_EQ(b.kind, 18);
    EXPECT_EQ(b.color, 0);
    EXPECT_EQ(b.mode, i == 0 ? 0 : 1);
    EXPECT_EQ(b.no_erase, 1);
  }
  EXPECT_NE(f.bullets[0].b.pos.x - 192.0f, f.bullets[0].b.pos.y - 100.0f) << "the pins must tell x from y";
  EXPECT_EQ(f.flashes[0].x, f.bullets[0].b.pos.x);

  // The mine: two frames later the first bullet is 2 frames old.
  const int parent = f.bullets[0].slot;
  Frame();
  const Vec2 at = B().bullet.Bullet(parent).pos;
  const std::vector<int> m = Pinned_draws(3 + 4 * (d + 1));
  const Boss_frame g = Frame();
  ASSERT_EQ(g.bullets.size(), static_cast<size_t>(d + 2));
  const Bullet_obj* mine = nullptr;
  for (const Boss_spawn& s : g.bullets)
    if (s.b.mode == 2) mine = &s.b;
  ASSERT_NE(mine, nullptr);
  const int k = 4 * (d + 1);  // the spray's draws come first
  EXPECT_EQ(mine->pos.x, at.x + Rand_range_of(m[k], 10));
  EXPECT_EQ(mine->pos.y, at.y + Rand_range_of(m[k + 1], 10));
  EXPECT_EQ(mine->angle, Rand_range_d_of(m[k + 2], kTwo_pi));
  EXPECT_EQ(mine->speed, 0.0f);
  EXPECT_EQ(mine->kind, 3);
}

// No spray bullet leaves within (4 - d) x 6 degrees of the player; the mines take any heading and
// drift off once older than 19 frames, 0.01 faster every frame.
TEST_F(Stage3aEarly, SprayLeavesAConeTowardThePlayer) {
  for (int d : {0, 3}) {
    Place(kStage, 0, d);
    const double open = (4 - d) * 6 * kPi / 180;
    double closest = 10.0;
    for (const Boss_frame& f : Run(200))
      for (const Boss_spawn& s : f.bullets) {
        if (s.b.mode == 2) continue;
        const double off = std::remainder(s.b.angle - Aim(), kTwo_pi);
        closest = std::fmin(closest, std::fabs(off));
      }
    EXPECT_GE(closest, open - 1e-9) << "d " << d;
    EXPECT_LT(closest, open + 0.1) << "d " << d << ": the cone's edge is reached";
  }
  const int mine = Put(100.0f, 300.0f, 3, 2, 19);
  B().bullet.Bullet(mine).speed = 0.0f;
  Frame();
  EXPECT_EQ(B().bullet.Bullet(mine).speed, 0.0f);
  Frame();
  Frame();
  EXPECT_EQ(B().bullet.Bullet(mine).speed, 0.01f + 0.01f);
}

// 3a_01: a ring of 4d + 8 every 4(8 - d) frames, one draw per bullet.
TEST_F(Stage3aEarly, RingsFireOnTheirCycle) {
  for (int d = 0; d <= 3; ++d) {
    const int n = 4 * d + 8;
    Check_firing(1, d, 200, [&](int t, B_Bullet&) {
      if (t % (4 * (8 - d)) != 0) return Volley_count{};
      return Volley_count{n, n, 1, false, true};
    });
  }
}

// A ring bullet leaves at 22 and brakes from its first rule pass: 21 + 20 + ... + 1 = 231 pixels,
// then waits; at age 100 it turns 7pi/8 (mode 0 one way, mode 1 the other) and curls by pi/250.
TEST_F(Stage3aEarly, RingBulletsStopWaitAndCurl) {
  const int d = 1;
  Place(kStage, 1, d);
  const std::vector<int> r = Pinned_draws(2);
  const Boss_frame f = Frame();
  const double step = kTwo_pi / (4 * d + 8);
  const int s0 = f.bullets[0].slot, s1 = f.bullets[1].slot;
  EXPECT_EQ(f.bullets[0].b.angle, Rand_range_d_of(r[0], step));
  EXPECT_EQ(f.bullets[1].b.angle, step + Rand_range_d_of(r[1], step));
  EXPECT_EQ(f.bullets[0].b.speed, 21.0f) << "after its age-0 rule";
  EXPECT_EQ(f.bullets[1].b.mode, 1);
  const double h0 = f.bullets[0].b.angle, h1 = f.bullets[1].b.angle;
  for (int n = 1; n < 22; ++n) Frame();
  const Bullet_obj& a = B().bullet.Bullet(s0);
  EXPECT_EQ(a.speed, 0.0f);
  EXPECT_NEAR(std::hypot(a.pos.x - 192.0f, a.pos.y - 100.0f), 231.0, 1e-3);
  const Vec2 stopped = a.pos;
  for (int n = 22; n <= 100; ++n) Frame();
  EXPECT_EQ(a.pos.x, stopped.x + static_cast<float>(std::cos(a.angle)) * 2.0f);
  EXPECT_EQ(a.angle, h0 + kPi * 7 / 8);
  EXPECT_EQ(B().bullet.Bullet(s1).angle, h1 - kPi * 7 / 8);
  EXPECT_EQ(a.color, 0);
  Frame();
  EXPECT_EQ(a.angle, h0 + kPi * 7 / 8 + kPi / 250);
  EXPECT_EQ(B().bullet.Bullet(s1).angle, h1 - kPi * 7 / 8 - kPi / 250);
}

// 3a_02: a seed every 2(8 - d) frames (heading, speed), two jitter draws per seed and frame from
// age 3 to 100, and at 100 a burst of 4d + 8 (heading, speed each) with SE 30.
TEST_F(Stage3aEarly, SeedsTrembleAndBurst) {
  for (int d = 0; d <= 3; ++d) {
    const int n = 4 * d + 8;
    int bursts = 0;
    Check_firing(2, d, 260, [&](int t, B_Bullet& pool) {
      Volley_count v;
      if (t % (2 * (8 - d)) == 0) v += Volley_count{1, 2, 1, false, true};
      const int shaking = Count_live(pool, [](const Bullet_obj& b) { return b.mode == 0 && b.frame >= 3 && b.frame <= 100; });
      const int bursting = Count_live(pool, [](const Bullet_obj& b) { return b.mode == 0 && b.frame == 100; });
      bursts += bursting;
      v.draws += 2 * shaking;
      if (bursting > 0) v += Volley_count{n * bursting, 2 * n * bursting, bursting, true, false};
      return v;
    });
    EXPECT_GT(bursts, 5) << "d " << d;
  }
}

// A seed: its heading r x pi / 10000 with no shift, its settling, its last jitter before the burst,
// the burst's values and the seed gone from the pool in that same frame.
TEST_F(Stage3aEarly, SeedBurstsWhereItTrembledAndLeavesThePool) {
  const int d = 3;
  Place(kStage, 2, d);
  const std::vector<int> r = Pinned_draws(2);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 1u);
  const int seed = f.bullets[0].slot;
  EXPECT_EQ(f.bullets[0].b.angle, r[0] * kPi / 10000);
  EXPECT_EQ(f.bullets[0].b.speed, static_cast<float>(Rand_range_d_of(r[1], 30) + 45));
  Frame();
  Frame();
  EXPECT_EQ(B().bullet.Bullet(seed).kind, 10);
  EXPECT_NE(B().bullet.Bullet(seed).speed, 0.0f) << "it stops one frame later";
  Frame();
  EXPECT_EQ(B().bullet.Bullet(seed).speed, 0.0f);
  EXPECT_EQ(B().bullet.Bullet(seed).color, 7);
  while (B().bullet.Bullet(seed).frame < 100) Frame();
  const Vec2 at = B().bullet.Bullet(seed).pos;
  // Frame 100 throws a new seed first (two draws); then the walk meets this seed in slot 0: its
  // jitter, then its burst.
  ASSERT_EQ(B().boss.attack_frame % 10, 0);
  const int n = 4 * d + 8;
  const std::vector<int> b = Pinned_draws(4 + 2 * n + 2 * 20);
  const Boss_frame g = Frame();
  ASSERT_EQ(seed, 0);
  const Vec2 shaken{static_cast<float>(at.x + Rand_range_d_of(b[2], 2)),
                    static_cast<float>(at.y + Rand_range_d_of(b[3], 2))};
  EXPECT_EQ(B().bullet.Bullet(seed).state, 0) << "the seed is gone in its burst frame";
  int burst = 0;
  for (const Boss_spawn& s : g.bullets) {
    if (s.b.mode != 1) continue;
    if (burst == 0) {
      EXPECT_EQ(s.b.pos.x, shaken.x);
      EXPECT_EQ(s.b.pos.y, shaken.y);
      EXPECT_EQ(s.b.angle, Rand_range_d_of(b[4], kTwo_pi));
      EXPECT_EQ(s.b.speed, static_cast<float>(0.1f * d + 1.7f + Rand_range_d_of(b[5], 1)));
    }
    EXPECT_EQ(s.b.kind, burst % 2 == 1 ? 15 : 8);
    EXPECT_NE(s.slot, seed);
    ++burst;
  }
  EXPECT_EQ(burst, n);
  EXPECT_TRUE(g.Sounded(Se_id::E_shot_00));
}

// Seeds thrown off the field near its left edge are removed by the move before they burst: only
// the seeds still in the pool at age 100 burst (the firing check counts them).
TEST_F(Stage3aEarly, SeedsThatLeaveTheFieldNeverBurst) {
  const int d = 0;
  Place(kStage, 2, d, -30.0f, 100.0f);
  int seeds = 0, bursts = 0;
  for (int n = 0; n < 200; ++n) {
    const int t = B().boss.attack_frame;
    const int due = Count_live(B().bullet, [](const Bullet_obj& b) { return b.mode == 0 && b.frame == 100; });
    const Boss_frame f = Frame();
    if (t % 16 == 0 && t < 100) ++seeds;
    int children = 0;
    for (const Boss_spawn& s : f.bullets) children += s.b.mode == 1;
    EXPECT_EQ(children, due * 8) << "t " << t;
    bursts += due;
  }
  EXPECT_GT(bursts, 0);
  EXPECT_LT(bursts, seeds) << "some seeds flew out";
}

// 3a_03: one spiral bullet while a <= 500 (every second frame below d 2), no draws; at age 200 a
// mode-0 bullet draws its new heading and a mode-1 one aims.
TEST_F(Stage3aEarly, SpiralFiresInItsWindowAndRelaunchesAt200) {
  for (int d = 0; d <= 3; ++d) {
    Check_firing(3, d, 600, [&](int t, B_Bullet& pool) {
      const int a = t % 550;
      Volley_count v;
      if (a <= 500 && (d >= 2 || a % 2 == 0)) v = Volley_count{1, 0, 1, false, true};
      v.draws += Count_live(pool, [](const Bullet_obj& b) { return b.mode == 0 && b.frame == 200; });
      return v;
    });
  }
}

// The spiral's heading is (a/10) x (pi/20) x (a/30) in this order, its speed a/10 + 25 in float.
TEST_F(Stage3aEarly, SpiralHeadingKeepsItsOrderOfProducts) {
  Place(kStage, 3, 2);
  Frame();
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 1u);
  EXPECT_EQ(f.bullets[0].b.angle, 0.00052359877559816676);
  EXPECT_EQ(f.bullets[0].b.speed, 25.1f);
  EXPECT_EQ(f.bullets[0].b.mode, 0);
  EXPECT_EQ(Frame().bullets[0].b.mode, 0);
  Frame();
  Frame();
  EXPECT_EQ(Frame().bullets[0].b.mode, 1) << "a = 5";
}

// At age 200 a mode-0 bullet takes r x 2x / 10000 with no shift (x = pi/2 at d 1 and 3, 2pi at d 0
// and 2) and a mode-1 bullet aims at the player from where it is.
TEST_F(Stage3aEarly, RelaunchHeadingsByDifficulty) {
  const double twice_x[] = {kPi * 4, kPi, kPi * 4, kPi};
  for (int d = 0; d <= 3; ++d) {
    Place(kStage, 3, d);
    B().boss.attack_frame = 501;  // outside the spiral's window
    player = Vec2{60.0f, 420.0f};
    const int scatter = Put(200.0f, 150.0f, 3, 0, 200);
    const int aimed = Put(300.0f, 150.0f, 3, 1, 200);
    const std::vector<int> r = Pinned_draws(1);
    const Boss_frame f = Frame();
    EXPECT_EQ(f.draws, 1u);
    const Bullet_obj& s = B().bullet.Bullet(scatter);
    const Bullet_obj& a = B().bullet.Bullet(aimed);
    EXPECT_EQ(s.angle, r[0] * twice_x[d] / 10000) << "d " << d;
    EXPECT_EQ(a.angle, Aim_from(Vec2{300.0f, 150.0f}));
    EXPECT_EQ(s.speed, 0.2f * d + 1.4f);
    EXPECT_EQ(s.kind, 12);
    EXPECT_EQ(a.kind, 12);
    EXPECT_EQ(s.color, 7);
    EXPECT_EQ(a.color, 0);
  }
}

// 3a_04: a ring of 15d + 35 every 200 frames (heading, speed each); at age 30 every mode-0 bullet
// splits: its own speed, then one draw per new bullet, SE 30, no flash. The probe sees the parent
// among the frame's new bullets, since its age restarts.
TEST_F(Stage3aEarly, RingsSplitAtAge30) {
  for (int d = 0; d <= 3; ++d) {
    const int n = 15 * d + 35;
    int splits = 0;
    Check_firing(4, d, 260, [&](int t, B_Bullet& pool) {
      Volley_count v;
      if (t % 200 == 0) v = Volley_count{n, 2 * n, 1, true, false};
      const int split = Count_live(pool, [](const Bullet_obj& b) { return b.mode == 0 && b.frame == 30; });
      splits += split;
      if (split > 0) v += Volley_count{3 * split, 3 * split, 0, true, false};
      return v;
    });
    EXPECT_GT(splits, 0) << "d " << d;
  }
}

// A split with a free slot below the parent: the parent and the new bullet in a later slot get their
// first +0.1 in the split frame and 6d + 53 in all; the one in the earlier slot starts a frame later.
TEST_F(Stage3aEarly, SplitBulletsRiseFor6dPlus53Frames) {
  for (int d = 0; d <= 3; ++d) {
    Place(kStage, 4, d);
    B().boss.attack_frame = 1;  // no ring for 199 frames
    const int below = Put(100.0f, 200.0f, 10, 5, 0);
    const int parent = Put(192.0f, 200.0f, 10, 0, 30);
    B().bullet.Delete_force(below);
    const std::vector<int> r = Pinned_draws(3);
    const Boss_frame f = Frame();
    EXPECT_EQ(f.draws, 3u);
    EXPECT_EQ(f.flashes.size(), 0u);
    EXPECT_TRUE(f.Sounded(Se_id::E_shot_00));
    const int later = parent + 1;
    const Bullet_obj& p = B().bullet.Bullet(parent);
    const Bullet_obj& up_left = B().bullet.Bullet(below);
    const Bullet_obj& up_right = B().bullet.Bullet(later);
    EXPECT_EQ(p.angle, kHalf_pi);
    EXPECT_EQ(up_left.angle, kPi * 3 / 4) << "the first new bullet takes the free slot";
    EXPECT_EQ(up_right.angle, kPi / 4);
    EXPECT_EQ(p.speed, static_cast<float>(-3 - Rand_range_d_of(r[0], 2)) + 0.1f);
    EXPECT_EQ(up_left.speed, static_cast<float>(-3 - Rand_range_d_of(r[1], 2)));
    EXPECT_EQ(up_right.speed, static_cast<float>(-3 - Rand_range_d_of(r[2], 2)) + 0.1f);
    EXPECT_EQ(p.mode, 1);
    EXPECT_EQ(p.kind, 12);
    EXPECT_EQ(up_left.kind, 12);
    EXPECT_EQ(up_left.color, 7);
    int rises[3] = {1, 0, 1};
    for (int n = 0; n < 80; ++n) {
      const float before[3] = {p.speed, up_left.speed, up_right.speed};
      Frame();
      rises[0] += p.speed != before[0];
      rises[1] += up_left.speed != before[1];
      rises[2] += up_right.speed != before[2];
    }
    EXPECT_EQ(rises[0], 6 * d + 53) << "d " << d;
    EXPECT_EQ(rises[1], 6 * d + 52) << "d " << d;
    EXPECT_EQ(rises[2], 6 * d + 53) << "d " << d;
  }
}

}  // namespace
