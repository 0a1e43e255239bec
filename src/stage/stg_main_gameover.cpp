// The game-over screen: after a wait, the continue question (or, without continues, in an extra or
// a practice run, a message that the shot key closes), then the give-up confirmation. A continue
// returns to play; giving up ends the run. A playback goes to the title instead.
#include "platform/drawing.h"
#include "platform/window.h"
#include "shell/replay_main.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/stg_main.h"
#include "stage/stg_menu.h"

namespace {
// The screen acts once its timer has passed this.
constexpr int kWait = 70;
// Text blocks of gameover_text.
enum Gameover_block : int { Question = 0, Extra = 1, Practice = 2, No_continue = 3, Confirm = 4 };

}  // namespace

int STG_main::Continues_left() const { return player->player.continues; }

void STG_main::Update_gameover() {
  Sound_control& sound = Sound_control::Get_instance();
  const bool offered = Continues_left() > 0 && !extra && !practice;
  const bool up_down = gameover_timer > kWait && (Stg_menu::Key_acts(Key_id::Up) || Stg_menu::Key_acts(Key_id::Down));
  const bool shot = gameover_timer > kWait && Stg_menu::Shot_pressed();
  const auto toggle = [&] {
    if (!up_down) return;
    gameover_cursor = gameover_cursor == 0 ? 1 : 0;
    sound.Play_se(Se_id::Cursor_00, 255);
  };
  if (gameover_timer <= kWait) {
    // Only the timer runs.
  } else if (Replay_main::Get_instance().playing) {
    game_state = GAME_state::To_title;
  } else if (all_clear) {
    // Lost during the all clear: the last stage was cleared, so the run counts as won.
    if (practice) {
      End_practice();
    } else {
      Hand_over(true);
    }
  } else if (gameover_mode == 0 && offered) {
    toggle();
    if (shot) {
      sound.Play_se(Se_id::Cursor_01, 255);
      if (gameover_cursor == 0) {
        player->Continue();
        game_state = saved_state;
        sound.Resume_bgm();
        gameover_timer = 0;
        gameover_mode = 1;
        gameover_cursor = 1;
        continued = 1;
        STG_set::Get_instance().continued = true;
      } else if (gameover_cursor == 1) {
        gameover_timer = 0;
        gameover_mode = 1;
        gameover_cursor = 1;
      } else {
        PrintDebugText(L"不明なメニューが選択されました");
      }
    }
  } else if (gameover_mode == 0) {
    if (shot) {
      sound.Play_se(Se_id::Cursor_01, 255);
      End_run();
    }
  } else {
    toggle();
    if (shot) {
      sound.Play_se(Se_id::Cursor_01, 255);
      if (gameover_cursor == 0) {
        End_run();
      } else if (gameover_cursor == 1) {
        gameover_timer = 0;
        gameover_mode = 0;
        gameover_cursor = 0;
      } else {
        PrintDebugText(L"不明なメニューが選択されました");
      }
    }
  }
  gameover_timer += 1;
}

void STG_main::Draw_gameover() {
  const int g = gameover_timer;
  if (all_clear) {
    // Lost after the last stage was cleared: the screen whitens into the ending.
    SetBlendState(kBlendAlpha, static_cast<int>(g / 60.0 * 255));
    DrawRectangle(0, 0, 640, 480, 0xFFFFFF, 1);
    SetBlendState(kBlendNone, 0);
    return;
  }
  const bool fading_in = g < 60 && gameover_mode == 0;
  if (fading_in) ApplyImageFilter(capture_area->handle, kImageFilterGauss, 8, 2 * g);
  DrawImageAt(static_cast<int>(area->x1), static_cast<int>(area->y1), capture_area->handle, 0);
  SetBlendState(kBlendAlpha, fading_in ? static_cast<int>(g / 60.0 * 80) : 80);
  DrawRectangle(32, 16, 416, 464, 0, 1);
  SetBlendState(kBlendNone, 0);
  if (Replay_main::Get_instance().playing) return;

  if (gameover_mode == 0) {
    SetBlendState(kBlendAlpha, static_cast<int>(g * static_cast<double>(3.642857f)));
    const bool offered = Continues_left() > 0 && !extra && !practice;
    const int block = offered ? Question : extra ? Extra : practice ? Practice : No_continue;
    for (int i = 0; i < 7; ++i) {
      // Only the question's lines carry a number: the continues left.
      const std::wstring line =
          block == Question ? Stg_menu::Format_count_line(gameover_text[block][i], Continues_left()) : gameover_text[block][i];
      Stg_menu::Draw_line(font_medium, i, line, block == Question && i == 5 + gameover_cursor);
    }
  } else {
    SetBlendState(kBlendAlpha, static_cast<int>(g * static_cast<double>(8.5f)));
    for (int i = 0; i < 5; ++i)
      Stg_menu::Draw_line(font_medium, i, gameover_text[Confirm][i], i == 3 + gameover_cursor);
  }
  SetBlendState(kBlendNone, 0);
}
