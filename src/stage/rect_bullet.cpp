/*
 * Rotated-rectangle bullets held in a pool. Add takes the lowest free slot, or appends one, and
 * resets it. Update moves each live rectangle along its heading or around its orbit, rebuilds its
 * drawn and hit corners, and frees it once it leaves the field's margin. Draw renders the drawn
 * corners. high_water bounds every loop at the highest slot in use; Get_free and Remove keep it
 * there. Hit_rect_circle tests a circle against the four corners that Build_corners produces.
 */
#include "stage/rect_bullet.h"

#include <cmath>

#include "platform/drawing.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/circle.h"
#include "stage/bullet_graphics.h"

namespace {

constexpr int kLaser_row = 16;  // kind 0 draws this row turned a quarter

// Offsets in double, each rounded to float before it is added to the float centre.
void Corners_of(float x, float y, double a, double w, double l, float* out) {
  // s points to the heading's +pi/2 side, o to the other side and f along the heading. Each corner
  // is the centre plus or minus half the width across and half the length along. With a = 0, w = 2
  // and l = 10 at (0, 0), the corners are c0 (-5, 1), c1 (5, 1), c2 (5, -1) and c3 (-5, -1), up to
  // the rounding of cos(pi/2).
  const double hw = w * 0.5, hl = l * 0.5;
  const double sx = std::cos(a + kHalf_pi), sy = std::sin(a + kHalf_pi);
  const double ox = std::cos(a - kHalf_pi), oy = std::sin(a - kHalf_pi);
  const double fx = std::cos(a), fy = std::sin(a);
  out[0] = x + static_cast<float>(hw * sx - hl * fx);
  out[1] = y + static_cast<float>(hw * sy - hl * fy);
  out[2] = x + static_cast<float>(hw * sx + hl * fx);
  out[3] = y + static_cast<float>(hw * sy + hl * fy);
  out[4] = x + static_cast<float>(hw * ox + hl * fx);
  out[5] = y + static_cast<float>(hw * oy + hl * fy);
  out[6] = x + static_cast<float>(hw * ox - hl * fx);
  out[7] = y + static_cast<float>(hw * oy - hl * fy);
}

}  // namespace

void Build_corners(Rect_bullet& r) {
  Corners_of(r.pos.x, r.pos.y, r.angle, r.width, r.length, r.corners);
  // The hit rectangle shares the centre and heading, with both sides scaled: the default 0.6 turns
  // a 2 by 10 rectangle into 1.2 by 6.
  Corners_of(r.pos.x, r.pos.y, r.angle, r.width * r.hit_scale, r.length * r.hit_scale, r.hit_corners);
}

bool Rect_bullet_pool::Check_index(const char* operation, int i) const {
  if (Has(i)) return true;
  PrintDebugText("Rect_bullet_pool::%s : index %d is outside the pool of %d rectangles", operation, i,
                 static_cast<int>(rects.size()));
  return false;
}

Rect_bullet& Rect_bullet_pool::Get(int i) {
  if (Check_index("Get", i)) return *rects[i];
  // Every bad index gets the same spare, reset on each such call and marked free, so anything
  // written through it is lost at the next bad index.
  spare_ = Rect_bullet{};
  spare_.state = 0;
  return spare_;
}

int Rect_bullet_pool::Get_free() {
  const int n = static_cast<int>(rects.size());
  for (int i = 0; i < n; ++i) {
    if (rects[i]->state == 0) {
      // Reusing a slot at or above the high-water index moves the index up to it; a lower slot
      // leaves it as it is.
      if (i >= high_water) high_water = i;
      return i;
    }
  }
  // Unlike the round bullets, the appended record is free until Add arms it.
  rects.push_back(std::make_unique<Rect_bullet>());
  high_water = n;
  return n;
}

