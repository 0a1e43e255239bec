#include <cmath>
#include <type_traits>

#include "stage/bullet_graphics.h"
#include "stage/e_bullet.h"
#include "stage/p_bullet.h"
#include "live_items.h"
#include "stage_fixture.h"

namespace {

// A swapped spawn (kind first, as some patterns are written) must not compile.
template <class... A>
concept Can_set = requires(P_Bullet& p, A... a) { p.Set(a...); };
static_assert(Can_set<float, float, Bullet_kind>);
static_assert(!Can_set<int, float, float>);
static_assert(!Can_set<float, float, int>);

class BulletPoolTest : public StageTest {
 protected:
  Play_rect area;
};

TEST_F(BulletPoolTest, NewPoolVisitsSlotZeroAndSkipsIt) {
  P_Bullet pool(10, &area);
  EXPECT_EQ(pool.high_water, 0);
  EXPECT_EQ(pool.Get_num(), 1);
  EXPECT_EQ(pool.Bullet(0).state, 0);
  pool.Move_all();
  pool.Draw_all();
  EXPECT_EQ(pool.Bullet(0).frame, 0);
  EXPECT_TRUE(Draws("DrawImageRotatedF").empty());
  EXPECT_EQ(pool.Set(1, 2, Bullet_kind{3}), 0);
  EXPECT_EQ(pool.high_water, 0);
}

TEST_F(BulletPoolTest, FullPoolGrowsByOneLiveSlot) {
  E_Bullet pool(&area);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(pool.Set(0, 0, Bullet_kind{0}, 1, 0), i);
  EXPECT_EQ(pool.Set(0, 0, Bullet_kind{0}, 1, 0), 1000);
  EXPECT_EQ(pool.high_water, 1000);
  EXPECT_EQ(pool.count, 1001);
  EXPECT_EQ(pool.slots.size(), 1001u);
  // A slot appended by the search alone is live until its caller arms it.
  const int appended = pool.Get_free();
  EXPECT_EQ(appended, 1001);
  EXPECT_EQ(pool.Bullet(appended).state, 1);
}

TEST_F(BulletPoolTest, DeletingLowersTheHighWaterPastFreeSlots) {
  P_Bullet pool(10, &area);
  for (int i = 0; i < 5; ++i) pool.Set(0, 0, Bullet_kind{0});
  pool.Delete(2);
  EXPECT_EQ(pool.high_water, 4);  // below the top: unchanged
  pool.Delete(3);
  pool.Delete(4);
  EXPECT_EQ(pool.high_water, 1);  // past the free slots 3 and 2
  EXPECT_EQ(pool.Set(0, 0, Bullet_kind{0}), 2);  // the lowest free slot first
  EXPECT_EQ(pool.high_water, 2);
  for (int i : {0, 1, 2}) pool.Delete_force(i);
  EXPECT_EQ(pool.high_water, -1);
  EXPECT_EQ(pool.Get_num(), 0);
  EXPECT_EQ(pool.Set(0, 0, Bullet_kind{0}), 0);
  EXPECT_EQ(pool.high_water, 0);
}

TEST_F(BulletPoolTest, ReArmKeepsOnlyTheOwnersFields) {
  E_Bullet pool(&area);
  const int i = pool.Set(5, 6, Bullet_kind{3}, 2, 17);
  Bullet_obj& b = pool.Bullet(i);
  b.work = 9;
  b.angle2 = 1.25;
  b.power = 4;
  for (int k = 0; k < 5; ++k) b.extra[k] = 1.5f + k;
  b.min_age = 50;
  b.no_erase = 1;
  b.mode = 3;
  b.behaviour = 8;
  b.use_alt_angle = 1;
  b.alt_angle = 2.0;
  b.grazed = 1;
  b.vel = {1, 1};
  pool.Delete_force(i);
  ASSERT_EQ(pool.Set(7, 8, Bullet_kind{4}, 7, 20), i);
  EXPECT_EQ(b.work, 9);
  EXPECT_EQ(b.angle2, 1.25);
  EXPECT_EQ(b.power, 4);
  EXPECT_EQ(b.extra[0], 1.5f);
  EXPECT_EQ(b.extra[1], 2.5f);
  EXPECT_EQ(b.extra[2] + b.extra[3] + b.extra[4], 0.0f);
  EXPECT_EQ(b.owner, 20);
  EXPECT_EQ(b.color, 7);
  EXPECT_EQ(b.blend, 0.0f);  // colour 7 draws without blending, every other additively
  EXPECT_EQ(b.kind, 4);
  EXPECT_EQ(b.min_age + b.no_erase + b.mode + b.behaviour + b.use_alt_angle + b.grazed, 0);
  EXPECT_EQ(b.vel.x, 0.0f);
  EXPECT_EQ(b.alpha, 255.0f);
  EXPECT_EQ(b.collide, 1);
  EXPECT_EQ(pool.Get(i).spin_rate, 1.0f);
}

TEST_F(BulletPoolTest, MovementMatchesTheFloatAndDoubleSteps) {
  P_Bullet pool(10, &area);
  const int i = pool.Set(100.25f, 200.5f, Bullet_kind{0});
  Bullet_obj& b = pool.Bullet(i);
  b.angle = 0.7853981633974;
  b.speed = 3.3f;
  b.vel = {0.1f, -0.2f};
  float x = 100.25f, y = 200.5f;
  for (int f = 0; f < 50; ++f) {
    x += static_cast<float>(std::cos(0.7853981633974)) * 3.3f;
    y += static_cast<float>(std::sin(0.7853981633974)) * 3.3f;
    x += 0.1f;
    y += -0.2f;
    pool.Move_all();
  }
  EXPECT_EQ(b.pos.x, x);  // bit-exact
  EXPECT_EQ(b.pos.y, y);
  EXPECT_EQ(b.frame, 50);
  // The alternative heading moves it; the picture still turns with the heading.
  b.use_alt_angle = 1;
  b.alt_angle = 1.5707963267945;
  b.vel = {0, 0};
  pool.Move_all();
  EXPECT_EQ(b.pos.x, x + static_cast<float>(std::cos(1.5707963267945)) * 3.3f);
}

TEST_F(BulletPoolTest, LeavesTheGrownFieldOnlyStrictlyOutside) {
  struct Case {
    float x, y;
    bool stays;
  } cases[] = {{-50.0f, 10, true},  {-50.01f, 10, false}, {434.0f, 10, true},  {434.01f, 10, false},
               {10, -50.0f, true},  {10, -50.01f, false}, {10, 498.0f, true},  {10, 498.01f, false}};
  for (const Case& c : cases) {
    P_Bullet pool(1, &area);
    const int i = pool.Set(c.x, c.y, Bullet_kind{0});
    pool.Bullet(i).speed = 0.0f;
    pool.Bullet(i).no_erase = 1;  // leaving the field ignores it
    pool.Move_all();
    EXPECT_EQ(pool.Bullet(i).state == 1, c.stays) << c.x << ", " << c.y;
  }
  // With min_age 300 a bullet far outside goes in its 300th move, without sound or star.
  P_Bullet pool(1, &area);
  const int i = pool.Set(-500, -500, Bullet_kind{0});
  pool.Bullet(i).speed = 0.0f;
  pool.Bullet(i).min_age = 300;
  for (int f = 1; f < 300; ++f) pool.Move_all();
  EXPECT_EQ(pool.Bullet(i).state, 1);
  pool.Move_all();
  EXPECT_EQ(pool.Bullet(i).state, 0);
  EXPECT_FALSE(Sound_requested(Se_id::Bullet_del));
  EXPECT_TRUE(Live_items().empty());
}

TEST_F(BulletPoolTest, NoEraseDecidesWhichCallsTouchTheBullet) {
  enum Call { Delete, Delete_force, Cancel, Cancel_force, Cancel_all };
  struct Case {
    Call call;
    bool freed;
    bool effects;  // sound, star and sparkle
  } cases[] = {{Delete, false, false}, {Delete_force, true, false}, {Cancel, false, false},
               {Cancel_force, true, true}, {Cancel_all, true, true}};
  for (const Case& c : cases) {
    Reset_managers();
    P_Bullet pool(4, &area);
    const int i = pool.Set(40, 50, Bullet_kind{0});
    Bullet_obj& b = pool.Bullet(i);
    b.no_erase = 1;
    b.speed = 2.5f;
    b.use_alt_angle = 1;
    b.alt_angle = 0.5;
    b.angle = 2.0;
    switch (c.call) {
      case Delete: pool.Delete(i); break;
      case Delete_force: pool.Delete_force(i); break;
      case Cancel: pool.Cancel(i); break;
      case Cancel_force: pool.Cancel_force(i); break;
      case Cancel_all: pool.Cancel_all(); break;
    }
    EXPECT_EQ(b.state == 0, c.freed) << c.call;
    EXPECT_EQ(Sound_requested(Se_id::Bullet_del), c.effects) << c.call;
    const auto drops = Live_items();
    EXPECT_EQ(drops.size(), c.effects ? 1u : 0u) << c.call;
    Effect_main& fx = Effect_main::Get_instance();
    EXPECT_EQ(fx.effect_top, c.effects ? 0 : -1) << c.call;
    if (c.effects) {
      EXPECT_EQ(drops[0].kind, Item_kind::Star);
      EXPECT_EQ(drops[0].x, 40.0f);
      const Effect_obj& sparkle = fx.Get(0);
      EXPECT_EQ(sparkle.kind, Effect_kind::Bullet_erase);
      EXPECT_EQ(sparkle.heading, 0.5);  // the movement heading, not the picture's
      EXPECT_EQ(sparkle.speed, 2.5f);
      EXPECT_EQ(sparkle.scale, 1.0f);
    }
  }
}

TEST_F(BulletPoolTest, CancelOfAnErasableBulletMakesOneStarDraw) {
  P_Bullet pool(4, &area);
  pool.Set(10, 10, Bullet_kind{0});
  pool.Set(20, 20, Bullet_kind{0});
  SeedRandom(99);
  pool.Cancel(1);
  EXPECT_EQ(pool.Bullet(1).state, 0);
  EXPECT_EQ(pool.high_water, 0);
  EXPECT_EQ(Draws_since_seed(99), 1);
  STG_set::Get_instance().assist_mode = true;  // the drop is made twice
  SeedRandom(99);
  pool.Cancel(0);
  EXPECT_EQ(Draws_since_seed(99), 2);
}

TEST_F(BulletPoolTest, DrawsInSlotOrderWithTheBulletsOwnBlendNumbering) {
  area = {40.5f, 20.9f, 424.5f, 468.9f};
  P_Bullet pool(4, &area);
  struct Spawn {
    float blend, alpha;
  } spawns[] = {{1.0f, 120.7f}, {2.0f, 90.0f}, {0.0f, 255.0f}, {2.5f, 30.0f}};
  for (int k = 0; k < 4; ++k) {
    const int i = pool.Set(10.0f * k, 5, Bullet_kind{3});
    pool.Bullet(i).color = k;
    pool.Bullet(i).blend = spawns[k].blend;
    pool.Bullet(i).alpha = spawns[k].alpha;
    pool.Bullet(i).angle = 0.25;
  }
  SAVE_dat::Get_instance().config.colour_mode = 1;
  pool.Draw_all();
  const auto draws = Draws("DrawImageRotatedF");
  ASSERT_EQ(draws.size(), 4u);
  const int modes[4][2] = {{kBlendAdd, 120}, {kBlendAlpha, 90}, {kBlendNone, 0}, {kBlendNone, 0}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(draws[k].handle, Bullet_handle(3, k));
    EXPECT_EQ(draws[k].blend_mode, modes[k][0]) << k;
    EXPECT_EQ(draws[k].blend_param, modes[k][1]) << k;
    EXPECT_EQ(draws[k].args[0], 40.5f + 10.0f * k);
    EXPECT_EQ(draws[k].args[1], 20.9f + 5.0f);
    EXPECT_EQ(draws[k].args[2], 1.0);
    EXPECT_EQ(draws[k].args[3], 0.25 + 1.5707963267945);
    const int clip[4] = {40, 20, 424, 468};
    for (int e = 0; e < 4; ++e) EXPECT_EQ(draws[k].clip[e], clip[e]);
  }
  EXPECT_EQ(CurrentDrawState().blend_mode, kBlendNone);
  EXPECT_EQ(CurrentDrawState().clip[2], 640);
  EXPECT_EQ(Sampling(), kSampleNearest);  // the 16-bit option wins at the end
  SAVE_dat::Get_instance().config.colour_mode = 0;
  pool.Draw_all();
  EXPECT_EQ(Sampling(), kSampleBilinear);
}

TEST_F(BulletPoolTest, FlickerDrawsOneRandomNumberPerBulletEvenWithoutAPicture) {
  P_Bullet pool(8, &area);
  struct Case {
    int kind, colour;
    int images;  // draws made
  } cases[] = {{3, 2, 2}, {3, -1, 0}, {48, 0, 0}, {-1, 0, 0}, {3, 12, 0}};
  for (const Case& c : cases) {
    const int i = pool.Set(10, 10, Bullet_kind{c.kind});
    pool.Bullet(i).color = c.colour;
    pool.Bullet(i).blend = 3.0f;
  }
  SeedRandom(7);  // the first draw is 8234
  pool.Draw_all();
  EXPECT_EQ(Draws_since_seed(7), 5);
  const auto draws = Draws("DrawImageRotatedF");
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].blend_mode, kBlendAdd);
  EXPECT_EQ(draws[0].blend_param, 217);  // 150 - int(8234 * 210 / -10000.0 + 105.0)
  EXPECT_EQ(draws[1].blend_param, 200);
  // Out-of-table bullets still hit with the table's default radius.
  EXPECT_EQ(pool.Out_bullet_Hit(2).radius, 3.0f);
  EXPECT_EQ(pool.Out_bullet_Hit(3).radius, 3.0f);
}

