/*
 * Implements the camera, placement, projection, fog and lighting maths as pure functions over the
 * header's structs. PlaceVertex takes a model vertex into the world, ViewOf turns a world point
 * into view space, and ProjectToScreen or ClipOf turn view space into pixels or clip coordinates.
 * Sums are taken in double and only the results are narrowed to float.
 */
#include "platform/view_math.h"

#include <algorithm>
#include <cmath>

namespace {

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Vec3 a, Vec3 b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }

}  // namespace

Vec3 PlaceVertex(const Placement& p, Vec3 v) {
  double x = double(v.x) * p.scale.x, y = double(v.y) * p.scale.y, z = double(v.z) * p.scale.z;
  // About x: turns the way the camera's vertical angle does.
  const double cx = std::cos(p.rotation.x), sx = std::sin(p.rotation.x);
  double y1 = y * cx - z * sx, z1 = y * sx + z * cx;
  y = y1;
  z = z1;
  // About y: like the horizontal angle.
  const double cy = std::cos(p.rotation.y), sy = std::sin(p.rotation.y);
  double x1 = x * cy + z * sy;
  z1 = -x * sy + z * cy;
  x = x1;
  z = z1;
  // About z: clockwise on screen, like a 2D angle.
  const double cz = std::cos(p.rotation.z), sz = std::sin(p.rotation.z);
  x1 = x * cz + y * sz;
  y1 = -x * sz + y * cz;
  return {float(x1 + p.position.x), float(y1 + p.position.y), float(z + p.position.z)};
}

Vec3 ViewOf(const CameraState& c, Vec3 q) {
  const double dx = double(q.x) - c.position.x, dy = double(q.y) - c.position.y, dz = double(q.z) - c.position.z;
  const double ch = std::cos(c.horizontal), sh = std::sin(c.horizontal);
  // The horizontal turn is undone first, so a point on the camera's forward line (sin h, 0, cos h)
  // comes out at x1 = 0, z1 = 1; the vertical angle and then the twist follow.
  const double x1 = dx * ch - dz * sh, z1 = dx * sh + dz * ch, y1 = dy;
  const double cv = std::cos(c.vertical), sv = std::sin(c.vertical);
  const double y2 = y1 * cv + z1 * sv, z2 = -y1 * sv + z1 * cv;
  const double ct = std::cos(c.twist), st = std::sin(c.twist);
  return {float(x1 * ct - y2 * st), float(x1 * st + y2 * ct), float(z2)};
}

bool ProjectToScreen(const CameraState& c, Vec3 world, float* sx, float* sy) {
  const Vec3 v = ViewOf(c, world);
  // Written as a negated >= so that a NaN depth is rejected too.
  if (!(v.z >= kNearPlane)) return false;
  if (sx) *sx = float(c.centre_x + kFocalLength * v.x / v.z);
  // The minus is there because view y points up and screen y down. For example, a point 100 units
  // right at depth 415.69 lands 100 pixels right of centre_x.
  if (sy) *sy = float(c.centre_y - kFocalLength * v.y / v.z);
  return true;
}

void ClipOf(const CameraState& c, Vec3 v, float out[4]) {
  // NDC x = (cx + f x / z) / 320 - 1 and y = 1 - (cy - f y / z) / 240, times w = z.
  constexpr double n = kNearPlane, f = kFarPlane;
  out[0] = float((c.centre_x / 320.0 - 1.0) * v.z + kFocalLength / 320.0 * v.x);
  out[1] = float((1.0 - c.centre_y / 240.0) * v.z + kFocalLength / 240.0 * v.y);
  // After the divide by w this maps kNearPlane to -1 and kFarPlane to +1; at z = n the value is
  // -n.
  out[2] = float(v.z * (f + n) / (f - n) - 2.0 * f * n / (f - n));
  out[3] = v.z;
}

float FogAmount(float start, float end, float depth) {
  if (depth <= start) return 0.0f;
  // An empty or inverted range counts as full fog for any depth past start.
  if (end <= start || depth >= end) return 1.0f;
  return (depth - start) / (end - start);
}

float FaceLight(Vec3 a, Vec3 b, Vec3 c, Vec3 eye, Vec3 light, float dif, float amb, float emi) {
  const Vec3 e1 = Sub(b, a), e2 = Sub(c, a);
  Vec3 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
  const double len = std::sqrt(Dot(n, n));
  double diffuse = 0;
  const double light_len = std::sqrt(Dot(light, light));
  if (len > 0 && light_len > 0) {
    const Vec3 centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
    // The sign turns the normal toward the eye, so a face is lit the same whichever way its
    // corners wind.
    double sign = Dot(n, Sub(eye, centre)) < 0 ? -1.0 : 1.0;
    // The light argument is the direction the light travels, hence the minus. A zero-area face or
    // a zero light leaves only emi + amb. With the default light and an upward normal, diffuse is
    // 0.577.
    diffuse = std::max(0.0, -sign * Dot(n, light) / (len * light_len));
  }
  return std::clamp(float(emi + amb + dif * diffuse), 0.0f, 1.0f);
}
