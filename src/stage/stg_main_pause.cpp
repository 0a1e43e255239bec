// The pause menu: resume, restart, title or quit, the last three behind a yes/no confirmation; the
// frozen field blurs in behind it. It runs live only (a pause is never recorded).
#include "platform/drawing.h"
#include "platform/window.h"
#include "shell/sound_control.h"
#include "stage/stg_main.h"
#include "stage/stg_menu.h"

namespace {
// The menu items (stop_text[0] lines 0..3).
enum Pause_item : int { Resume = 0, Restart = 1, Title = 2, Quit = 3 };
// The input waits this many updates after the menu opens or changes.
constexpr int kInput_wait = 20;
}  // namespace

void STG_main::Update_pause() {
  Sound_control& sound = Sound_control::Get_instance();
  if (pause_timer >= kInput_wait) {
    if (pause_mode == 0) {
      if (Stg_menu::Key_acts(Key_id::Up)) {
        pause_cursor = (pause_cursor + 3) % 4;
        sound.Play_se(Se_id::Cursor_00, 255);
      }
      if (Stg_menu::Key_acts(Key_id::Down)) {
        pause_cursor = (pause_cursor + 1) % 4;
        sound.Play_se(Se_id::Cursor_00, 255);
      }
      if (Stg_menu::Shot_pressed()) {
        sound.Play_se(Se_id::Cursor_01, 255);
        switch (pause_cursor) {
          case Resume:
            game_state = saved_state;
            pause_timer = 0;
            // Before the stage music has started there is nothing to resume: it starts on time.
            if (stage_frame >= music_frame) sound.Resume_bgm();
            break;
          case Restart:
          case Title:
          case Quit:
            pause_timer = 0;
            pause_mode = 1;
            confirm_cursor = 1;
            break;
          default:
            PrintDebugText(L"不明なメニューが選択されました");
            break;
        }
      }
    } else {
      if (Stg_menu::Key_acts(Key_id::Up) || Stg_menu::Key_acts(Key_id::Down)) {
        confirm_cursor = confirm_cursor == 0 ? 1 : 0;
        sound.Play_se(Se_id::Cursor_00, 255);
      }
      if (Stg_menu::Shot_pressed()) {
        sound.Play_se(Se_id::Cursor_01, 255);
        if (confirm_cursor == 0) {
          static const int kLeave[4] = {0, GAME_state::Restart, GAME_state::To_title, GAME_state::To_exit};
          if (pause_cursor >= Restart && pause_cursor <= Quit) {
            game_state = kLeave[pause_cursor];
            pause_timer = 0;
            return;
          }
          PrintDebugText(L"不明なメニューが選択されました");
        } else {
          pause_mode = 0;
          pause_timer = 0;
        }
      }
    }
  }
  if (pause_timer < kInput_wait) pause_timer += 1;
}

void STG_main::Draw_pause() {
  DrawImageAt(0, 0, capture_full->handle, 0);
  // The blur adds up in the same picture frame after frame while the menu fades in.
  if (pause_timer < kInput_wait && pause_mode == 0)
    ApplyImageFilter(capture_area->handle, kImageFilterGauss, 8, 2 * pause_timer);
  DrawImageAt(static_cast<int>(area->x1), static_cast<int>(area->y1), capture_area->handle, 0);

  SetBlendState(kBlendAlpha, static_cast<int>(pause_timer * static_cast<double>(12.75f)));
  if (pause_mode == 0) {
    for (int i = 0; i < 4; ++i) Stg_menu::Draw_line(font_medium, i, stop_text[0][i], i == pause_cursor);
  } else if (pause_cursor >= Restart && pause_cursor <= Quit) {
    // Each confirmation shows its own lines, the yes and no choices last.
    const int block = pause_cursor;
    const int lines = block == Title ? 5 : 4;
    const int yes_line = lines - 2;
    for (int i = 0; i < lines; ++i)
      Stg_menu::Draw_line(font_medium, i, stop_text[block][i], i == yes_line + confirm_cursor);
  }
  SetBlendState(kBlendNone, 0);
}
