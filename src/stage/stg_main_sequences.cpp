// Stand-in for the pause menu, the game-over menu and the clear sequences until they are built:
// the same states and hand-overs with plain menus.
#include <algorithm>
#include <string>

#include "platform/drawing.h"
#include "platform/text.h"
#include "shell/controller.h"
#include "shell/replay_main.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/stg_main.h"

namespace {
// Menus keep the controller's counts: they run live only.
bool Pressed(int key) {
  const Controller& c = Controller::Get_instance();
  return c.held[c.map[key]] == 1;
}

void Move_cursor(int& cursor, int items) {
  if (Pressed(Key_id::Up)) cursor = (cursor + items - 1) % items;
  if (Pressed(Key_id::Down)) cursor = (cursor + 1) % items;
}

void Draw_menu(const wchar_t (*lines)[64], int count, int cursor) {
  for (int i = 0; i < count; ++i) {
    const int colour = i == cursor + 1 ? MakeColorValue(255, 255, 120) : MakeColorValue(200, 200, 200);
    DrawPlainText(120, 180 + 24 * i, colour, lines[i]);
  }
}

// The result the front-end reads after a run.
void Set_rank(const Player_obj& p, int character, int difficulty, int stage_reached) {
  STG_set& set = STG_set::Get_instance();
  set.rank_entry = true;
  set.rank_character = character;
  set.rank_difficulty = difficulty;
  set.Set_result_score(p.score);
  set.rank_stage = stage_reached;
}
}  // namespace

void STG_main::Update_pause() {
  pause_timer += 1;
  Move_cursor(pause_cursor, 3);
  if (!Pressed(Key_id::Shot) || pause_timer < 2) return;
  switch (pause_cursor) {
    case 0:
      Sound_control::Get_instance().Resume_bgm();
      game_state = saved_state;
      break;
    case 1:
      game_state = GAME_state::Restart;
      break;
    default:
      game_state = GAME_state::To_title;
      break;
  }
}

void STG_main::Update_gameover() {
  gameover_timer += 1;
  // A playback ends at its game over: a continue is never played back.
  if (Replay_main::Get_instance().playing) {
    game_state = GAME_state::To_title;
    return;
  }
  Move_cursor(gameover_cursor, 2);
  if (gameover_timer < 30 || !Pressed(Key_id::Shot)) return;
  if (gameover_cursor == 0) {
    continued = 1;
    STG_set::Get_instance().continued = true;
    player->Continue();
    Sound_control::Get_instance().Resume_bgm();
    game_state = saved_state;
    return;
  }
  Set_rank(player->player, character, difficulty, stage);
  game_state = practice ? GAME_state::To_replay_room : GAME_state::To_result;
}

void STG_main::Update_clear() {
  if (stage_clear) {
    clear_frame += 1;
    if (clear_frame == 1) capture_clear->request = 1;
    if (clear_frame == 100) game_state = GAME_state::Next_stage;
    // The next stage shows the wipe from frame 101 until 160.
    if (clear_frame >= 160) {
      stage_clear = 0;
      clear_frame = 0;
    }
    return;
  }
  if (!all_clear) return;
  clear_frame += 1;
  if (clear_frame == 1) capture_clear->request = 1;
  if (clear_frame < 200) return;
  STG_set& set = STG_set::Get_instance();
  if (Replay_main::Get_instance().playing) {
    game_state = GAME_state::To_title;
  } else if (practice) {
    game_state = GAME_state::To_replay_room;
  } else if (extra) {
    set.clear_extra = true;
    Set_rank(player->player, character, difficulty, 8);
    game_state = GAME_state::To_result;
  } else {
    set.clear_main = true;
    set.ending = character;
    Set_rank(player->player, character, difficulty, 0);
    game_state = GAME_state::To_ending;
  }
}

void STG_main::Draw_pause() {
  DrawImageAt(0, 0, capture_full->handle, 1);
  SetBlendState(kBlendAlpha, 120);
  DrawRectangle(32, 16, 416, 464, 0, 1);
  SetBlendState(kBlendNone, 0);
  Draw_menu(stop_text[0], 4, pause_cursor);
}

void STG_main::Draw_gameover() {
  DrawImageAt(0, 0, capture_full->handle, 1);
  SetBlendState(kBlendAlpha, 150);
  DrawRectangle(32, 16, 416, 464, 0, 1);
  SetBlendState(kBlendNone, 0);
  Draw_menu(gameover_text[0], 3, gameover_cursor);
}

void STG_main::Draw_clear() {
  // The field of the clear's first frame falls away strip by strip once the next stage started.
  if (clear_frame >= 101) {
    const int t = clear_frame - 101;
    for (int k = 0; k < 20; ++k) DrawImageAt(32 + 20 * k, 16 + std::max(0, t - k) * 12, strips[k], 1);
    return;
  }
  DrawImageAt(32, 16, clear_picture[1], 1);
  const int white = MakeColorValue(255, 255, 255);
  DrawFormattedText(120, 200, white, L"Stage %d clear", stage);
  if (game_state == GAME_state::Next_stage) DrawImageAt(100, 300, clear_picture[0], 1);
}
