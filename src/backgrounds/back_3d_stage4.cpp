// Background 4 (stage 4): an opening over the corridor rows with a shape coming at the camera and a
// fade to black; the main scene of colour-pulsing strips, dark glows and tile rows under a sinking,
// then swaying camera; a red-tinted final scene with a lower camera; a smoke band late in the stage.
#include <cmath>

#include "backgrounds/back_3d.h"
#include "backgrounds/back_rows.h"
#include "stage/effect_main.h"
#include "stage/screen_impact.h"

using namespace back_draw;

namespace {

constexpr float kTile_rows_x[4] = {1820, -1220, -220, 820};

}  // namespace

void Back_3d::Draw_stage4() {
  const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  const int sf = stage_frame, fr = frame;
  const float w = field_w, h = field_h;
  const Field f = Field_rect();
  const int black = MakeColorValue(0, 0, 0);
  if (sf < 400) {
    SetCameraCentre(field_x + w / 2 + shake.offset_x, field_y + h / 2 + shake.offset_y);
    PlaceCamera({320, 500, 0}, 0, 0, 0);
    if (sf == 0) {
      SetModelScale(Model(0), {4, 4, 4});
      SetModelScale(Model(1), {4, 4, 4});
      SetModelScale(Model(3), {3, 3, 3});
      SetModelScale(Model(4), {3, 3, 3});
      SetModelScale(Model(5), {4, 4, 4});
      SetModelScale(Model(6), {4, 4, 4});
      SetModelRotation(Model(1), {kPiF / 2, kPiF / 2, 0});
      for (int m = 2; m <= 6; ++m) SetModelRotation(Model(m), {-kPiF / 2, 0, 0});
    }
    back_rows::Corridor_rows(Model(0), Model(1), fr);
    // The shape coming at the camera, faster on every call.
    const float a = work[5];
    const int u = Mod(Trunc((a + 2) * float(fr)), 600);
    Place(Model(2), u < 100 ? float(u) / 100 : 1 - float(u - 100) / 500, 320, 500, float(600 - u));
    FieldBox(f, black, sf - 150);
    work[5] = a + 0.05f;
  } else if (sf < 5500) {
    if (sf == 400) work[0] = 0;
    const double s = work[0];
    EnableFog(1);
    SetFogRgb(0, 0, 0);
    SetFogRange(500, 2500);
    Tint(Trunc(55 + 100 * std::sin(s * kPi / 250)), Trunc(55 + 100 * std::sin(s * kPi / 225)),
         Trunc(255 + 100 * std::sin(s * kPi / 200)));
    SetClipRect(Trunc(field_x), Trunc(field_y), Trunc(field_x + w), Trunc(field_y + h));
    ImgField(f, Texture(7), float(w / 2 - 300 * std::sin(s * kPi / 400)), h / 2 - 200, -1, 0);
    back_rows::Sway_strips(f, Texture(7), s, 1);
    Tint(255, 255, 255);
    SetClipRect(32, 16, 416, 464);
    Tint(5, 5, 5);
    ImgField(f, Texture(9), w / 2, h / 2, 1, kPi);
    Tint(255, 255, 255);
    Alpha(150);
    work[1] = sf <= 5000 ? 15.0f : work[1] + 0.2f;
    // Drawn before this call's camera is placed, so the rows use the previous call's camera.
    back_rows::Tile_rows(kTile_rows_x, Model(3), Model(4), Mod(Trunc(float(fr) * work[1]), 1024));
    Opaque();
    Tint(155, 155, 155);
    if (sf <= 4000) {
      // The centre sinks with the stage clock; the camera sways once s reaches 400.
      SetCameraCentre(float(225 + 50 * std::sin(s * kPi / 350)) + shake.offset_x,
                      float(30 + (sf - 400) * 0.125) + shake.offset_y);
      if (s < 400) {
        PlaceCamera({320, 500, 0}, float(kPi / 20), 0, 0);
      } else {
        const double t = s - 400;
        PlaceCamera({320, 500, 0}, float(kPi / 20 + kPi * std::sin(t * kPi / 340) / 10),
                    float(kPi * std::sin(t * kPi / 450) / 10), 0);
      }
    } else if (sf > 5000) {
      SetCameraCentre(225 + shake.offset_x, 430 + shake.offset_y);
      PlaceCamera({320, 1100, 0}, kPiF / 6, 0, 0);
    }
    Alpha(Trunc(200 + 50 * std::sin(s * kPi / 115)));
    Tint(5, 5, 5);
    ImgField(f, Texture(9), w / 2, h / 2, 1, kPi);
    Alpha(Trunc(150 + 100 * std::cos(s * kPi / 115)));
    Tint(150, 150, 150);
    ImgField(f, Texture(9), w / 2, h / 2 + 100, 2, kPi);
    Tint(255, 255, 255);
    Opaque();
    // Three bands of light crossing the field.
    float y = float(h / 2 - 50 + 30 * std::sin(s * kPi / 130));
    int r = Mod(Trunc(10 * float(s)), 2400);
    Alpha(Trunc(150 + 100 * std::sin(s * kPi / 180)));
    ImgField(f, Texture(7), float(-(r + 1200)), y, -2, 0);
    ImgField(f, Texture(7), float(-(r + 3600)), y, -2, 0);
    Alpha(Trunc(150 - 100 * std::sin(s * kPi / 180)));
    ImgField(f, Texture(7), float(r), y, -2, 0);
    ImgField(f, Texture(7), float(r - 2400), y, -2, 0);
    Opaque();
    y = float(h / 2 + 70 + 40 * std::sin(s * kPi / 150));
    r = Mod(Trunc(2 * float(s)), 1200);
    Alpha(Trunc(50 + 50 * std::sin(s * kPi / 150)));
    for (int x : {-r, 400 - r, 1200 - r, 800 - r}) ImgField(f, Texture(7), float(x), y, 1, 0);
    y = float(h / 2 + 130 + 45 * std::sin(s * kPi / 250));
    r = Mod(Trunc(3 * float(s)), 960);
    Alpha(Trunc(90 + 90 * std::cos(s * kPi / 100)));
    for (int x : {r, r - 180, r - 960, r - 1140}) ImgField(f, Texture(7), float(x), y, 0.8, 0);
    Opaque();
    Alpha(Trunc(100 + 50 * std::cos(s * kPi / 105)));
    ImgField(f, Texture(8), w / 2, h / 2, 1, 0);
    // Fades in from black over the first 255 calls.
    FullBox(black, Trunc(255 - s));
    work[0] = work[0] + 1.0f;
  } else {
    EnableFog(1);
    SetFogRgb(0, 0, 0);
    SetFogRange(500, 2500);
    if (sf == 5500) work[0] = 0;
    const double s = work[0];
    Tint(Trunc(255 + 50 * std::sin(s * kPi / 250)), Trunc(55 + 30 * std::sin(s * kPi / 225)),
         Trunc(55 + 30 * std::sin(s * kPi / 200)));
    // The bottom 64 rows of the field are left out of the strips, which now scroll up.
    SetClipRect(32, 16, 416, 400);
    back_rows::Sway_strips(f, Texture(7), s, -1);
    const int r = Mod(Trunc(5 * float(s)), 2400);
    const float y = float(h / 2 + 100 * std::sin(sf * kPi / 290));
    ImgField(f, Texture(7), float(r), y, -2, 0);
    ImgField(f, Texture(7), float(r - 2400), y, -2, 0);
    Tint(255, 255, 255);
    SetClipRect(32, 16, 416, 464);
    Tint(5, 5, 5);
    ImgField(f, Texture(9), w / 2, h / 2, 1, kPi);
    Tint(255, 255, 255);
    Tint(155, 155, 155);
    SetCameraCentre(float(225 + 50 * std::sin(s * kPi / 650)) + shake.offset_x, 430 + shake.offset_y);
    PlaceCamera({320, 800, 0}, kPiF / 6, float(kPi * std::sin(s * kPi / 750) / 10), 0);
    back_rows::Tile_rows(kTile_rows_x, Model(5), Model(6), Mod(15 * fr, 1024));
    Opaque();
    Tint(255, 255, 255);
    work[0] = work[0] + 1.0f;
  }
  if (sf >= 5200 && sf < 5900) {
    // Requested on every call at 5200, also while the clock stands there.
    Effect_main& effects = Effect_main::Get_instance();
    if (sf == 5200) effects.Enter(Effect_kind::Smoke_band_b, 0, 0, 0, 0, 0);
    // This leaves the clip at the whole screen.
    effects.Draw(Effect_kind::Smoke_band_b, true);
    if (sf < 5500) {
      FullBox(MakeColorValue(255, 255, 255), 0);
    } else if (sf >= 5600) {
      Alpha(0);
      Tint(255, 3 * (5585 - sf), 3 * (5585 - sf));
      DrawRectangle(0, 0, kScreenWidth, kScreenHeight, black, 1);
      Tint(255, 255, 255);
      Opaque();
    }
  }
}
