// What the stage-6 boss's patterns hand to the effect pool and the shake: the heat bands and the
// gravity images with their arguments, and the random draws those make outside the pattern (a
// heat-line record draws once per drawn frame, the running shake twice per update), which a
// recorded run counts like the pattern's own.
#include <cmath>

#include "pattern_probe.h"
#include "platform/time_random.h"
#include "shell/circle.h"
#include "shell/stg_set.h"
#include "stage/effect_kinds.h"
#include "stage/screen_impact.h"

namespace {

class Stage6EffectsTest : public BossPatternProbe {
 protected:
  void TearDown() override {
    SCREEN_IMPACT::Get_instance().Stop();
    BossPatternProbe::TearDown();
  }
  // Boss 1 in `column` with an empty effect pool and no shake running.
  void Start(int column, int d) {
    Place(6, column, d);
    Effect_main::Get_instance().Reset();
    SCREEN_IMPACT::Get_instance().Stop();
  }
};

// 6_02 to 6_05 over three bands: when each enters its heat lines and from where, and the effect
// pool's draws on every drawn frame, one per live heat-line record (each lives 100 frames, drawn
// from the frame it is entered). The muzzle flashes and bullets around them draw nothing there.
TEST_F(Stage6EffectsTest, HeatLinesAndTheirDrawsPerDrawnFrame) {
  struct Case { int column, every, at; float y; double heading, speed; };
  const Case cases[] = {
      {2, 100, 50, -110.0f, kHalf_pi, 10.0},   // a band sweeping down
      {3, 40, 0, -110.0f, kHalf_pi, 30.0},     // up to three bands at once
      {4, 100, 50, 548.0f, -kHalf_pi, 10.0},   // a band rising from below the field
      {5, 50, 0, 548.0f, -kHalf_pi, 30.0},
  };
  Probe_steps steps;
  steps.keep_effects = true;
  steps.effects = true;
  for (const Case& c : cases)
    for (int d : {0, 3}) {
      SCOPED_TRACE(testing::Message() << "column " << c.column << " d " << d);
      Start(c.column, d);
      int most = 0;
      for (int t = 0; t < 300; ++t) {
        const Boss_frame f = Frame(steps);
        const auto lines = f.Requests(Effect_kind::Heat_lines);
        const bool enters = t % c.every == c.at;
        ASSERT_EQ(lines.size(), enters ? 1u : 0u) << t;
        if (enters) {
          EXPECT_EQ(lines[0].x, 192.0f) << t;
          EXPECT_EQ(lines[0].y, c.y) << t;
          EXPECT_EQ(lines[0].p1, c.heading) << t;
          EXPECT_EQ(lines[0].p2, c.speed) << t;
          EXPECT_EQ(lines[0].p3, 2.0) << t;
        }
        int live = 0;
        for (int e = t - 99; e <= t; ++e) live += e >= 0 && e % c.every == c.at;
        ASSERT_EQ(f.effect_draws, static_cast<uint64_t>(live)) << t;
        most = std::max(most, live);
      }
      EXPECT_EQ(most, c.every == 40 ? 3 : c.every == 50 ? 2 : 1);
    }
}

// 6_09 over two cycles of 550 with the shake updated every play frame: two draws per running
// update, 300 frames from p = 200 and 15 from p = 549 (running on into the next cycle), none once
// it has stopped. The well's image enters at p = 200 at the well point (the boss's, sunk by 0.3)
// and draws nothing, nor does anything else in the effect pool.
TEST_F(Stage6EffectsTest, Attack_6_09_TheShakeDrawsTwicePerUpdate) {
  Probe_steps steps;
  steps.keep_effects = true;
  steps.effects = true;
  steps.shake = true;
  for (int d : {0, 3}) {
    SCOPED_TRACE(d);
    Start(9, d);
    for (int t = 0; t < 1100; ++t) {
      const Boss_frame f = Frame(steps);
      const int p = t % 550;
      const bool shaking = (200 <= p && p < 500) || p == 549 || (t >= 550 && p < 14);
      ASSERT_EQ(f.shake_draws, shaking ? 2u : 0u) << t;
      ASSERT_EQ(f.effect_draws, 0u) << t;
      const auto well = f.Requests(Effect_kind::Gravity_b);
      ASSERT_EQ(well.size(), p == 200 ? 1u : 0u) << t;
      if (p == 200) {
        EXPECT_EQ(well[0].x, kBoss_x) << t;
        EXPECT_EQ(well[0].y, kBoss_y + 0.3f) << t;
        EXPECT_EQ(well[0].p1, kHalf_pi);
        EXPECT_EQ(well[0].p2, 0.0);
        EXPECT_EQ(well[0].p3, 0.0);
      }
      if (p == 200 || p == 549) {
        EXPECT_TRUE(f.shake.active) << t;
        EXPECT_EQ(f.shake.amp_x, p == 200 ? 2.0f : 10.0f) << t;
        EXPECT_EQ(f.shake.amp_y, f.shake.amp_x) << t;
        EXPECT_EQ(f.shake.frames, p == 200 ? 300 : 15) << t;
      }
    }
  }
}

// The field images of 6_06, 6_07 and 6_10, one per field every frame, after the frame's rules:
// each turned by the frame's last draws (one +- 2 pi each, in the fields' order), scaled 0.1 t up
// to t = 19 and 2 from then on, opacity 155. 6_06's field swings about the centre (x as a float
// here), the others stand.
TEST_F(Stage6EffectsTest, FieldImagesEveryFrame) {
  struct Case { int column; std::vector<Vec2> at; };
  const Case cases[] = {
      {6, {}},
      {7, {{192, 224}, {322, 404}, {62, 404}, {322, 44}, {62, 44}}},
      {10, {{192, 224}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    Start(c.column, 1);
    B().boss.hp = B().boss.hp_max = 900;
    B().boss.time_left = 5000;
    for (int t = 0; t < 400; ++t) {
      SeedRandom(1000 + t);
      const Boss_frame f = Frame();
      const auto images = f.Requests(Effect_kind::Gravity_a);
      const size_t n = c.column == 7 ? 5 : 1;
      ASSERT_EQ(images.size(), n) << t;
      ASSERT_GE(f.draws, n) << t;
      SeedRandom(1000 + t);
      for (uint64_t k = 0; k < f.draws - n; ++k) RandomUpTo(10000);
      for (size_t k = 0; k < n; ++k) {
        const Effect_request& r = images[k];
        const int drawn = RandomUpTo(10000);
        ASSERT_EQ(r.p1, Rand_range_d_of(drawn, kTwo_pi)) << t << " field " << k;
        ASSERT_EQ(r.p2, t < 20 ? 0.1 * t : 2.0) << t;
        ASSERT_EQ(r.p3, 155.0) << t;
        if (c.column == 6) {
          ASSERT_EQ(r.y, 224.0f) << t;
          if (t == 0) { EXPECT_EQ(r.x, 192.0f); }
          if (t == 125) { EXPECT_NEAR(r.x, 62.0f, 1e-4); }
          if (t == 375) { EXPECT_NEAR(r.x, 322.0f, 1e-4); }
        } else {
          ASSERT_EQ(r.x, c.at[k].x) << t << " field " << k;
          ASSERT_EQ(r.y, c.at[k].y) << t << " field " << k;
        }
      }
    }
  }
}

}  // namespace
