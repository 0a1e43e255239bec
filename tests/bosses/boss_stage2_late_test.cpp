// The stage-2 boss's last four patterns (the flickering aimed volleys, the orbiters round a homing
// anchor, the swinging crosses, the columns with rain and fountains): when each volley fires and
// what it spawns, the exact values of first bullets, the order of the random draws, and the cases
// that are easy to get wrong.
#include <cmath>
#include <set>

#include "boss_stage2_firing.h"
#include "shell/circle.h"
#include "shell/stg_set.h"

namespace {

using Stage2LateTest = Stage2Probe;

Volley Model_2_04(int d, int t) {
  Volley v;
  const int fan = (d + 7) * (d + 1), streams = (d + 7) * (d >= 2 ? 4 : 3);
  if (t % (6 * d + 43) == 0) v.Add(fan, fan, fan, true, false);
  if (t % (12 * d + 86) == 0) v.Add(streams, 0, streams, true, false);
  if (t % 5 == 0) v.Add(27, 0, 27, false, true);
  return v;
}

Volley Model_2_05(int d, int t) {
  Volley v;
  if (t % (60 - 10 * d) == 0) v.Add(10 * (d + 1), 0, d + 1, false, true);
  const int orbiters = d == 0 ? 8 : d == 3 ? 24 : 16;
  if (t % (190 - 30 * d) == 0) v.Add(orbiters, orbiters, orbiters, true, false);
  return v;
}

Volley Model_2_06(int d, int t) {
  Volley v;
  const int s = t % 200;
  if (t >= 100 && s == 0) v.Add(10 * (d + 2), 10 * (d + 2), d + 2, true, false);
  if (t >= 100 && 100 <= s && s < 130 && t % 4 == 0) v.Add(d + 7, d + 7, 1, false, true);
  if (t > 50 && t % 20 == 0) v.Add(4 * d + 8, 3 * (4 * d + 8), 1, true, false);
  if (t % 2 == 0) v.Add(24, 0, 24, false, true);
  return v;
}

Volley Model_2_07(int d, int t) {
  Volley v;
  if (t % 4 == 0) v.Add(t < 20 ? 4 : 8, 0, 1, false, true);
  if (t >= 100 && t % (d + 1) == 0) v.Add(1, 2, 1, false, true);
  if (t >= 200 && t % 100 == 0) v.Add(12 * (d + 2), 0, d + 2, true, false);
  if (t >= 100 && t % (11 - d) == 0) v.Add(1, 1, 1, false, true);
  return v;
}

TEST_F(Stage2LateTest, EachVolleyOfTheLastFourPatternsFiresOnItsFramesWithItsBulletsDrawsAndFlashes) {
  const Firing_row rows[] = {
      {4, 300, Model_2_04},
      {5, 400, Model_2_05},
      {6, 420, Model_2_06},
      {7, 320, Model_2_07},
  };
  for (const Firing_row& row : rows) Check_firing(row);
}

// All three volleys fire at t = 0; the nine-way bullets sway from their first pass.
TEST_F(Stage2LateTest, AimedVolleysNineWayBulletLeavesItsFirstFrameExactly) {
  Place(2, 4, 0);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 7u + 21u + 27u);
  const Bullet_obj& b = f.bullets[28].b;
  EXPECT_EQ(b.kind, 15);
  EXPECT_EQ(b.mode, 0);
  EXPECT_EQ(b.angle, 1.5749582598040184);  // spawned at 1.3935783233807533
  EXPECT_EQ(b.speed, 10.0f);
  EXPECT_EQ(b.color, 4);  // by c40 at age 0
  for (const Boss_spawn& s : f.bullets) EXPECT_EQ(s.b.blend, 3.0f);
}

// Every bullet flickers, so the pool's draw takes one number per live bullet, after the pattern's.
TEST_F(Stage2LateTest, AimedVolleysDrawOneNumberPerLiveBulletInThePoolDraw) {
  Place(2, 4, 0);
  Run(43);
  const Boss_frame f = Frame(true);  // t = 43: the second fan ring, with its 7 draws
  ASSERT_EQ(f.t, 43);
  EXPECT_EQ(f.draws, 7u);
  int live = 0;
  for (int i = 0; i <= B().bullet.high_water; ++i) live += B().bullet.Bullet(i).state > 0;
  EXPECT_GT(live, 100);
  EXPECT_EQ(f.draw_draws, static_cast<uint64_t>(live));
}

