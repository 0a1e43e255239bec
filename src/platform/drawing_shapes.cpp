// Shapes in a packed colour: rectangles, circles, lines and single dots. They are untextured
// triangles through the same device as images, so blend, tint and clip apply alike.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/drawing_images.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

Vertex2D Corner(float x, float y, int color) {
  Vertex2D v;
  v.x = x;
  v.y = y;
  v.r = static_cast<uint8_t>(color >> 16);
  v.g = static_cast<uint8_t>(color >> 8);
  v.b = static_cast<uint8_t>(color);
  return v;
}

void AddQuad(std::vector<Vertex2D>& out, const float (&x)[4], const float (&y)[4], int color) {
  for (int i : kQuadCornerOrder) out.push_back(Corner(x[i], y[i], color));
}

void AddBox(std::vector<Vertex2D>& out, float x1, float y1, float x2, float y2, int color) {
  AddQuad(out, {x1, x2, x2, x1}, {y1, y1, y2, y2}, color);
}

void Submit(const std::vector<Vertex2D>& triangles) {
  DrawTexturedTriangles(0, triangles.data(), static_cast<int>(triangles.size()), true);
}

// Enough segments that the outline strays less than a quarter pixel from the true circle.
int CircleSegments(double r) {
  const double step = std::acos(std::max(-1.0, 1.0 - 0.25 / r));
  return std::clamp(static_cast<int>(std::ceil(kPi / step)), 12, 512);
}

thread_local std::vector<Vertex2D> t_shape;

}  // namespace

// Covers pixels x1..x2-1 and y1..y2-1 with the corners taken in either order. The outline is the
// one-pixel border of that area, drawn without overlaps so blending stays even.
int DrawRectangle(int x1, int y1, int x2, int y2, int color, int filled) {
  RecordDrawOp("DrawRectangle", {double(x1), double(y1), double(x2), double(y2), double(color), double(filled)});
  const float l = float(std::min(x1, x2)), r = float(std::max(x1, x2));
  const float t = float(std::min(y1, y2)), b = float(std::max(y1, y2));
  if (l == r || t == b) return 0;
  t_shape.clear();
  if (filled || r - l <= 2 || b - t <= 2) {
    AddBox(t_shape, l, t, r, b, color);
  } else {
    AddBox(t_shape, l, t, r, t + 1, color);
    AddBox(t_shape, l, b - 1, r, b, color);
    AddBox(t_shape, l, t + 1, l + 1, b - 1, color);
    AddBox(t_shape, r - 1, t + 1, r, b - 1, color);
  }
  Submit(t_shape);
  return 0;
}

// Centred on the middle of pixel (cx, cy). An outline is a ring `thickness` wide on the radius.
int DrawCircleShape(int cx, int cy, int r, int color, int filled, int thickness) {
  RecordDrawOp("DrawCircleShape", {double(cx), double(cy), double(r), double(color), double(filled),
                                   double(thickness)});
  if (r <= 0) return 0;
  const double x = cx + 0.5, y = cy + 0.5;
  const int n = CircleSegments(r);
  const double outer = filled ? r : r + std::max(thickness, 1) * 0.5;
  const double inner = filled ? 0.0 : std::max(0.0, r - std::max(thickness, 1) * 0.5);
  t_shape.clear();
  for (int i = 0; i < n; ++i) {
    const double a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
    const double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    const float ox0 = float(x + outer * c0), oy0 = float(y + outer * s0);
    const float ox1 = float(x + outer * c1), oy1 = float(y + outer * s1);
    if (filled) {
      t_shape.push_back(Corner(float(x), float(y), color));
      t_shape.push_back(Corner(ox0, oy0, color));
      t_shape.push_back(Corner(ox1, oy1, color));
    } else {
      AddQuad(t_shape, {float(x + inner * c0), ox0, ox1, float(x + inner * c1)},
              {float(y + inner * s0), oy0, oy1, float(y + inner * s1)}, color);
    }
  }
  Submit(t_shape);
  return 0;
}

// From the middle of the first pixel to the middle of the last, `thickness` pixels wide.
int DrawLineSegment(int x1, int y1, int x2, int y2, int color, int thickness) {
  RecordDrawOp("DrawLineSegment", {double(x1), double(y1), double(x2), double(y2), double(color),
                                   double(thickness)});
  const double dx = x2 - x1, dy = y2 - y1, length = std::hypot(dx, dy);
  if (length == 0) return 0;
  const double half = std::max(thickness, 1) * 0.5;
  const double nx = -dy / length * half, ny = dx / length * half;
  const double ax = x1 + 0.5, ay = y1 + 0.5, bx = x2 + 0.5, by = y2 + 0.5;
  t_shape.clear();
  AddQuad(t_shape, {float(ax + nx), float(bx + nx), float(bx - nx), float(ax - nx)},
          {float(ay + ny), float(by + ny), float(by - ny), float(ay - ny)}, color);
  Submit(t_shape);
  return 0;
}

int DrawDot(int x, int y, int color) {
  RecordDrawOp("DrawDot", {double(x), double(y), double(color)});
  t_shape.clear();
  AddBox(t_shape, float(x), float(y), float(x + 1), float(y + 1), color);
  Submit(t_shape);
  return 0;
}
