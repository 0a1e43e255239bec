// Background 7 (the extra stage). Characters 1 and 2 fly a fixed course through a tunnel of models.
// Character 0 (and any other value) plays the long timeline: camera flights through three model
// sets, smoke showers and white flashes, then the field is captured and shattered into strips that
// fly apart over a final scene in which the camera orbits a group of models.
#include <cmath>

#include "backgrounds/back_3d.h"
#include "backgrounds/back_emblem.h"
#include "backgrounds/back_rows.h"
#include "platform/time_random.h"
#include "stage/effect_main.h"
#include "stage/screen_impact.h"

using namespace back_draw;

namespace {

// How a tunnel set's rows fade: with the phase trunc((s + speed) * fr), trunc(speed * fr + s) or
// speed * fr, each mod the period; or the far fade.
enum class Fade { Scaled_by_s, Plus_s, Frames, Far };
// Which cosine sways the columns sideways.
enum class Sway { None, Calls, Frames };

// One tunnel set: rows i at depth -spacing * i - p + 8000, where p = trunc(speed * fr + s) mod wrap
// (mod 1024 for the first column when first_1024 is set).
struct Tunnel {
  int model;
  int rows, spacing, speed, wrap;
  bool first_1024;
  Fade fade;
  int period;
  float y;
  Sway sway;
  float amplitude;
  int columns;
  float x[5];
};

constexpr Tunnel kFirst_sets[5] = {
    {5, 15, 2048, 20, 2048, true, Fade::Scaled_by_s, 1024, 0, Sway::None, 0, 5, {0, 2048, -2048, 4096, -4096}},
    {7, 50, 512, 20, 1024, false, Fade::Frames, 1024, 0, Sway::None, 0, 1, {0}},
    {0, 20, 2200, 20, 2200, false, Fade::Frames, 2200, 0, Sway::None, 0, 1, {0}},
    {4, 15, 2048, 10, 2048, true, Fade::Plus_s, 1024, 100, Sway::Calls, 200, 5, {0, 2048, -2048, 4096, -4096}},
    {4, 15, 2048, 15, 2048, true, Fade::Frames, 1024, 210, Sway::Calls, 300, 5, {0, 2048, -2048, 4096, -4096}},
};
constexpr Tunnel kThird_sets[4] = {
    {4, 15, 2048, 150, 2048, true, Fade::Frames, 1024, 1210, Sway::Calls, 300, 5, {0, 2048, -2048, 4096, -4096}},
    {7, 50, 512, 150, 1024, false, Fade::Frames, 1024, 1210, Sway::None, 0, 1, {0}},
    {0, 20, 2200, 150, 2200, false, Fade::Frames, 2200, 1210, Sway::None, 0, 1, {0}},
    {6, 15, 4096, 150, 4096, false, Fade::Far, 4096, 2540, Sway::Frames, 300, 5, {-800, 3296, -4896, 7392, -8992}},
};
constexpr back_rows::Lattice_layer kSecond_set[3] = {{150, 300}, {150, -300}, {150, 400}};

void Draw_tunnel(const Tunnel& t, int model, float s, int fr, float s0) {
  const float phase = float(t.speed * fr) + s;
  int q = 0;
  switch (t.fade) {
    case Fade::Scaled_by_s: q = Mod(Trunc((s + float(t.speed)) * float(fr)), t.period); break;
    case Fade::Plus_s: q = Mod(Trunc(phase), t.period); break;
    case Fade::Frames: q = Mod(t.speed * fr, t.period); break;
    case Fade::Far: break;
  }
  float c = 0;
  if (t.sway == Sway::Calls) c = float(std::cos(s0 * kPi / 250));
  if (t.sway == Sway::Frames) c = float(std::cos(fr * kPi / 1050));
  for (int i = 0; i < t.rows; ++i) {
    SetModelOpacity(model, t.fade == Fade::Far ? back_rows::Far_fade(i) : back_rows::Near_fade(q, t.period, i));
    for (int col = 0; col < t.columns; ++col) {
      const int p = Mod(Trunc(phase), col == 0 && t.first_1024 ? 1024 : t.wrap);
      Put(model, t.amplitude * c + t.x[col], t.y, float(-t.spacing * i - p + 8000));
    }
  }
}

// The camera of the timeline's segment; three windows place none, so the last placement stays.
void Place_timeline_camera(int sf) {
  const double h_sway = -kPi * std::sin(sf * kPi / 2340) / 40;
  auto camera = [](float x, float y, float z, double vertical, double horizontal, double twist) {
    PlaceCamera({x, y, z}, float(vertical), float(horizontal), float(twist));
  };
  if (sf < 830) {
    camera(10, 300, -13000, 0, 0, 0);
  } else if (sf < 1400) {
    const int t = sf - 830;
    camera(float(10 - 3 * t), float(300 + 2 * t), -13000, t * kPi / 3000, t * kPi / 4000, 0);
  } else if (sf < 1600) {
    camera(-1700, 1440, -13000, 570 * kPi / 3000, 570 * kPi / 4000, 0);
  } else if (sf < 2900) {
    const int t = sf - 1600;
    camera(float(2 * t - 1700), 1440, -13000, 570 * kPi / 3000, 570 * kPi / 4000 - t * kPi / 6000, 0);
  } else if (sf < 3280) {
    const int t = sf - 2900;
    camera(900 - 2.3421052f * float(t), float(1440 - 3 * t), -13000, 570 * kPi / 3000 - t * kPi / 2000,
           -0.2330014551 + 0.00061316172 * t, 0);
  } else if (sf < 3650) {
    // The last placement stays.
  } else if (sf < 3900) {
    camera(10, 300, -13000, 0, 0, 0);
  } else if (sf < 4000) {
    const int t = sf - 3900;
    camera(10, float(300 + 4 * t), -13000, -t * kPi / 500, 0, 0);
  } else if (sf <= 4400) {
    // Not placed.
  } else if (sf < 4600) {
    camera(220, 1800, 0, (sf - 4400) * kPi / 1400, h_sway, 0);
  } else if (sf < 5250) {
    camera(220, 1800, 0, kPi / 7, h_sway, 0);
  } else if (sf < 5550) {
    const int t = sf - 5250;
    camera(220, float(1800 + 35 * t), 0, kPi / 7 + t * kPi / 900, h_sway, 0);
  } else if (sf < 6550) {
    camera(500, 8000, -15000, kPi / 3, 0, -kPi / 6);
  } else if (sf < 7050) {
    const int t = sf - 6550;
    camera(500 - 0.98f * float(t), float(8000 - 10 * t), float(-15000 - 4 * t), kPi / 3 - t * kPi / 1500, 0,
           t * kPi / 3000 - kPi / 6);
  } else if (sf >= 7300) {
    camera(10, 3000, -13000, 0, 0, 0);
  }
}

struct Spot {
  float x, y;
};

// One smoke puff at the place made from the random number drawn just before it.
template <typename Place_of>
void Puff(Place_of place, double angle) {
  const int r = RandomUpTo(10000);
  const Spot at = place(float(r));
  Effect_main::Get_instance().Enter(Effect_kind::Smoke_single, at.x, at.y, angle, 0, 0);
}

// The smoke of the timeline; every puff is preceded by its own random number.
void Smoke_showers(int sf, float w, float h) {
  Effect_main& effects = Effect_main::Get_instance();
  if (sf == 3970) effects.Enter(Effect_kind::Smoke_band_a, 0, 0, 0, 0, 0);
  if (sf >= 4500 && sf < 5350) {
    const float y = sf < 5250 ? h / 2 - 160 : h / 2 - 160 - float(Div(sf - 5250, 2));
    Puff([&](float r) { return Spot{r * w / 10000, y}; }, kPi / 2);
  } else if (sf >= 5350 && sf < 5550) {
    Puff([&](float r) { return Spot{30, r * h / 10000}; }, 0);
    Puff([&](float r) { return Spot{w - 30, r * h / 10000}; }, kPi);
  } else if (sf >= 5550 && sf < 6550) {
    for (int k = 0; k < 2 && Mod(sf, 2) == 0; ++k) Puff([](float r) { return Spot{r * 300 / 10000 - 190, 10}; }, kPi / 3);
    for (int k = 0; k < 2 && Mod(sf, 8) == 0; ++k)
      Puff([&](float r) { return Spot{3 * w / 4 + float(Trunc(160 * r / 10000 - 80)) - 20, 10}; }, kPi / 3);
  } else if (sf >= 6550 && sf < 7050) {
    // The horizontal places come from the field's height: the smoke's places are hashed in the stored
    // replays' checkpoints.
    for (int k = 0; k < 2 && Mod(sf, 5) == 0; ++k)
      Puff([&](float r) { return Spot{3 * h / 4 + r * (h / 2) / 10000 - h / 4, 5.0f * float(sf - 6550) / 7 - 120}; },
           kPi / 2);
    for (int k = 0; k < 2 && Mod(sf, 3) == 0; ++k)
      Puff([&](float r) { return Spot{h / 3 + r * (2 * h / 3) / 10000 - h / 3, float(sf - 6550) / 2 - 30}; }, kPi / 2);
  } else if (sf >= 7050 && sf < 7500 && Mod(sf, 3) == 0) {
    for (int k = 0; k < 2; ++k) Puff([&](float r) { return Spot{w / 4 + 30 + r * (w / 2) / 10000 - w / 4, 240}; }, 3 * kPi / 4);
    for (int k = 0; k < 2; ++k) Puff([&](float r) { return Spot{3 * w / 4 - 30 + r * (w / 2) / 10000 - w / 4, 240}; }, kPi / 4);
  }
  effects.Draw(Effect_kind::Smoke_single, true);
  effects.Draw(Effect_kind::Smoke_band_a, true);
}

// The final scene: the camera orbits a cube holding a shape, inside a turning sphere, between four gates.
void Draw_final_scene(Back_3d& back) {
  const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  const int sf = back.stage_frame;
  const float s0 = back.work[0];
  float& s3 = back.work[3];
  const int white = MakeColorValue(255, 255, 255);
  if (sf >= 7700 && sf < 8000) FullBox(white, Trunc(2.0 * (sf - 7700) / 3));
  if (sf >= 8000 && sf < 9000) FullBox(white, Trunc(200 - 0.2f * float(sf - 8000)));
  // The boss holds the clock at 8100, so the camera's bob starts again on every call of the fight.
  if (sf == 8100) s3 = 0;
  SetCameraCentre(back.field_w / 2 + 30 + shake.offset_x, back.field_h / 2 + shake.offset_y);
  const double theta = s0 * kPi / 400;
  const float orbit_x = float(3000 * std::sin(theta)), orbit_z = float(-3000 * std::cos(theta));
  if (sf < 8100) {
    PlaceCamera({orbit_x, 0, orbit_z}, 0, float(-theta), 0);
  } else {
    const double e = std::sin(s3 * kPi / 600);
    PlaceCamera({orbit_x, float(1000 * e), orbit_z}, float(kPi * e / 10), float(-theta), 0);
  }
  auto show = [](int model, float opacity, Vec3 position, Vec3 rotation) {
    SetModelOpacity(model, opacity);
    SetModelPosition(model, position);
    SetModelRotation(model, rotation);
    DrawModelHandle(model);
  };
  show(back.Model(2), 1, {0, -100, 0}, {0, 0, 0});
  show(back.Model(1), 0.75f, {0, -100, 0}, {float(s0 * kPi / 90), float(s0 * kPi / 110), float(s0 * kPi / 60)});
  SetModelScale(back.Model(3), {30, 30, 30});
  show(back.Model(3), 0.6f, {0, 0, 0}, {0, float(-s0 * kPi / 250), 0});
  show(back.Model(0), 1, {0, -500, -1300}, {0, 0, 0});
  show(back.Model(0), 1, {0, -500, 1300}, {0, float(kPi), 0});
  show(back.Model(0), 1, {1300, -500, 0}, {0, float(kPi / 2), 0});
  show(back.Model(0), 1, {-1300, -500, 0}, {0, float(3 * kPi / 2), 0});
  if (sf >= 8100) s3 = s3 + 1.0f;
}

}  // namespace

