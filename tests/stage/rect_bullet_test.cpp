/*
 * These tests check the pool of rotated rectangular bullets: how records are added, reused, freed
 * and cleared, and how high_water tracks the highest record in use. Update moves each rectangle by
 * its speed, or to a point on its orbit, and removes it outside bounds measured from the field's
 * centre. Build_corners turns position, angle, width and length into drawn corners and hit corners
 * scaled by hit_scale. Draw turns them into quads with the flicker blend. Helpers repeat the
 * corner sums in double and in float at chosen inputs, so exact checks separate the game's float
 * rounding from other readings.
 */
#include <algorithm>
#include <cmath>

#include "stage/bullet_graphics.h"
#include "stage/rect_bullet.h"
#include "stage_fixture.h"

namespace {

class RectBulletTest : public StageTest {
 protected:
  // The pools are built with this rectangle's address. Tests that need a different field assign it
  // before building the pool.
  Play_rect area;
};

TEST_F(RectBulletTest, NewPoolDoesNothingUntilTheFirstAdd) {
  Rect_bullet_pool pool(&area);
  // A new pool marks itself empty with high_water -1, so Update and Draw visit no record.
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
  // Removing the only record drops high_water back to -1, and the next Add reuses the same slot.
  pool.Remove(i);
  EXPECT_EQ(pool.high_water, -1);
  ASSERT_EQ(pool.Add(), i);
  // Add keeps work and speed, sets kind to 16 and clears orbit. With the kept speed 6, one update
  // moves x from 100 to 106.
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
  // In orbit mode the position is centre + radius × (cos, sin) of orbit_angle. speed and vel are
  // ignored, and angle takes orbit_angle.
  pool.Update();
  const float x = static_cast<float>(std::cos(0.5)) * 40.0f + 200.0f;
  const float y = static_cast<float>(std::sin(0.5)) * 40.0f + 150.0f;
  pool.Update();
  EXPECT_EQ(r.pos.x, x);  // stands still while the angle stays
  EXPECT_EQ(r.pos.y, y);
  EXPECT_EQ(r.angle, 0.5);
  // With use_alt_angle set, the heading is not replaced by orbit_angle.
  r.use_alt_angle = 1;
  r.angle = 2.0;
  r.orbit_angle = 1.0;
  pool.Update();
  EXPECT_EQ(r.angle, 2.0);  // keeps its own heading
}

TEST_F(RectBulletTest, CornersRunBackFrontFrontBackAndTheHitRectangleIsScaled) {
  // One axis-aligned angle and one rotated angle.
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
    // Corner order: c0 is back on the +side, c1 front on the +side, c2 front on the −side, c3 back
    // on the −side. Each corner is half width (5) across and half length (20) along.
    const double expect[4][2] = {{5 * sx - 20 * fx, 5 * sy - 20 * fy}, {5 * sx + 20 * fx, 5 * sy + 20 * fy},
                                 {-5 * sx + 20 * fx, -5 * sy + 20 * fy}, {-5 * sx - 20 * fx, -5 * sy - 20 * fy}};
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(r.corners[2 * c], 100 + expect[c][0], 1e-4) << a << " c" << c;
      EXPECT_NEAR(r.corners[2 * c + 1], 50 + expect[c][1], 1e-4) << a << " c" << c;
      // The hit corners use the same centre with every offset scaled by hit_scale; only their x is
      // checked here.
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
  // min_age holds the record for 120 updates; the 121st removes it.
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
  // Free_all frees every record but keeps high_water at 1. Clear empties the vector.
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
  // Kind 0 passes its corners in order 0, 1, 2, 3, and kind 16 in order 0, 3, 2, 1. Both add the
  // field corner (40, 16) and use kind 16's picture.
  const int order0[4] = {0, 1, 2, 3}, order16[4] = {0, 3, 2, 1};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(quads[0].args[2 * k], c[2 * order0[k]] + 40.0f);
    EXPECT_EQ(quads[0].args[2 * k + 1], c[2 * order0[k] + 1] + 16.0f);
    EXPECT_EQ(quads[1].args[2 * k], c[2 * order16[k]] + 40.0f);
  }
  EXPECT_EQ(quads[0].handle, Bullet_handle(16, 2));
  EXPECT_EQ(quads[1].handle, Bullet_handle(16, 2));
  EXPECT_EQ(Sampling(), kSampleNearest);
  // Draw leaves nearest sampling and a clip 640 wide.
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
  // The two records take two numbers from the generator in all.
  EXPECT_EQ(Draws_since_seed(11), 2);
  const auto quads = Draws("DrawImageQuad");
  ASSERT_EQ(quads.size(), 2u);  // colour -1 draws nothing
  // Colour 1 draws two passes, the second at 200; colour -1 draws no quad.
  EXPECT_EQ(quads[1].blend_param, 200);
}

