#include "stage/bullet_graphics.h"

#include "platform/drawing.h"
#include "shell/load_main.h"
#include "shell/save_dat.h"

int Bullet_graph(int kind, int colour) {
  if (kind < 0 || kind >= kBullet_kinds || colour < 0 || colour >= kBullet_colours) return -1;
  return Load_Main::Get_instance().graph[kind][colour];
}

void Set_bullet_blend(float blend, float alpha) {
  if (blend == 1.0f) {
    SetBlendState(kBlendAdd, static_cast<int>(alpha));
  } else if (blend == 2.0f) {
    SetBlendState(kBlendAlpha, static_cast<int>(alpha));
  }
}

// r * span is an int product; the division is in double; the sum is truncated toward zero.
int Bullet_flicker_param(int r) { return 150 - static_cast<int>((r * 210) / -10000.0 + 105.0); }
int Rect_flicker_param(int r) { return 100 - static_cast<int>((r * 310) / -10000.0 + 155.0); }

void Restore_sampling() {
  SetSamplingMode(SAVE_dat::Get_instance().config.colour_mode == 0 ? kSampleBilinear : kSampleNearest);
}
