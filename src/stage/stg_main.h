#pragma once
// The play object of one run: it owns every part of the run (player, enemies, boss, background,
// dialogue, erase circle, board, the play-field rectangle, the captures, texts and fonts) and keeps
// the run's state machine. Lifecycle: stg_main_lifecycle.cpp; one frame: stg_main_update.cpp;
// drawing: stg_main_draw.cpp; captures: stg_main_captures.cpp; pause: stg_main_pause.cpp; game
// over and continue: stg_main_gameover.cpp; stage and all clear: stg_main_clear.cpp; the hand-overs
// at the run's end: stg_main_run_end.cpp; collision: stg_main_collision.cpp.
#include <cstdint>
#include <functional>
#include <memory>

#include "bosses/boss_main.h"
#include "shell/replay_main.h"
#include "stage/capture_rect.h"
#include "stage/enemy_waves.h"
#include "stage/erase_effect.h"
#include "stage/game_board.h"
#include "stage/game_state.h"
#include "stage/play_keys.h"
#include "stage/play_rect.h"
#include "stage/player_control.h"
#include "backgrounds/stage_back.h"
#include "stage/talk_main.h"

// The score a cleared stage adds, in the game's mixed precision: P and the point factor in float,
// the bracket and its product in int32 (wrapping), the difficulty factor as a float product.
int32_t Stage_bonus(int stage, int graze, int power, int point_count, int difficulty);

class STG_main {
 public:
  // Takes everything from STG_set. pending_loads counts the background loads still to finish.
  explicit STG_main(std::function<int()> pending_loads = nullptr);
  ~STG_main();
  STG_main(const STG_main&) = delete;
  STG_main& operator=(const STG_main&) = delete;

  void Update();
  void Draw();
  void Next_stage();
  void Set_talk_frames();

  // One frame of play.
  void Update_play();
  void Find_target();
  void Record_input();
  void Start_stage_bgm();
  void Show_music_title();
  void Check_collision();

  // Pause, game over and the clear sequences.
  void Update_pause();
  void Update_gameover();
  void Update_clear();
  void Draw_pause();
  void Draw_gameover();
  void Draw_clear();
  // Continues the player has left.
  int Continues_left() const;

  void Draw_play();
  void Capture_full();
  void Capture_strips();
  void Capture_area();
  void Capture_slow();

  // The effect pool's pause flag as this frame's update left it, applied after the draw: a pause
  // opened or closed by this pass must not stop or start the effects within it (see Update).
  void After_draw();

  std::unique_ptr<Player_control> player;
  std::unique_ptr<Enemy_waves> enemies;
  std::unique_ptr<Boss_main> boss;
  std::unique_ptr<Stage_back> background;
  std::unique_ptr<Talk_main> talk;
  std::unique_ptr<Erase_effect> erase;
  std::unique_ptr<Game_board> board;
  std::unique_ptr<Play_rect> area;

  float field_x = 32.0f, field_y = 16.0f, field_w = 384.0f, field_h = 448.0f;
  int stage = 1;
  int difficulty = 0;
  int character = 0;
  int32_t seed = 0;
  int clear_picture[2] = {-1, -1};
  int stage_frame = 0;
  int run_frame = 0;
  int frame = 0;
  int clear_frame = 0;
  int clear_step = 0;
  int next_wait = 0;
  uint8_t stage_clear = 0;
  int music_frame = 100;
  int stage_end_frame[13] = {};
  uint8_t practice = 0;
  uint8_t extra = 0;
  uint8_t all_clear = 0;
  int strips[20];
  int font_small = -1, font_medium = -1, font_large = -1;
  std::unique_ptr<Capture_rect> capture_full, capture_area, capture_slow, capture_clear, capture_zoom;
  int game_state = GAME_state::Play;
  int prev_state = GAME_state::Play;
  int saved_state = GAME_state::Play;
  int talk_count = 0;
  wchar_t stop_text[4][6][64] = {};
  wchar_t gameover_text[6][7][64] = {};
  wchar_t replay_text[64] = {};
  wchar_t demo_text[64] = {};
  int clear_info[5] = {};
  int pause_cursor = 0, pause_timer = 0, pause_mode = 0, confirm_cursor = 0;
  int gameover_timer = 0, gameover_cursor = 0, gameover_mode = 0;
  uint8_t continued = 0;
  Replay_record record;
  uint8_t zoom_on = 0;
  int zoom_frame = 0;

  Hit_circle player_hit;  // handed to the boss every play frame
  // The counts of the recorded keys that the play reads (see Play_keys).
  Play_keys keys;
  // The effect pause flag to set after this pass's draw; -1 = none pending.
  int effect_pause_after_draw = -1;
  std::function<int()> pending_loads;

 private:
  // The per-stage parts, built at the start and again for every next stage.
  void Build_stage_parts();
  // The screen captures a stage takes anew (the stage-clear and zoom captures last the whole run).
  void Make_stage_captures();
  void Preload_stage_music();
  void Draw_caption();
  void Draw_boss_overlays();
  void Draw_quadrants();
  void Release_strips();
  // The run's end: the practice end in a practice run, else the result of a lost run.
  void End_run();
  void End_practice();
  // The results handed to the ranking (and to the ending after a won run).
  void Hand_over(bool won);
  void Draw_clear_panel(const wchar_t* title, int shown_difficulty);
  void Draw_stage_wipe();
  // The bits of the seven recorded keys this logic frame, from the controller.
  void Read_recorded_keys(bool (&held)[Key_id::kCount]) const;
};