int Rect_bullet_pool::Add() {
  const int i = Get_free();
  Rect_bullet& r = Get(i);
  r.pos = {0.0f, 0.0f};
  r.vel = {0.0f, 0.0f};
  r.angle = 0.0;
  r.width = 1.0f;
  r.length = 1.0f;
  r.state = 1;
  r.collide = 1;
  r.hit_scale = 0.6f;
  r.frame = 0;
  r.min_age = 0;
  r.no_erase = 0;
  r.mode = 0;
  r.alt_angle = 0.0;
  r.use_alt_angle = 0;
  r.blend = 0.0f;
  r.alpha = 255.0f;
  r.kind = 16;
  r.color = 0;
  r.power = 0;
  r.grazed = 0;
  r.orbit = 0;
  r.centre = {0.0f, 0.0f};
  r.orbit_angle = 0.0;
  r.radius = 0.0f;
  return i;
}

void Rect_bullet_pool::Remove(int i) {
  if (!Check_index("Remove", i)) return;
  rects[i]->state = 0;
  // Only freeing the top slot moves the index: it walks down past free slots to the highest live
  // one, or to -1 when none is live. With slots 1 and 4 live, removing 4 sets it to 1.
  if (i != high_water) return;
  int top = i - 1;
  while (top >= 0 && rects[top]->state == 0) --top;
  high_water = top;
}

void Rect_bullet_pool::Free_all() {
  for (auto& r : rects) r->state = 0;
}

void Rect_bullet_pool::Clear() {
  rects.clear();
  high_water = -1;
}

void Rect_bullet_pool::Update() {
  for (int i = 0; i <= high_water; ++i) {
    Rect_bullet& r = *rects[i];
    if (r.state != 1) continue;
    // An orbiting rectangle is placed on its circle from orbit_angle and ignores speed and vel.
    // Unless use_alt_angle is set, it faces outward along its radius.
    if (r.orbit == 1) {
      r.pos.x = static_cast<float>(std::cos(r.orbit_angle)) * r.radius + r.centre.x;
      r.pos.y = static_cast<float>(std::sin(r.orbit_angle)) * r.radius + r.centre.y;
      if (!r.use_alt_angle) r.angle = r.orbit_angle;
    } else {
      const double h = r.use_alt_angle == 1 ? r.alt_angle : r.angle;
      r.pos.x += static_cast<float>(std::cos(h)) * r.speed;
      r.pos.y += static_cast<float>(std::sin(h)) * r.speed;
      r.pos.x += r.vel.x;
      r.pos.y += r.vel.y;
    }
    Build_corners(r);
    // The field centre against screen-space bounds: at rest this removes x < -68 or x > 516,
    // y < -84 or y > 564. Lasers vanish (and stop drawing random numbers) by this rule.
    if (r.frame >= r.min_age && r.no_erase == 0 &&
        (r.pos.x < area->x1 - 100.0f || r.pos.y < area->y1 - 100.0f || r.pos.x > area->x2 + 100.0f ||
         r.pos.y > area->y2 + 100.0f))
      Remove(i);
    r.frame += 1;
  }
}

void Rect_bullet_pool::Draw_rect(const Rect_bullet& r, int handle) {
  if (handle == -1) return;
  const float* c = r.corners;
  const float x = area->x1, y = area->y1;
  // Corners are in field coordinates and are moved to screen by the field's top-left. Kind 0 maps
  // the image onto c0, c1, c2, c3; other kinds map it onto c0, c3, c2, c1, which turns the image a
  // quarter against the rectangle.
  if (r.kind == 0) {
    DrawImageQuad(c[0] + x, c[1] + y, c[2] + x, c[3] + y, c[4] + x, c[5] + y, c[6] + x, c[7] + y, handle, 1);
  } else {
    DrawImageQuad(c[0] + x, c[1] + y, c[6] + x, c[7] + y, c[4] + x, c[5] + y, c[2] + x, c[3] + y, handle, 1);
  }
}

