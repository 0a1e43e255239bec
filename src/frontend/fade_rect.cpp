/*
 * Turns a fade value into an alpha and draws a screen-sized rectangle at that alpha, then restores
 * opaque drawing.
 */
#include "frontend/fade_rect.h"

#include "platform/drawing.h"

int Fade_alpha(double value) {
  if (!(value > 0)) return 0;  // NaN too
  if (value >= 255) return 255;
  // A value of 127.9 gives an alpha of 127.
  return static_cast<int>(value);
}

void Draw_fade_rect(double alpha, int r, int g, int b) {
  SetBlendState(kBlendAlpha, Fade_alpha(alpha));
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColorValue(r, g, b), 1);
  SetBlendState(kBlendNone, 0);
}