TEST(BulletFlicker, ParameterRunsFrom45To255) {
  EXPECT_EQ(Bullet_flicker_param(0), 45);
  EXPECT_EQ(Bullet_flicker_param(5000), 150);
  EXPECT_EQ(Bullet_flicker_param(10000), 255);
  EXPECT_EQ(Rect_flicker_param(0), -55);
  EXPECT_EQ(Rect_flicker_param(10000), 255);
}

TEST_F(BulletPoolTest, HitCirclesCopyThePositionWithTheKindsRadius) {
  P_Bullet pool(4, &area);
  struct Case {
    int kind;
    float radius;
  } cases[] = {{0, 8.0f}, {4, 2.0f}, {19, 17.0f}, {35, 0.0f}, {43, 30.0f}, {44, 3.0f}, {49, 3.0f}};
  for (const Case& c : cases) {
    const int i = pool.Set(12, 34, Bullet_kind{c.kind});
    const Hit_circle h = pool.Out_bullet_Hit(i);
    EXPECT_EQ(h.radius, c.radius) << c.kind;
    EXPECT_EQ(h.centre.x, 12.0f);
    pool.Bullet(i).pos.x = 99;  // the circle is a copy
    EXPECT_EQ(h.centre.x, 12.0f);
    pool.Delete_force(i);
  }
}

