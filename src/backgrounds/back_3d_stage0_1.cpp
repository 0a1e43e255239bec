// Background 0 (a corridor of floor tiles and turning panels under a grey sky; no play path selects
// it) and background 1 (stage 1: a flash-in opening, then a fixed camera over rows of models and
// strips that slide apart as the stage goes on).
#include <cmath>

#include "backgrounds/back_3d.h"
#include "shell/stg_set.h"
#include "stage/screen_impact.h"

using namespace back_draw;

void Back_3d::Draw_stage0() {
  const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  const int fr = frame;
  const float w = field_w, h = field_h;
  DrawRectangle(0, 0, 480, 640, MakeColorValue(150, 150, 150), 1);
  SetCameraCentre(field_x + w / 2 + shake.offset_x, field_y + h / 2 + shake.offset_y);
  PlaceCamera({0, 50, 0}, -kPiF / 10000, 0, 0);
  if (fr == 1) {
    SetModelScale(Model(0), {4, 4, 4});
    SetModelScale(Model(1), {4, 4, 4});
    SetModelScale(Model(2), {1, 1, 1});
    SetModelScale(Model(4), {10, 10, 10});
    SetModelRotation(Model(4), {kPiF / 4, -kPiF / 4, kPiF / 4});
  }
  work[0] = 2.0f;
  Put(Model(4), -4000, 6000, 18000);
  // The floor: tiles come toward the camera and jump back a tile every 1024 units; the five farthest
  // fade in with distance, so the jump does not show.
  const int s = Mod(Trunc(float(fr) * work[0]), 1024);
  const struct {
    int model;
    float x;
  } floor_rows[3] = {{0, 0}, {1, 1024}, {1, -1024}};
  for (const auto& row : floor_rows)
    for (int i = 0; i < 10; ++i)
      Place(Model(row.model), i < 5 ? float(s) / 5120 + 0.2f * float(i) : 1.0f, row.x, 0,
            float(7000 - 1024 * i - s));
  // The panels, each turned toward the camera as it comes.
  const int s2 = Mod(Trunc(float(fr) * work[0]), 512);
  const float panel_x[4] = {506, -506, 256, -256}, aim_x[4] = {406, -106, 406, -106};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 15; ++k) {
      const float z = float(4000 - 256 * k - s2);
      const int m = Model(k % 2 == 0 ? 2 : 3);
      SetModelRotation(m, {-kPiF / 2, std::atan2(-z, aim_x[row]) + kPiF / 2, 0});
      Place(m, k < 5 ? float(s2) / 2560 + 0.2f * float(k) : 1.0f, panel_x[row], 118, z);
    }
  // The light overlays; the first two take screen y values.
  DrawImageRotatedF(field_x + w / 2, 340, 1.5, 0, Texture(0), 1, 0);
  DrawImageRotatedF(field_x + w / 2, 150, -1.5, 0, Texture(0), 1, 0);
  ImgField(Field_rect(), Texture(0), w / 2 - 50, h / 2, 2.0, kPi / 2);
  ImgField(Field_rect(), Texture(0), w / 2 + 50, h / 2, 2.0, -kPi / 2);
}

namespace {

// A strip group of background 1: three columns of a top and a bottom picture.
struct Strip_group {
  int speed_div, spacing;
  bool slides_left;
  int top, bottom;  // texture numbers
  float top_y, bottom_y, spread;
  float scale;
};

constexpr Strip_group kStrips[4] = {
    {12, 1095, true, 1, 0, -120, 80, 1.1f, -1.4f},
    {8, 469, true, 0, 1, -120, 130, 1.4f, 0.6f},
    {6, 782, false, 1, 0, -140, 140, 1.7f, -1.0f},
    {3, 938, false, 0, 1, -180, 180, 2.0f, 1.2f},
};

}  // namespace

