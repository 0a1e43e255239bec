// The effect catalogue against its rules: how long each request's records live, where a few are at
// chosen frames, the edge cases of the rules, and the scales drawn in float where double differs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "stage/effect_main.h"
#include "stage_fixture.h"

namespace {

class CatalogueTest : public StageTest {
 protected:
  Effect_main& fx = Effect_main::Get_instance();

  int Live() const {
    int n = 0;
    for (const auto& e : fx.effects) n += e->live;
    return n;
  }
  // Updates until no record is live (at most `limit`).
  int Updates_to_empty(int limit) {
    int n = 0;
    while (Live() > 0 && n < limit) {
      fx.Update();
      ++n;
    }
    return n;
  }
};

TEST_F(CatalogueTest, RecordsPerRequestAndTheUpdateThatFreesTheLast) {
  struct Case {
    int kind;
    double p1, p2, p3;
    int records, updates;  // the updates after which none is live (the freeing Calc included)
  } cases[] = {
      {0, 1, 0, 0, 1, 361},      {1, 2, 3, 0, 15, 201},    {2, 3, 0, 0, 4, 302},     {6, 0, 500, 0, 1, 501},
      {7, 1, 1, 0, 1, 302},      {9, 1, 0, 0, 1, 51},      {10, 1, 2, 0, 1, 11},     {10, 0, 3, 2, 1, 11},
      {15, 0, 0, 0, 2, 101},     {16, 0, 0, 0, 1, 101},    {17, 0, 0, 0, 1, 101},    {19, 300, 0, 0, 1, 301},
      {20, 300, 0, 0, 1, 301},   {23, 10, 1, 0, 1, 11},    {24, 0, 0, 0, 20, 51},    {25, 1, 0, 0, 1, 21},
      {26, 0, 0, 0, 1, 151},     {27, 0, 0, 0, 1, 151},    {28, 0, 0, 0, 1, 301},    {29, 0.5, 0, 0, 2, 76},
      {30, 0, 0, 0, 80, 801},    {31, 0.5, 0, 0, 1, 101},  {32, 0, 0, 0, 80, 501},   {33, 100, 100, 0, 80, 301},
      {34, 0.5, 2, 1, 1, 101},   {35, 0.5, 1, 200, 1, 2},  {36, 0.5, 0, 0, 1, 351},  {37, 100, 100, 0, 1, 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    fx.Reset();
    fx.Enter(c.kind, 100, 120, c.p1, c.p2, c.p3);
    EXPECT_EQ(Live(), c.records);
    for (int i = 0; i < c.updates - 1; ++i) fx.Update();
    EXPECT_GT(Live(), 0) << "still there one update before";
    fx.Update();
    EXPECT_EQ(Live(), 0);
  }
  // Snow: its trailing copies start at negative ages and live that much longer.
  fx.Reset();
  fx.Enter(Effect_kind::Snow, 100, 120, 0, 0, 0);
  int oldest = 0;
  for (const auto& e : fx.effects)
    if (e->live) oldest = std::min(oldest, e->age);
  EXPECT_LT(oldest, 0);
  EXPECT_EQ(Updates_to_empty(1000), 201 - oldest);
}

TEST_F(CatalogueTest, PositionsAtChosenFrames) {
  fx.Enter(Effect_kind::Full_power, 0, 0, 0, 0, 0);  // slides in 14 frames, holds 50, leaves
  const Effect_obj& banner = fx.Get(0);
  std::vector<float> xs;
  for (int t = 0; t < 66; ++t) {
    fx.Update();
    if (t == 13 || t == 14 || t == 63 || t == 64 || t == 65) xs.push_back(banner.x);
  }
  EXPECT_EQ(xs, (std::vector<float>{180, 180, 180, 200, 220}));
  fx.Reset();
  for (int i = 0; i < Effect_main::kGraph_count; ++i) fx.graph[i] = 5000 + i;
  fx.Enter(Effect_kind::Stage_title, 0, 0, 3, 0, 0);
  const Effect_obj& band = fx.Get(0);
  EXPECT_EQ(band.y, 448 - 130.0f);
  for (int t = 0; t < 10; ++t) fx.Update();
  EXPECT_EQ(band.x, 140.0f);  // 14 a frame for ten frames
  EXPECT_EQ(band.y, 448 - 130.0f - 70);
  EXPECT_EQ(band.tint_r, 105) << "stage 3 tints both bands grey";
  EXPECT_EQ(fx.Get(2).graphic, 5000 + 835);
  EXPECT_EQ(fx.Get(3).graphic, 5000 + 836);
  fx.Reset();
  fx.Enter(Effect_kind::Flash_0, 10, 10, 0, 0, 0);
  EXPECT_EQ(fx.Get(1).x, 192.0f);
  EXPECT_EQ(fx.Get(1).y, 439.0f) << "the field's bottom edge taken as a field position";
}

TEST_F(CatalogueTest, RuleEdgeCases) {
  // A mode-1 muzzle flash is drawn on ten frames, alpha 65..200, scale from 3.7 down by 0.3.
  fx.Enter(Effect_kind::Shot_flash, 10, 10, 1, 2, 0);
  std::vector<int> alphas;
  for (int frame = 0; frame < 12; ++frame) {
    fx.Update();
    headless::ClearDrawCalls();
    fx.Draw(Effect_kind::Shot_flash, true);
    for (const auto& d : Draws("DrawImageRotatedF")) {
      alphas.push_back(d.blend_param);
      EXPECT_NEAR(d.args[2], 3.7 - 0.3 * frame, 1e-5);
    }
  }
  EXPECT_EQ(alphas, (std::vector<int>{65, 80, 95, 110, 125, 140, 155, 170, 185, 200}));

  // A stage text of 500 frames: full at t = 49, fading from 450, gone at 500.
  fx.Reset();
  fx.Enter(Effect_kind::Stage_text, 0, 0, 0, 500, 0);
  const Effect_obj& text = fx.Get(0);
  for (int t = 0; t <= 49; ++t) fx.Update();
  EXPECT_NEAR(text.alpha, 255.0f, 1e-3);
  for (int t = 50; t <= 449; ++t) fx.Update();
  EXPECT_NEAR(text.alpha, 255.0f, 1e-3);
  fx.Update();
  EXPECT_LT(text.alpha, 255.0f);
  for (int t = 451; t <= 499; ++t) fx.Update();
  EXPECT_EQ(text.live, 1);
  fx.Update();
  EXPECT_EQ(text.live, 0);

  // Shards with iparam -4 turn as 4 (even), -3 as 3.
  fx.Reset();
  fx.Enter(Effect_kind::Barrier_lost, 0, 0, 0, 0, 0);
  const int parity[4] = {-4, 4, -3, 3};
  double before[4];
  for (int i = 0; i < 4; ++i) {
    fx.Get(i).iparam = parity[i];
    before[i] = fx.Get(i).angle;
  }
  fx.Update();
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(fx.Get(i).angle - before[i], i < 2 ? 0.06283185307178 : -0.06283185307178, 1e-12) << parity[i];

  // Snow: the copies end their fade-in at 70, 40 and 10, invisible while their age is negative.
  fx.Reset();
  fx.Enter(Effect_kind::Snow, 50, 50, 0, 0, 0);
  for (int i = 0; i < 90; ++i) {
    fx.Update();
    for (int k = 1; k < 3; ++k)
      if (fx.Get(k).age <= 0) {
        EXPECT_EQ(fx.Get(k).alpha, -30.0f * k) << i;
      }
  }
  EXPECT_NEAR(fx.Get(0).alpha, 70.0f, 1e-3);
  EXPECT_NEAR(fx.Get(1).alpha, 40.0f, 1e-3);
  EXPECT_NEAR(fx.Get(2).alpha, 10.0f, 1e-3);

  // A gravity field requested once is drawn on exactly one frame.
  fx.Reset();
  fx.Enter(Effect_kind::Gravity_a, 50, 50, 0, 1, 200);
  int drawn = 0;
  for (int frame = 0; frame < 5; ++frame) {  // made in the update step of the first pass
    fx.Update();
    headless::ClearDrawCalls();
    fx.Draw(Effect_kind::Gravity_a, true);
    drawn += static_cast<int>(Draws("DrawImageRotatedF").size());
  }
  EXPECT_EQ(drawn, 1);

  // The barrier ring follows every move of the player and sounds twice.
  fx.Reset();
  Vec2 player{10, 20};
  fx.player_pos = &player;
  fx.Enter(Effect_kind::Barrier_end, 0, 0, 0, 0, 0);
  int sounds = 0;
  for (int t = 0; t < 21; ++t) {
    Sound_control::Get_instance().se[static_cast<int>(Se_id::J_barrier_on)].request = 0;
    player.x += 3;
    fx.Update();
    if (fx.Get(0).live) {
      EXPECT_EQ(fx.Get(0).x, player.x) << t;
    }
    sounds += Sound_requested(Se_id::J_barrier_on);
  }
  EXPECT_EQ(sounds, 2);
}

// float(r) k / 10000 - c is float: the shard and hit scales and the snow's size and speed. Each case
// finds a draw at which the double reading gives another float, so the check tells them apart.
TEST_F(CatalogueTest, ScalesFromADrawAreFloat) {
  struct Case {
    int kind;
    int draw;  // which RandomUpTo(10000) of the request (or of the first Calc) the value takes
    bool at_calc;
    float (*as_float)(int r);
    double (*as_double)(int r);
    float (*read)(const Effect_obj& e);
  };
  const Case cases[] = {
      {Effect_kind::Barrier_lost, 2, false, [](int r) { return 1.0f + (static_cast<float>(r) * 0.4f / 10000 - 0.2f); },
       [](int r) { return 1.0 + (static_cast<float>(r) * 0.4 / 10000 - 0.2); },
       [](const Effect_obj& e) { return e.scale; }},
      {Effect_kind::Barrier_hit, 1, true, [](int r) { return 1.5f + (static_cast<float>(r) / 10000 - 0.5f); },
       [](int r) { return 1.5 + (static_cast<float>(r) / 10000 - 0.5); }, [](const Effect_obj& e) { return e.scale; }},
      {Effect_kind::Snow, 0, false, [](int r) { return 0.4f + (static_cast<float>(r) * 0.2f / 10000 - 0.1f); },
       [](int r) { return 0.4 + (static_cast<float>(r) * 0.2 / 10000 - 0.1); },
       [](const Effect_obj& e) { return e.scale; }},
      {Effect_kind::Snow, 3, false, [](int r) { return 1.5f + (static_cast<float>(r) / 10000 - 0.5f); },
       [](int r) { return 1.5 + (static_cast<float>(r) / 10000 - 0.5); }, [](const Effect_obj& e) { return e.speed; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    bool told_apart = false;
    for (int32_t seed = 1; seed < 400 && !told_apart; ++seed) {
      SeedRandom(seed);
      int r = 0;
      for (int i = 0; i <= c.draw; ++i) r = RandomUpTo(10000);
      if (c.as_float(r) == static_cast<float>(c.as_double(r))) continue;
      told_apart = true;
      fx.Reset();
      SeedRandom(seed);
      if (c.at_calc) {
        fx.Enter(c.kind, 0, 0, 10, 0, 0);
        SeedRandom(seed);
        fx.Update();
      } else {
        fx.Enter(c.kind, 0, 0, 0, 0, 0);
      }
      EXPECT_EQ(c.read(fx.Get(0)), c.as_float(r)) << "seed " << seed;
    }
    EXPECT_TRUE(told_apart) << "no draw where float and double part";
  }
}

}  // namespace
