// The extra boss's timeline card (column 19) at the extra difficulties 4, 5 and 6: what each frame
// of the script fires, draws and sounds; the rings, lasers, streams, orbiters and warnings exactly;
// the streams' swing; and the streams living through the frame where the closing turn step of the
// last movement has no value.
#include <algorithm>
#include <cmath>
#include <vector>

#include "boss_stage4_probe.h"
#include "bosses/boss_aim.h"
#include "platform/time_random.h"
#include "shell/circle.h"
#include "shell/stg_set.h"
#include "stage/effect_kinds.h"

namespace {

constexpr int kColumn = 19;
constexpr float kW = 384.0f, kH = 448.0f;
constexpr float kBx = 192.0f, kBy = 100.0f;  // the probe's boss
constexpr float kC1 = 1.0471976565895602e-05f;
constexpr float kC2 = 0.002094395225867629f;
constexpr float kC3 = 2.0943953131791204e-05f;

class TimelineTest : public Row4Probe {
 protected:
  // Boss 1 at (192, 100) in column 19 with the clock at t and an empty pool.
  void Start(int d, int t, float boss_y = kBy, float boss_x = kBx) {
    Place(7, kColumn, d, boss_x, boss_y);
    At(t);
  }
  // Live bullets of a mode after the last frame.
  int Live(int mode) {
    int n = 0;
    const P_Bullet& pool = B().bullet;
    for (int i = 0; i <= pool.high_water; ++i) n += pool.slots[i]->bullet.state > 0 && pool.slots[i]->bullet.mode == mode;
    return n;
  }
  int Live_lasers() {
    int n = 0;
    for (int i = 0; i <= B().rect_pool.high_water; ++i) n += B().rect_pool.rects[i]->state == 1;
    return n;
  }
};

int Of_mode(const Boss_frame& f, int mode) {
  int n = 0;
  for (const auto& s : f.bullets) n += s.b.mode == mode;
  return n;
}

// The ring rows as the script's table prints them, by difficulty 4, 5, 6: window, period, count,
// and the first volley; draws per bullet.
struct Ring_case {
  int start, end;
  int period[3], count[3], first[3];
  int draws;
};
constexpr Ring_case kRing_cases[] = {
    {200, 800, {60, 45, 30}, {4, 7, 10}, {240, 225, 210}, 1},
    {1050, 1500, {50, 35, 20}, {4, 7, 10}, {1050, 1050, 1060}, 1},
    {1750, 2000, {40, 30, 20}, {4, 7, 10}, {1760, 1770, 1760}, 1},
    {2250, 2600, {20, 13, 6}, {3, 4, 5}, {2260, 2262, 2250}, 2},
    {2600, 3100, {15, 10, 5}, {4, 7, 10}, {2610, 2600, 2600}, 3},
    {3100, 3600, {19, 13, 7}, {3, 5, 7}, {3116, 3107, 3101}, 3},
};

// The whole card at each difficulty, frame by frame: ring volleys on their periods from the listed
// first frames, every ring bullet flashed; the streams, orbiters, lasers and banners per frame; the
// random draws of each frame (R per ring bullet by row, one per laser, six per warning frame); the
// sounds; the orbiters alive through their anchor's movement and gone at its end.
TEST_F(TimelineTest, WholeCard) {
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    Start(d, 0);
    int first[6] = {-1, -1, -1, -1, -1, -1};
    for (int t = 0; t < 3300; ++t) {
      const Boss_frame f = Frame();
      ASSERT_EQ(f.t, t);
      SCOPED_TRACE(t);
      int rings = 0, ring_draws = 0;
      for (int r = 0; r < 6; ++r) {
        const Ring_case& c = kRing_cases[r];
        if (t < c.start || t >= c.end || t % c.period[d - 4] != 0) continue;
        if (first[r] < 0) first[r] = t;
        rings += c.count[d - 4];
        ring_draws += c.draws * c.count[d - 4];
      }
      const bool warning = (850 <= t && t < 900) || (1550 <= t && t < 1600) || (2050 <= t && t < 2100);
      const bool orbiter = (100 <= t && t < 160) || (1000 <= t && t < 1060) || (1700 <= t && t < 1760) ||
                           (2200 <= t && t < 2260);
      ASSERT_EQ(Of_mode(f, 3), rings);
      ASSERT_EQ(f.flashes.size(), static_cast<size_t>(rings));
      ASSERT_EQ(Of_mode(f, 0) + Of_mode(f, 1), t < 3100 ? 4 : 8);
      ASSERT_EQ(Of_mode(f, 2), orbiter ? 1 : 0);
      ASSERT_EQ(f.Requests(Effect_kind::Warning).size(), warning ? 2u : 0u);
      ASSERT_EQ(f.draws, static_cast<uint64_t>(ring_draws + static_cast<int>(f.rects.size()) + (warning ? 6 : 0)));
      const bool lasers_off = t < 200 || (800 <= t && t < 1150) || (1450 <= t && t < 1850) || (2105 <= t && t < 2250);
      if (lasers_off) {
        ASSERT_TRUE(f.rects.empty());
      }
      ASSERT_EQ(f.Sounded(Se_id::Laser_0), t == 0 || t == 900 || t == 1600 || t == 2100);
      ASSERT_EQ(f.Sounded(Se_id::E_shot_00), rings > 0);
      ASSERT_EQ(f.Sounded(Se_id::E_shot_01), !f.rects.empty());
      ASSERT_EQ(f.Sounded(Se_id::Warning), warning);
      const bool all_orbiting = t == 159 || t == 1059 || t == 1759 || t == 2259 || t == 898 || t == 1598 ||
                                t == 2098 || t == 2598;
      const bool none = (899 <= t && t < 1000) || (1599 <= t && t < 1700) || (2099 <= t && t < 2200) || t >= 2599;
      if (all_orbiting) {
        ASSERT_EQ(Live(2), 60);
      }
      if (none) {
        ASSERT_EQ(Live(2), 0);
      }
    }
    for (int r = 0; r < 6; ++r) EXPECT_EQ(first[r], kRing_cases[r].first[d - 4]) << "ring row " << r + 1;
  }
}

