// Drawing images: at a point, centred with scale and rotation, stretched, onto four corners, and
// the textured triangle strip. Each works out the image's quad and hands it to the device, which
// applies blend, tint, clip and sampling and writes it into the batch.
#include <cmath>

#include "platform/drawing_images.h"

namespace {

// Corners in order top-left, top-right, bottom-right, bottom-left of the image.
void DrawImageCorners(const ImageEntry& e, const float (&px)[4], const float (&py)[4], int transparent,
                      bool mirror = false) {
  const float tw = static_cast<float>(e.texture->w), th = static_cast<float>(e.texture->h);
  float u0 = e.x / tw, u1 = (e.x + e.w) / tw;
  const float v0 = e.y / th, v1 = (e.y + e.h) / th;
  if (mirror) std::swap(u0, u1);
  DrawTexturedQuad(e.texture->id, px, py, {u0, v0, u1, v1}, transparent != 0);
}

}  // namespace

int DrawImageAt(int x, int y, int handle, int transparent) {
  RecordDrawOp("DrawImageAt", {double(x), double(y), double(transparent)}, handle);
  const ImageEntry* e = PeekDrawableEntry(handle);
  if (!e) return -1;
  const float x1 = float(x), y1 = float(y), x2 = float(x + e->w), y2 = float(y + e->h);
  DrawImageCorners(*e, {x1, x2, x2, x1}, {y1, y1, y2, y2}, transparent);
  return 0;
}

int DrawImageAtF(float x, float y, int handle, int transparent) {
  RecordDrawOp("DrawImageAtF", {x, y, double(transparent)}, handle);
  const ImageEntry* e = PeekDrawableEntry(handle);
  if (!e) return -1;
  const float x2 = x + float(e->w), y2 = y + float(e->h);
  DrawImageCorners(*e, {x, x2, x2, x}, {y, y, y2, y2}, transparent);
  return 0;
}

int DrawImageRotatedF(float cx, float cy, double scale, double angle, int handle, int transparent, int mirror) {
  RecordDrawOp("DrawImageRotatedF", {cx, cy, scale, angle, double(transparent), double(mirror)}, handle);
  const ImageEntry* e = PeekDrawableEntry(handle);
  if (!e) return -1;
  if (scale == 0.0) return 0;
  // Half extents scaled (a negative scale flips both, a 180° turn), then turned clockwise on screen.
  // These are vertex positions only, never game state, so float sine and cosine are precise enough
  // (a thousandth of a pixel) and much cheaper.
  const float hw = float(e->w * scale * 0.5), hh = float(e->h * scale * 0.5);
  float s = 0, c = 1;
  sincosf(static_cast<float>(angle), &s, &c);
  const float dx[4] = {-hw, hw, hw, -hw}, dy[4] = {-hh, -hh, hh, hh};
  float px[4], py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = cx + (dx[i] * c - dy[i] * s);
    py[i] = cy + (dx[i] * s + dy[i] * c);
  }
  DrawImageCorners(*e, px, py, transparent, mirror != 0);
  return 0;
}

// The image's top-left goes to (x1, y1) and its bottom-right to (x2, y2); reversed corners mirror it
// and equal ones leave nothing to see.
int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
  RecordDrawOp("DrawImageStretched", {double(x1), double(y1), double(x2), double(y2), double(transparent)}, handle);
  const ImageEntry* e = PeekDrawableEntry(handle);
  if (!e) return -1;
  if (x1 == x2 || y1 == y2) return 0;
  const float l = float(x1), t = float(y1), r = float(x2), b = float(y2);
  DrawImageCorners(*e, {l, r, r, l}, {t, t, b, b}, transparent);
  return 0;
}

int DrawImageQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, int handle,
                  int transparent) {
  RecordDrawOp("DrawImageQuad", {x0, y0, x1, y1, x2, y2, x3, y3, double(transparent)}, handle);
  const ImageEntry* e = PeekDrawableEntry(handle);
  if (!e) return -1;
  DrawImageCorners(*e, {x0, x1, x2, x3}, {y0, y1, y2, y3}, transparent);
  return 0;
}

// A triangle strip whose u, v run over the image (0..1), with a colour per vertex.
int DrawPrimitiveList(const Vertex2D* vertices, int count, int primitive_type, int texture, int transparent,
                      int) {
  if (headless::RecordingDraws()) {
    headless::DrawCall call =
        ImageDrawRecord("DrawPrimitiveList", {double(count), double(primitive_type), double(transparent)}, texture);
    for (int i = 0; vertices && i < count; ++i) {
      const Vertex2D& v = vertices[i];
      call.vertices.insert(call.vertices.end(), {v.x, v.y, v.u, v.v, float(v.r), float(v.g), float(v.b), float(v.a)});
    }
    headless::RecordDraw(std::move(call));
  }
  if (!vertices || count < 3 || primitive_type != kPrimitiveTriangleStrip) return -1;
  const ImageEntry* e = PeekDrawableEntry(texture);
  if (!e) return -1;
  const float tw = float(e->texture->w), th = float(e->texture->h);
  std::vector<Vertex2D> triangles;
  triangles.reserve(size_t(count - 2) * 3);
  for (int i = 0; i + 2 < count; ++i)
    for (int k = 0; k < 3; ++k) {
      Vertex2D v = vertices[i + k];
      v.u = (e->x + v.u * e->w) / tw;
      v.v = (e->y + v.v * e->h) / th;
      triangles.push_back(v);
    }
  DrawTexturedTriangles(e->texture->id, triangles.data(), static_cast<int>(triangles.size()), transparent != 0);
  return 0;
}
