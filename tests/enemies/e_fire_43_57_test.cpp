// Shot patterns 43 to 57 through the pattern probe, E_fire_53's lasers included.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy_angles.h"
#include "fire_case.h"

namespace {

using namespace enemy_angle;

// Adds nothing to FireTableTest.
class Fire43Test : public FireTableTest {};

// The frames of E_fire_57 below 850: even t in the four windows of each 180.
std::vector<int> Windows_57() {
  // Keeps even t below 850 whose t % 180 lies in 0–39, 45–84, 90–129 or 135–174: four 40-frame
  // windows with 5-frame gaps. For t = 42 the remainder falls in a gap, and t = 180 starts the
  // next cycle at 0.
  std::vector<int> out;
  for (int t = 0; t < 850; t += 2) {
    const int w = t % 180;
    if (w <= 39 || (w >= 45 && w <= 84) || (w >= 90 && w <= 129) || (w >= 135 && w <= 174)) out.push_back(t);
  }
  return out;
}

TEST_F(Fire43Test, FiringFramesVolleysDrawsAndSounds) {
  // Each row gives pattern, difficulty and frames to run, then the frames expected to fire and the
  // per-volley expectations; pattern 56's frame list is built inline by a lambda.
  Expect_all({
      {43, 0, 101, {0, 50, 100}, 4, 8, 4, true, false},
      {43, 6, 1, {0}, 20, 40, 20, true, false},
      {44, 0, 161, {0, 80, 160}, 7, 1, 7, true, false},
      {44, 5, 61, {0, 60}, 13, 1, 13, true, false},
      {44, 6, 1, {0}, 31, 1, 31, true, false},
      {45, 2, 107, {0, 3, 6, 50, 53, 56, 100, 103, 106}, 1, 0, 1, true, false},
      {46, 0, 201, {0, 100, 200}, 12, 0, 12, true, false},
      {47, 0, 101, {0, 100}, 10, 0, 10, true, false},
      {48, 0, 81, {0, 80}, 24, 0, 12, true, false},
      {48, 6, 16, {0, 5, 10, 15}, 24, 0, 12, true, false},
      {49, 0, 101, {0, 100}, 12, 0, 12, true, false},
      {50, 3, 500, Join(Range(0, 98, 2), Range(200, 298, 2)), 4, 0, 4, true, false},
      {51, 0, 211, {10, 110, 210}, 20, 0, 20, true, false},
      {52, 6, 111, {10, 110}, 100, 0, 100, true, false},
      {52, 0, 11, {10}, 20, 0, 20, true, false},
      {53, 5, 200, Range(0, 196, 4), 2 * 28, 0, 56, true, false},
      {53, 6, 200, Range(0, 198, 11), 2 * 32, 0, 64, true, false},
      {53, 0, 200, Range(0, 186, 31), 16, 0, 16, true, false},
      {54, 5, 201, {0, 100, 200}, 56, 0, 56, true, false},
      {54, 6, 1, {0}, 82, 0, 82, true, false},
      {55, 0, 230, {0, 25, 200, 225}, 3, 0, 3, true, false},
      {55, 6, 230, {0, 10, 20, 200, 210, 220}, 3, 0, 3, true, false},
      {56, 0, 500, [] {
         // Keeps even n below 450 whose n % 100 is under 80, that is 0–78, 100–178, … up to 448,
         // so frames 450–499 of the run must not fire.
         std::vector<int> t;
         for (int n = 0; n < 450; n += 2)
           if (n % 100 < 80) t.push_back(n);
         return t;
       }(), 4, 0, 4, true, false},
      {56, 4, 3, {0, 2}, 2, 0, 2, true, false},
      {56, 6, 1, {0}, 8, 0, 8, true, false},
      {57, 0, 1000, Windows_57(), 3, 0, 3, true, false},
      {57, 6, 1, {0}, 6, 0, 6, true, false},
  });
}

TEST_F(Fire43Test, SprayAndRandomRing) {
  SeedRandom(17);
  // Pattern 43 at d 1 draws heading and then speed for each bullet; headings r1·π/10000 - π fall
  // in [-π, 0) and speeds are u + 1.5 with u from -1 to 1.
  const auto spray = Run(43, 1, 1)[0].bullets;
  SeedRandom(17);
  for (int n = 0; n < 6; ++n) {
    const int r1 = RandomUpTo(10000);
    const int r2 = RandomUpTo(10000);
    EXPECT_EQ(spray[n].angle, (r1 * k_pi / 10000 - k_pi_2) - k_pi_2);
    EXPECT_EQ(spray[n].speed,
              static_cast<float>(static_cast<double>(static_cast<float>(r2) * 2) / 10000 - 1) + 1.5f);
    EXPECT_EQ(spray[n].behaviour, 13);
  }
  // Each case gives a difficulty, the expected speed and the heading step of pattern 44's ring.
  for (const auto& [d, speed, step] : {std::tuple{0, 1.5999999f, k_2pi / 7}, std::tuple{1, 2.3999999f, k_2pi / 10},
                                       std::tuple{2, 3.1999998f, k_2pi / 13}, std::tuple{4, 2.3999999f, 0.6283185307178},
                                       std::tuple{5, 3.1999998f, 0.483321946706},
                                       std::tuple{6, 4.0f, 0.20268339700574192}}) {
    SeedRandom(18);
    const auto ring = Run(44, d, 1)[0].bullets;
    SeedRandom(18);
    // The ring takes a single draw for its start angle a0; every other bullet is a fixed step from
    // it, so ring[2] is a0 plus two steps.
    const int r = RandomUpTo(10000);
    const double a0 = r * 12.566370614356 / 10000 - 6.283185307178;
    EXPECT_EQ(ring[2].angle, a0 + 2 * step) << d;
    EXPECT_EQ(ring[2].speed, speed) << d;
  }
  // The expected speeds are exact floats, not the decimals they round near, since 1.5999999f and
  // 1.6f are different floats; the last check shows d 1's speed is d 0's plus 0.8 in float.
  EXPECT_NE(1.5999999f, 1.6f);
  EXPECT_NE(2.3999999f, 2.4f);
  EXPECT_EQ(1 * 0.8f + 1.5999999f, 2.3999999f);
}

TEST_F(Fire43Test, BarsAroundTheEnemy) {
  const double a = Aim();
  const auto three = Run(46, 1, 1)[0].bullets;
  {
    const int j = 2, k = 1;
    // Pattern 46 builds three bars 2π/3 apart; each starts 22 back from the enemy along dir and
    // runs along perp in 20-pixel steps from two steps back, so bar position j = 2 sits on the
    // centre line at 192 - fcos(dir)·22.
    const double dir = a + k * k_2pi_3, perp = (a + k_pi_2) + k * k_2pi_3;
    const float cx = fcos(perp) * 20, cy = fsin(perp) * 20;
    const Bullet_obj& b = three[j * 3 + k];
    EXPECT_EQ(b.pos.x, ((192.0f - fcos(dir) * 22) - cx * 2) + j * cx);
    EXPECT_EQ(b.pos.y, ((120.0f - fsin(dir) * 22) - cy * 2) + j * cy);
    EXPECT_EQ(b.angle, a);
    EXPECT_EQ(b.speed, 12.333333f);
    EXPECT_EQ(b.behaviour, 2);
  }
  const auto x = Run(47, 2, 1)[0].bullets;
  {
    const int j = 4, k = 1;
    // Pattern 47's bars lie π/2 apart with perp turned π/4 past the aim; j = 4 lands two steps
    // forward, at 192 - 2cx + 4cx.
    const double perp = k * k_pi_2 + (a + k_pi_4);
    const float cx = fcos(perp) * 20;
    EXPECT_EQ(x[j * 2 + k].pos.x, (192.0f - cx * 2) + j * cx);
    EXPECT_EQ(x[j * 2 + k].speed, 13.333333f);
  }
  // E_fire_48: A then its reflection B, flashed once at B.
  const auto v = Run(48, 6, 1)[0];
  {
    const int j = 3, k = 2;
    // Pattern 48 stores each bullet A followed by its reflection B turned by π, so B sits at odd
    // index (j·3 + k)·2 + 1 and the flash for slot j·3 + k stands at B.
    const double dir = (a + k * k_2pi_3) + k_pi, perp = ((a + k_pi_2) + k * k_2pi_3) + k_pi;
    const float cx = fcos(perp) * 20, cy = fsin(perp) * 20;
    const Bullet_obj& b = v.bullets[(j * 3 + k) * 2 + 1];
    EXPECT_EQ(b.pos.x, ((192.0f - fcos(dir) * 22) - cx * 2) + j * cx);
    EXPECT_EQ(b.pos.y, ((120.0f - fsin(dir) * 22) - cy * 2) + j * cy);
    EXPECT_EQ(v.flashes[j * 3 + k].x, b.pos.x);
    EXPECT_EQ(v.flashes[j * 3 + k].y, b.pos.y);
    EXPECT_EQ(b.speed, 17.333334f);
  }
  const auto turned = Run(49, 5, 1)[0].bullets;
  {
    const int j = 0, k = 2;
    // Pattern 49 turns the whole bar set by π; j = 0 lies two steps back from the centre, and the
    // speed at d 5 is 5·0.6666667f + 12.
    const double dir = ((k * k_2pi_3) + a) + k_pi;
    const double perp = ((a + k_pi_2) + k * k_2pi_3) + k_pi;
    const float cx = fcos(perp) * 20;
    EXPECT_EQ(turned[j * 3 + k].pos.x, ((192.0f - fcos(dir) * 22) - cx * 2) + j * cx);
    EXPECT_EQ(turned[j * 3 + k].speed, 5 * 0.6666667f + 12);
  }
}

TEST_F(Fire43Test, SweepsKeepTheAimOfTheirCycleAndStopAtFourHundred) {
  Build(50, 6);
  std::vector<Probe_volley> log;
  for (int t = 0; t < 420; ++t) {
    // The player stays at kPx, kPy until t = 199, stands at (30, 300) for t = 200 only and then
    // moves to (300, 30), so only the aims taken at t = 0 and t = 200 can show up.
    player_ = t < 200 ? Vec2{kPx, kPy} : t == 200 ? Vec2{30.0f, 300.0f} : Vec2{300.0f, 30.0f};
    Probe_volley v = Frame();
    if (!v.bullets.empty()) log.push_back(v);
  }
  EXPECT_EQ(log.back().t, 298);
  const double held0 = Aim();
  const double held1 = static_cast<double>(atan2f(300.0f - 120.0f, 30.0f - 192.0f));
  for (const Probe_volley& v : log) {
    const int m = v.t % 200;
    const double held = v.t < 200 ? held0 : held1;
    // Within each 200-frame cycle the last bullet sweeps from held - π by π/46 per frame while m
    // is below 50, then runs the other way from held - π: m = 49 gives held - π + 49·π/46, m = 50
    // gives held - π.
    const double h = m < 50 ? (held - k_pi) + (k_pi / 46) * m : (held - k_pi) - (k_pi / 46) * (m - 50);
    ASSERT_EQ(v.bullets.size(), 7u);
    EXPECT_EQ(v.bullets[6].angle, h) << v.t;
    EXPECT_EQ(v.bullets[6].speed, 24.0f);
  }
  // No volley comes after t = 298, and shot_work[0] still holds the t = 200 aim although the
  // player moved at t = 201.
  EXPECT_EQ(manager_->enemy[0]->shot_work[0], held1) << "no aim taken at t = 400";
}

TEST_F(Fire43Test, WallAndArcFromTheRadiusThirtyCircle) {
  const double a = Aim();
  const auto wall = Run(51, 6, 11).back().bullets;
  // Pattern 51 places bullet c on the radius-30 circle at (c·π/20 + a) - π/2; bullet 7 is checked
  // at t = 10.
  const double at = (7 * k_pi_20 + a) - k_pi_2;
  EXPECT_EQ(wall[7].pos.x, 192.0f + fcos(at) * 30);
  EXPECT_EQ(wall[7].speed, 4.0f);
  EXPECT_EQ(wall[7].blend, 1.0f);
  // At d 6 the wall comes to a stop and backs away: speed 4 braked to -6.
  Build(51, 6);
  // Jumping to frame 10 fires the wall at once, and twelve updates take bullet 0's speed from 4
  // down to -6.
  manager_->enemy[0]->shot_frame = 10;
  Frame();
  for (int n = 0; n < 12; ++n) manager_->Update_bullets();
  EXPECT_EQ(manager_->bullet.Bullet(0).speed, -6.0f);
  const auto arc = Run(52, 6, 11).back().bullets;
  ASSERT_EQ(arc.size(), 100u);
  // Headings step π/100 per bullet, but start points step π/50, twice as fast.
  EXPECT_EQ(arc[37].angle, (37 * k_pi_100 + a) - k_pi_2);
  const double s37 = (37 * k_pi_50 + a) - k_pi_2;
  EXPECT_EQ(arc[37].pos.y, 120.0f + fsin(s37) * 30);
  // The start points go once around the circle.
  EXPECT_NEAR(arc[50].pos.x, 2 * 192.0f - arc[0].pos.x, 1e-3f);
  EXPECT_NEAR(arc[50].pos.y, 2 * 120.0f - arc[0].pos.y, 1e-3f);
  // At d 1 the arc's heading step is π/30.
  EXPECT_EQ(Run(52, 1, 11).back().bullets[3].angle, (3 * (k_pi / 30) + a) - k_pi_2);
}

TEST_F(Fire43Test, RailsThenSwingingLasers) {
  const double a = Aim();
  // The 48 rails are two sides of 24, side 0 first; sigma flips sign so the sides sit 42 either
  // side of the aim and run along a or a + π in steps of 5.
  const auto rails = Run(53, 4, 1)[0].bullets;
  ASSERT_EQ(rails.size(), 48u);
  for (const auto& [s, j] : {std::pair{0, 5}, std::pair{1, 23}}) {
    const int sigma = s == 0 ? 1 : -1;
    const Bullet_obj& b = rails[s * 24 + j];
    EXPECT_EQ(b.pos.x, (192.0f - fcos(a + k_pi_2) * 42 * sigma) - fcos(a + s * k_pi) * 5 * j * sigma);
    EXPECT_EQ(b.pos.y, (120.0f - fsin(a + k_pi_2) * 42 * sigma) - fsin(a + s * k_pi) * 5 * j * sigma);
    EXPECT_EQ(b.behaviour, s == 0 ? 14 : 15);
    EXPECT_EQ(b.speed, 0.0f);
    EXPECT_EQ(b.angle, a);
    EXPECT_EQ(b.blend, 1.0f);
  }
  // Lasers from t = 201, every third frame; the slot's old speed is overwritten.
  Build(53, 2);
  // Starting at frame 199 makes t = 199, 200 and 201 the first three frames after Build.
  manager_->enemy[0]->shot_frame = 199;
  // Adding, setting and removing a rect slot leaves a freed slot that holds speed 3, which the
  // laser must overwrite.
  const int old = manager_->rect_pool.Add();
  manager_->rect_pool.Get(old).speed = 3.0f;
  manager_->rect_pool.Remove(old);
  Frame();  // t = 199
  const Probe_volley none = Frame();  // t = 200
  EXPECT_TRUE(none.lasers.empty());
  EXPECT_TRUE(none.bullets.empty());
  const Probe_volley v = Frame();  // t = 201
  ASSERT_EQ(v.t, 201);
  // The four lasers are two sides of two, and the volley has two flashes and one sound.
  ASSERT_EQ(v.lasers.size(), 4u);
  EXPECT_EQ(v.flashes.size(), 2u);
  EXPECT_TRUE(v.sound_30);
  for (int s = 0; s < 2; ++s)
    for (int m = 0; m < 2; ++m) {
      const Rect_bullet& r = v.lasers[s * 2 + m];
      // Each side's second laser swings as if at t + 60, using q = 261 instead of 201 in
      // sin(q·π/60).
      const int q = m == 0 ? 201 : 261;
      // The swing is sin(q·π/60)·5π/24 around a + π/4, turned by -π/2 for side 1.
      EXPECT_EQ(r.angle, (std::sin(q * k_pi_60) * k_pi * 5) / ((14 - 2) * 2) + ((a + k_pi_4) - s * k_pi_2));
      EXPECT_EQ(r.speed, 10.0f);
      EXPECT_EQ(r.length, 200.0f);
      EXPECT_EQ(r.width, 10.0f);
      EXPECT_EQ(r.blend, 1.0f);
      EXPECT_EQ(r.kind, 16);
      EXPECT_EQ(r.pos.x, 192.0f);
    }
  EXPECT_TRUE(Frame().lasers.empty());  // t = 202
}

TEST_F(Fire43Test, AimedBurstSpeedsAreTheExactFloats) {
  // Pattern 55's bullet 2 lies at Aim() - π/5 + 2·π/5 = Aim() + π/5; d 4 repeats d 1's speed.
  for (const auto& [d, speed] : {std::pair{0, 1.4000001f}, std::pair{1, 2.6000001f}, std::pair{4, 2.6000001f},
                                  std::pair{5, 3.8000002f}, std::pair{6, 9.8f}}) {
    const auto v = Run(55, d, 1)[0].bullets;
    EXPECT_EQ(v[2].speed, speed) << d;
    EXPECT_EQ(v[2].angle, (Aim() - k_pi_5) + 2 * k_pi_5);
  }
  EXPECT_NE(1.4000001f, 1.4f);
}

TEST_F(Fire43Test, ParkedRingsThatReaim) {
  // Pattern 56 at d 6 fires every second frame, so log[3] is t = 6, and its last volley is t =
  // 448.
  const auto log = Run(56, 6, 449);
  EXPECT_EQ(log.back().t, 448);
  const Probe_volley& v = log[3];  // t = 6
  ASSERT_EQ(v.t, 6);
  // q = (6 / 2 + 30)·π/40 = 33π/40; bullet 3 stands on the radius-50 circle at q and heads along
  // q.
  const double q = (6 / 2 + 30) * k_pi_40;
  EXPECT_EQ(v.bullets[3].pos.x, 192.0f + fsin(q) * 50);
  EXPECT_EQ(v.bullets[3].pos.y, 120.0f + fcos(q) * 50);
  EXPECT_EQ(v.bullets[3].angle, q);
  EXPECT_EQ(v.bullets[3].behaviour, 16);
  EXPECT_EQ(v.bullets[3].blend, 1.0f);
  // E_fire_57: the right-hand circle of the second window at d 6.
  Build(57, 6);
  // Frame 46 falls in the second window (45–84) of Windows_57.
  manager_->enemy[0]->shot_frame = 46;
  const Probe_volley w = Frame();
  // The second window's circle is centred 100 to the right of the enemy, at fsin(π/2)·100.
  const float cx = 192.0f + fsin(k_pi_2) * 100, cy = 120.0f + fcos(k_pi_2) * 100;
  // Integer division gives 40 / 6 = 6 and 80 / 6 = 13, so k1 = 53 places bullet 5 and k2 = 88 sets
  // its heading.
  const int k1 = 23 + 5 * (40 / 6), k2 = 23 + 5 * (80 / 6);
  EXPECT_EQ(w.bullets[5].pos.x, cx + fsin(k1 * k_pi_20) * 50);
  EXPECT_EQ(w.bullets[5].pos.y, cy + fcos(k1 * k_pi_20) * 50);
  EXPECT_EQ(w.bullets[5].angle, k2 * k_pi_15);
  EXPECT_EQ(w.bullets[5].behaviour, 16);
}

}  // namespace