// Lasers per frame at the listed clocks (the wave table holds: 15, 10 and 20 from 2250 on), one draw
// each; every laser's fields; the size from 2250 on; no laser between 2105 and 2249.
TEST_F(TimelineTest, LaserWaves) {
  struct Case {
    int t;
    size_t lasers;
  };
  for (const Case c : {Case{200, 10}, Case{349, 10}, Case{350, 20}, Case{1200, 20}, Case{1400, 10}, Case{2104, 10},
                       Case{2249, 0}, Case{2250, 15}, Case{2300, 15}, Case{2350, 10}, Case{2400, 20}, Case{2500, 20},
                       Case{3200, 20}}) {
    SCOPED_TRACE(c.t);
    Start(5, c.t);
    const Boss_frame f = Frame();
    ASSERT_EQ(f.rects.size(), c.lasers);
    const bool big = c.t >= 2250;
    for (const auto& [slot, r] : f.rects) {
      EXPECT_EQ(r.kind, 16);
      EXPECT_EQ(r.color, 7);
      EXPECT_EQ(r.speed, 20.0f);
      EXPECT_EQ(r.collide, 1);
      EXPECT_EQ(r.blend, 0.0f);
      EXPECT_EQ(r.mode, 3);
      EXPECT_EQ(r.no_erase, 0);
      EXPECT_EQ(r.grazed, 1);
      EXPECT_EQ(r.length, big ? 600.0f : 300.0f);
      EXPECT_EQ(r.width, big ? 40.0f : 20.0f);
    }
    EXPECT_EQ(f.flashes.size(), static_cast<size_t>(Of_mode(f, 3))) << "only the ring bullets are flashed";
  }
}

