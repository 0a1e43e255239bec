#include <gtest/gtest.h>

#include <cmath>

#include "stage/hit_circle.h"
#include "stage/rect_bullet.h"

namespace {

TEST(HitCircles, TouchAtExactlyTheSumOfTheRadiiInSinglePrecision) {
  // 3-4-5: the float distance is exactly 5.
  EXPECT_TRUE(Hit_circles({{0, 0}, 2.0f}, {{3, 4}, 3.0f}));
  EXPECT_FALSE(Hit_circles({{0, 0}, 2.0f}, {{3, 4}, 2.99f}));
  // Radius 0 on both sides: only touching centres hit.
  EXPECT_TRUE(Hit_circles({{7, 7}, 0.0f}, {{7, 7}, 0.0f}));
  EXPECT_FALSE(Hit_circles({{7, 7}, 0.0f}, {{7, 7.001f}, 0.0f}));
  // Where float and double disagree, the float distance decides.
  const float dx = 0.1f, dy = 0.2f;
  const float d = std::sqrt(dx * dx + dy * dy);
  EXPECT_TRUE(Hit_circles({{0, 0}, d}, {{dx, dy}, 0.0f}));
}

TEST(HitBoxCircle, CornersSidesInsideOutsideAndTangent) {
  const Play_rect box{10, 20, 30, 40};
  struct Case {
    float x, y, r;
    bool hit;
    const char* what;
  } cases[] = {
      {20, 30, 1, true, "inside"},
      {5, 30, 5, true, "left side, tangent (inclusive)"},
      {4.9f, 30, 5, false, "left side, just outside"},
      {35, 30, 5, true, "right side, tangent"},
      {20, 15, 5, true, "top side, tangent"},
      {20, 45, 5, true, "bottom side, tangent"},
      {20, 45.5f, 5, false, "below"},
      {7.5f, 16.5f, 5, true, "near the top-left corner"},
      {7.5f, 16.5f, 4.2f, false, "corner, just out of reach"},
      {6, 17, 5, false, "corner exactly at r: strict"},
      {10, 30, 0, true, "on the left edge, radius 0"},
      {10, 20, 0, false, "on the corner, radius 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hit_box_circle(box, {{c.x, c.y}, c.r}), c.hit) << c.what;
}

// A rectangle's hit corners built the way the pool builds them (hit scale 1 for clarity).
Rect_bullet Laser(float x, float y, double angle, float width, float length) {
  Rect_bullet r;
  r.pos = {x, y};
  r.angle = angle;
  r.width = width;
  r.length = length;
  r.hit_scale = 1.0f;
  Build_corners(r);
  return r;
}

TEST(HitRectCircle, CaseTable) {
  // Length along x from 80 to 120, width along y from 95 to 105.
  const Rect_bullet flat = Laser(100, 100, 0.0, 10, 40);
  const Rect_bullet turned = Laser(100, 100, 0.7853981633974, 10, 40);
  const Rect_bullet empty = Laser(100, 100, 0.3, 0, 0);
  struct Case {
    const Rect_bullet* rect;
    float x, y, r;
    bool hit;
    const char* what;
  } cases[] = {
      {&flat, 100, 100, 1, true, "inside"},
      {&flat, 100, 100, 0, true, "radius 0 at the centre"},
      {&flat, 125, 100, 4.9f, false, "beyond the front edge"},
      {&flat, 125, 100, 5.1f, true, "reaching the front edge"},
      {&flat, 75, 100, 4.9f, false, "beyond the back edge"},
      {&flat, 100, 108, 2.9f, false, "beyond one side"},
      {&flat, 100, 92, 2.9f, false, "beyond the other side"},
      {&flat, 100, 92, 3.1f, true, "reaching a side"},
      {&flat, 123, 104, 5.1f, true, "corner touch"},
      {&flat, 124, 109, 5.0f, false, "corner exactly at r: strict"},
      {&turned, 110, 110, 1, true, "45 degrees: along the length"},
      {&turned, 110, 90, 1, false, "45 degrees: off to the side"},
      {&empty, 100, 100, 0, false, "zero size, radius 0"},
      {&empty, 101, 100, 1.5f, true, "zero size, within reach of the point"},
      {&empty, 103, 100, 1.5f, false, "zero size, out of reach"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hit_rect_circle(c.rect->hit_corners, {{c.x, c.y}, c.r}), c.hit) << c.what;
}

TEST(HitRectCircle, EdgeDistanceIsTakenFromTheNearestPointInDouble) {
  // x 0..100, y 10..20; the circle sits below the edge y = 10. The distance 10 - (-0.01f) is
  // 10.00999999977 in double, and the radius is that difference rounded up to float: it reaches.
  const float corners[8] = {0, 20, 100, 20, 100, 10, 0, 10};
  const float py = -0.01f;
  const float r = 10.0f - py;
  ASSERT_GT(static_cast<double>(r), 10.0 - static_cast<double>(py));
  EXPECT_TRUE(Hit_rect_circle(corners, {{50, py}, r}));
  EXPECT_FALSE(Hit_rect_circle(corners, {{50, py}, std::nextafter(r, 0.0f)}));
}

}  // namespace