TEST_F(RectBulletTest, IndicesOutsideThePoolAreHarmlessAndReported) {
  Rect_bullet_pool pool(&area);
  pool.Add();
  // Only index 0 exists. Each bad index logs four lines: one for each of the three Get calls and
  // one for Remove.
  for (int bad : {-1, 1, 500}) {
    headless::ClearDebugLines();
    // A bad Get returns a record that reads state 0 even right after a write to it.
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

// The same literal the test above uses for the side direction.
constexpr double kHalf_pi = 1.5707963267945;

// The offsets of the corners c0..c3 from the centre, (x, y) pairs, all in double.
void Corner_offsets(double a, double w, double l, double* out) {
  const double hw = w * 0.5, hl = l * 0.5;
  const double sx = std::cos(a + kHalf_pi), sy = std::sin(a + kHalf_pi);
  // The −side comes from its own cos and sin of a - half-pi, not from negating the +side vector.
  const double ox = std::cos(a - kHalf_pi), oy = std::sin(a - kHalf_pi);
  const double fx = std::cos(a), fy = std::sin(a);
  const double offsets[8] = {hw * sx - hl * fx, hw * sy - hl * fy, hw * sx + hl * fx, hw * sy + hl * fy,
                             hw * ox + hl * fx, hw * oy + hl * fy, hw * ox - hl * fx, hw * oy - hl * fy};
  for (int i = 0; i < 8; ++i) out[i] = offsets[i];
}

// The game's reading: each offset rounded to float, then added to the float centre.
void Game_corners(float x, float y, double a, double w, double l, float* out) {
  double offsets[8];
  Corner_offsets(a, w, l, offsets);
  // Even indices are x and odd indices are y. Each offset is rounded to float before the float
  // sum.
  for (int i = 0; i < 8; ++i) out[i] = (i % 2 ? y : x) + static_cast<float>(offsets[i]);
}

// Exact comparison of all eight coordinates, four (x, y) pairs.
bool Same(const float* a, const float* b) {
  for (int i = 0; i < 8; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Inputs at which the other readings give other corners: the sums taken in double, the trigonometry
// and offsets in float, and the hit size width x hit_scale taken in double instead of float.
TEST_F(RectBulletTest, CornersAndHitSizeAreBitExactWhereOtherReadingsDiffer) {
  Rect_bullet r;
  r.pos = {157.25f, 60.45f};
  r.angle = 1.253;
  r.width = 16.3f;
  r.length = 228.7f;
  r.hit_scale = 0.6f;
  // The hit size is width and length times hit_scale, multiplied in float.
  const float hit_w = r.width * r.hit_scale, hit_l = r.length * r.hit_scale;  // float products
  float expected[8], hit[8];
  Game_corners(r.pos.x, r.pos.y, r.angle, r.width, r.length, expected);
  Game_corners(r.pos.x, r.pos.y, r.angle, hit_w, hit_l, hit);

  double offsets[8];
  Corner_offsets(r.angle, r.width, r.length, offsets);
  float double_sums[8], float_offsets[8], double_hit_size[8];
  const float hw = r.width * 0.5f, hl = r.length * 0.5f;
  const float fx = float(std::cos(r.angle)), fy = float(std::sin(r.angle));
  const float sx = float(std::cos(r.angle + kHalf_pi)), sy = float(std::sin(r.angle + kHalf_pi));
  const float ox = float(std::cos(r.angle - kHalf_pi)), oy = float(std::sin(r.angle - kHalf_pi));
  const float in_float[8] = {hw * sx - hl * fx, hw * sy - hl * fy, hw * sx + hl * fx, hw * sy + hl * fy,
                             hw * ox + hl * fx, hw * oy + hl * fy, hw * ox - hl * fx, hw * oy - hl * fy};
  for (int i = 0; i < 8; ++i) {
    const float centre = i % 2 ? r.pos.y : r.pos.x;
    // Centre plus offset in double, rounded to float once at the end.
    double_sums[i] = static_cast<float>(double(centre) + offsets[i]);
    // Offsets built entirely from float trigonometry and float products.
    float_offsets[i] = centre + in_float[i];
  }
  Game_corners(r.pos.x, r.pos.y, r.angle, double(r.width) * double(r.hit_scale),
               double(r.length) * double(r.hit_scale), double_hit_size);
  // Each alternative must differ at these inputs, or the exact checks below would not tell them
  // apart.
  ASSERT_FALSE(Same(expected, double_sums));
  ASSERT_FALSE(Same(expected, float_offsets));
  ASSERT_FALSE(Same(hit, double_hit_size));

  Build_corners(r);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(r.corners[i], expected[i]) << i;
    EXPECT_EQ(r.hit_corners[i], hit[i]) << i;
  }
}

// The orbit position: the cosine rounded to float, a float product and a float sum.
TEST_F(RectBulletTest, OrbitPositionIsFloatWhereDoubleDiffers) {
  const double angle = 2.123;
  const float radius = 95.5f, cx = 130.7f;
  const float expected = static_cast<float>(std::cos(angle)) * radius + cx;
  // Both double readings must differ from the float one, or the check could not tell them apart.
  ASSERT_NE(expected, static_cast<float>(std::cos(angle) * radius + cx));
  ASSERT_NE(expected, static_cast<float>(std::cos(angle) * radius) + cx);
  Rect_bullet_pool pool(&area);
  Rect_bullet& r = pool.Get(pool.Add());
  r.orbit = 1;
  r.centre = {cx, 100.0f};
  r.radius = radius;
  r.orbit_angle = angle;
  pool.Update();
  EXPECT_EQ(r.pos.x, expected);
  EXPECT_EQ(r.pos.y, static_cast<float>(std::sin(angle)) * radius + 100.0f);
}

// The first pass of a flickering rectangle: 100 - trunc(r x 310 / -10000.0 + 155.0), the product an
// integer, the quotient in double, the sum truncated toward zero (floor would give 101 at r = 5001).
TEST(RectFlicker, FirstPassParameterTruncatesTowardZero) {
  // Worked: at r = 0 the value is 100 - trunc(155.0) = -55. At r = 5001 it is 155 - 155.031 =
  // -0.031, which truncates to 0 and gives 100. At r = 10000 it is 155 - 310 = -155, which gives
  // 255.
  const std::pair<int, int> cases[] = {{0, -55}, {1, -54}, {4999, 100}, {5000, 100}, {5001, 100},
                                       {5033, 101}, {9999, 254}, {10000, 255}};
  for (auto [r, param] : cases) EXPECT_EQ(Rect_flicker_param(r), param) << r;
}

TEST_F(RectBulletTest, FlickerFirstPassDrawsAtTheParameterOfItsDraw) {
  for (bool positive : {true, false}) {
    // A seed whose first draw gives a parameter above 0, and one the kit clamps to 0.
    int seed = 1, r = 0;
    // Finds the first seed whose first RandomUpTo(10000) draw is above 6000, or for the second run
    // not above it.
    for (;; ++seed) {
      SeedRandom(seed);
      r = RandomUpTo(10000);
      if ((r > 6000) == positive) break;
    }
    Rect_bullet_pool pool(&area);
    Rect_bullet& rect = pool.Get(pool.Add());
    rect.blend = 3.0f;
    rect.color = 1;
    rect.pos = {50, 50};
    pool.Update();
    headless::ClearDrawCalls();
    // Reseeding before Draw makes its first draw equal r, so the first pass's parameter can be
    // computed here.
    SeedRandom(seed);
    pool.Draw();
    const auto quads = Draws("DrawImageQuad");
    ASSERT_EQ(quads.size(), 2u);
    const int param = 100 - static_cast<int>((r * 310) / -10000.0 + 155.0);
    EXPECT_EQ(quads[0].blend_mode, kBlendAdd);
    // The parameter is expected clamped to 0..255, with the second pass at 200.
    EXPECT_EQ(quads[0].blend_param, std::clamp(param, 0, 255)) << "r " << r;
    EXPECT_EQ(quads[1].blend_param, 200);
  }
}

}  // namespace