// Laser positions exactly. A wave's first frame has c = 0 and still draws R(c); the pairs of the
// 350 wave alternate the two sides; at 1210 the ten lasers of the 1150 wave take R(c) in double and
// the ten of the 1200 wave in single precision.
TEST_F(TimelineTest, LaserPositions) {
  Start(4, 200);
  const Boss_frame f200 = Frame();
  ASSERT_EQ(f200.rects.size(), 10u);
  EXPECT_EQ(f200.draws, 10u) << "R(0) is drawn";
  for (const auto& [slot, r] : f200.rects) {
    EXPECT_EQ(r.pos.x, kW);
    EXPECT_EQ(r.pos.y, 0.0f);
    EXPECT_EQ(r.angle, kPi);
  }

  Start(4, 370);  // no ring on this frame
  const std::vector<int> r360 = Next_draws(3, 20);
  const Boss_frame f360 = Frame();
  ASSERT_EQ(f360.rects.size(), 20u);
  const float c360 = kH * 20 / 375;
  for (int n = 0; n < 20; ++n) {
    const Rect_bullet& r = f360.rects[n].r;
    const int s = n % 2;
    EXPECT_EQ(r.pos.x, s * kW) << n;
    EXPECT_EQ(r.pos.y, static_cast<float>((kH - c360) + Rand_range_d_of(r360[n], c360))) << n;
    EXPECT_EQ(r.angle, kPi * 1 / 4 + s * (kPi * 1 / 2)) << n;
  }

  // 1210: c = H * 60 / 200 for the right-hand wave and H * 10 / 200 for the top one.
  Start(4, 1210);
  const std::vector<int> r1210 = Next_draws(11, 20);
  const Boss_frame f1210 = Frame();
  ASSERT_EQ(f1210.rects.size(), 20u);
  const float c_right = kH * 60 / 200, c_top = kH * 10 / 200;
  int tells = 0;
  for (int n = 0; n < 10; ++n) {
    const Rect_bullet& right = f1210.rects[n].r;
    EXPECT_EQ(right.pos.x, kW - 10);
    EXPECT_EQ(right.pos.y, static_cast<float>((kH - c_right) + Rand_range_d_of(r1210[n], c_right))) << n;
    EXPECT_EQ(right.angle, kPi * 3 / 4);
    const Rect_bullet& top = f1210.rects[10 + n].r;
    const int r = r1210[10 + n];
    EXPECT_EQ(top.pos.x, c_top + Rand_range_f_of(r, c_top)) << n;
    EXPECT_EQ(top.pos.y, 0.0f);
    tells += static_cast<float>(c_top + Rand_range_d_of(r, c_top)) != c_top + Rand_range_f_of(r, c_top);
  }
  EXPECT_GT(tells, 0) << "the draws tell single from double precision";

  // From 2350 the left and right groups hold at W/5 from their sides; from 2500 the side groups too.
  Start(5, 2550);
  const std::vector<int> r2550 = Next_draws(17, 20);
  const Boss_frame f2550 = Frame();
  ASSERT_EQ(f2550.rects.size(), 20u);
  const float w5 = kW / 5, h5 = kH / 5;
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    const auto& g = f2550.rects;
    EXPECT_EQ(g[n].r.pos.x, w5 + Rand_range_f_of(r2550[n], w5));
    EXPECT_EQ(g[n].r.pos.y, kH);
    EXPECT_EQ(g[n].r.angle, -kPi * 1 / 2);
    EXPECT_EQ(g[5 + n].r.pos.x, (kW - w5) + Rand_range_f_of(r2550[5 + n], w5));
    EXPECT_EQ(g[10 + n].r.pos.x, 0.0f);
    EXPECT_EQ(g[10 + n].r.pos.y, h5 + Rand_range_f_of(r2550[10 + n], h5));
    EXPECT_EQ(g[10 + n].r.angle, 0.0);
    EXPECT_EQ(g[15 + n].r.pos.x, kW);
    EXPECT_EQ(g[15 + n].r.pos.y, (kH - h5) + Rand_range_f_of(r2550[15 + n], h5));
    EXPECT_EQ(g[15 + n].r.angle, kPi);
  }
}

