// The stage clear (the field falls away in strips, the music fades, the next stage is built behind
// the bonus panel and uncovered) and the all clear that ends a run (the bonus, each life left turned
// into points, the shot key, the fade to the next scene).
#include <cmath>

#include "platform/drawing.h"
#include "platform/text.h"
#include "shell/replay_main.h"
#include "shell/sound_control.h"
#include "stage/stg_main.h"

namespace {
// Fades multiply the timer by a float factor and take the product in double.
int Fade(int t, float factor) { return static_cast<int>(t * static_cast<double>(factor)); }

constexpr int kLife_points = 10000000;
}  // namespace

void STG_main::Update_clear() {
  Sound_control& sound = Sound_control::Get_instance();
  const int t = clear_frame;
  if (stage_clear) {
    if (t == 0) capture_clear->request = 1;
    sound.Set_bgm_fade(t <= 100 ? static_cast<int>(255 - t * static_cast<double>(2.55f)) : Fade(t - 100, 2.55f));
    // The next stage is built in Next_stage, which comes back at t = 101 to uncover it.
    if (t == 100) game_state = GAME_state::Next_stage;
    if (t == 200) {
      stage_clear = 0;
      clear_frame = 0;
      Start_stage_bgm();
      return;
    }
    clear_frame += 1;
    return;
  }
  if (!all_clear) return;

  Player_obj& p = player->player;
  switch (clear_step) {
    case 0:
      if (t == 0) {
        // An extra run is one stage: it counts as stage 1, on its difficulty less the four main ones.
        const int s = extra ? 1 : stage;
        const int d = extra ? difficulty - 4 : difficulty;
        const int info[5] = {s, p.power, p.graze, p.point_count, p.lives};
        for (int i = 0; i < 5; ++i) clear_info[i] = info[i];
        const int32_t bonus = Stage_bonus(s, p.graze, p.power, p.point_count, d);
        p.score = static_cast<int32_t>(static_cast<uint32_t>(p.score) + static_cast<uint32_t>(bonus));
        // The player takes its copy of the all-clear flag from the next play frame on: only this
        // first frame (the bonus and the first life turned into points) can still give a life.
        if (!player->all_clear) player->Check_extend();
      }
      if (practice) {
        clear_step = 1;
      } else if (p.lives > 0) {
        if (t % 60 == 0) {
          p.lives -= 1;
          p.score = static_cast<int32_t>(static_cast<uint32_t>(p.score) + kLife_points);
          if (!player->all_clear) player->Check_extend();
          sound.Play_se(Se_id::Extend, 255);
        }
      } else {
        clear_frame = 0;
        clear_step = 1;
      }
      break;
    case 1:
      // The run's own key count: a playback waits for the same frame.
      if (keys[Key_id::Shot] == 1) {
        for (int& v : clear_info) v = 0;
        next_wait = 0;
        clear_frame = 0;
        clear_step = 2;
      }
      break;
    default:
      sound.Set_bgm_fade(static_cast<int>(255 - t * static_cast<double>(0.85f)));
      if (t == 300) {
        if (Replay_main::Get_instance().playing) {
          game_state = GAME_state::To_title;
        } else if (practice) {
          End_practice();
        } else {
          Hand_over(true);
        }
      }
      break;
  }
  clear_frame += 1;
}

void STG_main::Draw_stage_wipe() {
  const int t = clear_frame;
  if (t < 2) return;
  SetClipRect(32, 16, 416, 464);
  const int x1 = static_cast<int>(area->x1), y1 = static_cast<int>(area->y1);
  // Up to t = 101 the cleared field flies apart over the backdrop; after it the backdrop itself,
  // taken when the next stage began, flies apart to uncover it.
  int u = t;
  if (t <= 101) {
    DrawImageAt(x1, y1, clear_picture[1], 1);
  } else {
    u = t - 100;
  }
  for (int k = 0; k < 20; ++k) {
    // The left half flies up, the right half down, each strip faster than the one before it.
    const int speed = k < 10 ? (100 * k + 640) / 100 : (100 * (k - 10) + 640) / 100;
    const int y = k < 10 ? y1 - speed * u : y1 + speed * u;
    DrawImageAt(x1 + 20 * k, y, strips[k], 0);
  }
  SetClipRect(0, 0, 640, 480);
}

void STG_main::Draw_clear_panel(const wchar_t* title, int shown_difficulty) {
  const int x1 = static_cast<int>(field_x + field_w / 4 - 50), y1 = static_cast<int>(field_y + field_h / 4 - 20);
  const int x2 = static_cast<int>(field_x + 3 * field_w / 4 + 50), y2 = static_cast<int>(field_y + 3 * field_h / 4 + 50);
  SetBlendState(kBlendAlpha, 150);
  DrawRectangle(x1, y1, x2, y2, 0, 1);
  SetBlendState(kBlendNone, 0);
  const int white = MakeColorValue(255, 255, 255);
  DrawRectangle(x1, y1, x2, y2, white, 0);

  const int s = clear_info[0], power = clear_info[1], graze = clear_info[2], points = clear_info[3];
  const float factor = static_cast<float>(shown_difficulty) * 0.2f + 0.8f;
  DrawPlainText(108, 128, white, title);
  DrawFormattedText(108, 163, white, L"Stage  *  100000 = +%d", s * 100000);
  DrawFormattedText(108, 188, white, L"Power  *   10000 = +%d", static_cast<int>(static_cast<float>(power) / 100.0f * 10000.0f));
  DrawFormattedText(108, 213, white, L"Thrill *    1000 = +%d", graze * 100);
  DrawFormattedText(108, 238, white, L"Point  /     100 = *%d", static_cast<int>(static_cast<float>(points) / 100.0f));
  DrawFormattedText(108, 263, white, L"------difficulty = *%0.1f", static_cast<double>(factor));
  DrawFormattedText(108, 288, white, L"Total\t\t\t= +%d", Stage_bonus(s, graze, power, points, shown_difficulty));
}

void STG_main::Draw_clear() {
  if (stage_clear) {
    Draw_stage_wipe();
    if (game_state == GAME_state::Next_stage) {
      Draw_clear_panel(L"Stage Clear!", difficulty);
      if (pending_loads() == 0 && next_wait >= 1) {
        // The prompt to go on bobs and pulses once the next stage is ready.
        const double wave = std::sin(next_wait * 0.078539816339725);
        SetBlendState(kBlendAlpha, static_cast<int>(150 + 150 * wave));
        DrawImageRotatedF(300.0f, static_cast<float>(400 + 10 * wave), 0.8, 0.0, clear_picture[0], 1);
        SetBlendState(kBlendNone, 0);
      }
    }
  }
  if (!all_clear) return;
  if (clear_step <= 1) {
    Draw_clear_panel(L"GAME ALL Clear!!", extra ? difficulty - 4 : difficulty);
    if (clear_step == 1) DrawPlainText(108, 338, MakeColorValue(205, 105, 105), L"   ---Push_Shot_Key---");
  } else {
    SetBlendState(kBlendAlpha, Fade(clear_frame, 1.02f));
    DrawRectangle(0, 0, 640, 480, 0, 1);
    SetBlendState(kBlendNone, 0);
  }
}
