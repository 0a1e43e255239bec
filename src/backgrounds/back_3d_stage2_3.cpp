// Background 2 (a swaying camera over terrain rows, a black treeline and drifting glows) and
// background 3 (a corridor of floor, ceiling and walls with a shape receding ahead: a fixed camera
// behind a black fade, then a drifting, rolling camera and grey flashes in the boss fight).
#include <cmath>

#include "backgrounds/back_3d.h"
#include "backgrounds/back_rows.h"
#include "stage/screen_impact.h"

using namespace back_draw;

// Background 2 runs its sways and glows on work[0], which goes up by one at the end of every call,
// so they follow calls and not the stage clock; frame drives only the terrain scroll and the first
// scaling.
void Back_3d::Draw_stage2() {
  const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  const int fr = frame;
  const float w = field_w, h = field_h;
  const Field f = Field_rect();
  const double s = work[0];
  // The projection centre swings 100 either side of x 228 over 3000 calls, with the screen shake
  // added on top.
  SetCameraCentre(float(228 + 100 * std::sin(s * kPi / 1500)) + shake.offset_x, 180 + shake.offset_y);
  const float c = float(std::sin(s * kPi / 500));
  // Yaw and roll share one sine, so roll is always half the yaw: at s 250, c is 1, giving yaw π/10
  // and roll π/20.
  PlaceCamera({320, 500, 0}, -kPiF / 20, c * kPiF / 10, c * kPiF / 20);
  if (fr <= 1) SetModelScale(Model(0), {2, 2, 2});
  // q runs 0 to 511, so each row's depth 512·i − q falls by one tile spacing and then jumps back,
  // which keeps the scroll seamless.
  const int q = Mod(Trunc(float(fr) * 0.6f), 512);
  for (float x : {300.0f, 812.0f, -212.0f})
    for (int i = 0; i < 15; ++i)
      Place(Model(0), i < 5 ? 1 - float(i - 5) / 45 : 1.0f, x, 460, float(512 * i - q));
  // A black tint leaves only the treeline's outline, drawn 130 below the field top.
  Tint(0, 0, 0);
  DrawImageAtF(field_x, field_y + 130, Texture(1), 1);
  Tint(255, 255, 255);
  Alpha(Trunc(205 + 150 * std::sin(s * kPi / 400)));
  Tint(0, 200, 255);
  ImgField(f, Texture(2), float(w / 2 + 300 * std::sin(s * kPi / 630)), float(h / 2 + 300 * std::cos(s * kPi / 2050)),
           2, 0);
  // This glow's alpha moves a quarter period behind the first glow's, since it uses cosine where
  // that one uses sine.
  Alpha(Trunc(170 + 80 * std::cos(s * kPi / 400)));
  ImgField(f, Texture(3), float(w / 2 + 150 * std::cos(s * kPi / 630)), float(h / 2 + 150 * std::sin(s * kPi / 2050)),
           1, kPi);
  Tint(255, 255, 255);
  Opaque();
  Add(Trunc(105 + 100 * std::cos(s * kPi / 250)));
  const int grey = Trunc(130 + 125 * std::sin(s * kPi / 300));
  Tint(grey, grey, grey);
  // Two copies of this texture turn in opposite directions at different rates, over periods of
  // 3000 and 1600 calls.
  ImgField(f, Texture(4), w / 2 - 10, -30, 4, s * kPi / 1500);
  ImgField(f, Texture(4), w / 2 - 10, -30, 3, -s * kPi / 800);
  Tint(255, 255, 255);
  Opaque();
  work[0] = work[0] + 1.0f;
}