// Each ring row's first volley at each difficulty, exactly: where it stands, each bullet's kind,
// heading and speed from its own draws in the order n (rows 5 and 6), heading, speed.
TEST_F(TimelineTest, RingVolleys) {
  const Vec2 anchors[6] = {{kBx, kBy}, {kW / 2, 5 * kH / 6}, {kW / 2, kH / 2}, {kBx, kBy}, {kBx, kBy}, {kBx, kBy}};
  const int kinds[6][2] = {{10, 10}, {10, 10}, {10, 10}, {3, 3}, {12, 3}, {8, 12}};  // n odd, n even
  const double speeds[6][2] = {{2, 2}, {2, 2}, {2, 2}, {0.5, 1.5}, {1, 2}, {0.5, 2.5}};
  for (int d = 4; d <= 6; ++d)
    for (int row = 0; row < 6; ++row) {
      SCOPED_TRACE(testing::Message() << "d " << d << " row " << row + 1);
      const Ring_case& c = kRing_cases[row];
      const int n = c.count[d - 4];
      Start(d, c.first[d - 4]);
      const std::vector<int> r = Next_draws(40 + row, n * c.draws);
      const Boss_frame f = Frame();
      std::vector<Bullet_obj> ring;
      for (const auto& s : f.bullets)
        if (s.b.mode == 3) ring.push_back(s.b);
      ASSERT_EQ(ring.size(), static_cast<size_t>(n));
      ASSERT_EQ(f.flashes.size(), static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const Bullet_obj& b = ring[i];
        const int* draw = &r[i * c.draws];
        EXPECT_EQ(b.pos.x, anchors[row].x);
        EXPECT_EQ(b.pos.y, anchors[row].y);
        EXPECT_EQ(b.color, 7);
        EXPECT_EQ(b.blend, 0.0f);
        if (row < 4) {
          const double k = kTwo_pi / (row < 3 ? 4 * d - 12 : 3 * d - 8);
          EXPECT_EQ(b.kind, kinds[row][0]);
          EXPECT_EQ(b.angle, i * k + Rand_range_d_of(draw[0], k / 2));
          const float speed = row < 3 ? 2.0f : static_cast<float>(Rand_between_of(draw[1], speeds[row][0], speeds[row][1]));
          EXPECT_EQ(b.speed, speed);
        } else {
          const int steps = row == 4 ? 5 * d - 15 : 4 * d - 12;
          EXPECT_EQ(b.kind, kinds[row][Rand_range_of(draw[0], 10) % 2 != 0 ? 0 : 1]);
          EXPECT_EQ(b.angle, i * kTwo_pi / steps + Rand_range_d_of(draw[1], kPi * 1 / 6));
          EXPECT_EQ(b.speed, static_cast<float>(Rand_between_of(draw[2], speeds[row][0], speeds[row][1])));
        }
      }
    }
}

// n is cut toward zero and may be negative: -3 takes the first kind, -2 and 0 the second. A seed
// whose first three n are -3, -2 and 0 pins it.
TEST_F(TimelineTest, RingKindOfNegativeN) {
  int seed = 1;
  for (;; ++seed) {
    const std::vector<int> r = Next_draws(seed, 9);
    if (Rand_range_of(r[0], 10) == -3 && Rand_range_of(r[3], 10) == -2 && Rand_range_of(r[6], 10) == 0) break;
    ASSERT_LT(seed, 200000);
  }
  Start(5, 2600);  // row 5's first volley
  Next_draws(seed, 0);
  const Boss_frame f = Frame();
  ASSERT_GE(Of_mode(f, 3), 3);
  std::vector<int> kinds;
  for (const auto& s : f.bullets)
    if (s.b.mode == 3) kinds.push_back(s.b.kind);
  EXPECT_EQ(kinds[0], 12);
  EXPECT_EQ(kinds[1], 3);
  EXPECT_EQ(kinds[2], 3);
}

