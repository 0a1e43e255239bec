/*
 * Tests contact between two circles, and between a box and a circle, all in float, for hits and
 * pickups on the field.
 */
#include "stage/hit_circle.h"

#include <cmath>

bool Hit_circles(const Hit_circle& a, const Hit_circle& b) {
  const float dx = a.centre.x - b.centre.x;
  const float dy = a.centre.y - b.centre.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  return a.radius + b.radius >= distance;
}

// The circle hits the box when a corner lies strictly inside it, or when its centre lies between
// two sides and its edge reaches across them; e.g. box (0,0)-(10,10) and a circle at (15,5) with r
// 5 touch through the first band, since 15 - 5 <= 10.
bool Hit_box_circle(const Play_rect& box, const Hit_circle& circle) {
  const float cx = circle.centre.x, cy = circle.centre.y, r = circle.radius;
  const float corners[4][2] = {{box.x1, box.y1}, {box.x2, box.y1}, {box.x1, box.y2}, {box.x2, box.y2}};
  for (const auto& c : corners) {
    const float dx = c[0] - cx, dy = c[1] - cy;
    if (r * r > dx * dx + dy * dy) return true;
  }
  // The side bands: open on the axis along the side, closed across it.
  if (box.y1 < cy && cy < box.y2 && cx + r >= box.x1 && cx - r <= box.x2) return true;
  if (box.x1 < cx && cx < box.x2 && cy + r >= box.y1 && cy - r <= box.y2) return true;
  return false;
}