// The mode-0 orbiter of t = 0, placed at t = 1 on the anchor, which stands at (192, 108).
TEST_F(Stage2LateTest, OrbiterIsPlacedOnTheAnchorWithFloatSines) {
  Boss_main& b = Place(2, 5, 0);
  const Boss_frame f = Frame();
  int slot = -1;
  for (const Boss_spawn& s : f.bullets)
    if (s.b.kind == 8 && s.b.mode == 0) slot = s.slot;
  ASSERT_GE(slot, 0);
  Frame();
  EXPECT_EQ(b.anchor_x, 192.0f);
  EXPECT_EQ(b.anchor_y, 108.0f);
  const Bullet_obj& o = b.bullet.Bullet(slot);
  EXPECT_EQ(o.pos.x, 201.270508f);
  EXPECT_EQ(o.pos.y, 136.531693f);
  EXPECT_EQ(o.angle, -0.3141592653589);

  // Frame by frame every inner orbiter's sine is rounded to float before it scales the radius;
  // over these frames that differs from rounding the whole double sum now and then. The player
  // moves to the left edge: the anchor leaves whole pixels and nears x = 0, where a float's steps
  // are fine enough to show the difference.
  player = Vec2{10.0f, 130.0f};
  int samples = 0, told_apart = 0;
  for (int k = 0; k < 97; ++k) {
    Frame();
    for (int i = 0; i <= b.bullet.high_water; ++i) {
      const Bullet_obj& p = b.bullet.Bullet(i);
      if (p.state == 0 || p.kind != 8) continue;
      const double a = (p.frame - 1) * (kPi / 10) + p.mode * (kPi / 5);
      const float x = b.anchor_x + static_cast<float>(std::sin(a)) * 30.0f;
      const float y = b.anchor_y + static_cast<float>(std::cos(a)) * 30.0f;
      ASSERT_EQ(p.pos.x, x) << "t " << k + 2 << " mode " << p.mode;
      ASSERT_EQ(p.pos.y, y) << "t " << k + 2 << " mode " << p.mode;
      ++samples;
      told_apart += x != static_cast<float>(b.anchor_x + std::sin(a) * 30.0) ||
                    y != static_cast<float>(b.anchor_y + std::cos(a) * 30.0);
    }
  }
  EXPECT_GT(samples, 200);
  EXPECT_GT(told_apart, 0);
}

// Orbiter rings by difficulty: inner (modes 0-7); middle (10-17) from d = 1; outer (20-27) at d = 3.
TEST_F(Stage2LateTest, OrbiterRingsGrowWithTheDifficulty) {
  const std::set<int> inner{0, 1, 2, 3, 4, 5, 6, 7};
  for (int d = 0; d <= 3; ++d) {
    Place(2, 5, d);
    std::set<int> want = inner;
    for (int k = 0; k < 8; ++k) {
      if (d >= 1) want.insert(k + 10);
      if (d == 3) want.insert(k + 20);
    }
    std::set<int> modes;
    for (const Boss_spawn& s : Frame().bullets)
      if (s.b.kind == 8) modes.insert(s.b.mode);
    EXPECT_EQ(modes, want) << "d " << d;
  }
}

// The anchor homes and flies away; when it restarts at the boss every live orbiter is back around
// it, on its ring.
TEST_F(Stage2LateTest, OrbitersJumpBackAroundTheBossWhenTheAnchorRestarts) {
  Boss_main& b = Place(2, 5, 0);
  player = Vec2{380.0f, 430.0f};  // far down the diagonal: the orbiters stay in the field
  Run(100);
  const float far_x = b.anchor_x, far_y = b.anchor_y;
  EXPECT_GT(std::hypot(far_x - 192.0f, far_y - 100.0f), 300.0f);
  Frame();  // t = 100
  EXPECT_LT(std::hypot(b.anchor_x - 192.0f, b.anchor_y - 100.0f), 4.001f);
  int orbiters = 0;
  for (int i = 0; i <= b.bullet.high_water; ++i) {
    const Bullet_obj& o = b.bullet.Bullet(i);
    if (o.state == 0 || o.kind != 8) continue;
    ++orbiters;
    EXPECT_NEAR(std::hypot(o.pos.x - b.anchor_x, o.pos.y - b.anchor_y), 30.0, 1e-3) << "slot " << i;
  }
  EXPECT_GT(orbiters, 0);
}

// Before t = 51 only the crosses fire, on every even frame from the first.
TEST_F(Stage2LateTest, CrossesAloneFireBeforeFrameFiftyOne) {
  Place(2, 6, 3);
  const std::vector<Boss_frame> log = Run(51);
  std::vector<int> even;
  for (int t = 0; t <= 50; t += 2) even.push_back(t);
  EXPECT_EQ(Frames_of(log), even);
  for (const Boss_frame& f : log) {
    EXPECT_EQ(f.bullets.size(), 24u);
    for (const Boss_spawn& s : f.bullets) EXPECT_EQ(s.b.kind, 15);
  }
}