// Four stream bullets a frame at the emitters, eight from 3100: at t = 0 exactly at the boss and
// erasable; spread, held and closed about each anchor; the second set beyond the anchor. Each new
// bullet is turned once by the walk at age 0, by the window's step in single precision.
TEST_F(TimelineTest, Streams) {
  struct Case {
    int t;
    float ax, ay, X, Y;
    float delta;
    int no_erase;
  };
  const float a1 = 5 * kH / 6, a2 = kH / 2;
  const Case cases[] = {
      {0, kBx, kBy, 0.0f, 0.0f, 0 * kC1, 0},
      {50, kBx, kBy, 0.35f * 50, 0.65f * 50, 50 * kC1, 0},
      {100, kBx, kBy, 35, 65, 100 * kC1, 1},
      {500, kBx, kBy, 35, 65, kC2, 1},
      {850, kBx, kBy, 35 - 0.35f * 50, 65 - 0.65f * 50, kC2 / 50, 1},
      {937, kW / 2, a1, 0.35f * 37, 0.65f * 37, 37 * kC3, 1},
      {1200, kW / 2, a1, 35, 65, kC2, 1},
      {1573, kW / 2, a1, 35 - 0.35f * 73, 65 - 0.65f * 73, kC2 / 27, 1},
      {1650, kW / 2, a2, 0.35f * 50, 0.65f * 50, 50 * kC3, 1},
      {1800, kW / 2, a2, 35, 65, kC2, 1},
      {2050, kW / 2, a2, 35 - 0.35f * 50, 65 - 0.65f * 50, kC2 / 50, 1},
      {2161, kBx, kBy, 0.35f * 61, 0.65f * 61, 61 * kC3, 1},
      {2400, kBx, kBy, 35, 65, kC2, 1},
  };
  // The steps differ between single and double precision, so the headings tell them apart.
  EXPECT_NE(static_cast<double>(50 * kC1), 50 * static_cast<double>(kC1));
  EXPECT_NE(static_cast<double>(kC2 / 27), static_cast<double>(kC2) / 27);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    Start(5, c.t);
    const Boss_frame f = Frame();
    std::vector<Bullet_obj> s;
    for (const auto& x : f.bullets)
      if (x.b.mode <= 1) s.push_back(x.b);
    ASSERT_EQ(s.size(), 4u);
    const float sx[4] = {-1, -1, 1, 1}, sy[4] = {-1, 1, -1, 1};
    const int modes[4] = {0, 1, 1, 0};
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(s[k].pos.x, c.ax + sx[k] * c.X);
      EXPECT_EQ(s[k].pos.y, c.ay + sy[k] * c.Y);
      EXPECT_EQ(s[k].mode, modes[k]);
      EXPECT_EQ(s[k].kind, 3);
      EXPECT_EQ(s[k].color, 7);
      EXPECT_EQ(s[k].speed, 8.0f);
      EXPECT_EQ(s[k].no_erase, c.no_erase);
      EXPECT_EQ(s[k].vel.y, c.delta);
      const double base = k < 2 ? 0.0 : kPi;
      EXPECT_EQ(s[k].angle, modes[k] == 0 ? base + c.delta : base - c.delta);
    }
    EXPECT_EQ(f.Sounded(Se_id::Laser_0), c.t == 0);
  }
  // From 3100 a second set at u = t - 2500, beyond the anchor: at 3200, X = 35 - 0.35 * 700.
  Start(5, 3200);
  const Boss_frame f = Frame();
  std::vector<Bullet_obj> s;
  for (const auto& x : f.bullets)
    if (x.b.mode <= 1) s.push_back(x.b);
  ASSERT_EQ(s.size(), 8u);
  const float X = 35 - 0.35f * 700, Y = 65 - 0.65f * 700;
  EXPECT_EQ(s[4].pos.x, kBx - X);
  EXPECT_EQ(s[4].pos.y, kBy - Y);
  EXPECT_EQ(s[7].pos.x, kBx + X);
  EXPECT_EQ(s[7].pos.y, kBy + Y);
  EXPECT_GT(s[4].pos.x, kBx) << "the first emitter of the second set stands right of the boss";
}

