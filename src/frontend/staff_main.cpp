/*
 * Plays the credits on a timeline that Update advances by Speed each frame. Captions start from a
 * fixed schedule into free slots, age at the same speed and fade by their age. Draw_pictures moves
 * the window and pans the pictures from the timeline, so the window's pace follows draw calls
 * rather than updates. Once the timeline passes kEnd_timeline, the rank entry is flagged and the
 * scene changes to the ranking.
 */
#include "frontend/staff_main.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "frontend/fade_rect.h"
#include "frontend/front_keys.h"
#include "frontend/numbered_path.h"
#include "platform/drawing.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"

namespace {
struct Text_timing {
  int start;
  float x, y;
  int duration;
};
// Each caption's timeline start, centre and lifetime in age units, in the order the captions
// appear.
constexpr Text_timing kText_timing[STAFF_main::kTexts] = {
    {200, 290, 240, 600},   {1000, 320, 140, 1300}, {1500, 320, 240, 800}, {2400, 320, 140, 1300},
    {2900, 320, 240, 800},  {3800, 320, 240, 600},  {4500, 320, 240, 600}, {5200, 320, 240, 1000},
};

// The window's plain step per draw, by the timeline's band (none from 6000 on).
struct Window_step {
  int below;
  float dx, dy;
};
constexpr Window_step kWindow_steps[] = {
    {1200, 0.15f, 0.2f},  {2200, 0.25f, -0.2f},   {2500, 0.0f, 0.25f}, {3100, -0.2f, 0.25f},
    {4300, -0.25f, -0.08f}, {5700, 0.28f, 0.0f}, {6000, -0.1f, 0.2f},
};

}  // namespace

STAFF_main::STAFF_main(ISceneChanger* changer) : BaseScene(changer) {
  // The roll's first pass keeps the ending's last picture beneath it.
  SAVE_dat::Get_instance().clear_screen = false;
}

int STAFF_main::Speed() { return Key_count(Key_id::Shot) > 0 ? 30 : 1; }

void STAFF_main::Initialize() {
  background = std::make_unique<Back_3d>(10, 0, 0.0f, 0.0f, 640.0f, 480.0f);
  timeline = frame = next_text = 0;
  // The window starts at its corner on every roll, a second one in the same run of the game too.
  window_x = window_y = 0;
  for (Text_slot& s : text_slots) s = Text_slot{};
  for (int i = 0; i < kRoll_images; ++i)
    roll_images[i] = LoadImageHandle(Numbered_path("dat/img/staff/staff_roll_%02d.png", i));
  for (int i = 0; i < kTexts; ++i) text_images[i] = LoadImageHandle(Numbered_path("text_img/staff/moji_%02d.png", i));
  LoadImageStrip("dat/img/eff/boss_eff_momiji_001.png", kLeaf_cells, 5, 1, 42, 49, leaf_cells);
  Sound_control& sound = Sound_control::Get_instance();
  // The staff music replaces whatever was loaded. Update starts it once the timeline reaches 50.
  sound.Stop_bgm();
  sound.Delete_bgm();
  sound.Load_bgm(static_cast<int>(Bgm_id::Staff));
}

void STAFF_main::Finalize() {
  background.reset();
  for (int& h : roll_images) ReleaseImageHandle(h), h = -1;
  for (int& h : text_images) ReleaseImageHandle(h), h = -1;
  for (int& h : leaf_cells) ReleaseImageHandle(h), h = -1;
}

void STAFF_main::Advance_timeline() {
  timeline += Speed();
  ++frame;
}

int STAFF_main::Find_free_text() const {
  for (int i = 0; i < kTexts; ++i)
    if (!text_slots[i].active) return i;
  return -1;
}

void STAFF_main::Update_texts() {
  // At most one caption starts per update. Active slots never outnumber next_text, which is below
  // 8 here, so one of the eight slots is always free.
  if (next_text < kTexts && timeline >= kText_timing[next_text].start) {
    const int s = Find_free_text();
    if (s >= 0) {
      const Text_timing& t = kText_timing[next_text];
      text_slots[s] = Text_slot{t.x, t.y, 0, 1, t.duration, text_images[next_text]};
      ++next_text;
    }
  }
  const int speed = Speed();
  for (Text_slot& s : text_slots) {
    if (!s.active) continue;
    // Age grows by the speed and can overshoot: with Shot held, age 590 of 600 becomes 620, and
    // the slot frees on the next update.
    if (s.age >= s.duration) {
      s.active = 0;
      continue;
    }
    s.age += speed;
  }
}

void STAFF_main::Update() {
  background->Calc();
  Sound_control& sound = Sound_control::Get_instance();
  if (timeline >= 50 && !sound.Is_bgm_playing()) sound.Play_scene_bgm(9, 1);
  Update_texts();
  // This is tested before the advance. rank_entry goes into the ranking's constructor through the
  // scene table.
  if (timeline > kEnd_timeline) {
    STG_set::Get_instance().rank_entry = true;
    changer->ChangeScene(Scene_id::Result);
  }
  Advance_timeline();
  ++background->frame;
}

double STAFF_main::Text_alpha(const Text_slot& s) {
  // Each end has a ramp of 200 age units (200 × 1.275 = 255). For example, duration 600 at age 500
  // gives 255 − 100 × 1.275 = 127.5.
  if (s.age < 200) return s.age * 1.275;
  if (s.age > s.duration - 200) return 255 - (s.age - s.duration + 200) * 1.275;
  return 255;
}

void STAFF_main::Draw_pictures() {
  const int t = timeline;
  const float speed = static_cast<float>(Speed());
  for (const Window_step& step : kWindow_steps) {
    if (t < step.below) {
      window_x += step.dx * speed;
      window_y += step.dy * speed;
      break;
    }
  }
  // The back pair drifts right from x 320, about 88 pixels by timeline 6000. The tall pair rises
  // from y 780 and rests at 160 from 6200 on, where the formula meets that value.
  const float back_x = std::trunc(t * 0.014666666 + 320);
  const float tall_y = t < 6200 ? std::trunc(780 - 0.1 * t) : 160;
  DrawImageRotatedF(back_x, 240, 1.0, 0.0, roll_images[4], 1);
  DrawImageRotatedF(420, tall_y, 0.7, 0.0, roll_images[1], 1);
  DrawImageRotatedF(window_x + 120, window_y + 120, 1.0, 0.0, roll_images[2], 1);
  // The second drawing of each pair sits at the same place but shows only inside the 200 × 200
  // window.
  SetClipRect(static_cast<int>(window_x), static_cast<int>(window_y), static_cast<int>(window_x + 200),
              static_cast<int>(window_y + 200));
  DrawImageRotatedF(back_x, 240, 1.0, 0.0, roll_images[3], 1);
  DrawImageRotatedF(420, tall_y, 0.7, 0.0, roll_images[0], 1);
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
  DrawImageRotatedF(320, 240, 1.0, 0.0, roll_images[5], 1);
}

void STAFF_main::Draw() {
  Draw_pictures();
  for (const Text_slot& s : text_slots) {
    if (!s.active) continue;
    SetBlendState(kBlendAlpha, Fade_alpha(Text_alpha(s)));
    DrawImageRotatedF(s.x, s.y, 1.0, 0.0, s.image, 1);
  }
  SetBlendState(kBlendNone, 0);
  // White covers the start and lifts by 2 alpha per timeline unit. Black reaches 255 at timeline
  // 6600, before the roll ends after 6699.
  if (timeline < 100) Draw_white_fade(255 - 2 * timeline);
  if (timeline >= 6400) Draw_black_fade((timeline - 6400) * 1.275);
}
