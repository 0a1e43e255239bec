#pragma once
// The drawing shorthands the background scripts and the spell-card layers share: truncation and
// integer division toward zero, the game's pi, the blend and tint settings, the boxes, model
// placement and the two forms of the rotated image draw.
#include <algorithm>
#include <climits>

#include "platform/drawing.h"
#include "platform/drawing_3d.h"

namespace back_draw {

constexpr double kPi = 3.141592653589;
constexpr float kPiF = 3.1415927f;

// Toward zero; values past the int range stop at its ends.
inline int Trunc(double x) {
  if (!(x > double(INT_MIN))) return x != x ? 0 : INT_MIN;
  if (!(x < double(INT_MAX))) return INT_MAX;
  return static_cast<int>(x);
}
// Integer division and remainder with the sign of the dividend (b non-zero).
inline int Div(int a, int b) { return a / b; }
inline int Mod(int a, int b) { return a % b; }

inline void Opaque() { SetBlendState(kBlendNone, 0); }
inline void Alpha(int a) { SetBlendState(kBlendAlpha, a); }
inline void Add(int a) { SetBlendState(kBlendAdd, a); }
inline void Tint(int r, int g, int b) { SetDrawTint(r, g, b); }

// The play field on screen: left, top, width, height.
struct Field {
  float x, y, w, h;
};

// The field rectangle filled with the colour at alpha a, then opaque again.
inline void FieldBox(const Field& f, int colour, int a) {
  Alpha(a);
  DrawRectangle(Trunc(f.x), Trunc(f.y), Trunc(f.x + f.w), Trunc(f.y + f.h), colour, 1);
  Opaque();
}
// The whole screen filled with the colour at alpha a, then opaque again.
inline void FullBox(int colour, int a) {
  Alpha(a);
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, colour, 1);
  Opaque();
}

// put: the model at (x, y, z); place: the same with its opacity set first.
inline void Put(int model, float x, float y, float z) {
  SetModelPosition(model, {x, y, z});
  DrawModelHandle(model);
}
inline void Place(int model, float opacity, float x, float y, float z) {
  SetModelOpacity(model, opacity);
  Put(model, x, y, z);
}

// img in screen coordinates (the spell-card layers) and relative to the field origin (the scripts).
inline void ImgScreen(int handle, float x, float y, double scale, double angle) {
  DrawImageRotatedF(x, y, scale, angle, handle, 1, 0);
}
inline void ImgField(const Field& f, int handle, float x, float y, double scale, double angle) {
  DrawImageRotatedF(f.x + x, f.y + y, scale, angle, handle, 1, 0);
}

}  // namespace back_draw