bool Back_3d::Short_form() const { return character == 1 || character == 2; }

bool Back_3d::Reads_target() const { return stage == 7 && !Short_form() && stage_frame == kShatter_frame; }

void Back_3d::Draw_stage7() {
  const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  const int sf = stage_frame, fr = frame;
  const float w = field_w, h = field_h;
  const Field f = Field_rect();
  const int black = MakeColorValue(0, 0, 0), white = MakeColorValue(255, 255, 255);
  const float s0 = work[0];
  float& s1 = work[1];
  float& s2 = work[2];
  float& g1 = work[6];
  float& g2 = work[7];
  const bool short_form = Short_form();
  auto start_scales = [&] {
    SetModelScale(Model(0), {1, 1, 1});
    SetModelScale(Model(4), {8, 8, 8});
    SetModelScale(Model(5), {8, 8, 8});
    SetModelScale(Model(7), {2, 2, 2});
    SetModelScale(Model(6), {16, 16, 16});
  };
  auto fog = [](float near, float far) {
    EnableFog(1);
    SetFogRgb(0, 0, 0);
    SetFogRange(near, far);
  };
  auto first_sets = [&] {
    if (sf == 0) s1 = g1 = 0;
    for (const Tunnel& t : kFirst_sets) Draw_tunnel(t, Model(t.model), s1, fr, s0);
  };
  auto fade_in_and_emblem = [&] {
    if (sf < 400) FullBox(black, Trunc(255 - 255.0 * (sf - 200) / 200));
    if (sf < 200) {
      Tint(255, 255, 255);
      back_emblem::Emblem(f, Texture(4), Texture(5), w / 2, w / 2, h / 2, sf / 80.0 + 0.5, s0, 300, false);
    }
  };
  auto centre_on_field = [&] {
    SetCameraCentre(field_x + w / 2 + shake.offset_x, field_y + h / 2 + shake.offset_y);
  };

  if (short_form) {
    if (sf == 0) {
      fog(500, 6000);
      start_scales();
    }
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, black, 1);
    centre_on_field();
    PlaceCamera({10, 300, -13000}, 0, 0, 0);
    first_sets();
    fade_in_and_emblem();
  } else {
    if (sf == 0) start_scales();
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, black, 1);
    if (sf < 7500) {
      centre_on_field();
      Place_timeline_camera(sf);
      if (sf < 4500) {
        fog(500, 6000);
        if (sf >= 3650) {
          // The first tunnel speeds up.
          g1 = g1 + 0.7f;
          s1 = s1 + g1;
        }
        first_sets();
      }
      if (sf >= 4500 && sf < 5550) back_rows::Lattice_layers(Model(6), kSecond_set, 15, 5, fr, true);
      if (sf >= 5550) {
        fog(10000, 12000);
        if (sf == 5550) s2 = g2 = 0;
        if (sf >= 7000) {
          g2 = g2 + 0.7f;
          s2 = s2 + g2;
        }
        for (const Tunnel& t : kThird_sets) Draw_tunnel(t, Model(t.model), s2, fr, s0);
      }
      if (sf >= 5350 && sf < 5550) FullBox(white, Trunc(1.275f * float(sf - 5350)));
      if (sf >= 5550 && sf < 5600) FullBox(white, Trunc(255 - 5.1f * float(sf - 5550)));
      // This leaves the clip at the whole screen for the rest of the call.
      Smoke_showers(sf, w, h);
      fade_in_and_emblem();
    }
    if (sf > 7500) Draw_final_scene(*this);
    if (sf >= kShatter_frame && sf < 8000) Draw_shattered_field();
  }
  work[0] = work[0] + 1.0f;
  Tint(255, 255, 255);
}