// The emitters' offsets 0.35u and 0.65u and the closing orbit's y radius 65 - 0.65u are single
// precision: with the boss at the field's corner an emitter stands at (-X, -Y), and an orbiter half
// way round (age 15, cos = -1) at y = Ry.
TEST_F(TimelineTest, OffsetsInSinglePrecision) {
  Start(5, 2100, 0.0f, 0.0f);
  int tells = 0;
  for (int u = 0; u < 100; ++u) {
    SCOPED_TRACE(u);
    const Boss_frame f = Frame();
    ASSERT_EQ(f.bullets[0].b.mode, 0);
    EXPECT_EQ(f.bullets[0].b.pos.x, -(0.35f * u));
    EXPECT_EQ(f.bullets[0].b.pos.y, -(0.65f * u));
    tells += static_cast<float>(0.35 * u) != 0.35f * u || static_cast<float>(0.65 * u) != 0.65f * u;
  }
  EXPECT_GT(tells, 0);

  Start(5, 2500, 0.0f);
  tells = 0;
  for (int u = 1; u < 99; ++u) {
    SCOPED_TRACE(u);
    At(2500 + u);
    const int o = Lay(10.0f, 10.0f, 3, 2);
    B().bullet.Bullet(o).frame = 15;
    Frame();
    EXPECT_EQ(B().bullet.Bullet(o).pos.y, 65 - 0.65f * u);
    tells += static_cast<float>(65 - 0.65 * u) != 65 - 0.65f * u;
  }
  EXPECT_GT(tells, 0);
}

// A stream bullet swings out over its first 20 frames and back over the next 20: rho (vel.y) grows
// and shrinks by the step, the heading takes it (mode 0 one way, mode 1 the other) and, as the
// velocity, it moves the bullet's y; from age 40 nothing turns it.
TEST_F(TimelineTest, StreamSwing) {
  Start(5, 500);  // the step holds at c2
  const int m0 = Lay(100.0f, 300.0f, 3, 0, 0.0f, 0.0);
  const int m1 = Lay(300.0f, 300.0f, 3, 1, 0.0f, 1.0);
  float rho = 0.0f, y0 = 300.0f, y1 = 300.0f;
  double h0 = 0.0, h1 = 1.0;
  for (int age = 0; age < 50; ++age) {
    SCOPED_TRACE(age);
    Frame();
    if (age < 20) {
      rho += kC2;
      h0 += rho;
      h1 -= rho;
    } else if (age < 40) {
      rho -= kC2;
      h0 -= rho;
      h1 += rho;
    }
    y0 += static_cast<float>(std::sin(h0)) * 0.0f;
    y0 += rho;
    y1 += static_cast<float>(std::sin(h1)) * 0.0f;
    y1 += rho;
    const Bullet_obj& b0 = B().bullet.Bullet(m0);
    const Bullet_obj& b1 = B().bullet.Bullet(m1);
    ASSERT_EQ(b0.vel.y, rho);
    ASSERT_EQ(b0.angle, h0);
    ASSERT_EQ(b1.angle, h1);
    ASSERT_EQ(b0.pos.y, y0);
    ASSERT_EQ(b1.pos.y, y1);
  }
}