void Back_3d::Draw_stage1() {
  const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  const int sf = stage_frame, fr = frame;
  const float w = field_w, h = field_h;
  const Field f = Field_rect();
  if (sf >= 50 && sf < 330) {
    // The opening: an image grows from nothing, spinning and shaking at random, as the field whitens.
    Add(2 * sf - 100);
    const int k = sf < 150 ? 1 : sf < 250 ? 2 : 3;
    const double angle = Rand_range_d(2 * kPi);
    const int jy = Rand_range(k);
    const int jx = Rand_range(k);
    Draw_graph(w / 2 + float(jx), h / 2 + float(jy), Texture(4), 1, (sf - 50) / 100.0, angle);
    Opaque();
    Alpha(Div(sf - 50, 3));
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColorValue(255, 255, 255), 1);
    Opaque();
  }
  if (sf >= 330) {
    SetCameraCentre(320 + shake.offset_x, 240 + shake.offset_y);
    PlaceCamera({520, 340, -600}, kPiF / 4, -kPiF / 3, 0);
    if (sf == 330) {
      SetModelScale(Model(0), {1, 1, 1});
      SetModelRotation(Model(1), {kPiF / 2, kPiF / 2, 0});
    }
    Add(150);
    for (float speed : {0.6f, 1.3f}) {
      const int q = Mod(Trunc(float(fr) * speed), 256);
      for (int k = 0; k < 10; ++k) Put(Model(0), 370, 120, float(256 - 256 * k - q));
    }
    Opaque();
    for (int k = 0; k < 10; ++k) Put(Model(1), 250, 220, float(256 - 256 * k - Mod(fr, 256)));
    // The work ramps run per call, so they go on while the stage clock stands.
    if (sf == 330) {
      work[0] = 0;
      work[5] = 1.5f;
      work[1] = 0;
    }
    if (sf >= 730 && sf < 2000) work[5] += 0.02f;
    if ((sf >= 2100 && sf < 3000) || (sf >= 3100 && sf < 4000)) work[5] -= 0.01f;
    if (sf >= 730 && sf < 1800) work[1] -= 0.02f;
    if ((sf >= 1800 && sf < 2000) || (sf >= 2530 && sf < 4000)) work[1] += 0.1f;

    const int n = Trunc(work[0]);
    auto strips = [&](const Strip_group& g) {
      const int q = Mod(Div(n, g.speed_div), g.spacing);
      Opaque();
      for (int c = -1; c <= 1; ++c) {
        // Columns in the order +spacing, 0, -spacing for the left-sliding groups, the reverse for the others.
        const float x = g.slides_left ? w / 2 - float(q) - float(c * g.spacing) : w / 2 + float(q) + float(c * g.spacing);
        ImgField(f, Texture(g.top), x, h / 2 + g.top_y - g.spread * work[1], double(g.scale), kPi / 2);
        ImgField(f, Texture(g.bottom), x, h / 2 + g.bottom_y + g.spread * work[1], double(g.scale), kPi / 2);
      }
    };
    auto swirl_start = [&] { Tint(0, 100, 100); };
    auto swirl_end = [] {
      Tint(255, 255, 255);
      Opaque();
    };
    strips(kStrips[0]);
    swirl_start();
    Alpha(Trunc(80 + 60 * std::cos(fr * kPi / 175)));
    ImgField(f, Texture(3), float(w / 2 + 150 * std::cos(fr * kPi / 480)),
             float(h / 2 - 50 + 130 * std::sin(fr * kPi / 850)), -1, kPi);
    swirl_end();
    // Swirls 2 to 4: two turning spirals each, their alphas pulsing against each other.
    struct Swirl {
      int alpha1, pulse1, alpha2, pulse2, pulse_period, x_period, y_period;
      double scale1, scale2;
    };
    constexpr Swirl kSwirls[3] = {
        {100, 30, 40, 50, 150, 430, 650, -1, 1}, {60, 30, 0, 40, 125, 380, 450, 1, -1}, {40, 50, 30, 30, 125, 380, 250, -1, 1}};
    for (int g = 0; g < 3; ++g) {
      const Swirl& sw = kSwirls[g];
      strips(kStrips[g + 1]);
      Alpha(Trunc(sw.alpha1 + sw.pulse1 * std::sin(fr * kPi / sw.pulse_period)));
      swirl_start();
      ImgField(f, Texture(3), float(w / 2 + 150 * std::sin(fr * kPi / sw.x_period)),
               float(h / 2 - 50 + 130 * std::cos(fr * kPi / sw.y_period)), sw.scale1, 0);
      Alpha(Trunc(sw.alpha2 + sw.pulse2 * std::cos(fr * kPi / sw.pulse_period)));
      ImgField(f, Texture(3), float(w / 2 + 150 * std::cos(fr * kPi / sw.x_period)),
               float(h / 2 - 50 + 130 * std::sin(fr * kPi / sw.y_period)), sw.scale2, kPi);
      swirl_end();
    }
    // The green centre, fading out from 2000.
    Alpha(Trunc(100 + 50 * std::cos(fr * kPi / 210)));
    Tint(0, sf < 2000 ? 100 : 100 - Div(Trunc(sf - 2000), 5), 0);
    ImgField(f, Texture(2), w / 2, h / 2, 1, 0);
    Tint(255, 255, 255);
    Opaque();
    work[0] = work[0] + work[5];
  }
  if (sf >= 330 && sf < 580) {
    Alpha(585 - sf);
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColorValue(255, 255, 255), 1);
    Opaque();
  }
}