// The random ring draws colour, heading offset and speed for each bullet in turn; the speed is
// 2 + a double term, rounded once into the float.
TEST_F(Stage2LateTest, RandomRingDrawsColourHeadingAndSpeedBulletByBullet) {
  Place(2, 6, 1);
  player = Vec2{260.0f, 390.0f};
  Run(60);
  SeedRandom(99);
  const Boss_frame f = Frame();  // t = 60
  ASSERT_EQ(f.draws, 36u);
  SeedRandom(99);
  const double e = kTwo_pi / 12;
  int i = 0;
  for (const Boss_spawn& s : f.bullets) {
    if (s.b.kind != 3) continue;
    const int colour = 3 + RandomUpTo(1);
    const double heading = i * e + Aim() + Rand_range_d(e);
    const float speed = static_cast<float>(2 + Rand_range_d(1.0));
    EXPECT_EQ(s.b.color, colour) << i;
    EXPECT_EQ(s.b.angle, heading) << i;
    EXPECT_EQ(s.b.speed, speed) << i;
    ++i;
  }
  EXPECT_EQ(i, 12);
}

// Before t = 20 a column volley is bullets 1, 2, 7 and 8 of the table; from t = 20 all eight.
TEST_F(Stage2LateTest, ColumnsHaveOnlyTheirOuterBulletsBeforeFrameTwenty) {
  Place(2, 7, 2);
  const auto modes = [](const Boss_frame& f) {
    std::vector<int> out;
    for (const Boss_spawn& s : f.bullets) out.push_back(s.b.mode);
    return out;
  };
  EXPECT_EQ(modes(Frame()), (std::vector<int>{7, 4, 6, 5}));
  Run(19);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.t, 20);
  EXPECT_EQ(modes(f), (std::vector<int>{7, 4, 1, 0, 0, 1, 6, 5}));
  ASSERT_EQ(f.flashes.size(), 1u);
  EXPECT_EQ(f.flashes[0].x, 350.0f);
  EXPECT_EQ(f.flashes[0].y, -40.0f);
}

// The rain draws its x, then its speed; one drawn exactly on the centre line slants left.
TEST_F(Stage2LateTest, RainDrawsItsPlaceThenItsSpeedAndSlantsTowardTheCentreLine) {
  // Seeds whose first draw of 0..10000 is 5000 (x = 192, the centre) and 4999 (just left of it).
  int centre_seed = -1, left_seed = -1;
  for (int s = 1; s < 2000000 && (centre_seed < 0 || left_seed < 0); ++s) {
    SeedRandom(s);
    const int r = RandomUpTo(10000);
    if (r == 5000 && centre_seed < 0) centre_seed = s;
    if (r == 4999 && left_seed < 0) left_seed = s;
  }
  ASSERT_GE(centre_seed, 0);
  ASSERT_GE(left_seed, 0);
  const struct {
    int seed;
    double heading;
  } cases[] = {{centre_seed, kPi * 3 / 4}, {left_seed, kPi / 4}, {4242, -1.0}};
  for (const auto& c : cases) {
    Place(2, 7, 0);
    Run(100);
    SeedRandom(c.seed);
    const Boss_frame f = Frame();  // t = 100: columns, then the first rain
    SeedRandom(c.seed);
    const float x = static_cast<float>(384.0f * 0.5 + Rand_range_d(200.0));
    const float speed = static_cast<float>(2.5 + Rand_range_d(1.0));
    int rain = 0;
    for (const Boss_spawn& s : f.bullets) {
      if (s.b.kind != 10) continue;
      ++rain;
      EXPECT_EQ(s.b.pos.x, x);
      EXPECT_EQ(s.b.pos.y, -20.0f);
      EXPECT_EQ(s.b.speed, speed);
      EXPECT_EQ(s.b.color, 4);
      if (c.heading > 0) {
        EXPECT_EQ(s.b.angle, c.heading) << "seed " << c.seed;
      }
    }
    EXPECT_EQ(rain, 1);
  }
}

// A fountain rises and falls back: its downward velocity grows by a float 0.05 from its age-1 pass
// and is held at 6.
TEST_F(Stage2LateTest, FountainVelocityGrowsFromItsSecondFrameAndHoldsAtSix) {
  Boss_main& b = Place(2, 7, 0);
  Run(110);
  const Boss_frame f = Frame();  // t = 110: the first fountain
  int slot = -1;
  for (const Boss_spawn& s : f.bullets)
    if (s.b.kind == 3) slot = s.slot;
  ASSERT_GE(slot, 0);
  EXPECT_EQ(b.bullet.Bullet(slot).color, 0);
  EXPECT_EQ(b.bullet.Bullet(slot).vel.y, 0.0f);
  Frame();
  EXPECT_EQ(b.bullet.Bullet(slot).vel.y, 0.05f);
  float last = 0.05f;
  int passes = 1;
  while (last < 6.0f && passes < 200) {
    Frame();
    const float v = b.bullet.Bullet(slot).vel.y;
    ASSERT_GT(v, last);
    last = v;
    ++passes;
  }
  EXPECT_EQ(last, 6.0f);
  EXPECT_GE(passes, 119);
  EXPECT_LE(passes, 121);
  Run(5);
  EXPECT_EQ(b.bullet.Bullet(slot).vel.y, 6.0f);
  EXPECT_EQ(b.bullet.Bullet(slot).state, 1);
}

}  // namespace
