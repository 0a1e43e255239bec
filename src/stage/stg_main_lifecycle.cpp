// Building and ending a run, and the step from one stage to the next.
#include <cstdio>
#include <string>

#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/controller.h"
#include "shell/font_name.h"
#include "shell/game_spd.h"
#include "shell/outside_load_text.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"
#include "stage/item_main.h"
#include "stage/run_managers.h"
#include "stage/screen_impact.h"
#include "stage/stg_main.h"

namespace {

// Formats one numbered file name into a 64-byte buffer; a longer result is cut short by snprintf.
// For example "text_dat/game/stop_text_%02d.txt" with 3 gives "text_dat/game/stop_text_03.txt".
std::string Text_path(const char* format, int n) {
  char path[64];
  std::snprintf(path, sizeof path, format, n);
  return path;
}

// Portraits live in the effect pool's picture table from this index.
constexpr int kPortrait_first = 19;
constexpr int kPortrait_count = 25;

}  // namespace

// The bonus is stage * 100000 + graze * 100 - p, multiplied by point_count / 100 (truncated) and
// then by a difficulty factor. With power 500, p is -50000, so subtracting it adds 50000. Stage 1,
// graze 200, power 500, point count 350 gives pc = 3 and bracket 170000, so x is 510000; at
// difficulty 1 the factor is about 1.0.
int32_t Stage_bonus(int stage, int graze, int power, int point_count, int difficulty) {
  const int32_t p = static_cast<int32_t>(static_cast<float>(power) / -100.0f * 10000.0f);
  const int32_t pc = static_cast<int32_t>(static_cast<float>(point_count) / 100.0f);
  // The bracket and its product wrap in 32 bits.
  const uint32_t bracket = static_cast<uint32_t>(stage) * 100000u + static_cast<uint32_t>(graze) * 100u -
                           static_cast<uint32_t>(p);
  const int32_t x = static_cast<int32_t>(bracket * static_cast<uint32_t>(pc));
  // Difficulty 0 scales the bonus by 0.8, and each level above adds 0.2, so difficulty 3 gives
  // 1.4.
  const float factor = static_cast<float>(difficulty) * 0.2f + 0.8f;
  const float bonus = static_cast<float>(x) * factor;
  return Truncate_to_int32(static_cast<double>(bonus));
}

