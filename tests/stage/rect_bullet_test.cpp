#include <cmath>

#include "stage/rect_bullet.h"
#include "stage_fixture.h"

namespace {

class RectBulletTest : public StageTest {
 protected:
  Play_rect area;
};

TEST_F(RectBulletTest, NewPoolDoesNothingUntilTheFirstAdd) {
  Rect_bullet_pool pool(&area);
  EXPECT_EQ(pool.high_water, -1);
  pool.Update();
  pool.Draw();
  EXPECT_TRUE(Draws("DrawImageQuad").empty());
  EXPECT_EQ(pool.Add(), 0);
  EXPECT_EQ(pool.high_water, 0);
  // An appended record is free until Add arms it.
  const int appended = pool.Get_free();
  EXPECT_EQ(appended, 1);
  EXPECT_EQ(pool.Get(appended).state, 0);
}

TEST_F(RectBulletTest, AddKeepsThePreviousSpeed) {
  Rect_bullet_pool pool(&area);
  const int i = pool.Add();
  Rect_bullet& r = pool.Get(i);
  r.speed = 6.0f;
  r.work = 5;
  r.kind = 3;
  r.orbit = 1;
  pool.Remove(i);
  EXPECT_EQ(pool.high_water, -1);
  ASSERT_EQ(pool.Add(), i);
  EXPECT_EQ(r.work, 5);
  EXPECT_EQ(r.kind, 16);
  EXPECT_EQ(r.orbit, 0);
  r.pos = {100, 100};
  pool.Update();
  EXPECT_EQ(r.pos.x, 106.0f);
  EXPECT_EQ(r.frame, 1);
}

TEST_F(RectBulletTest, OrbitFollowsTheOrbitAngleOnly) {
  Rect_bullet_pool pool(&area);
  Rect_bullet& r = pool.Get(pool.Add());
  r.orbit = 1;
  r.centre = {200, 150};
  r.radius = 40;
  r.orbit_angle = 0.5;
  r.speed = 9;
  r.vel = {3, 3};
  pool.Update();
  const float x = static_cast<float>(std::cos(0.5)) * 40.0f + 200.0f;
  const float y = static_cast<float>(std::sin(0.5)) * 40.0f + 150.0f;
  pool.Update();
  EXPECT_EQ(r.pos.x, x);  // stands still while the angle stays
  EXPECT_EQ(r.pos.y, y);
  EXPECT_EQ(r.angle, 0.5);
  r.use_alt_angle = 1;
  r.angle = 2.0;
  r.orbit_angle = 1.0;
  pool.Update();
  EXPECT_EQ(r.angle, 2.0);  // keeps its own heading
}

TEST_F(RectBulletTest, CornersRunBackFrontFrontBackAndTheHitRectangleIsScaled) {
  for (double a : {0.0, 0.5235987755981666}) {
    Rect_bullet r;
    r.pos = {100, 50};
    r.angle = a;
    r.width = 10;
    r.length = 40;
    r.hit_scale = 0.6f;
    Build_corners(r);
    const double fx = std::cos(a), fy = std::sin(a);                          // front
    const double sx = std::cos(a + 1.5707963267945), sy = std::sin(a + 1.5707963267945);  // side
    const double expect[4][2] = {{5 * sx - 20 * fx, 5 * sy - 20 * fy}, {5 * sx + 20 * fx, 5 * sy + 20 * fy},
                                 {-5 * sx + 20 * fx, -5 * sy + 20 * fy}, {-5 * sx - 20 * fx, -5 * sy - 20 * fy}};
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(r.corners[2 * c], 100 + expect[c][0], 1e-4) << a << " c" << c;
      EXPECT_NEAR(r.corners[2 * c + 1], 50 + expect[c][1], 1e-4) << a << " c" << c;
      EXPECT_NEAR(r.hit_corners[2 * c], 100 + 0.6 * expect[c][0], 1e-4) << a << " c" << c;
    }
  }
}