// Behaviours call the pool with stored indices: one outside the slot list gives a free spare
// bullet and a debug line in every build, and leaves the pool as it was.
TEST_F(BulletPoolTest, IndicesOutsideThePoolAreHarmlessAndReported) {
  P_Bullet pool(3, &area);
  pool.Set(5, 6, Bullet_kind{0});
  for (int bad : {-1, 3, 1000}) {
    SCOPED_TRACE(bad);
    headless::ClearDebugLines();
    EXPECT_EQ(pool.Get(bad).bullet.state, 0);
    pool.Bullet(bad).state = 1;  // written into the spare, not into the pool
    EXPECT_EQ(pool.Bullet(bad).state, 0);
    pool.Delete(bad);
    pool.Delete_force(bad);
    pool.Cancel(bad);
    pool.Cancel_force(bad);
    const Hit_circle far = pool.Out_bullet_Hit(bad);
    EXPECT_FALSE(Hit_circles(far, Hit_circle{{192, 224}, 500}));
    EXPECT_EQ(headless::DebugLines().size(), 8u);  // one per call
    EXPECT_NE(headless::DebugLines()[0].find(L"P_Bullet::Get : index"), std::wstring::npos);
  }
  EXPECT_EQ(pool.high_water, 0);
  EXPECT_EQ(pool.Bullet(0).state, 1);
  EXPECT_EQ(pool.slots.size(), 3u);
  EXPECT_FALSE(Sound_requested(Se_id::Bullet_del));
  EXPECT_EQ(Effect_main::Get_instance().effect_top, -1);
  // With the pool emptied, -1 is both the high-water index and a bad index: nothing changes.
  pool.Delete_force(0);
  pool.Delete_force(-1);
  EXPECT_EQ(pool.high_water, -1);
}