// Orbiters: spawned left of the anchor, placed by the walk on their circle in the same frame; the
// circle's rate by window; from 2500 the closing placement replaces the held one. One spawned at
// 159 is switched off at 899 at 740 frames old, in place (the high-water index stays).
TEST_F(TimelineTest, Orbiters) {
  Start(5, 100);
  Boss_frame f = Frame();
  ASSERT_EQ(Of_mode(f, 2), 1);
  const Bullet_obj& born = f.bullets.back().b;
  EXPECT_EQ(born.mode, 2);
  EXPECT_EQ(born.pos.x, kBx - 65 * static_cast<float>(std::sin(0.0)));
  EXPECT_EQ(born.pos.y, kBy - 65.0f);
  EXPECT_EQ(born.no_erase, 1);
  EXPECT_EQ(born.speed, 0.0f);

  // An orbiter aged a at t: the held circle (pi/30, radius 65) and, from 2500, the closing one.
  struct Case {
    int t, age;
    double omega;
    float ry;
    Vec2 anchor;
  };
  const double pi_15 = kPi * 1 / 15, pi_30 = kPi * 1 / 30;
  for (const Case c : {Case{150, 37, pi_15, 65.0f, {kBx, kBy}}, Case{400, 123, pi_30, 65.0f, {kBx, kBy}},
                       Case{950, 17, pi_15, 65.0f, {kW / 2, 5 * kH / 6}},
                       Case{1030, 17, pi_30, 65.0f, {kW / 2, 5 * kH / 6}}, Case{1200, 150, pi_30, 65.0f, {kW / 2, 5 * kH / 6}},
                       Case{1530, 480, pi_15, 65 - 0.65f * 30, {kW / 2, 5 * kH / 6}},
                       Case{2050, 333, pi_15, 65 - 0.65f * 50, {kW / 2, kH / 2}},
                       Case{2450, 211, pi_30, 65.0f, {kBx, kBy}}, Case{2577, 350, pi_15, 65 - 0.65f * 77, {kBx, kBy}}}) {
    SCOPED_TRACE(c.t);
    Start(5, c.t);
    const int o = Lay(10.0f, 10.0f, 3, 2);
    B().bullet.Bullet(o).frame = c.age;
    Frame();
    const Bullet_obj& b = B().bullet.Bullet(o);
    const double phase = c.age * c.omega;
    EXPECT_EQ(b.pos.x, c.anchor.x - 65 * static_cast<float>(std::sin(phase)));
    EXPECT_EQ(b.pos.y, c.anchor.y - c.ry * static_cast<float>(std::cos(phase)));
    EXPECT_EQ(b.angle, -c.age * c.omega);
  }

  // Switched off at 899 in the top slot: the streams of that frame fill the freed slots below it.
  Start(5, 899);
  for (int i = 0; i < 4; ++i) Lay(0.0f, 0.0f, 3, 3);
  const int o = Lay(100.0f, 100.0f, 3, 2);
  B().bullet.Bullet(o).frame = 740;
  for (int i = 0; i < 4; ++i) B().bullet.Bullet(i).state = 0;
  ASSERT_EQ(B().bullet.high_water, o);
  f = Frame();
  EXPECT_EQ(B().bullet.Bullet(o).state, 0);
  EXPECT_EQ(B().bullet.high_water, o);
  EXPECT_EQ(Of_mode(f, 0) + Of_mode(f, 1), 4);
}