TEST_F(RectBulletTest, RemovalUsesScreenBoundsAroundTheFieldCentre) {
  struct Case {
    float shake_x;
    float x;
    int min_age;
    bool no_erase;
    bool stays;
    const char* what;
  } cases[] = {
      {0, -70, 0, false, false, "past -68"},
      {0, -67, 0, false, true, "before -68"},
      {0, 500, 0, false, true, "before 516"},
      {0, 517, 0, false, false, "past 516"},
      {20, -67, 0, false, false, "the field shaken right moves the bound"},
      {0, -1000, 0, true, true, "no_erase is never removed"},
      {0, -1000, 120, false, true, "min_age holds it"},
  };
  for (const Case& c : cases) {
    Play_rect shaken{32 + c.shake_x, 16, 416 + c.shake_x, 464};
    Rect_bullet_pool pool(&shaken);
    Rect_bullet& r = pool.Get(pool.Add());
    r.speed = 0;
    r.pos = {c.x, 100};
    r.min_age = c.min_age;
    r.no_erase = c.no_erase;
    pool.Update();
    EXPECT_EQ(r.state == 1, c.stays) << c.what;
    EXPECT_EQ(r.frame, 1) << c.what;  // counted after the test, even when removed
  }
  Rect_bullet_pool pool(&area);
  Rect_bullet& r = pool.Get(pool.Add());
  r.speed = 0;
  r.pos = {-1000, 0};
  r.min_age = 120;
  for (int f = 0; f < 120; ++f) pool.Update();
  EXPECT_EQ(r.state, 1);
  pool.Update();
  EXPECT_EQ(r.state, 0);
}

TEST_F(RectBulletTest, FreeAllKeepsTheHighWater) {
  Rect_bullet_pool pool(&area);
  pool.Add();
  pool.Add();
  pool.Free_all();
  EXPECT_EQ(pool.high_water, 1);
  EXPECT_EQ(pool.Get(1).state, 0);
  pool.Clear();
  EXPECT_TRUE(pool.rects.empty());
}

TEST_F(RectBulletTest, KindZeroRunsThePictureAlongTheHeading) {
  area = {40, 16, 424, 464};
  Rect_bullet_pool pool(&area);
  for (int kind : {0, 16}) {
    Rect_bullet& r = pool.Get(pool.Add());
    r.kind = kind;
    r.color = 2;
    r.width = 10;
    r.length = 40;
    r.speed = 0;
    r.pos = {100, 100};
  }
  pool.Update();
  SAVE_dat::Get_instance().config.colour_mode = 1;
  pool.Draw();
  const auto quads = Draws("DrawImageQuad");
  ASSERT_EQ(quads.size(), 2u);
  const float* c = pool.Get(0).corners;
  const int order0[4] = {0, 1, 2, 3}, order16[4] = {0, 3, 2, 1};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(quads[0].args[2 * k], c[2 * order0[k]] + 40.0f);
    EXPECT_EQ(quads[0].args[2 * k + 1], c[2 * order0[k] + 1] + 16.0f);
    EXPECT_EQ(quads[1].args[2 * k], c[2 * order16[k]] + 40.0f);
  }
  EXPECT_EQ(quads[0].handle, Bullet_handle(16, 2));
  EXPECT_EQ(quads[1].handle, Bullet_handle(16, 2));
  EXPECT_EQ(Sampling(), kSampleNearest);
  EXPECT_EQ(CurrentDrawState().clip[2], 640);
}

TEST_F(RectBulletTest, FlickerDrawsOnceAndDrawsTwice) {
  Rect_bullet_pool pool(&area);
  for (int colour : {1, -1}) {
    Rect_bullet& r = pool.Get(pool.Add());
    r.blend = 3.0f;
    r.color = colour;
    r.pos = {50, 50};
  }
  pool.Update();
  SeedRandom(11);
  pool.Draw();
  EXPECT_EQ(Draws_since_seed(11), 2);
  const auto quads = Draws("DrawImageQuad");
  ASSERT_EQ(quads.size(), 2u);  // colour -1 draws nothing
  EXPECT_EQ(quads[1].blend_param, 200);
}

}  // namespace

namespace {

TEST_F(RectBulletTest, IndicesOutsideThePoolAreHarmlessAndReported) {
  Rect_bullet_pool pool(&area);
  pool.Add();
  for (int bad : {-1, 1, 500}) {
    headless::ClearDebugLines();
    EXPECT_EQ(pool.Get(bad).state, 0) << bad;
    pool.Get(bad).state = 1;
    EXPECT_EQ(pool.Get(bad).state, 0) << bad;
    pool.Remove(bad);
    EXPECT_EQ(headless::DebugLines().size(), 4u) << bad;
  }
  EXPECT_EQ(pool.high_water, 0);
  EXPECT_EQ(pool.Get(0).state, 1);
  pool.Remove(0);
  pool.Remove(-1);  // -1 is the emptied pool's high-water index too
  EXPECT_EQ(pool.high_water, -1);
}

}  // namespace
