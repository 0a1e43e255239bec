// One frame of the run: replay bookkeeping, the state dispatch and one frame of play.
#include <cmath>

#include "platform/window.h"
#include "shell/controller.h"
#include "shell/game_spd.h"
#include "shell/replay_main.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"
#include "stage/flash_screen.h"
#include "stage/item_main.h"
#include "stage/screen_impact.h"
#include "stage/stg_main.h"

namespace {
// Returns how many updates the mapped key has been held; 0 means it is up, and 1 means this is its
// first held frame.
int Count(int key) {
  const Controller& c = Controller::Get_instance();
  return c.held[c.map[key]];
}
}  // namespace

// Clears every key first, so any key outside the recorded set reads as up both live and in
// playback.
void STG_main::Read_recorded_keys(bool (&held)[Key_id::kCount]) const {
  for (bool& h : held) h = false;
  for (int k : Play_keys::kRecorded) held[k] = Count(k) != 0;
}

void STG_main::Update() {
  // Updates that are not logic frames only count frame, and they leave the game state and the
  // replay untouched.
  if (!Game_spd::Get_instance().Is_logic_frame()) {
    frame += 1;
    return;
  }
  Replay_main& replay = Replay_main::Get_instance();
  Controller& controller = Controller::Get_instance();
  const STG_set& set = STG_set::Get_instance();
  const int state_before = game_state;

  // After a continue, input still reaches the keys, but nothing more is recorded and run_frame
  // stops counting.
  if (GAME_state::Is_play_frame(game_state)) {
    bool held[Key_id::kCount];
    Read_recorded_keys(held);
    keys.Advance(held);
    if (!continued) {
      // A playback must never append to the list it plays.
      if (replay.recording && !replay.playing) Record_input();
      if (replay.recording || replay.playing) run_frame += 1;
      if (replay.playing) controller.replay_frame = run_frame;
    }
  }
  // Pressing Pause during playback ends it and returns to the title.
  if (Count(Key_id::Pause) == 1 && replay.playing) game_state = GAME_state::To_title;

  switch (game_state) {
    case GAME_state::Pause:
      Update_pause();
      break;
    case GAME_state::Play:
      Update_play();
      Update_clear();
      break;
    case GAME_state::Talk:
      talk->Update();
      Update_play();
      // stage_frame only counts up in Play (see Update_play), so the dialogue's start frame is
      // still current here. Stepping the stage and the boss one frame on moves them off the frame
      // that loaded this dialogue.
      if (talk->boss_entry) {
        for (int k = 10; k <= 12; ++k) {
          if (stage_frame != stage_end_frame[k]) continue;
          stage_frame += 1;
          boss->stage_frame += 1;
          break;
        }
      }
      // A game over on the dialogue's last frame stands.
      if (!talk->active && game_state == GAME_state::Talk) game_state = GAME_state::Play;
      break;
    case GAME_state::Next_stage:
      Next_stage();
      break;
    case GAME_state::Game_over:
      Update_gameover();
      break;
    case GAME_state::Restart:
    case GAME_state::To_ending:
    case GAME_state::To_title:
    case GAME_state::To_result:
    case GAME_state::To_replay_room:
    case GAME_state::To_exit:
      break;
    default:
      PrintDebugText(L"STG_main : GAME_stateの値が以上です");
      break;
  }

  // The effects stop in the menus. A pause opened or closed on this pass changes the flag only
  // after this pass's draw, so the pass runs its effects as a playback (which never pauses) does.
  Effect_main& effects = Effect_main::Get_instance();
  switch (game_state) {
    case GAME_state::Pause:
      if (state_before == GAME_state::Pause) {
        effects.paused = 1;
      } else {
        // After_draw applies this pending value and then sets it back to -1.
        effect_pause_after_draw = 1;
      }
      break;
    case GAME_state::Next_stage:
    case GAME_state::Game_over:
      effects.paused = 1;
      break;
    case GAME_state::Play:
    case GAME_state::Talk:
      if (state_before == GAME_state::Pause) {
        // A pause that closes on this pass sets a pending unpause, which After_draw applies once
        // the frozen frame has been drawn.
        effect_pause_after_draw = 0;
      } else {
        effects.paused = 0;
      }
      break;
    default:
      break;
  }

  // The board is refilled from the player on every logic frame before Calc works out what it
  // shows.
  const Player_obj& p = player->player;
  Game_board& b = *board;
  b.score = p.score;
  b.lives = p.lives;
  b.bombs = p.bombs;
  b.flash_gauge = p.flash_gauge;
  b.in_power = p.power;
  b.in_point_items = p.point_items;
  b.in_point_count = p.point_count;
  b.in_graze = p.graze;
  b.stage = stage;
  b.difficulty = difficulty;
  b.Calc();

  frame += 1;
  // A title demonstration ends after 2000 stage frames.
  if (set.demo && stage_frame >= 2000) game_state = GAME_state::To_title;
  // Between play frames no record is due: the controller must not use one up meanwhile.
  if (replay.playing) controller.replay_frame = GAME_state::Is_play_frame(game_state) ? run_frame : -1;
}