// An empty pending-loads callback falls back to PendingAsyncLoads. Next_stage polls this callback
// to know when background loading has finished.
STG_main::STG_main(std::function<int()> pending) : pending_loads(pending ? std::move(pending) : PendingAsyncLoads) {
  STG_set& set = STG_set::Get_instance();
  Replay_main& replay = Replay_main::Get_instance();
  // Whatever ran before in the process (a test, a pattern probe) may have left effects, items, a
  // shake, a flash or slow motion behind: the run starts as in a fresh process.
  Clear_run_managers();
  // The value -1 marks a strip with no handle, and Release_strips skips such entries.
  for (int& s : strips) s = -1;

  record = Replay_record{};
  clear_picture[0] = LoadImageHandle("text_img/game/load_back_02.png");
  clear_picture[1] = LoadImageHandle("dat/img/etc/load_back_03.png");

  // The texts are read before background loading starts; a missing file leaves its lines empty.
  OUTSIDE_Load_text& text = OUTSIDE_Load_text::Get_instance();
  // Reads four pause-text files of six lines each. Update_pause and Draw_pause use block 0, and
  // the later blocks hold the confirmations.
  for (int f = 0; f < 4; ++f)
    for (int j = 0; j < 6; ++j) text.Load_line(stop_text[f][j], 64, Text_path("text_dat/game/stop_text_%02d.txt", f), 6, j);
  // Reads six game-over files of seven lines each.
  for (int f = 0; f < 6; ++f)
    for (int i = 0; i < 7; ++i)
      text.Load_line(gameover_text[f][i], 64, Text_path("text_dat/game/gameover_text_%02d.txt", f), 7, i);
  text.Load_first_line(demo_text, "text_dat/game/demo.txt");
  text.Load_first_line(replay_text, "text_dat/game/replay.txt");

  // Loads issued between this call and SetAsyncLoading(0) below run in the background.
  SetAsyncLoading(1);
  // The only seeding of the run: every random draw follows from it.
  seed = set.seed;
  SeedRandom(seed);

  // practice and extra are stored as 0 or 1 and are read later as truthy ints.
  practice = set.practice ? 1 : 0;
  extra = set.extra ? 1 : 0;
  stage = set.stage;
  difficulty = set.difficulty;
  character = set.character;
  // A replay being played back never records, so the recording flag is left alone in that case.
  if (set.replay_play) {
    replay.playing = true;
  } else {
    replay.recording = set.replay_record;
  }
  // The play rect must exist before the player and the stage parts are built, because they are all
  // given its address.
  area = std::make_unique<Play_rect>();

  player = std::make_unique<Player_control>(area.get(), character, difficulty);
  player->keys = &keys;
  Build_stage_parts();
  board = std::make_unique<Game_board>(character, difficulty, stage, practice != 0);
  Make_stage_captures();
  capture_clear = std::make_unique<Capture_rect>("stage clear field capture", 32, 16, 384, 448);
  capture_zoom = std::make_unique<Capture_rect>("zoom screen capture", 0, 0, 640, 480);

  Item_main::Get_instance().area = area.get();
  Effect_main& effects = Effect_main::Get_instance();
  effects.play_rect = area.get();
  effects.field_w = field_w;
  effects.field_h = field_h;
  effects.Load_talk(stage);

  // stage_frame is already 0 when Start_stage_bgm runs below, so that call only sets music_frame
  // and does not start the music.
  stage_frame = run_frame = frame = next_wait = talk_count = 0;
  // No replay record is due until the run is ready (Game sets it then): a record read during the
  // loading would be lost to the first play frame.
  Controller::Get_instance().replay_frame = -1;
  gameover_timer = gameover_cursor = gameover_mode = 0;
  continued = 0;
  // saved_state is where a resume from pause or a continue after game over returns to.
  game_state = prev_state = saved_state = GAME_state::Play;
  // In a demo no stage music is set up or played.
  if (!set.demo) Start_stage_bgm();
  // During playback the replay's key list is kept, because it is the input being played.
  if (!set.replay_play) replay.record.clear();

  const std::wstring face = m_Font_name::Get_instance().common;
  font_small = CreateFontToHandle(face, 12, 4, kFontAntialiasEdge, -1, -1, 0, -1);
  font_medium = CreateFontToHandle(face, 18, 4, kFontAntialiasEdge, -1, -1, 0, -1);
  font_large = CreateFontToHandle(face, 24, 4, kFontAntialiasEdge, -1, -1, 0, -1);

  pause_cursor = pause_timer = pause_mode = confirm_cursor = 0;
  clear_frame = clear_step = next_wait = 0;
  stage_clear = 0;
  zoom_on = 0;
  zoom_frame = 0;
  all_clear = 0;
  set.continued = set.clear_main = set.clear_top = set.clear_extra = false;

  // A practice run starts with 9 lives, and with power 500 on any stage after the first. A run
  // started on stage 7 starts with power 200.
  if (practice) {
    player->player.lives = 9;
    player->player.power = stage == 1 ? 0 : 500;
  } else if (stage == 7) {
    player->player.power = 200;
  }
  for (int& v : clear_info) v = 0;
  // Update_play compares stage_frame with stage_end_frame[stage] to end the stage. Each entry is
  // 70 frames after the boss's second appear_frame, or 170 frames on stage 6. Slots 10 to 12 are
  // filled by Set_talk_frames.
  for (int k = 0; k < 10; ++k) stage_end_frame[k] = boss->appear_frame[k][1] + (k == 6 ? 170 : 70);
  Set_talk_frames();
  if (!set.demo) Preload_stage_music();
  Sound_control::Get_instance().se_gain = 255;
  SetAsyncLoading(0);
  // The effects wait for the run to be ready too: its first update lowers the flag.
  effects.paused = 1;
}

