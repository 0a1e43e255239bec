// Shot patterns 25 to 42 through the pattern probe.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy_angles.h"
#include "fire_case.h"
#include "shell/stg_set.h"

namespace {

using namespace enemy_angle;

// Adds nothing to FireTableTest; the tests below call its helpers directly.
class Fire25Test : public FireTableTest {};

TEST_F(Fire25Test, FiringFramesVolleysDrawsAndSounds) {
  // Rows use the same layout as the other pattern tables, and a few carry an extra trailing flag.
  // Join appends one frame list to another, so Join(Range(5, 100, 5), {120}) is the stream frames
  // 5 to 100 plus the burst frame 120.
  Expect_all({
      {25, 0, 200, {0}, 20, 0, 20, true, false},
      {25, 4, 1, {0}, 10, 0, 10, true, false},
      {25, 6, 1, {0}, 40, 0, 40, true, false},
      {26, 0, 161, {0, 80, 160}, 7, 0, 7, true, false},
      {27, 0, 30, Range(5, 25, 5), 6, 0, 6, true, false},  // the streams only before the first burst
      {27, 4, 121, Join(Range(5, 100, 5), {120}), 2, 0, 2, true, false, true},
      {27, 6, 6, {5}, 12, 0, 12, true, false},
      {28, 0, 201, {0, 100, 200}, 6, 6, 6, true, false},
      {28, 6, 201, {0, 100, 200}, 12, 12, 12, true, false},
      {28, 4, 1, {0}, 4, 4, 4, true, false},
      {29, 0, 100, Range(0, 30, 5), 1, 0, 1, false, true},
      {29, 2, 40, Range(0, 30, 5), 3, 0, 1, false, true},
      {29, 3, 40, Range(0, 30, 5), 5, 0, 1, false, true},
      {30, 0, 100, {0}, 60, 20, 60, true, false},
      {30, 5, 1, {0}, 60, 20, 60, true, false},
      {31, 0, 100, {0}, 81, 0, 81, true, false},
      {31, 6, 1, {0}, 189, 0, 189, true, false},
      {32, 4, 100, Range(0, 30, 5), 5, 0, 5, true, false},
      {33, 0, 100, {0}, 40, 0, 40, true, false},
      {33, 6, 1, {0}, 170, 0, 170, true, false},
      {34, 0, 241, {0, 120, 240}, 9, 0, 9, true, false},
      {34, 6, 1, {0}, 45, 0, 45, true, false},
      {35, 0, 121, {0, 120}, 6, 0, 6, true, false},
      {35, 4, 1, {0}, 10, 0, 10, true, false},
      {35, 6, 1, {0}, 26, 0, 26, true, false},
      {36, 0, 201, {0, 100, 200}, 30, 0, 30, true, false, true},
      {36, 6, 1, {0}, 110, 0, 110, true, false},
      {37, 0, 400, {0, 100}, 40, 0, 40, true, false, true},
      {37, 4, 1, {0}, 20, 0, 20, true, false},
      {37, 5, 1, {0}, 80, 0, 80, true, false},
      {38, 0, 100, {0}, 7, 14, 1, true, false},
      {38, 3, 1, {0}, 12, 24, 1, true, false},
      {38, 4, 1, {0}, 23, 46, 2, true, false},
      {38, 5, 1, {0}, 27, 54, 2, true, false},
      {38, 6, 1, {0}, 21, 42, 1, true, false},
      {39, 0, 201, {0, 100, 200}, 16, 8, 16, true, false},
      {39, 4, 1, {0}, 48, 24, 48, true, false},
      {39, 6, 1, {0}, 70, 35, 70, true, false},
      {40, 0, 69, {0, 34, 68}, 8, 0, 8, true, false},
      {40, 6, 21, {0, 10, 20}, 40, 0, 40, true, false},
      {41, 0, 201, {0, 100, 200}, 20, 0, 20, true, false},
      {42, 6, 200, Join(Range(0, 68, 2), Range(100, 168, 2)), 1, 2, 1, true, false},
  });
  // E_fire_27's bursts: one colour draw per bullet.
  for (const auto& [d, draws] : {std::pair{0, 36}, std::pair{4, 12}, std::pair{5, 36}, std::pair{6, 72}}) {
    // Setting shot_frame to 30 jumps straight to the first burst frame without running the stream
    // frames before it, and the draw count covers the burst's colours only, the streams adding
    // none.
    Build(27, d);
    manager_->enemy[0]->shot_frame = 30;
    EXPECT_EQ(Frame().draws, static_cast<uint64_t>(draws)) << d;
  }
  // E_fire_36's second ring is recoloured with sound 31; E_fire_37's second volley at t = 100.
  const auto ring = Run(36, 0, 101);
  EXPECT_TRUE(ring[1].sound_31);
  EXPECT_FALSE(ring[1].sound_30);
  // At d 4 the second volley at t = 100 has 40 bullets and plays sound 31.
  const auto circle = Run(37, 4, 101);
  EXPECT_EQ(circle[1].bullets.size(), 40u);
  EXPECT_TRUE(circle[1].sound_31);
}

TEST_F(Fire25Test, HalfStepRingAndAimedFan) {
  const auto ring = Run(25, 6, 1)[0].bullets;
  // The ring of 40 is offset by π/40, half its 2π/40 step; at d 6 its speed is 8.
  EXPECT_EQ(ring[9].angle, Aim() + k_pi / 40 + 9 * (k_2pi / 40));
  EXPECT_EQ(ring[9].kind, 10);
  EXPECT_EQ(ring[9].speed, 8.0f);
  const auto fan = Run(26, 6, 1)[0].bullets;
  // The fan steps 2π/15 from Aim() - 2π/5, so fan[6] lies at Aim() + 2π/5.
  EXPECT_EQ(fan[6].angle, Aim() - k_2pi_5 + 6 * k_2pi_15);
  EXPECT_EQ(fan[6].speed, 6.5f);
}

TEST_F(Fire25Test, CycleAimsWithoutFiringThenBurstsBeforeItsStreams) {
  SeedRandom(5);
  // Seed 5 is set before Build, so the burst's colour draws must be the first draws after it;
  // reseeding below then replays them in bullet order.
  Build(27, 0);
  const Probe_volley start = Frame();
  // The t = 0 frame fires nothing but stores the aim in shot_work[0]; later frames of the cycle
  // read that held aim even after the player moves.
  EXPECT_TRUE(start.bullets.empty());
  EXPECT_EQ(manager_->enemy[0]->shot_work[0], Aim());
  const double held = Aim();
  player_ = {10.0f, 10.0f};  // the cycle keeps the aim of its start
  std::vector<Probe_volley> log = Run_on(30);
  const Probe_volley& v = log.back();
  ASSERT_EQ(v.t, 30);
  // At t = 30 the volley is the burst of 36 (12 headings × 3 speeds) followed by 6 stream bullets.
  ASSERT_EQ(v.bullets.size(), 36u + 6);
  SeedRandom(5);
  for (int n = 0; n < 36; ++n) {
    // Heading j = n / 3 and layer l = n % 3: for n = 5, j = 1 and l = 2, so the angle is held +
    // π/6 and the speed 11 + 1.0 + 0 = 12; even headings add 1.
    const int j = n / 3, l = n % 3;
    const Bullet_obj& b = v.bullets[n];
    EXPECT_EQ(b.kind, 3);
    EXPECT_EQ(b.angle, held + j * (k_pi / 6));
    // There is one RandomUpTo(1) draw per bullet, in bullet order, added to colour 3.
    EXPECT_EQ(b.color, 3 + RandomUpTo(1));
    EXPECT_EQ(b.speed, 11 + 0.5f * l + (j % 2 == 0 ? 1 : 0));
    EXPECT_EQ(b.mode, 2);
    EXPECT_EQ(b.behaviour, 10);
  }
  // The six streams span held - π/2 + π/13 to held + π/2 - π/13, with speed 5 and mode 1.
  EXPECT_EQ(v.bullets[36].angle, held - k_pi_2 + k_pi / 13);
  EXPECT_EQ(v.bullets[41].angle, held + k_pi_2 - k_pi / 13);
  EXPECT_EQ(v.bullets[41].speed, 5.0f);
  EXPECT_EQ(v.bullets[41].mode, 1);
  // With a colour-7 row the burst stays unblended while the streams are additive.
  Probe_row row;
  row.colour = 7;
  // Rebuilding with the colour-7 row and jumping to frame 30 gives a fresh burst; the burst keeps
  // blend 0 while the streams take blend 1 and the row's colour.
  Build(27, 0, row);
  manager_->enemy[0]->shot_frame = 30;
  const Probe_volley seven = Frame();
  EXPECT_EQ(seven.bullets[0].blend, 0.0f);
  EXPECT_EQ(seven.bullets[36].blend, 1.0f);
  EXPECT_EQ(seven.bullets[36].color, 7);
  // At u = 120 only the burst.
  manager_->enemy[0]->shot_frame = 120;
  EXPECT_EQ(Frame().bullets.size(), 36u);
}

TEST_F(Fire25Test, JitteredRingsOfTheTable) {
  SeedRandom(8);
  // Pattern 28 at d 4 fires rings at t = 0 and t = 100, 4 bullets and then 7, each bullet taking
  // one jitter draw.
  const auto log = Run(28, 4, 101);
  SeedRandom(8);
  for (int v = 0; v < 2; ++v) {
    const int n = v == 0 ? 4 : 7;
    const double w = k_2pi / n;
    for (int j = 0; j < n; ++j) {
      const int r = RandomUpTo(10000);
      const Bullet_obj& b = log[v].bullets[j];
      // Jitter r·w / 10000 - w / 2 keeps each bullet within half a step either side of j·w; with r
      // = 5000 it lands exactly on j·w.
      EXPECT_EQ(b.angle, j * w + r * w / 10000 - w / 2);
      // The first ring flies at 17.5 and the second at 18, and the kind pair changes from 3/8 to
      // 10/12 between rings.
      EXPECT_EQ(b.speed, v == 0 ? 17.5f : 18.0f);
      EXPECT_EQ(b.kind, v == 0 ? (j % 2 ? 8 : 3) : (j % 2 ? 12 : 10));
      EXPECT_EQ(b.behaviour, 11);
    }
  }
  const auto d6 = Run(28, 6, 1)[0].bullets;
  EXPECT_EQ(d6[11].speed, 22.0f);
}

TEST_F(Fire25Test, SevenVolleysFollowTheFirstAim) {
  for (int pattern : {29, 32}) {
    // Build takes the aim at t = 0; the player moves at t = 3, yet all seven volleys (t = 0, 5, …,
    // 30) must keep the first headings.
    Build(pattern, 4);
    const double aim = Aim();
    for (int t = 0; t <= 30; ++t) {
      if (t == 3) player_ = {20.0f, 20.0f};
      const Probe_volley v = Frame();
      if (t % 5) continue;
      ASSERT_EQ(v.bullets.size(), 5u) << pattern;
      // Five bullets step down across the aim: for pattern 29 from aim + π/40 to aim + π/40 -
      // 4·π/80 = aim - π/40, for pattern 32 from aim + π/50 to aim - π/50, both centred on the
      // aim.
      const double first = pattern == 29 ? aim + k_pi_40 : aim + k_pi_50;
      const double step = pattern == 29 ? k_pi / 80 : k_pi_100;
      for (int c = 0; c < 5; ++c) EXPECT_EQ(v.bullets[c].angle, first - c * step) << pattern << " t " << t;
      EXPECT_EQ(v.bullets[4].behaviour, 1);
      EXPECT_EQ(v.bullets[4].speed, 10.0f);
    }
    // Puts the player back at kPx, kPy before the next pattern is built.
    player_ = {kPx, kPy};
  }
  // E_fire_29's one flash per volley stands at the enemy in the row's colour.
  const auto log = Run(29, 3, 1);
  // The flash sits at (192, 120), the enemy position used throughout these tests.
  EXPECT_EQ(log[0].flashes[0].x, 192.0f);
  EXPECT_EQ(log[0].flashes[0].y, 120.0f);
  EXPECT_EQ(log[0].flashes[0].colour, 2);
}

TEST_F(Fire25Test, JitteredTriplesHaveAFiniteSpreadAtEveryDifficulty) {
  auto headings = [&](int d) {
    // Seeding inside the lambda gives every difficulty the same random draws, so any difference in
    // the results comes from the pattern alone.
    SeedRandom(12);
    std::vector<double> out;
    const std::vector<Probe_volley> log = Run(30, d, 1);
    for (const Bullet_obj& b : log[0].bullets) out.push_back(b.angle);
    return out;
  };
  const std::vector<double> d4 = headings(4), d5 = headings(5), d6 = headings(6), d0 = headings(0);
  // d 5 matches d 4 exactly; d 6 holds the same 20 triples with each triple's order reversed.
  EXPECT_EQ(d5, d4);
  for (int g = 0; g < 20; ++g)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(d6[g * 3 + j], d4[g * 3 + 2 - j], 1e-12) << "reverse order";
  SeedRandom(12);
  const int r = RandomUpTo(10000);
  // Triple members sit at -x, 0 and +x (x = 2π/500) around g·π/10 and share one jitter r·π/5 /
  // 10000 - π/10; d0[2] is group 0's third bullet, at +x.
  const double x = k_2pi / 500;
  EXPECT_EQ(d0[2], 0 * k_pi_10 - x + 2 * x + (r * k_pi_5 / 10000 - k_pi_10));
  // The d 5 bullets leave the field and are erased.
  Build(30, 5);
  Frame();
  for (int n = 0; n < 200; ++n) manager_->Update_bullets();
  int live = 0;
  for (const auto& slot : manager_->bullet.slots) live += slot->bullet.state > 0;
  EXPECT_EQ(live, 0);
}

TEST_F(Fire25Test, LayeredFansAndLongLivedPairs) {
  // Indices run (outer·3 + middle)·3 + inner; outer 4 picks the 4·2π/11 heading and inner 1
  // cancels the -π/75 offset, so this bullet sits on 4·2π/11 + Aim().
  const auto fans = Run(31, 1, 1)[0].bullets;
  EXPECT_EQ(fans[(4 * 3 + 2) * 3 + 1].angle, 4 * (k_2pi / 11) + Aim() - k_pi_75 + 1 * k_pi_75);
  EXPECT_EQ(fans[(4 * 3 + 2) * 3 + 1].speed, 14.0f);
  EXPECT_EQ(fans[0].behaviour, 9);
  // Pattern 33 at d 2 lays pairs along headings 2π/40 apart, each pair in mode 1 then mode 2.
  const auto pairs = Run(33, 2, 1)[0].bullets;
  EXPECT_EQ(pairs[2 * 7 + 1].angle, Aim() + 7 * (k_2pi / 40));
  EXPECT_EQ(pairs[2 * 7 + 1].mode, 2);
  EXPECT_EQ(pairs[2 * 7].mode, 1);
  EXPECT_EQ(pairs[0].min_age, 300);
  EXPECT_EQ(pairs[0].behaviour, 12);
  EXPECT_EQ(pairs[0].speed, 15.0f);
}

TEST_F(Fire25Test, RowsOfFansAndPairs) {
  const auto rows = Run(34, 2, 1)[0].bullets;
  // For pattern 34 at d 2, row 4 and column 2 lie at Aim() - π/10 + 2·π/10 = Aim() + π/10, with
  // speed ((0.5·4 + 2) - 0.9) + 0.6, written in the order the float sums are taken.
  EXPECT_EQ(rows[4 * 3 + 2].angle, Aim() - k_pi_10 + 2 * k_pi_10);
  EXPECT_EQ(rows[4 * 3 + 2].speed, ((0.5f * 4 + 2) - 0.9f) + 0.3f * 2);
  const auto pairs = Run(35, 4, 1)[0].bullets;
  // For pattern 35 at d 4, pair 3's member 1 lies at Aim() + π/20; bullet 13 at d 5 is pair 6,
  // whose speed 0.5·6 + 2 = 5 drops the d 4 correction terms.
  EXPECT_EQ(pairs[3 * 2 + 1].angle, Aim() - k_pi_20 + 1 * k_pi_10);
  EXPECT_EQ(pairs[3 * 2 + 1].speed, ((0.5f * 3 + 2) - 0.3f) + 0.1f);
  EXPECT_EQ(Run(35, 5, 1)[0].bullets[13].speed, 0.5f * 6 + 2);
}

TEST_F(Fire25Test, SecondRingIsTurnedAndRecoloured) {
  // Each case gives the row colour, then the colour the second ring shows and its blend: 0 shows 7
  // blended, 7 shows 0 unblended, 9 shows -2 blended.
  for (const auto& [colour, shown, blend] : {std::tuple{0, 7, 1.0f}, std::tuple{7, 0, 0.0f}, std::tuple{9, -2, 1.0f}}) {
    Probe_row row;
    row.colour = colour;
    Build(36, 5, row);
    // Jumping to frame 100 fires the second ring, 50 bullets, each with its own flash.
    manager_->enemy[0]->shot_frame = 100;
    const Probe_volley v = Frame();
    ASSERT_EQ(v.bullets.size(), 50u);
    EXPECT_EQ(v.bullets[3].color, shown);
    EXPECT_EQ(v.bullets[3].blend, blend);
    EXPECT_EQ(v.bullets[3].angle, Aim() + k_pi / 48 + 3 * (k_2pi / 50));
    EXPECT_EQ(v.bullets[3].speed, 5.0f);
    EXPECT_EQ(v.flashes.size(), 50u);
    manager_->Update_bullets();
    // Clearing the recorded draw calls before Draw_all leaves only this ring's draws.
    headless::ClearDrawCalls();
    manager_->bullet.Draw_all();  // a colour off the sheet draws nothing and does not crash
  }
}

TEST_F(Fire25Test, CircleOfSpawnPoints) {
  Probe_row odd;  // a position off the whole pixels, where float and double sums part
  odd.x = 37.3f;
  const auto v = Run(37, 5, 1, odd)[0];
  int told = 0;  // points at which the double reading would differ
  for (int c = 0; c < 80; ++c) {
    const double sc = c * k_pi_40;
    // Positions go through fsin and fcos; the count below demands at least one of the 80 points
    // where a double-precision std::sin sum would round differently.
    EXPECT_EQ(v.bullets[c].pos.x, 37.3f + fsin(sc) * 50);
    EXPECT_EQ(v.bullets[c].pos.y, 120.0f + fcos(sc) * 50);
    told += v.bullets[c].pos.x != static_cast<float>(static_cast<double>(37.3f) + std::sin(sc) * 50);
  }
  EXPECT_GT(told, 0);
  const double s = 3 * k_pi_40;
  // Aim(odd) aims from the moved x, and each bullet heads π/2 past its own placement angle s.
  EXPECT_EQ(v.bullets[3].angle, Aim(odd) + k_pi_2 + s);
  EXPECT_EQ(v.bullets[3].speed, 3.6999998f);
  // Each bullet's flash stands at its start point.
  EXPECT_EQ(v.flashes[3].x, v.bullets[3].pos.x);
  const auto turned = Run(40, 2, 1)[0].bullets;
  // Pattern 40 places bullet c at phase (t / 10 + c)·π/10 with t / 10 in float; at t = 0 bullet 5
  // gets phase π/2, so x = 192 + fsin(π/2)·50.
  const double t5 = static_cast<double>(0.0f / 10 + 5.0f) * k_pi_10;
  EXPECT_EQ(turned[5].pos.x, 192.0f + fsin(t5) * 50);
  // Headings step -2π/16 per bullet, so bullet 5 heads -5·2π/16; the speed at d 2 is 0.6·2 + 1.2 =
  // 2.4.
  EXPECT_EQ(turned[5].angle, -5 * (k_2pi / 16));
  EXPECT_EQ(turned[5].speed, 0.6f * 2 + 1.2f);
  // The circle turns with t in float: t = 34 at d 0.
  const auto later = Run(40, 0, 35)[1];
  ASSERT_EQ(later.t, 34);
  // At t = 34 the phase takes 34 / 10 in float, 3.4f + 1, which widened to double is not exactly
  // 4.4; the expectation needs that float value.
  const double s34 = static_cast<double>(static_cast<float>(34) / 10 + 1.0f) * k_pi_10;
  EXPECT_NE(s34, (34 / 10.0 + 1) * k_pi_10);
  EXPECT_EQ(later.bullets[1].pos.y, 120.0f + fcos(s34) * 50);
  // Pattern 41 at d 6 sends its wall straight along the aim with speed 20 and behaviour 2.
  const auto wall = Run(41, 6, 1)[0].bullets;
  EXPECT_EQ(wall[7].angle, Aim());
  EXPECT_EQ(wall[7].speed, 20.0f);
  EXPECT_EQ(wall[7].behaviour, 2);
}

TEST_F(Fire25Test, SprayDrawsHeadingThenSpeedAndFlashesOnlyFirstBullets) {
  SeedRandom(77);
  // Pattern 38 at d 4 fires 23 bullets, and each one draws its heading and then its speed.
  const auto v = Run(38, 4, 1)[0];
  SeedRandom(77);
  for (int n = 0; n < 23; ++n) {
    const int r1 = RandomUpTo(10000);
    const int r2 = RandomUpTo(10000);
    const float u = static_cast<float>(static_cast<double>(2.0f * static_cast<float>(r2)) / 10000 - 1);
    // Headings are r1·π/10000 - π, so they fall in [-π, 0).
    EXPECT_EQ(v.bullets[n].angle, r1 * k_pi / 10000 - k_pi_2 - k_pi_2);
    // The first 9 bullets get ((u + 1.5) - 0.3) + 0.1 and the rest 0.4 + ((u + 1.5) - 0.3), with u
    // running from -1 to 1.
    EXPECT_EQ(v.bullets[n].speed, n < 9 ? ((u + 1.5f) - 0.3f) + 0.1f : 0.1f * 4 + ((u + 1.5f) - 0.3f)) << n;
    EXPECT_EQ(v.bullets[n].behaviour, 13);
  }
  // The 23 bullets bring only two flashes, the first at bullet 0's start.
  ASSERT_EQ(v.flashes.size(), 2u);
  EXPECT_EQ(v.flashes[0].x, v.bullets[0].pos.x);
}

TEST_F(Fire25Test, RingOfJitteredPairs) {
  SeedRandom(3);
  // Each of the 24 pairs takes one draw, and both members share the jitter r·(2w) / 10000 - w,
  // which stays within ±π/6.
  const auto v = Run(39, 4, 1)[0];
  SeedRandom(3);
  const double w = k_pi / 6;
  for (int i = 0; i < 24; ++i) {
    const int r = RandomUpTo(10000);
    const double jitter = r * (2 * w) / 10000 - w;
    // The members sit π/75 apart, at i·w - π/75 and i·w, then move together by the jitter; 24
    // steps of π/6 go round the circle twice.
    EXPECT_EQ(v.bullets[2 * i].angle, i * w - k_pi_75 + 0 * k_pi_75 + jitter);
    EXPECT_EQ(v.bullets[2 * i + 1].angle, i * w - k_pi_75 + 1 * k_pi_75 + jitter);
  }
}

TEST_F(Fire25Test, ScatteredStreamMovesByWholePixelsDrawnXFirst) {
  SeedRandom(21);
  // Pattern 42 at d 6 fires one bullet per firing frame; each frame draws x's offset before y's,
  // and both are added as whole numbers.
  const auto log = Run(42, 6, 100);
  SeedRandom(21);
  for (const Probe_volley& v : log) {
    const int dx = Rand_range(70);
    const int dy = Rand_range(70);
    EXPECT_EQ(v.bullets[0].pos.x, 192.0f + static_cast<float>(dx));
    EXPECT_EQ(v.bullets[0].pos.y, 120.0f + static_cast<float>(dy));
    EXPECT_LE(std::abs(dx), 70);
    EXPECT_EQ(v.bullets[0].angle, Aim());
    // At d 6 the speed is 18.6999989f, the exact float the test pins.
    EXPECT_EQ(v.bullets[0].speed, 18.6999989f);
  }
  // d 4 reuses d 1's factor and d 5 reuses d 2's: 0.8·1 + 12.1 for d 1 and d 4, and 0.8·2 + 12.1
  // for d 5.
  EXPECT_EQ(Run(42, 1, 1)[0].bullets[0].speed, 0.8f * 1 + 12.1f);
  EXPECT_EQ(Run(42, 4, 1)[0].bullets[0].speed, 0.8f * 1 + 12.1f);
  EXPECT_EQ(Run(42, 5, 1)[0].bullets[0].speed, 0.8f * 2 + 12.1f);
}

}  // namespace