// Two banners per frame while the anchor is about to move, sliding apart at 20 px a frame; each
// with its own y jitter, then x jitter, then the banner's own draw: six draws a frame. With the
// effects kept and run, every live banner draws once more per update until it ends at age 50.
TEST_F(TimelineTest, Warnings) {
  // At 2050 to 2099 the laser wave that ends at 2105 fires first: its ten draws come before.
  struct Case {
    int t;
    float y;
    int lasers;
  };
  for (const Case c : {Case{850, 5 * kH / 6, 0}, Case{873, 5 * kH / 6, 0}, Case{1599, kH / 2, 0},
                       Case{2060, kBy, 10}}) {
    SCOPED_TRACE(c.t);
    const int o = c.lasers;
    int seed = 1;  // one whose jitters tell y from x in both banners
    for (;; ++seed) {
      const std::vector<int> r = Next_draws(seed, o + 5);
      if (Rand_range_of(r[o], 10) != Rand_range_of(r[o + 1], 10) &&
          Rand_range_of(r[o + 3], 10) != Rand_range_of(r[o + 4], 10))
        break;
    }
    Start(4, c.t);
    const std::vector<int> r = Next_draws(seed, o + 6);
    const Boss_frame f = Frame();
    EXPECT_EQ(f.draws, static_cast<uint64_t>(o + 6));
    const auto w = f.Requests(Effect_kind::Warning);
    ASSERT_EQ(w.size(), 2u);
    int s = 0;
    if (c.t < 900) s = 20 * (c.t - 850);
    if (c.t >= 1550 && c.t < 1600) s = 20 * (c.t - 1550);
    if (c.t >= 2050) s = 20 * (c.t - 2050);
    EXPECT_EQ(w[0].x, kW / 2 + s + Rand_range_of(r[o + 1], 10));
    EXPECT_EQ(w[0].y, c.y + Rand_range_of(r[o], 10));
    EXPECT_EQ(w[1].x, kW / 2 - s + Rand_range_of(r[o + 4], 10));
    EXPECT_EQ(w[1].y, c.y + Rand_range_of(r[o + 3], 10));
    for (const auto& q : w) {
      EXPECT_EQ(q.p1, 1.0);
      EXPECT_EQ(q.p2, 0.0);
      EXPECT_EQ(q.p3, 0.0);
    }
  }

  Start(4, 850);
  Effect_main::Get_instance().Reset();
  Probe_steps steps;
  steps.keep_effects = true;
  steps.effects = true;
  for (int t = 850; t < 960; ++t) {
    SCOPED_TRACE(t);
    const Boss_frame f = Frame(steps);
    const int first_alive = std::max(850, t - 50), last = std::min(t, 899);
    const int live = last >= first_alive ? 2 * (last - first_alive + 1) : 0;
    ASSERT_EQ(f.effect_draws, static_cast<uint64_t>(live));
  }
}

// The closing step of the last movement divides by 100 - (t - 2500): at 2600 it has no value and the
// streams keep their swing from the held step alone; from 2601 it is -c2, -c2 / 2, ... Every stream
// bullet stays finite through the frame, and none is left on the field with a broken heading.
TEST_F(TimelineTest, ClosingStepAtItsEnd) {
  Start(5, 2590);
  for (int t = 2590; t <= 2610; ++t) {
    SCOPED_TRACE(t);
    Frame();
    const P_Bullet& pool = B().bullet;
    for (int i = 0; i <= pool.high_water; ++i) {
      const Bullet_obj& b = pool.slots[i]->bullet;
      if (b.state <= 0) continue;
      ASSERT_TRUE(std::isfinite(b.angle)) << i;
      ASSERT_TRUE(std::isfinite(b.pos.x) && std::isfinite(b.pos.y) && std::isfinite(b.vel.y)) << i;
    }
  }

  // A still stream bullet of mode 0 aged 5 with rho = 0.01, through 2600 and 2601.
  Start(5, 2600);
  const int i = Lay(100.0f, 300.0f, 3, 0, 0.0f, 0.5);
  B().bullet.Bullet(i).frame = 5;
  B().bullet.Bullet(i).vel.y = 0.01f;
  Frame();
  float rho = 0.01f + kC2;
  double h = 0.5 + rho;
  EXPECT_EQ(B().bullet.Bullet(i).vel.y, rho);
  EXPECT_EQ(B().bullet.Bullet(i).angle, h);
  Frame();  // 2601: the held step, then -c2
  rho += kC2;
  h += rho;
  rho += kC2 / (100 - 101);
  h += rho;
  EXPECT_EQ(kC2 / (100 - 101), -kC2);
  EXPECT_EQ(B().bullet.Bullet(i).vel.y, rho);
  EXPECT_EQ(B().bullet.Bullet(i).angle, h);
}

}  // namespace