// One step at inputs where the readings part: the cosine rounded to float, then a float product and
// a float sum. Widening the product, or the whole step, to double gives another position.
TEST_F(BulletPoolTest, AStepIsFloatAtInputsWhereDoubleDiffers) {
  const float x0 = 2.75f, speed = 6.5f;
  const double heading = 4.25;
  const float expected = Float_step(x0, heading, speed);
  P_Bullet pool(10, &area);
  Bullet_obj& b = pool.Bullet(pool.Set(x0, 100.0f, Bullet_kind{0}));
  b.angle = heading;
  b.speed = speed;
  pool.Move_all();
  EXPECT_EQ(b.pos.x, expected);
  // The alternative heading takes the same path.
  b.pos = {x0, 100.0f};
  b.angle = 0.0;
  b.use_alt_angle = 1;
  b.alt_angle = heading;
  pool.Move_all();
  EXPECT_EQ(b.pos.x, expected);
}

// Round bullets are drawn bilinear whatever the colour option, which then sets the mode again.
TEST_F(BulletPoolTest, BulletsDrawBilinearAndTheColourOptionFollows) {
  P_Bullet pool(10, &area);
  pool.Set(10, 10, Bullet_kind{0});
  SAVE_dat::Get_instance().config.colour_mode = 1;
  SetSamplingMode(kSampleNearest);
  pool.Draw_all();
  const auto draws = Draws("DrawImageRotatedF");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].sampling, kSampleBilinear);
  EXPECT_EQ(Sampling(), kSampleNearest);
  SAVE_dat::Get_instance().config.colour_mode = 0;
}

}  // namespace
