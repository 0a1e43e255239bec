// Background 6 (stage 6): a scrolling pattern with rising smoke, then a turning emblem that flashes,
// shows as a silhouette between closing and opening bands, sinks and sways, and a gate that fades in
// while it moves, then swings. It sets no fog and no projection centre: the constructor's stay, so
// the gate does not shake with the screen.
#include "backgrounds/back_3d_stage6.h"

#include <cmath>

#include "backgrounds/back_3d.h"
#include "backgrounds/back_emblem.h"
#include "platform/time_random.h"
#include "stage/effect_main.h"

using namespace back_draw;

namespace {

// The emblem clock: started at the stage frame of the first call in the program, set to 1 by every
// call at stage frame 0, one more after every call.
struct Emblem_clock {
  bool started = false;
  int v = 0;
};
Emblem_clock emblem_clock;

}  // namespace

void Reset_stage6_emblem_clock() { emblem_clock = Emblem_clock{}; }

void Back_3d::Draw_stage6() {
  const int sf = stage_frame, fr = frame;
  const float w = field_w, h = field_h;
  const Field f = Field_rect();
  const int white = MakeColorValue(255, 255, 255);
  SetClipRect(32, 16, 416, 464);
  if (!emblem_clock.started) {
    emblem_clock.started = true;
    emblem_clock.v = sf;
  }
  if (sf == 0) emblem_clock.v = 1;
  const int v = emblem_clock.v;
  const double u = work[1];
  auto emblem = [&](float ring_x, float centre_x, float y, bool silhouette) {
    back_emblem::Emblem(f, Texture(1), Texture(2), ring_x, centre_x, y, 1, v, 1600, silhouette);
  };
  const float rest_y = h / 2 - 200;
  if (sf < 2000) {
    // With the blend and tint in force.
    const float xs = float(w / 2 + 60 * std::sin(fr * kPi / 210));
    float y;
    if (sf < 1750)
      y = h / 2 + float(Mod(15 * fr, 965));
    else if (sf < 1850)
      y = h / 2 + float(Mod(35 * fr - 61055, 965));  // a C remainder: may be negative
    else
      y = h / 2 + 800 + float(35 * (fr - 1850));
    ImgField(f, Texture(0), xs, y, 1, 0);
    ImgField(f, Texture(0), xs, y - 965, 1, 0);
    if (sf >= 100 && sf < 1700) {
      // r1 then r2, each its own statement: replays depend on the order. The height comes from the
      // field's width: the smoke's places are hashed in the stored replays' checkpoints.
      const int r1 = RandomUpTo(10000);
      const int r2 = RandomUpTo(10000);
      const float x = w / 2 + float(r2) * (w + 60) / 10000 - (w / 2 + 30);
      const float y_puff = w / 2 - 400 + float(r1) * (w - 100) / 10000 - (w / 2 - 50) + float(6 * Mod(sf, 150));
      Effect_main::Get_instance().Enter(Effect_kind::Smoke_single, x, y_puff, kPi / 2, 0, 0);
    }
    Tint(150, 100, 150);
    Effect_main::Get_instance().Draw(Effect_kind::Smoke_single, true);
    Tint(255, 255, 255);
  }
  if (sf >= 2000 && sf < 2350) {
    Tint(255, 255, 255);
    emblem(w / 2, w / 2, rest_y, false);
  }
  if (sf >= 2350 && sf < 2450)
    FullBox(white, sf <= 2400 ? Div(255 * (sf - 2350), 50) : 255 + Div(255 * (2401 - sf), 50));
  if (sf >= 2350 && sf < 2440) {
    SetClipRect(32, 16, 416, 464);
    emblem(w / 2, w / 2, rest_y, true);
    SetClipRect(32, 16, 416, 464);
  }
  // The coloured emblem through a band closing from both sides, then through one opening from the middle.
  if (sf >= 2350 && sf < 2390) {
    const int t = sf - 2350;
    SetClipRect(Trunc(32 + 192.0 * t / 40), 16, Trunc(416 - 192.0 * t / 40), 464);
    Tint(255, 255, 255);
    emblem(w / 2, w / 2, rest_y, false);
    SetClipRect(32, 16, 416, 464);
  }
  if (sf >= 2400 && sf < 2440) {
    const int t = sf - 2400;
    SetClipRect(Trunc(224 - 192.0 * t / 40), 16, Trunc(224 + 192.0 * t / 40), 464);
    Tint(255, 255, 255);
    emblem(w / 2, w / 2, rest_y, false);
    SetClipRect(32, 16, 416, 464);
  }
  const double sway = std::sin(u * kPi / 2300);
  if (sf >= 2440) {
    // Sinking a quarter pixel a frame until 3300, swaying from then on (u is 0 before).
    Tint(255, 255, 255);
    const float y = sf < 3300 ? float(rest_y + 0.25 * (sf - 2440)) : rest_y + 215;
    emblem(float(w / 2 + 230 * sway), float(w / 2 + 200 * sway), y, false);
  }
  PlaceCamera({10, 300, -1500}, 0, float(kPi / 15), float(-kPi / 200));
  const int gate = Model(0);
  if (sf >= 2440 && sf < 3300) {
    const int t = sf - 2440;
    SetModelOpacity(gate, float(t) / 1075);
    SetModelPosition(gate, {float(t - 980), 3000 - 4.2f * float(t), 5200});
    DrawModelHandle(gate);
    Opaque();
  } else if (sf >= 3300) {
    SetModelOpacity(gate, 0.8f);
    SetModelPosition(gate, {float(1700 * sway - 90), -611.99976f, 5200});
    SetModelRotation(gate, {0, float(2 * kPi * sway / 5), 0});
    DrawModelHandle(gate);
    Opaque();
    work[1] = work[1] + 1.0f;
  }
  if (sf >= 1750 && sf < 2400)
    FullBox(white, sf < 2000 ? Div(255 * (sf - 1750), 200) : Trunc(255 - 255.0 * (sf - 2000) / 400));
  emblem_clock.v = emblem_clock.v + 1;
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}