// The value -1 means no effect pause is pending. Otherwise the 0 or 1 set in Update becomes the
// effects' paused flag.
void STG_main::After_draw() {
  if (effect_pause_after_draw == -1) return;
  Effect_main::Get_instance().paused = static_cast<uint8_t>(effect_pause_after_draw);
  effect_pause_after_draw = -1;
}

// Only frames with at least one recorded key held add a record. A frame with no keys held adds
// nothing, so playback has to tell such frames apart by the frame numbers.
void STG_main::Record_input() {
  record = Replay_record{};
  bool held[Key_id::kCount];
  Read_recorded_keys(held);
  bool any = false;
  for (int k : Play_keys::kRecorded) {
    if (!held[k]) continue;
    record.key[k] = 1;
    any = true;
  }
  if (!any) return;
  record.frame = run_frame;
  Replay_main::Get_instance().record.push_back(record);
}

// Targets the nearest live enemy inside the 384 by 448 field. Enemies at distances 50 and 30 give
// the one at 30, and with no enemy in the field the target is null. The boss is targeted only
// while it is present and attacking.
void STG_main::Find_target() {
  Player_control& pc = *player;
  const Vec2& me = pc.player.pos;
  pc.enemy_target = nullptr;
  float best = 99999999.0f;
  for (auto& record : enemies->enemy) {
    Enemy_record& e = *record;
    if (e.state <= 0) continue;
    const Vec2& at = e.pos;
    if (at.x < 0.0f || at.x > 384.0f || at.y < 0.0f || at.y > 448.0f) continue;
    const float dx = at.x - me.x, dy = at.y - me.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < best) {
      best = d;
      pc.enemy_target = &e.pos;
    }
  }
  const Boss_obj& b = boss->boss;
  const bool fighting = b.presence == Boss_presence::Present && b.phase_state == Phase_state::Attack;
  pc.boss_target = fighting ? &boss->boss.pos : nullptr;
}

