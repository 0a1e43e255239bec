// Background 5 (stage 5): an opening fly-over of tile rows under a climbing camera, then the main
// scene: a tower of light that rises, narrows and widens, a turning disc group under a moving clip,
// three lattice layers, smoke rising from below, the sun, and white flashes; a darkening tail.
#include <cmath>

#include "backgrounds/back_3d.h"
#include "backgrounds/back_rows.h"
#include "platform/time_random.h"
#include "stage/effect_main.h"
#include "stage/screen_impact.h"

using namespace back_draw;

namespace {

constexpr float kTile_rows_x[4] = {3070, -3420, -1820, 1870};
constexpr back_rows::Lattice_layer kLattices[3] = {{40, 300}, {60, -300}, {80, 400}};

}  // namespace

void Back_3d::Draw_stage5() {
  const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  Effect_main& effects = Effect_main::Get_instance();
  const int sf = stage_frame, fr = frame;
  const float w = field_w, h = field_h;
  const Field f = Field_rect();
  const double s = work[0];
  const int n = Trunc(s);
  const int white = MakeColorValue(255, 255, 255), black = MakeColorValue(0, 0, 0);
  if (sf < 200) {
    // The main scene sets no fog: this stays in force.
    EnableFog(1);
    SetFogRgb(0, 0, 0);
    SetFogRange(1000, 10000);
    if (sf == 0) {
      SetModelScale(Model(0), {4, 4, 4});
      SetModelScale(Model(1), {4, 4, 4});
      SetModelRotation(Model(0), {-kPiF / 2, 0, 0});
      SetModelRotation(Model(1), {-kPiF / 2, 0, 0});
    }
    // Drawn before this call's camera is placed, so the rows use the previous call's camera.
    back_rows::Tile_rows(kTile_rows_x, Model(0), Model(1), Mod(15 * fr, 1024));
    SetCameraCentre(225 + shake.offset_x, 430 + shake.offset_y);
    if (sf < 50) {
      PlaceCamera({320, 1700, 0}, float(kPi / 3), 0, 0);
    } else {
      const int t = sf - 50;
      PlaceCamera({320, float(1700 + 50 * t), float(-150 * t)}, float(kPi / 3 - t * kPi / 200), 0, 0);
    }
    Opaque();
    Tint(sf + 255, sf + 100, sf + 70);
    back_rows::Sway_strips(f, Texture(0), s, -1);
    float y = float(h / 2 - 50 + 30 * std::sin(s * kPi / 130));
    int r = Mod(10 * n, 2400);
    Alpha(150 - Trunc(-100 * std::sin(s * kPi / 180)));
    ImgField(f, Texture(0), float(-r), y, -2, 0);
    ImgField(f, Texture(0), float(-(r + 2400)), y, -2, 0);
    Alpha(150 - Trunc(100 * std::sin(s * kPi / 180)));
    ImgField(f, Texture(0), float(r), y, -2, 0);
    ImgField(f, Texture(0), float(r - 2400), y, -2, 0);
    Alpha(50 - Trunc(-50 * std::sin(s * kPi / 150)));
    r = Mod(2 * n, 2400);
    y = float(h / 2 + 70 + 40 * std::sin(s * kPi / 150));
    for (int x : {-r, 400 - r, 2400 - r, 2800 - r}) ImgField(f, Texture(0), float(x), y, 2, 0);
    Alpha(90 - Trunc(-90 * std::cos(s * kPi / 100)));
    r = Mod(3 * n, 960);
    y = float(h / 2 + 130 + 45 * std::sin(s * kPi / 250));
    for (int x : {r, r - 180, r - 960, r - 1140}) ImgField(f, Texture(0), float(x), y, 0.8f, 0);
    Tint(255, 255, 255);
    Opaque();
  } else {
    Add(255 - Trunc(200 * std::sin(sf * kPi / 1050)));
    if (sf < 4225)
      Tint(150 - Trunc(-100 * std::sin(sf * kPi / 1050)), 150 - Trunc(-100 * std::sin(sf * kPi / 850)),
           200 - Trunc(-100 * std::sin(sf * kPi / 850)));
    else
      Tint(100, 100, 255);
    // The tower rises into place, later narrows to nothing and widens again (screen coordinates).
    const float rising = 700 - 1.925f * float(sf - 600);
    if (sf < 1000) {
      ImgField(f, Texture(1), w / 2, rising, 1.1f, 0);
    } else if (sf >= 4200 && sf < 4225) {
      const float t = float(sf - 4200);
      DrawImageStretched(Trunc(w / 2 + 30 - 230 + 9.2f * t), -554, Trunc(w / 2 + 30 + 230 - 9.2f * t), 446, Texture(1), 1);
    } else if (sf >= 4225 && sf < 4250) {
      const float t = float(sf - 4225);
      DrawImageStretched(Trunc(w / 2 + 30 - 9.2f * t), -554, Trunc(w / 2 + 30 + 9.2f * t), 446, Texture(1), 1);
    } else {
      ImgField(f, Texture(1), w / 2, -70, 1.1f, 0);
    }
    Tint(255, 255, 255);
    Opaque();
    // Before 1500 the disc group is clipped to a strip right of the field, under the board.
    if (sf < 1500)
      SetClipRect(510, 16, 516, 464);
    else
      SetClipRect(Trunc(w / 2 + (sf < 4250 ? 63 : 79) + 160 * std::sin(sf * kPi / 2740)), 16, 416, 464);
    Add(Trunc(200 + 25 * std::sin(s * kPi / 370)));
    if (sf < 4200) Tint(255, Trunc((s - 2000) / 5 + 105), Trunc((s - 2000) / 5));
    const float disc_x = w / 2 + 234 - float(Div(sf, 18));
    const float disc_k = 0.2f + float(sf - 1600) / 10000;
    const float disc_y = sf < 4250 ? h / 2 + 70 - float(sf - 1600) / 12
                                   : h / 2 + 70 - 220.83334f + float(sf - 4250) / 15;
    if (sf >= 4200) Tint(255, 255, 255);
    Alpha(150 - Trunc(-50 * std::sin(s * kPi / 220)));
    ImgField(f, Texture(2), disc_x, disc_y, -disc_k, -s * kPi / 600);
    Alpha(150 - Trunc(-50 * std::sin(s * kPi / 310)));
    ImgField(f, Texture(2), disc_x, disc_y, disc_k, s * kPi / 600);
    if (sf >= 4200 && sf < 4225) {
      const int c = Trunc(255 - 255.0 * (sf - 4200) / 25);
      Tint(c, c, c);
    } else if (sf >= 4225) {
      Tint(0, 0, 0);
    }
    Alpha(255);
    ImgField(f, Texture(3), disc_x, disc_y, disc_k, -s * kPi / 600);
    Tint(255, 255, 255);
    Opaque();
    SetClipRect(32, 16, 416, 464);
    if (sf >= 4200 && sf < 4250) {
      // A band closing by 6 pixels a frame shows the disc.
      const int t = sf - 4200;
      SetClipRect(32, Trunc(h / 2 - 280 + float(3 * t)), 416, Trunc(h / 2 + 20 - float(3 * t)));
      ImgField(f, Texture(3), disc_x, disc_y, disc_k, -s * kPi / 600);
      SetClipRect(32, 16, 416, 464);
    }
    Alpha(Trunc(20 * std::sin(sf * kPi / 400) + (sf - 400) / 70.0 + 40));
    const float glow_x = float(w / 2 + 160 * std::sin(sf * kPi / 2740));
    const double glow_scale = float(sf) / 7000 + 0.4f;
    ImgField(f, Texture(4), glow_x, sf < 1000 ? 700 - 1.175f * float(sf - 600) : 230, glow_scale, 0);
    Opaque();
    ImgField(f, Texture(5), w / 2, sf < 1000 ? rising : -70, 1.1f, 0);
    if (sf >= 2050 && sf < 2100) {
      // A white wipe growing from the right, then a flash fading out.
      const int t = sf - 2050;
      Alpha(3 * t);
      DrawRectangle(680 - t * t, 0, 680, 480, white, 1);
      Opaque();
    } else if (sf >= 2100 && sf < 2200) {
      FullBox(white, Trunc(150 - 1.5 * (sf - 2100)));
    }
    SetCameraCentre(225 + shake.offset_x, 430 + shake.offset_y);
    PlaceCamera({220, 500, 0}, sf < 1000 ? float((sf - 800) * kPi / 1400) : float(kPi / 7),
                float(-kPi * std::sin(sf * kPi / 2340) / 40), 0);
    if (sf == 200) SetModelScale(Model(2), {16, 16, 16});
    back_rows::Lattice_layers(Model(2), kLattices, 10, 3, fr, false);
    Opaque();
    if (sf >= 700) {
      // r1 then r2, each its own statement: replays depend on the order.
      const int r1 = RandomUpTo(10000);
      const int r2 = RandomUpTo(10000);
      const int j = Trunc(20.0 * r1 / 10000 - 10);
      const float x = float(r2) * w / 10000;
      float y = h / 2 + 15 + float(j);
      // Below 1000 the spawn line rises from below the field over 300 frames.
      if (sf < 1000) y = y + (h / 2 + 50) - float(sf - 700) * (h / 2 + 50) / 300;
      effects.Enter(Effect_kind::Smoke_single, x, y, kPi / 2, 0, 0);
    }
    effects.Draw(Effect_kind::Smoke_single, true);
    if (sf == 2100) effects.Enter(Effect_kind::Sun_shine, w / 2 + 140, h / 2, 0, 0, 0);
    effects.Draw(Effect_kind::Sun_shine, true);
  }
  if (sf >= 100 && sf < 1000) {
    if (sf == 100) effects.Enter(Effect_kind::Smoke_band_a, 0, 0, 0, 0, 0);
    FullBox(black, sf < 200 ? 2 * sf - 200 : 200 - Div(sf - 200, 4));
  }
  // This leaves the clip at the whole screen, so the box after it covers the board's side too.
  effects.Draw(Effect_kind::Smoke_band_a, true);
  FullBox(black, 60);
  work[0] = work[0] + 1.0f;
}
