// The stage-2 boss's first four patterns (the mid-boss's columns, the ring and spiral cycle, the
// five-armed spirals, the rings and swaying pairs): when each volley fires and what it spawns, the
// exact values of its first bullets, and the cases that are easy to get wrong.
#include <algorithm>
#include <cmath>
#include <set>

#include "bosses/boss_aim.h"
#include "boss_stage2_firing.h"
#include "shell/circle.h"
#include "shell/stg_set.h"

namespace {

using Stage2Test = Stage2Probe;

Volley Model_2_00(int d, int t) {
  const int m = t % (540 - 100 * d), mb = m - (270 - 50 * d), q = 100 - 10 * d;
  Volley v;
  const auto column = [&](int c) {
    if (t % 3 == 0 && 26 <= c && c <= 149) v.Add(4, 0, 1, true, false);
  };
  const auto stream = [&](int c) {
    if (0 <= c && c < 120) v.Add(3, 3, 3, false, true);
  };
  column(m);
  stream(m);
  column(mb);
  stream(mb);
  if (t > 100 && t % q == 0) v.Add(9 * (d + 2), 0, 3, true, false);
  if (t > 100 && t % q == q / 2) v.Add(3 * (4 * d + 8), 0, 3, true, false);
  if (t > 100) v.se30 = true;
  return v;
}

Volley Model_2_01(int d, int t) {
  const int m = t % 500;
  Volley v;
  v.move = m == 80 || m == 180 || m == 250;
  if (m < 100 && t % 10 == 0) v.Add(10 * (d + 1), 20 * (d + 1), 1, true, false);
  if (130 <= m && m < 180 && t % 5 == 0) v.Add(d == 0 ? 7 : 2 * (d + 7), 0, d == 0 ? 1 : 2, false, true);
  if (d >= 2 && 200 <= m && m <= 249 && t % 5 == 0) v.Add(40, 0, 2, false, true);
  if (280 <= m && m < 480) v.Add(10, 0, 10, false, true);
  return v;
}

Volley Model_2_02(int d, int t) {
  const bool second = t % 1200 >= 600;
  const int rates = d + 1;
  Volley v;
  if (t % (3 * (8 - d)) == 0 && t % 200 >= 100) v.Add(5 * rates, 0, second ? 5 : 5 * rates, true, false);
  if (t % 5 == 0 && t % 200 < 100) v.Add(5 * rates, 0, second ? 0 : 5 * rates, false, true);
  if (second && d == 3) v.se31 = true;
  return v;
}

Volley Model_2_03(int d, int t) {
  const int m = t % (30 * (8 - d));
  Volley v;
  v.move = m == 80;
  if (t % (95 - 15 * d) == 0) v.Add(4 * (4 * d + 8), 0, 4, true, false);
  const int windows[4][3] = {{0, 49, 0}, {30, 79, 1}, {60, 109, 2}, {70, 119, 3}};
  if (t % 5 == 0)
    for (const auto& w : windows)
      if (d >= w[2] && w[0] <= m && m <= w[1]) v.Add(2, 0, 1, false, true);
  return v;
}

TEST_F(Stage2Test, EachVolleyOfTheFirstFourPatternsFiresOnItsFramesWithItsBulletsDrawsAndFlashes) {
  const Firing_row rows[] = {
      {0, 600, Model_2_00},
      {1, 500, Model_2_01},
      {2, 800, Model_2_02},
      {3, 300, Model_2_03},
  };
  for (const Firing_row& row : rows) Check_firing(row);
}

// The column bullets weave from their first rule pass in the frame they are made; the streams
// speed up by a float tenth in the same pass.
TEST_F(Stage2Test, MidBossColumnsAndStreamsLeaveTheirFirstFrameExactly) {
  Place(2, 0, 0);
  const Boss_frame first = Frame();
  ASSERT_EQ(first.bullets.size(), 3u);
  const Bullet_obj& s = first.bullets[0].b;
  EXPECT_EQ(s.pos.x, 183.0f);
  EXPECT_EQ(s.pos.y, -20.0f);
  EXPECT_EQ(s.angle, 1.5707963267945);
  EXPECT_EQ(s.speed, 3.0f + 0.1f);
  EXPECT_EQ(s.mode, 3);

  for (const Boss_spawn& x : first.bullets) {
    EXPECT_TRUE(x.b.color == 3 || x.b.color == 4 || x.b.color == 5) << x.b.color;
    EXPECT_EQ(x.b.min_age, 100);
    EXPECT_EQ(x.b.blend, 1.0f);
  }

  Run(26);
  const Boss_frame f = Frame();  // t = 27, m = 27: the first column
  ASSERT_EQ(f.t, 27);
  ASSERT_GE(f.bullets.size(), 4u);
  const Bullet_obj& c = f.bullets[0].b;
  EXPECT_EQ(c.kind, 15);
  EXPECT_EQ(c.mode, 0);
  EXPECT_EQ(c.pos.x, 182.0f);  // spawned at 172, then 10 * w(10) across
  EXPECT_EQ(c.pos.y, -100.0f);  // spawned at -108, then 8 down
  EXPECT_EQ(c.angle, -1.6614119927436545e-13);
  EXPECT_EQ(c.color, 4);
  EXPECT_EQ(c.speed, 0.0f);
  EXPECT_EQ(c.min_age, 500);
  const Bullet_obj& c2 = f.bullets[1].b;  // (A + 15, -3m), mode 1, heading pi
  EXPECT_EQ(c2.mode, 1);
  EXPECT_EQ(c2.pos.y, -81.0f + 8.0f);
  EXPECT_EQ(c2.min_age, 100);
  ASSERT_EQ(f.flashes.size(), 4u);  // the column's fourth, then the stream's three
  EXPECT_EQ(f.flashes[0].x, 172.0f);
  EXPECT_EQ(f.flashes[0].y, -60.0f - 81.0f);

  // The stream speeds up by a float tenth a frame: after 31 passes that is not 3 + 31 tenths.
  float want = 3.0f;
  for (int k = 0; k < 31; ++k) want += 0.1f;
  ASSERT_NE(want, static_cast<float>(3.0 + 31 * 0.1));
  Run(3);
  EXPECT_EQ(B().bullet.Bullet(first.bullets[0].slot).speed, want);
}

// A column bullet starts up to 4m above the field (588 at d = 0, m = 147); its min_age keeps it
// until it falls in.
TEST_F(Stage2Test, MidBossColumnBulletsFromFarAboveTheFieldLiveUntilTheyFallIn) {
  Place(2, 0, 0);
  Run(147);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.t, 147);
  const Boss_spawn top = f.bullets[0];
  EXPECT_EQ(top.b.pos.y, -588.0f + 8.0f);
  Run(80);
  const Bullet_obj& b = B().bullet.Bullet(top.slot);
  EXPECT_EQ(b.state, 1);
  EXPECT_EQ(b.pos.y, -588.0f + 8.0f * 81);
}

