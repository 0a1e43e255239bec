#include "shell/first_load.h"

#include <cmath>
#include <utility>

#include "platform/drawing.h"
#include "platform/text.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/circle.h"
#include "shell/fps_main.h"
#include "shell/load_main.h"
#include "shell/sound_control.h"

First_Load::First_Load(ISceneChanger* scene_changer, std::function<void()> load_game_graphics)
    : BaseScene(scene_changer), pending_loads(&PendingAsyncLoads), load_game_graphics_(std::move(load_game_graphics)) {}

void First_Load::Initialize() {
  frame = 0;
  logo = LoadImageHandle("dat/img/board/circle_logo.png");
  swing = LoadImageHandle("dat/img/etc/load_back_00.png");
  caption = LoadImageHandle("text_img/game/load_back_01.png");
  particle_image = LoadImageHandle("dat/img/staff/yuki_eff.png");
  // Four draws per particle, in this order; the boot screen runs before any run is seeded.
  for (Particle& p : particle) {
    const int r1 = RandomUpTo(10000);
    const int r2 = RandomUpTo(10000);
    const int r3 = RandomUpTo(10000);
    const int r4 = RandomUpTo(10000);
    p.x = (r1 * 200.0f / 10000.0f - 100.0f) + 500.0f;
    p.y = (r2 * 60.0f / 10000.0f - 30.0f) + 400.0f;
    p.speed = (r3 / 10000.0f - 0.5f) + 1.5f;
    p.frame = 0;
    p.scale = (r4 * 0.4f / 10000.0f - 0.2f) + 0.5f;
  }
  Sound_control::Get_instance().Stop_bgm();
}

void First_Load::Finalize() {
  ReleaseImageHandle(logo);
  ReleaseImageHandle(swing);
  ReleaseImageHandle(caption);
  ReleaseImageHandle(particle_image);
  Sound_control::Get_instance().Stop_bgm();
}

void First_Load::Update() {
  if (frame == 0) {
    // Everything the whole game shares loads in the background while the loading loop draws.
    SetAsyncLoading(1);
    Load_Main::Get_instance().Load_bullet_graph();
    if (load_game_graphics_) load_game_graphics_();
    Fps_main::Get_instance().font = Fps_main::Make_font();
    Sound_control::Get_instance().Load_se();
    SetAsyncLoading(0);
  }
  if (pending_loads() == 0 && frame >= 100) changer->ChangeScene(Scene_id::Menu);
  Move_particle();
}

void First_Load::Move_particle() {
  for (Particle& p : particle) {
    p.y += p.speed;
    const float swing_x = static_cast<float>(std::sin(p.frame * kTwo_pi / 500)) * p.speed;
    p.x = static_cast<float>(p.x - swing_x / 1.2);
    p.frame += 1;
    if (p.y > 430) p.y = 370;
    if (p.x < 400) p.x = 600;
    if (p.x > 600) p.x = 400;
  }
}

// The loading loop keeps the window alive until every load has finished; closing the window
// meanwhile does not stop it (the frame loop ends after it).
void First_Load::Draw() {
  Draw_screen();
  while (pending_loads() > 0) {
    ClearDrawTarget();
    Draw_screen();
    PresentFrame();
    PumpWindowMessages();
    SleepMs(1);
  }
}

void First_Load::Draw_screen() {
  const int t = frame;
  // Snow: each particle flickers with one draw per picture (the kit clamps alpha above 255).
  SetClipRect(400, 370, 600, 430);
  for (const Particle& p : particle) {
    const int r = RandomUpTo(10000);
    SetBlendState(kBlendAdd, 150 - static_cast<int>(150 - r * 300 / 10000.0));
    DrawImageRotatedF(p.x, p.y, p.scale, 0, particle_image, 1, 0);
    SetBlendState(kBlendNone, 0);
  }
  SetClipRect(0, 0, 640, 480);

  const double wave = std::sin(t * kPi / 40);
  SetBlendState(kBlendAlpha, static_cast<int>(wave * 150 + 150));
  DrawImageRotatedF(500, static_cast<float>(wave * 10 + 400), 1.0, 0, caption, 1, 0);
  SetBlendState(kBlendNone, 0);

  const double b = std::sin(t * kPi / 100);
  DrawImageRotatedF(static_cast<float>(b * 150 + 400), 440, 0.5, b * kTwo_pi, swing, 1, 0);
  SetBlendState(kBlendNone, 0);

  // The logo fades in over 51 frames.
  SetBlendState(kBlendAlpha, t * 5);
  DrawImageRotatedF(320, 240, 1.0, 0, logo, 1, 0);
  SetBlendState(kBlendNone, 0);

  frame += 1;
}