void STG_main::Update_play() {
  Player_control& pc = *player;
  Player_obj& p = pc.player;
  // Input stays locked outside Play and for the whole of a clear sequence.
  pc.input_lock = (game_state == GAME_state::Play && !stage_clear && !all_clear) ? 0 : 1;
  Find_target();
  pc.game_state = game_state;
  pc.all_clear = all_clear;
  pc.Update();
  // A lost life starts the erase effect at the place where the player was hit.
  if (pc.life_lost) erase->Start(p.pos.x, p.pos.y);

  enemies->player_pos = &p.pos;
  enemies->Update();
  enemies->Update_bullets();
  // Against the timer of the previous frame, whatever the enemy's state (a boss holding the timer
  // brings such enemies back every frame).
  enemies->Activate_due();

  Boss_main& b = *boss;
  b.player_pos = &p.pos;
  player_hit = pc.Out_player_Hit();
  b.player_hit = player_hit;
  b.game_state_prev = b.game_state;
  b.game_state = game_state;
  if (!b.failed) b.failed = p.protect;
  b.Update();
  // The boss's bonus is added with unsigned arithmetic, then zeroed so that it is counted only
  // once.
  p.score = static_cast<int32_t>(static_cast<uint32_t>(p.score) + static_cast<uint32_t>(b.bonus_add));
  b.bonus_add = 0;
  if (!pc.all_clear) pc.Check_extend();

  Effect_main& effects = Effect_main::Get_instance();
  effects.player_pos = &p.pos;
  effects.boss_pos = &b.boss.pos;

  Item_main& items = Item_main::Get_instance();
  items.player_pos = &p.pos;
  // Moving the player above y = 100 pulls in every item.
  if (p.pos.y < 100.0f) items.Collect_all();
  items.Update();

  erase->Update();

  Stage_back& bg = *background;
  bg.game_state = bg.back.game_state = game_state;
  // The card table is only read inside its 10 by 30 bounds, and otherwise 0 is used.
  const bool card_known = stage >= 0 && stage < 10 && b.boss.phase >= 0 && b.boss.phase < 30;
  const int card = b.boss.presence > 0 && card_known ? b.phase_card[stage][b.boss.phase] : 0;
  bg.spell_card = bg.back.spell_card = card;
  bg.boss_phase = bg.back.boss_phase = b.boss.phase;
  bg.back.Calc();
  bg.frame += 1;

  Check_collision();

  const bool boss_away = b.boss.presence == Boss_presence::Absent || b.boss.phase_state == Phase_state::Leave;
  // The stage timer stops while a boss is present and not leaving, in dialogue, and during a
  // clear. All the parts then take a copy of it.
  if (boss_away && game_state == GAME_state::Play && !all_clear && !stage_clear) stage_frame += 1;
  pc.stage_frame = enemies->frame = b.stage_frame = bg.stage_frame = bg.back.stage_frame = stage_frame;

  Sound_control& sound = Sound_control::Get_instance();
  // A game over takes the captures the game-over screen draws, and keeps the state that a continue
  // will return to.
  if (pc.game_over) {
    capture_full->request = 1;
    capture_area->request = 1;
    saved_state = game_state;
    gameover_timer = gameover_cursor = gameover_mode = 0;
    sound.Pause_bgm();
    sound.se_gain = 255;
    game_state = GAME_state::Game_over;
  } else if (stage_frame == stage_end_frame[stage]) {
    // Practice runs, the extra stage and stage 6 end the run with all_clear. Any other stage goes
    // on through stage_clear.
    if (practice || extra || stage == 6) {
      all_clear = 1;
    } else {
      stage_clear = 1;
    }
  } else if (game_state == GAME_state::Play) {
    // The dialogue first: pause is not recorded, and a pause that took a dialogue's frame would
    // lose the dialogue live while a playback shows it.
    bool talking = false;
    for (int k = 10; k <= 12 && !talking; ++k) {
      if (stage_frame != stage_end_frame[k]) continue;
      talk->Load(stage, character, talk_count);
      talk_count += 1;
      game_state = GAME_state::Talk;
      talking = true;
    }
    const bool may_pause = !Game_spd::Get_instance().slow && !stage_clear && !all_clear && stage_frame >= 0 &&
                           !Replay_main::Get_instance().playing;
    // The pause key works as long as it is held, not just on its first frame.
    if (!talking && Count(Key_id::Pause) != 0 && may_pause) {
      capture_full->request = 1;
      capture_area->request = 1;
      pause_timer = 0;
      sound.se_gain = 255;
      sound.Play_se(Se_id::Stop_02, 255);
      sound.Pause_bgm();
      saved_state = GAME_state::Play;
      game_state = GAME_state::Pause;
    }
  }

  if (zoom_on) {
    zoom_frame += 1;
    // The zoom lasts 50 frames, and it is started when character 2's bomb reaches bomb timer 49.
    if (zoom_frame == 50) zoom_on = 0, zoom_frame = 0;
  }
  if (character == 2 && p.state == Player_state::Bombing && p.bomb_timer == 49) zoom_on = 1;

  // Frame 100 shows the stage title and text. The item line is shown only on the stage the run
  // started on.
  if (stage_frame == 100) {
    effects.Enter(Effect_kind::Stage_title, 0.0f, 0.0f, stage, 0, 0);
    effects.Enter(Effect_kind::Stage_text, 500.0f, 230.0f, stage, 500, 0);
  }
  Start_stage_bgm();
  Show_music_title();
  if (stage_frame == 100 && stage == STG_set::Get_instance().stage)
    effects.Enter(Effect_kind::Item_line, 0.0f, 0.0f, 0, 0, 0);

  FLASH_SCREEN::Get_instance().Update();
  SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  shake.Update();
  *area = Play_rect{32.0f + shake.offset_x, 16.0f + shake.offset_y, 416.0f + shake.offset_x, 464.0f + shake.offset_y};

  // An extend or reaching full power cancels every active bullet in both the enemies' pool and the
  // boss's pool.
  if (pc.extend_flag || pc.full_power_flag) {
    for (P_Bullet* pool : {static_cast<P_Bullet*>(&enemies->bullet), static_cast<P_Bullet*>(&b.bullet)})
      for (int i = 0; i < static_cast<int>(pool->slots.size()); ++i)
        if (pool->Bullet(i).state > 0) pool->Cancel(i);
  }
}

// Runs at construction and on every play frame. It sets music_frame to 100, which pause resume
// compares with, and an out-of-range stage leaves the old value. The music starts only on the
// frame where stage_frame equals music_frame, so it starts once per stage.
void STG_main::Start_stage_bgm() {
  if (stage < 0 || stage > 7) {
    PrintDebugText(L"ステージ数が異常です");
  } else {
    music_frame = 100;
  }
  if (STG_set::Get_instance().demo || stage_frame != music_frame) return;
  Sound_control& sound = Sound_control::Get_instance();
  // On stage 7, characters 1 and 2 get the scene's second track.
  if (stage == 7 && (character == 1 || character == 2)) {
    sound.Play_scene_bgm(7, 1);
  } else {
    sound.Play_scene_bgm(stage, 0);
  }
}

void STG_main::Show_music_title() {
  if (stage_frame != 100) return;
  // The title shows at the field's horizontal centre, 10 pixels above its bottom edge. Stage 7
  // uses variant 1 for every character except character 0.
  const int variant = (stage == 7 && character != 0) ? 1 : 0;
  Effect_main::Get_instance().Enter(Effect_kind::Music_title, field_w / 2, field_h - 10, stage, variant, 0);
}