// At d = 3 (P = 240) the columns and streams by m, with the player moved so that B is told from A:
// A = 187 from m = 0, B = 95 from m = 120.
TEST_F(Stage2Test, MidBossAtTheHardestDifficultyFiresEachColumnAndStreamInItsOwnWindow) {
  Place(2, 0, 3);
  std::set<int> a_column, b_column, a_stream, b_stream;
  for (int t = 0; t < 240; ++t) {
    const Boss_frame f = Frame();
    if (t == 0) player.x = 100.0f;
    for (const Boss_spawn& s : f.bullets) {
      const bool a = s.b.pos.x > 141.0f;
      if (s.b.kind == 15) (a ? a_column : b_column).insert(t);
      if (s.b.mode == 3) (a ? a_stream : b_stream).insert(t);
    }
  }
  std::set<int> want_a_column, want_b_column, want_a_stream, want_b_stream;
  for (int m = 27; m <= 147; m += 3) want_a_column.insert(m);
  for (int m = 147; m <= 237; m += 3) want_b_column.insert(m);
  for (int m = 0; m < 120; ++m) want_a_stream.insert(m);
  for (int m = 120; m < 240; ++m) want_b_stream.insert(m);
  EXPECT_EQ(a_column, want_a_column);
  EXPECT_EQ(b_column, want_b_column);
  EXPECT_EQ(a_stream, want_a_stream);
  EXPECT_EQ(b_stream, want_b_stream);
}

// At d = 0 the fans are seven mode-0 bullets only, and no double fans come.
TEST_F(Stage2Test, RingCycleAtTheEasiestDifficultyHasHalfFansAndNoDoubleFans) {
  Place(2, 1, 0);
  Run(130);
  for (int t = 130; t < 280; ++t) {
    const Boss_frame f = Frame();
    for (const Boss_spawn& s : f.bullets) EXPECT_EQ(s.b.mode, 0) << "t " << t;
    EXPECT_EQ(f.bullets.size(), t < 180 && t % 5 == 0 ? 7u : 0u) << "t " << t;
  }
}

// At m = 80 the move takes its draws first; the ring's colour and heading draws follow, in that
// order, bullet by bullet.
TEST_F(Stage2Test, RingCycleMovesBeforeItsRingDrawsAtFrameEighty) {
  Boss_main& b = Place(2, 1, 0);
  Run(80);
  Boss_obj before = b.boss;
  SeedRandom(2024);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.t, 80);
  EXPECT_EQ(b.boss.move.active, 1);
  SeedRandom(2024);
  Move_random(30, 50, 354, 120, 80, 80, &before);
  ASSERT_EQ(f.bullets.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const int colour = 3 + RandomUpTo(1);
    const double heading = i * (kTwo_pi / 10) + 80 * (kPi / 300) + Rand_range_d(kPi / 30);
    EXPECT_EQ(f.bullets[i].b.color, colour) << i;
    EXPECT_EQ(f.bullets[i].b.angle, heading) << i;
  }
  EXPECT_EQ(before.move.target_x, b.boss.move.target_x);
  EXPECT_EQ(before.move.target_y, b.boss.move.target_y);
}