// Makes the three captures that are rebuilt on each stage change. The clear and zoom captures last
// for the whole run.
void STG_main::Make_stage_captures() {
  capture_full = std::make_unique<Capture_rect>("full screen capture", 0, 0, 640, 480);
  capture_area = std::make_unique<Capture_rect>("field capture", 32, 16, 384, 448);
  capture_slow = std::make_unique<Capture_rect>("slow motion screen capture", 0, 0, 640, 480);
}

// Rebuilds every part that depends on the stage number, so stage must hold the new value before
// this is called. The talk part shares the run's key state.
void STG_main::Build_stage_parts() {
  enemies = Make_enemy_waves(area.get(), stage, difficulty, character);
  boss = std::make_unique<Boss_main>(area.get(), stage, character, difficulty);
  background = std::make_unique<Stage_back>(field_x, stage, character, field_y, field_w, field_h);
  talk = std::make_unique<Talk_main>(stage, character, area.get());
  talk->keys = &keys;
  erase = std::make_unique<Erase_effect>(area.get());
}

// Only rows below kScene_bgm_rows are loaded. Stages 3 and 7 load three music columns and the
// others load two.
void STG_main::Preload_stage_music() {
  Sound_control& sound = Sound_control::Get_instance();
  if (stage < 0 || stage >= kScene_bgm_rows) return;
  const int columns = (stage == 3 || stage == 7) ? 3 : 2;
  for (int c = 0; c < columns; ++c) sound.Load_bgm(sound.scene_bgm[stage][c]);
}

// Slots 10 to 12 hold the stage frames at which Update_play opens a dialogue, and a slot left at
// -1 has none. On a stage without a final boss, an appear_frame of 3000 gives 2999, 3001 and 4000.
// Stage 6 leaves slot 12 at -1. Stage 7 uses row 8 for character 1.
void STG_main::Set_talk_frames() {
  for (int k = 10; k <= 12; ++k) stage_end_frame[k] = -1;
  const auto& a = boss->appear_frame;
  if (stage == 6 || stage == 7 || extra) {
    const int r = (stage == 7 && character == 1) ? 8 : stage;
    stage_end_frame[10] = a[r][0] - 1;
    stage_end_frame[11] = a[r][1] - 1;
    if (stage != 6) stage_end_frame[12] = a[r][1] + 1;
  } else {
    stage_end_frame[10] = a[stage][1] - 1;
    stage_end_frame[11] = a[stage][1] + 1;
    stage_end_frame[12] = a[stage][1] + 1000;
  }
}

void STG_main::Release_strips() {
  for (int& s : strips) {
    if (s != -1) ReleaseImageHandle(s);
    s = -1;
  }
}

STG_main::~STG_main() {
  STG_set& set = STG_set::Get_instance();
  Replay_main& replay = Replay_main::Get_instance();
  // A restart builds a new run straight away, so it skips the replay header and leaves the
  // replay-room mode unchanged.
  if (game_state != GAME_state::Restart) {
    // A played-back replay keeps its own header: only a run recorded here fills one.
    if (replay.recording && !replay.playing && !continued && !set.assist_mode) {
      set.replay_room_mode = 1;
      Replay_header& h = replay.header;
      h.character = character;
      DateTimeRecord now;
      ReadLocalDateTime(&now);
      const int32_t date[6] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
      for (int i = 0; i < 6; ++i) h.date[i] = date[i];
      h.difficulty = difficulty;
      h.seed = seed;
      h.score = player->player.score;
      // The header stores 0 for a cleared main game, 8 for a cleared extra stage, and otherwise
      // the stage where the run ended.
      h.stage = set.clear_main ? 0 : set.clear_extra ? 8 : stage;
      h.practice = practice;
    } else {
      set.replay_room_mode = 2;
    }
  }
  player.reset();
  enemies.reset();
  boss.reset();
  area.reset();
  background.reset();
  // The talk font is read from the talk part, so it is released before that part is destroyed.
  if (talk) ReleaseKitHandle(talk->font);
  talk.reset();
  erase.reset();
  board.reset();
  capture_full.reset();
  capture_area.reset();
  capture_slow.reset();
  capture_clear.reset();
  capture_zoom.reset();
  Release_strips();
  for (int& p : clear_picture) ReleaseImageHandle(p);
  for (int f : {font_small, font_medium, font_large}) ReleaseKitHandle(f);

  // Clearing the run managers at the end as well as at construction stops the next scene from
  // seeing this run's effects, items or shake.
  Clear_run_managers();
  // The run's portraits go with it (title demonstrations start run after run).
  Effect_main& effects = Effect_main::Get_instance();
  for (int i = 0; i < kPortrait_count; ++i) {
    // Frees picture-table slots 19 to 43 and zeroes them.
    ReleaseImageHandle(effects.graph[kPortrait_first + i]);
    effects.graph[kPortrait_first + i] = 0;
  }
  if (!set.demo) Sound_control::Get_instance().Delete_bgm();
  replay.playing = false;
  // Unlike the -1 set at construction, this leaves replay frame 0 for the scenes that follow.
  Controller::Get_instance().replay_frame = 0;
}

