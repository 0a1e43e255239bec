// The global 2D drawing state: blend, tint, clip and sampling. It persists across frames until the
// game changes it; out-of-range values are clamped on purpose (the game passes them).
#include <algorithm>

#include "platform/render_backend.h"

int SetBlendState(int mode, int param) {
  DrawState& state = MutableDrawState();
  state.blend_mode = (mode == kBlendAlpha || mode == kBlendAdd) ? mode : kBlendNone;
  state.blend_param = std::clamp(param, 0, 255);
  return 0;
}

int SetDrawTint(int r, int g, int b) {
  DrawState& state = MutableDrawState();
  state.tint[0] = std::clamp(r, 0, 255);
  state.tint[1] = std::clamp(g, 0, 255);
  state.tint[2] = std::clamp(b, 0, 255);
  return 0;
}

int SetClipRect(int x1, int y1, int x2, int y2) {
  DrawState& state = MutableDrawState();
  state.clip[0] = x1;
  state.clip[1] = y1;
  state.clip[2] = x2;
  state.clip[3] = y2;
  return 0;
}

int SetSamplingMode(int mode) {
  if (mode < kSampleNearest || mode > kSampleAnisotropic) return -1;
  MutableDrawState().sampling = mode;
  return 0;
}

// Packed as 0xRRGGBB, so colour 0 is black.
int MakeColorValue(int r, int g, int b) {
  return std::clamp(r, 0, 255) << 16 | std::clamp(g, 0, 255) << 8 | std::clamp(b, 0, 255);
}