void Back_3d::Draw_shattered_field() {
  constexpr int kColumns = 20, kRows = 4, kPiece_w = 20, kPiece_h = 112;
  const int sf = stage_frame;
  if (sf == kShatter_frame) {
    // A clock held here captures again on every call: the pieces of the call before go first.
    Release_pieces();
    const int image = MakeDrawableImage(kColumns * kPiece_w, kRows * kPiece_h, 0, "stage 7 shattered field");
    const int left = Trunc(field_x), top = Trunc(field_y);
    CaptureDrawTarget(left, top, left + kColumns * kPiece_w, top + kRows * kPiece_h, image, 1);
    pieces.assign(kColumns * kRows, -1);
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r)
        pieces[size_t(kRows * c + r)] = MakeSubImageHandle(kPiece_w * c, kPiece_h * r, kPiece_w, kPiece_h, image);
    ReleaseImageHandle(image, 0);
  }
  // Held from an earlier call; a background first drawn after the capture has none.
  if (pieces.size() == size_t(kColumns * kRows)) {
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) {
        // Even rows fly up, odd rows down, the right-hand columns faster.
        float d = 0;
        if (sf >= 7500) d = float((sf - 7500) * (c + 15)) / 20 * (r % 2 == 0 ? -1 : 1);
        DrawImageRotatedF(field_x + float(kPiece_w * c + 10), field_y + float(kPiece_h * r + 56) + d, 1, 0,
                          pieces[size_t(kRows * c + r)], 0, 0);
      }
  }
  if (sf == 7999) Release_pieces();
}