void Rect_bullet_pool::Draw() {
  SetClipRect(static_cast<int>(area->x1), static_cast<int>(area->y1), static_cast<int>(area->x2),
              static_cast<int>(area->y2));
  for (int i = 0; i <= high_water; ++i) {
    const Rect_bullet& r = *rects[i];
    if (r.state != 1) continue;
    const int handle = Bullet_graph(r.kind == 0 ? kLaser_row : r.kind, r.color);
    Set_bullet_blend(r.blend, r.alpha);
    // Blend 3 draws twice: first at a flicker strength taken from a random draw, then at additive
    // 200. Each such rectangle therefore draws one random number per Draw.
    if (r.blend == 3.0f) {
      const int draw = RandomUpTo(10000);
      SetBlendState(kBlendAdd, Rect_flicker_param(draw));
      Draw_rect(r, handle);
      SetBlendState(kBlendAdd, 200);
    }
    Draw_rect(r, handle);
    if (r.blend != 0.0f) SetBlendState(kBlendNone, 0);
  }
  Restore_sampling();
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}

namespace {

// The z part of the 2D cross product; its sign tells which side of e the vector v lies on.
double Cross(double ex, double ey, double vx, double vy) { return ex * vy - ey * vx; }
double Dot(double ex, double ey, double vx, double vy) { return ex * vx + ey * vy; }

}  // namespace

bool Hit_rect_circle(const float* c, const Hit_circle& circle) {
  const float px = circle.centre.x, py = circle.centre.y, r = circle.radius;
  // 1. Corners, in float like the circle test (strict).
  for (int k = 0; k < 4; ++k) {
    const float dx = c[2 * k] - px, dy = c[2 * k + 1] - py;
    if (std::sqrt(dx * dx + dy * dy) < r) return true;
  }
  // 2. Inside: within the right angle at c0 and within the one at c2.
  const double e03x = double(c[6]) - c[0], e03y = double(c[7]) - c[1];
  const double v0x = double(px) - c[0], v0y = double(py) - c[1];
  // a is the signed angle from edge c0→c3 to the centre as seen from c0, and b the one from c2→c1
  // as seen from c2. For the corners (-5, 1), (5, 1), (5, -1), (-5, -1) and centre (0, 0): a =
  // atan2(10, 2) ≈ 1.37 and b ≈ 1.37, so the centre is inside.
  const double a = std::atan2(Cross(e03x, e03y, v0x, v0y), Dot(e03x, e03y, v0x, v0y));
  const double e21x = double(c[2]) - c[4], e21y = double(c[3]) - c[5];
  const double v2x = double(px) - c[4], v2y = double(py) - c[5];
  const double b = std::atan2(Cross(e21x, e21y, v2x, v2y), Dot(e21x, e21y, v2x, v2y));
  if (0.0 < a && a <= kHalf_pi && 0.0 <= b && b <= kHalf_pi) return true;
  // 3. Edges: the nearest point of each edge. An edge of zero length has its corner as the nearest
  // point (that corner was tested in step 1).
  for (int k = 0; k < 4; ++k) {
    const int n = (k + 1) % 4;
    // Differences in float, widened to double.
    const double dx = c[2 * k] - px, dy = c[2 * k + 1] - py;
    const double ex = c[2 * n] - c[2 * k], ey = c[2 * n + 1] - c[2 * k + 1];
    const double len2 = ex * ex + ey * ey;
    double t = 0.0;
    if (len2 > 0.0) {
      // t is the centre's projection onto the edge, clamped to the edge. For edge (-5, 1)→(5, 1)
      // and centre (0, 2.5): t = 50 / 100 = 0.5, the nearest point is (0, 1) and the distance is
      // 1.5, which is a hit once the radius exceeds 1.5.
      t = -(dx * ex + dy * ey) / len2;
      if (t < 0.0) t = 0.0;
      if (t > 1.0) t = 1.0;
    }
    // The nearest point c + t*e and its distance from the centre, both in double.
    const double nx = c[2 * k] + t * ex, ny = c[2 * k + 1] + t * ey;
    const double qx = nx - px, qy = ny - py;
    if (r > std::sqrt(qx * qx + qy * qy)) return true;
  }
  return false;
}