void Back_3d::Draw_stage3() {
  const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  const int sf = stage_frame, fr = frame;
  const float w = field_w, h = field_h;
  const Field f = Field_rect();
  // Both phases draw the same corridor rows; they differ only in which model recedes ahead.
  auto corridor = [&](int receding_model) {
    back_rows::Corridor_rows(Model(0), Model(2), fr);
    // The shape ahead fades in over 10 frames while it moves away and out over the next 50.
    const int u = Mod(10 * fr, 600);
    // As u runs from 0 to 590, the depth of the shape ahead goes from 600 to 1190.
    Place(Model(receding_model), u < 100 ? float(u) / 100 : 1 - float(u - 100) / 500, 300, 460, float(600 + u));
  };
  if (sf < 700) {
    const double s = work[0];
    SetCameraCentre(225 + shake.offset_x, 220 + shake.offset_y);
    PlaceCamera({320, 500, 300}, 0, 0, 0);
    if (sf == 0) {
      SetModelScale(Model(0), {4, 4, 4});
      SetModelScale(Model(2), {4, 4, 4});
      SetModelRotation(Model(2), {kPiF / 2, kPiF / 2, 0});
      SetModelRotation(Model(3), {-kPiF / 2, 0, 0});
      SetModelRotation(Model(1), {-kPiF / 2, 0, 0});
    }
    corridor(3);
    // Black until 300, clear by 600.
    FieldBox(f, MakeColorValue(0, 0, 0), Trunc(255 - (sf - 300) * 0.85));
    EnableFog(1);
    SetFogRgb(0, 0, 0);
    SetFogRange(2000, 4000);
    // These alphas fall by one every three calls; at s 465 the second glow's alpha reaches 0.
    Alpha(Trunc(255 - s / 3));
    Tint(0, 200, 255);
    ImgField(f, Texture(5), float(w / 2 + 300 * std::sin(s * kPi / 630)), float(h / 2 + 300 * std::cos(s * kPi / 2050)),
             2, 0);
    Alpha(Trunc(155 - s / 3));
    ImgField(f, Texture(3), float(w / 2 + 150 * std::cos(s * kPi / 630)), float(h / 2 + 150 * std::sin(s * kPi / 2050)),
             1, kPi);
    Tint(255, 255, 255);
    Opaque();
    Add(Trunc(150 - 0.5 * s));
    ImgField(f, Texture(4), w / 2 - 10, -30, 4, s * kPi / 1500);
    ImgField(f, Texture(4), w / 2 - 10, -30, 3, -s * kPi / 800);
    Tint(255, 255, 255);
    Opaque();
    work[0] = work[0] + 1.0f;
  } else {
    EnableFog(1);
    SetFogRgb(0, 0, 0);
    SetFogRange(2000, 4000);
    if (sf > 5800) {
      // Grey flashes with the fog colour swinging, every 400 frames.
      const double v = std::sin((sf - 5700) * kPi / 200);
      const int c = Trunc(185 - 185 * v);
      SetFogRgb(c, c, c);
      Alpha(Trunc(100 - 100 * v));
      DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColorValue(185, 185, 185), 1);
      Opaque();
    }
    // The centre sways around (225, 220) over periods of 5000 and 7000 stage frames.
    SetCameraCentre(float(225 + 200 * std::sin((sf - 3200) * kPi / 2500)) + shake.offset_x,
                    float(220 + 150 * std::sin((sf - 4200) * kPi / 3500)) + shake.offset_y);
    const float d1 = float(sf - 1950), d2 = float(sf - 3700), d3 = float(sf - 4700);
    // Pitch swings up to π/6, yaw up to π/4 and roll up to π, each on its own period and phase.
    PlaceCamera({320, 500, 300}, kPiF * float(std::cos(d1 * kPi / 2500)) / 6, kPiF * float(std::sin(d2 * kPi / 3000)) / 4,
                kPiF * float(std::sin(d3 * kPi / 4000)));
    // This branch begins at 700, so model 3 recedes until 1650 and model 1 after that.
    corridor(sf >= 1650 ? 1 : 3);
  }
  // Under the field clip this darkens the whole field.
  Alpha(80);
  DrawRectangle(0, 0, 480, 640, MakeColorValue(0, 0, 0), 1);
  Opaque();
}