// Runs on every update while the state is Next_stage. The pass with next_wait at 0 rebuilds the
// stage. Later passes wait for the background loads, then for Shot to be held (not needed in
// playback), then switch back to Play.
void STG_main::Next_stage() {
  Replay_main& replay = Replay_main::Get_instance();
  if (next_wait == 0) {
    SetAsyncLoading(1);
    const Player_obj& p = player->player;
    // clear_info keeps the cleared stage's values as they were before the bonus is added, and it
    // is zeroed again when play resumes.
    clear_info[0] = stage;
    clear_info[1] = p.power;
    clear_info[2] = p.graze;
    clear_info[3] = p.point_count;
    clear_info[4] = p.lives;
    const int32_t bonus = Stage_bonus(stage, p.graze, p.power, p.point_count, difficulty);
    // The bonus is added with unsigned arithmetic, so an overflowing sum wraps instead of being
    // undefined.
    player->player.score = static_cast<int32_t>(static_cast<uint32_t>(p.score) + static_cast<uint32_t>(bonus));
    if (!player->all_clear) player->Check_extend();

    if (talk) ReleaseKitHandle(talk->font);
    enemies.reset();
    boss.reset();
    background.reset();
    talk.reset();
    erase.reset();
    capture_full.reset();
    capture_area.reset();
    capture_slow.reset();

    // The stage is raised before the parts are rebuilt, so they are built for the new stage. The
    // player and the play rect carry over.
    stage += 1;
    player->Reset_stage();
    Build_stage_parts();
    Make_stage_captures();

    Item_main& items = Item_main::Get_instance();
    items.Reset();
    items.area = area.get();
    Effect_main& effects = Effect_main::Get_instance();
    // Items and effects belong to the whole process, so they are reset here and pointed at the
    // run's play rect again.
    effects.Reset();
    effects.play_rect = area.get();
    effects.field_w = field_w;
    effects.field_h = field_h;
    effects.Load_talk(stage);

    Sound_control& sound = Sound_control::Get_instance();
    sound.Stop_bgm();
    SCREEN_IMPACT::Get_instance().Stop();
    Game_spd::Get_instance().Reset();
    stage_frame = 0;
    talk_count = 0;
    gameover_timer = gameover_cursor = gameover_mode = 0;
    pause_mode = confirm_cursor = 0;
    Set_talk_frames();
    sound.se_gain = 255;
    sound.Delete_bgm();
    // Here in a demonstration too, unlike at the run's start.
    Preload_stage_music();
    SetAsyncLoading(0);
  }
  // Each waiting pass counts up in next_wait, which also keeps the rebuild above from running
  // again.
  if (pending_loads() != 0) {
    next_wait += 1;
    return;
  }
  const Controller& c = Controller::Get_instance();
  if (c.held[c.map[Key_id::Shot]] == 0 && !replay.playing) {
    next_wait += 1;
    return;
  }
  if (!practice && !replay.playing)
    SAVE_dat::Get_instance().data.stage_open[character][difficulty][stage - 1] = 1;
  capture_clear->request = 1;
  for (int& v : clear_info) v = 0;
  next_wait = 0;
  // Update_clear shows the wipe of the captured field from frame 101 until frame 160, then clears
  // stage_clear.
  clear_frame = 101;
  clear_step = 0;
  game_state = GAME_state::Play;
}