// The spirals start from the aim taken at m = 200 and step by 2 pi / (1050 - 200d) per frame.
TEST_F(Stage2Test, RingCycleSpiralsTurnFromTheStoredAim) {
  Boss_main& b = Place(2, 1, 3);
  player = Vec2{250.0f, 380.0f};
  Run(281);
  const double phi = b.boss.attack_work.value[0];
  EXPECT_EQ(phi, Aim());
  const Boss_frame f = Frame();  // m = 281
  ASSERT_EQ(f.bullets.size(), 10u);
  EXPECT_EQ(f.bullets[3].b.angle, 1 * (kTwo_pi / 450) + 3 * (kPi / 5) + phi);
  Run(99);
  const Boss_frame g = Frame();  // m = 381
  EXPECT_EQ(g.bullets[3].b.angle, 3 * (kPi / 5) + phi + kPi * 4 / 21 - 1 * (kTwo_pi / 450));
}

TEST_F(Stage2Test, SpiralsGroupABulletLeavesItsFirstFrameExactly) {
  Place(2, 2, 0);
  Run(120);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.t, 120);
  ASSERT_EQ(f.bullets.size(), 5u);
  const Bullet_obj& b = f.bullets[0].b;
  EXPECT_EQ(b.angle, 0.43982297150246003);
  EXPECT_EQ(b.speed, 3.02f);
  EXPECT_EQ(b.blend, 3.0f);
  EXPECT_EQ(b.kind, 3);
  EXPECT_EQ(b.color, 3);
  EXPECT_EQ(b.min_age, 0);

  // It speeds up by a float 0.02 a frame: after 40 passes that is not 3 + 40 × 0.02.
  float want = 3.0f;
  for (int k = 0; k < 40; ++k) want += 0.02f;
  ASSERT_NE(want, static_cast<float>(3.0 + 40 * 0.02));
  const int slot = f.bullets[0].slot;
  Run(39);
  ASSERT_EQ(B().bullet.Bullet(slot).state, 1);
  EXPECT_EQ(B().bullet.Bullet(slot).speed, want);
}

// The flip at k = 600 changes only the bullets made after it: one of the first half keeps mode 0
// and curls the first half's way.
TEST_F(Stage2Test, SpiralsFlipOnlyTheBulletsMadeAfterTheHalf) {
  Place(2, 2, 0);
  Run(576);
  const Boss_frame f = Frame();  // group A of the first half
  ASSERT_EQ(f.bullets.size(), 5u);
  const int slot = f.bullets[0].slot;
  Run(23);  // up to t = 599
  const Boss_frame flip = Frame();  // t = 600: group B of the second half
  ASSERT_EQ(flip.bullets.size(), 5u);
  EXPECT_EQ(flip.bullets[0].b.mode, 1);
  EXPECT_EQ(flip.bullets[0].b.angle, -(600 * (kPi / 1000)) - kPi / 50);
  const Bullet_obj& old = B().bullet.Bullet(slot);
  ASSERT_EQ(old.state, 1);
  EXPECT_EQ(old.mode, 0);
  const double heading = old.angle;
  Frame();  // age 25
  EXPECT_EQ(B().bullet.Bullet(slot).angle, heading + kPi / 50);
}

// At d = 3 the pairs per frame by m (t mod 5 = 0), with their speed layers; three at most.
TEST_F(Stage2Test, RingsAndPairsAtTheHardestDifficultySpawnPairsByOverlappingWindows) {
  Place(2, 3, 3);
  const std::pair<int, int> want[] = {{0, 1},  {25, 1}, {30, 2}, {45, 2},  {50, 1},  {55, 1},  {60, 2},  {65, 2},
                                      {70, 3}, {75, 3}, {80, 2}, {105, 2}, {110, 1}, {115, 1}, {120, 0}, {145, 0}};
  std::vector<int> pairs(150), speeds_at_70;
  for (int t = 0; t < 150; ++t) {
    const Boss_frame f = Frame();
    for (const Boss_spawn& s : f.bullets)
      if (s.b.kind == 15) {
        pairs[t] += s.b.mode;  // one mode-1 bullet per pair
        if (t == 70) speeds_at_70.push_back(static_cast<int>(s.b.speed));
      }
  }
  for (const auto& [m, n] : want) EXPECT_EQ(pairs[m], n) << "m " << m;
  EXPECT_EQ(*std::max_element(pairs.begin(), pairs.end()), 3);
  EXPECT_EQ(speeds_at_70, (std::vector<int>{7, 9, 10, 12, 13, 15}));
}

}  // namespace
