// Pause, game over with continue, the stage clear and the all clear, on runs built by the run
// harness: menu keys and their waits, the hand-overs and their result fields, the bonus, the fades.
#include <filesystem>
#include <map>

#include "platform/text.h"
#include "stage/stg_menu.h"
#include "support/run_fixture.h"

namespace {

class RunSequenceTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Reset_results();
  }
  static void Reset_results() {
    STG_set& set = STG_set::Get_instance();
    set.clear_main = set.clear_top = set.clear_extra = set.continued = set.rank_entry = false;
    set.rank_stage = -1;
  }
  // The controller's count of one key; every other key up.
  static void Hold(int key, int count) {
    Controller& c = Controller::Get_instance();
    for (int& h : c.held) h = 0;
    if (key >= 0) c.held[c.map[key]] = count;
  }
  static void Release() { Hold(-1, 0); }
  // Draws from here on are recorded (runs driven by the harness record none).
  static void Record_draws() {
    headless::RecordDraws(true);
    headless::ClearDrawCalls();
  }
  void TearDown() override {
    headless::RecordDraws(false);
    RunTest::TearDown();
  }
  static bool Requested(Se_id id) { return Sound_control::Get_instance().se[static_cast<int>(id)].request == 1; }
  static void Clear_sounds() {
    for (Se_slot& s : Sound_control::Get_instance().se) s.request = 0;
  }
  static void Open_pause(STG_main& run, int cursor) {
    run.game_state = GAME_state::Pause;
    run.saved_state = GAME_state::Play;
    run.pause_timer = 20;
    run.pause_mode = 0;
    run.pause_cursor = cursor;
  }
  static void Open_gameover(STG_main& run) {
    run.game_state = GAME_state::Game_over;
    run.saved_state = GAME_state::Play;
    run.gameover_timer = run.gameover_cursor = run.gameover_mode = 0;
  }
  // The texts drawn with the menu font, in order.
  static std::vector<std::wstring> Menu_lines(const STG_main& run) {
    std::vector<std::wstring> out;
    for (const auto& c : headless::DrawCalls())
      if (c.op == "DrawTextWithFont" && c.handle == run.font_medium && c.text != L"[" && c.text != L"]")
        out.push_back(c.text);
    return out;
  }
};

TEST_F(RunSequenceTest, ThePauseMenuActsFromItsTwentyFirstUpdateAndWraps) {
  STG_main& run = Ready_run();
  Open_pause(run, 0);
  run.pause_timer = 0;
  Hold(Key_id::Up, 1);
  for (int i = 1; i <= 20; ++i) {
    run.Update_pause();
    ASSERT_EQ(run.pause_cursor, 0) << "update " << i;
  }
  EXPECT_EQ(run.pause_timer, 20);
  Clear_sounds();
  run.Update_pause();
  EXPECT_EQ(run.pause_cursor, 3) << "up from the first item wraps to the last";
  EXPECT_TRUE(Requested(Se_id::Cursor_00));
  Hold(Key_id::Down, 1);
  run.Update_pause();
  EXPECT_EQ(run.pause_cursor, 0) << "down from the last wraps to the first";

  // A held key repeats every 10 frames past 20; shot never repeats; bomb does nothing.
  struct Case {
    int key, count;
    bool acts;
  };
  const Case cases[] = {{Key_id::Down, 2, false},  {Key_id::Down, 20, false}, {Key_id::Down, 21, false},
                        {Key_id::Down, 30, true},  {Key_id::Down, 35, false}, {Key_id::Down, 40, true},
                        {Key_id::Shot, 30, false}, {Key_id::Bomb, 1, false}};
  for (const Case& c : cases) {
    Open_pause(run, 1);
    Hold(c.key, c.count);
    run.Update_pause();
    const bool acted = run.pause_cursor != 1 || run.pause_mode != 0 || run.game_state != GAME_state::Pause;
    EXPECT_EQ(acted, c.acts) << "key " << c.key << " count " << c.count;
  }
}

TEST_F(RunSequenceTest, ResumeReturnsToTheSavedStateAndResumesTheMusicOnlyOnceItHasStarted) {
  STG_main& run = Ready_run();
  Sound_control& sound = Sound_control::Get_instance();
  for (int frame : {50, 100}) {
    sound.Pause_bgm();
    sound.current_bgm = static_cast<int>(Bgm_id::Stage1);
    run.stage_frame = frame;
    Open_pause(run, 0);
    run.saved_state = GAME_state::Talk;
    Hold(Key_id::Shot, 1);
    run.Update_pause();
    EXPECT_EQ(run.game_state, GAME_state::Talk);
    EXPECT_EQ(sound.Is_bgm_playing(), frame >= 100) << "stage frame " << frame;
  }
  Release();
}

// Restart, title and quit ask first; "no" goes back to the menu, which waits its 20 updates again.
TEST_F(RunSequenceTest, LeavingThePauseNeedsAYesAndANoReturnsToTheWaitingMenu) {
  STG_main& run = Ready_run();
  const int leave[4] = {0, GAME_state::Restart, GAME_state::To_title, GAME_state::To_exit};
  for (int item = 1; item <= 3; ++item) {
    Open_pause(run, item);
    Hold(Key_id::Shot, 1);
    run.Update_pause();
    ASSERT_EQ(run.pause_mode, 1);
    EXPECT_EQ(run.confirm_cursor, 1) << "the confirmation opens on no";
    EXPECT_EQ(run.pause_timer, 1);
    for (int i = 0; i < 19; ++i) run.Update_pause();  // the shot count stays 1: still waiting
    ASSERT_EQ(run.pause_mode, 1);
    run.Update_pause();
    EXPECT_EQ(run.pause_mode, 0) << "no";
    EXPECT_EQ(run.pause_timer, 1);
    EXPECT_EQ(run.game_state, GAME_state::Pause);

    run.pause_timer = 20;
    run.Update_pause();
    run.pause_timer = 20;
    Hold(Key_id::Up, 1);
    run.Update_pause();
    EXPECT_EQ(run.confirm_cursor, 0);
    Hold(Key_id::Shot, 1);
    run.Update_pause();
    EXPECT_EQ(run.game_state, leave[item]) << "item " << item;
    EXPECT_EQ(run.pause_timer, 0) << "nothing more that frame";
  }
  Release();
}

TEST_F(RunSequenceTest, ThePauseScreenBlursTheFieldWhileTheMenuFadesInAndFramesTheChosenLine) {
  STG_main& run = Ready_run();
  harness_->Pass();
  run.capture_full->Grab();
  run.capture_area->Grab();
  Open_pause(run, 2);
  run.pause_timer = 10;
  Record_draws();
  run.Draw_pause();
  const auto& calls = headless::DrawCalls();
  std::vector<double> blur;
  for (const auto& c : calls)
    if (c.op == "ApplyImageFilter" && c.handle == run.capture_area->handle) blur = c.args;
  EXPECT_EQ(blur, (std::vector<double>{1, 8, 20}));
  EXPECT_EQ(Menu_lines(run), (std::vector<std::wstring>(run.stop_text[0], run.stop_text[0] + 4)));
  const int half = MeasureTextWithFont(run.font_medium, run.stop_text[0][2]) / 2;
  int frames = 0;
  for (const auto& c : calls) {
    if (c.op != "DrawTextWithFont") continue;
    EXPECT_EQ(c.blend_param, 127) << "10 x 12.75";
    if (c.text == L"[") {
      EXPECT_EQ(c.args, (std::vector<double>{double(224 - half - 15), 176, 0xFFFFFF}));
    }
    if (c.text == L"]") {
      EXPECT_EQ(c.args, (std::vector<double>{double(224 + half + 5), 176, 0xFFFFFF}));
    }
    frames += c.text == L"[" || c.text == L"]";
  }
  EXPECT_EQ(frames, 2);
  // Done fading: no more blur. The title confirmation shows its five lines, no framed.
  run.pause_timer = 20;
  run.pause_mode = 1;
  run.confirm_cursor = 1;
  Record_draws();
  run.Draw_pause();
  for (const auto& c : headless::DrawCalls()) EXPECT_NE(c.op, "ApplyImageFilter");
  EXPECT_EQ(Menu_lines(run), (std::vector<std::wstring>(run.stop_text[2], run.stop_text[2] + 5)));
}

// What the game-over screen shows and what the shot key does there, by run.
TEST_F(RunSequenceTest, TheGameOverScreenByRun) {
  struct Case {
    const char* name;
    int continues;
    bool extra, practice, playing;
    int block;  // the block shown, -1 none
    int state;  // after the shot key on the 72nd update
  };
  const Case cases[] = {
      {"continues left", 3, false, false, false, 0, GAME_state::Play},
      {"no continue left", 0, false, false, false, 3, GAME_state::To_result},
      {"extra", 3, true, false, false, 1, GAME_state::To_result},
      {"practice", 3, false, true, false, 2, GAME_state::To_replay_room},
      {"playback", 3, false, false, true, -1, GAME_state::To_title},
  };
  for (const Case& c : cases) {
    Run_params params;
    params.extra = c.extra;
    params.practice = c.practice;
    params.stage = c.extra ? 7 : 2;
    params.difficulty = c.extra ? 5 : 1;
    STG_main& run = Ready_run(params);
    run.player->player.continues = c.continues;
    Replay_main::Get_instance().playing = c.playing;
    Open_gameover(run);
    Hold(Key_id::Shot, 1);
    for (int i = 1; i <= 71; ++i) run.Update_gameover();
    ASSERT_EQ(run.game_state, GAME_state::Game_over) << c.name << ": waits 71 updates";
    Record_draws();
    run.Draw_gameover();
    const auto lines = Menu_lines(run);
    if (c.block < 0) {
      EXPECT_TRUE(lines.empty()) << c.name;
    } else {
      ASSERT_EQ(lines.size(), 7u) << c.name;
      EXPECT_EQ(lines[2], run.gameover_text[c.block][2]) << c.name;
    }
    run.Update_gameover();
    EXPECT_EQ(run.game_state, c.state) << c.name;
    if (c.state == GAME_state::To_result) {
      const STG_set& set = STG_set::Get_instance();
      EXPECT_EQ(set.rank_stage, params.stage) << c.name << ": a lost run";
      EXPECT_TRUE(set.rank_entry);
      EXPECT_FALSE(set.clear_extra);
    }
    Replay_main::Get_instance().playing = false;
  }
  Release();
}

// Giving up asks first; its "no" goes back to the question, which waits 70 updates again.
TEST_F(RunSequenceTest, GivingUpNeedsAYesAfterItsOwnWait) {
  STG_main& run = Ready_run();
  Open_gameover(run);
  run.gameover_timer = 71;
  Hold(Key_id::Down, 1);
  run.Update_gameover();
  EXPECT_EQ(run.gameover_cursor, 1);
  Hold(Key_id::Shot, 1);
  run.Update_gameover();
  ASSERT_EQ(run.gameover_mode, 1);
  EXPECT_EQ(run.gameover_cursor, 1) << "the confirmation opens on no";
  for (int i = 0; i < 70; ++i) run.Update_gameover();
  EXPECT_EQ(run.gameover_mode, 1) << "still waiting";
  run.Update_gameover();
  EXPECT_EQ(run.gameover_mode, 0) << "no: back to the question";
  EXPECT_EQ(run.gameover_cursor, 0);
  run.gameover_timer = 71;
  run.gameover_mode = 1;
  run.gameover_cursor = 1;
  Hold(Key_id::Up, 1);
  run.Update_gameover();
  EXPECT_EQ(run.gameover_cursor, 0);
  Hold(Key_id::Shot, 1);
  run.Update_gameover();
  EXPECT_EQ(run.game_state, GAME_state::To_result);
  Release();
}

// The last life lost, the continue taken once the game-over screen takes keys: play goes on from
// where it stopped, with the player restored under a bomb of its own, the extends given so far kept, and
// nothing more recorded.
TEST_F(RunSequenceTest, AContinueRestoresThePlayerAndEndsTheRecording) {
  STG_main* run = &Ready_run();
  for (int i = 0; i < 30; ++i) harness_->Pass({kKeyZ});
  Player_control& pc = *run->player;
  Player_obj& p = pc.player;
  p.score = 123450;
  p.lives = 0;
  p.power = 37;
  p.bombs = 0;
  p.point_count = 44;
  p.graze = 55;
  pc.extend_count = 2;
  pc.game_over = 1;
  p.state = Player_state::Game_over;
  harness_->Pass();
  ASSERT_EQ(run->game_state, GAME_state::Game_over);
  const size_t records = Replay_main::Get_instance().record.size();
  harness_->Pass();
  // The wait itself is the game-over table's; each waiting frame blurs the field again.
  run->gameover_timer = 71;
  harness_->Pass({kKeyZ});
  EXPECT_EQ(run->game_state, GAME_state::Play);
  EXPECT_EQ(run->continued, 1);
  EXPECT_TRUE(STG_set::Get_instance().continued);
  EXPECT_EQ(run->gameover_mode, 1);
  EXPECT_EQ(run->gameover_cursor, 1);
  EXPECT_EQ(p.continues, 2);
  EXPECT_EQ(pc.game_over, 0);
  harness_->Pass();
  EXPECT_EQ(p.state, Player_state::Bombing) << "the ship comes back under a bomb";
  EXPECT_EQ(p.lives, 2);
  EXPECT_EQ(p.power, 500);
  EXPECT_EQ(p.score, 0);
  EXPECT_EQ(p.point_count, 0);
  EXPECT_EQ(p.graze, 0);
  EXPECT_EQ(p.bombs, pc.constants->bomb_stock) << "the bomb it starts with is not taken from the stock";
  EXPECT_EQ(pc.extend_count, 2) << "the extends already given stay given";
  for (int i = 0; i < 30; ++i) harness_->Pass({kKeyZ, kKeyLeft});
  EXPECT_EQ(p.lives, 2);
  EXPECT_EQ(Replay_main::Get_instance().record.size(), records) << "a continued run records nothing more";
}

TEST_F(RunSequenceTest, TheStageClearCapturesFadesTheMusicAndPassesThroughTheNextStage) {
  STG_main* run = &Ready_run();
  Sound_control& sound = Sound_control::Get_instance();
  run->stage_frame = run->stage_end_frame[1] - 1;
  harness_->Pass();
  ASSERT_EQ(run->stage_clear, 1);
  EXPECT_EQ(run->clear_frame, 1);
  EXPECT_NE(run->strips[0], -1) << "the field is cut into strips at the end of the clear's first frame";
  std::map<int, int> fade = {{0, sound.bgm_fade}};
  for (int i = 0; i < 2000; ++i) {
    run = harness_->run();
    const int t = run->clear_frame, before = run->game_state;
    if (before == GAME_state::Next_stage) {
      harness_->Pass({kKeyZ});
      if (run->game_state == GAME_state::Play) {
        EXPECT_EQ(run->clear_frame, 101);
      }
      continue;
    }
    harness_->Pass();
    fade[t] = sound.bgm_fade;
    if (t == 100) {
      EXPECT_EQ(run->game_state, GAME_state::Next_stage);
      EXPECT_EQ(run->clear_frame, 101);
    }
    if (!run->stage_clear) {
      EXPECT_EQ(t, 200);
      EXPECT_EQ(run->clear_frame, 0);
      break;
    }
  }
  EXPECT_EQ(run->stage, 2);
  EXPECT_EQ(run->stage_clear, 0);
  const std::map<int, int> expected = {{0, 255}, {50, 127}, {100, 0}, {150, 127}, {200, 254}};
  for (const auto& [t, value] : expected) EXPECT_EQ(fade[t], value) << "t " << t;
}

TEST_F(RunSequenceTest, TheWipeSplitsTheStripsUpAndDown) {
  STG_main& run = Ready_run();
  run.capture_clear->request = 1;
  harness_->Pass();
  run.stage_clear = 1;
  struct Case {
    int t, shift;  // strips move by (speed x shift)
    bool backdrop;
  };
  for (const Case& c : {Case{50, 50, true}, Case{150, 50, false}}) {
    run.clear_frame = c.t;
    Record_draws();
    run.Draw_clear();
    std::map<int, double> y;
    bool backdrop = false;
    for (const auto& d : headless::DrawCalls()) {
      if (d.op != "DrawImageAt") continue;
      EXPECT_EQ(d.clip[2], 416);
      if (d.handle == run.clear_picture[1]) backdrop = true;
      for (int k = 0; k < 20; ++k)
        if (d.handle == run.strips[k]) y[k] = d.args[1];
    }
    EXPECT_EQ(backdrop, c.backdrop) << c.t;
    const double y1 = run.area->y1;
    EXPECT_EQ(y[0], y1 - 6 * c.shift);
    EXPECT_EQ(y[9], y1 - 15 * c.shift);
    EXPECT_EQ(y[10], y1 + 6 * c.shift);
    EXPECT_EQ(y[19], y1 + 15 * c.shift);
  }
  run.stage_clear = 0;
}

// Stage 6 ends in the all clear: the bonus, then a life into 10,000,000 points every 60 frames, the
// shot key, and 300 frames of fade to the ending. The bonus leaves the score below the first extend;
// the first life turned into points crosses it and gives a life back, which is turned into points in
// turn; the later conversions cross 20, 30 and 40 million and give nothing, as the player by then
// holds the all-clear flag.
TEST_F(RunSequenceTest, TheAllClearTurnsLivesIntoPointsThenWaitsForTheShotKeyAndHandsOver) {
  Run_params params;
  params.stage = 6;
  STG_main* run = &Ready_run(params);
  Player_control& pc = *run->player;
  Player_obj& p = pc.player;
  p.lives = 3;
  p.score = 1000;
  p.power = 250;
  p.graze = 500;
  p.point_count = 820;
  pc.extend_count = 0;
  run->stage_frame = run->stage_end_frame[6] - 1;
  harness_->Pass();
  ASSERT_EQ(run->all_clear, 1);
  const int32_t after_bonus = 1000 + Stage_bonus(6, 500, 250, 820, 1);
  ASSERT_LT(after_bonus, 10000000);
  EXPECT_EQ(run->clear_info[0], 6);
  EXPECT_EQ(run->clear_info[4], 3);
  EXPECT_EQ(p.score, after_bonus + 10000000) << "the first life goes on the first frame";
  EXPECT_EQ(p.lives, 3) << "and crosses the first extend, which gives it back";
  EXPECT_EQ(pc.extend_count, 1);
  std::vector<int> converted_at = {0};
  for (int i = 0; i < 300 && run->clear_step == 0; ++i) {
    const int t = run->clear_frame, lives = p.lives;
    harness_->Pass();
    if (p.lives != lives) converted_at.push_back(t);
  }
  EXPECT_EQ(converted_at, (std::vector<int>{0, 60, 120, 180}));
  EXPECT_EQ(p.score, after_bonus + 40000000);
  EXPECT_EQ(pc.extend_count, 1) << "no later conversion extends";
  EXPECT_EQ(run->clear_step, 1);
  for (int i = 0; i < 10; ++i) harness_->Pass();
  EXPECT_EQ(run->clear_step, 1) << "waits for the shot key";
  harness_->Pass({kKeyZ});
  EXPECT_EQ(run->clear_step, 2);
  EXPECT_EQ(run->clear_info[0], 0);
  int passes = 0;
  while (run->game_state == GAME_state::Play && passes < 400) {
    harness_->Pass();
    ++passes;
  }
  EXPECT_EQ(passes, 300) << "t counts 1..300";
  EXPECT_EQ(run->game_state, GAME_state::To_ending);
  const STG_set& set = STG_set::Get_instance();
  EXPECT_EQ(set.rank_stage, 0);
  EXPECT_TRUE(set.clear_main);
  EXPECT_FALSE(set.clear_top);
  for (int i = 0; i < 3; ++i) harness_->Pass();
  EXPECT_EQ(harness_->handed_over_to, Scene_id::ED_main);
}

// The all clear's first frame: an extra run counts as stage 1 on its difficulty less four; a
// practice run keeps its lives and waits for the shot key at once. On this frame the extend check
// still runs: a bonus that crosses 10,000,000 extends, and so does the first life turned into points.
TEST_F(RunSequenceTest, TheAllClearsFirstFrameByRun) {
  struct Case {
    const char* name;
    int stage, difficulty;
    bool extra, practice;
    int32_t score_before;
    int bonus_stage, bonus_difficulty, lives_after, step_after, extends;
  };
  const Case cases[] = {
      {"stage 6", 6, 2, false, false, 0, 6, 2, 2, 0, 1},  // the conversion crosses 10,000,000
      {"extra", 7, 6, true, false, 0, 1, 2, 2, 0, 1},
      {"practice", 3, 1, false, true, 0, 3, 1, 2, 1, 0},
      // The bonus itself crosses 10,000,000: a life for it; on stage 6 the conversion then crosses
      // 20,000,000 for a second (one threshold a check).
      {"practice over the first extend", 3, 1, false, true, 9000000, 3, 1, 3, 1, 1},
      {"stage 6 over two extends", 6, 2, false, false, 9000000, 6, 2, 3, 0, 2},
  };
  for (const Case& c : cases) {
    Run_params params;
    params.stage = c.stage;
    params.difficulty = c.difficulty;
    params.extra = c.extra;
    params.practice = c.practice;
    STG_main& run = Ready_run(params);
    Player_control& pc = *run.player;
    Player_obj& p = pc.player;
    p.lives = 2;
    p.score = c.score_before;
    p.power = 39;
    p.graze = 1234;
    p.point_count = 999;
    pc.extend_count = 0;
    run.all_clear = 1;
    run.Update_clear();
    const int32_t bonus = Stage_bonus(c.bonus_stage, 1234, 39, 999, c.bonus_difficulty);
    EXPECT_EQ(run.clear_info[0], c.bonus_stage) << c.name;
    EXPECT_EQ(p.lives, c.lives_after) << c.name;
    EXPECT_EQ(pc.extend_count, c.extends) << c.name;
    EXPECT_EQ(p.score, c.score_before + bonus + (c.practice ? 0 : 10000000)) << c.name;
    EXPECT_EQ(run.clear_step, c.step_after) << c.name;
    EXPECT_EQ(run.clear_frame, 1) << c.name;
  }
}

// The hand-over of a won run: from the end of the all clear, or from a game over during it (the
// last stage was cleared, so it counts as won, the extra stage included).
TEST_F(RunSequenceTest, AWonRunHandsOverItsResults) {
  struct Case {
    const char* name;
    int stage, difficulty;
    bool extra, recording, continued, by_game_over;
    int state, rank_stage;
    bool clear_main, clear_top, clear_extra;
  };
  const Case cases[] = {
      {"top difficulty", 6, 3, false, true, false, false, GAME_state::To_ending, 0, true, true, false},
      {"continued", 6, 3, false, true, true, false, GAME_state::To_ending, 0, false, false, false},
      {"not recorded", 6, 1, false, false, false, false, GAME_state::To_ending, 0, false, false, false},
      {"extra", 7, 5, true, true, false, false, GAME_state::To_result, 8, false, false, true},
      {"game over at stage 6", 6, 1, false, true, false, true, GAME_state::To_ending, 0, true, false, false},
      {"game over in the extra", 7, 5, true, true, false, true, GAME_state::To_result, 8, false, false, true},
  };
  for (const Case& c : cases) {
    Reset_results();
    Run_params params;
    params.stage = c.stage;
    params.difficulty = c.difficulty;
    params.extra = c.extra;
    STG_main& run = Ready_run(params);
    Replay_main::Get_instance().recording = c.recording;
    run.continued = c.continued;
    run.all_clear = 1;
    run.player->player.score = 5000;
    if (c.by_game_over) {
      Open_gameover(run);
      run.gameover_timer = 71;
      run.Update_gameover();
    } else {
      run.clear_step = 2;
      run.clear_frame = 300;
      run.Update_clear();
    }
    const STG_set& set = STG_set::Get_instance();
    EXPECT_EQ(run.game_state, c.state) << c.name;
    EXPECT_EQ(set.rank_stage, c.rank_stage) << c.name;
    EXPECT_EQ(set.rank_score, 5000) << c.name;
    EXPECT_TRUE(set.rank_entry) << c.name;
    EXPECT_EQ(set.clear_main, c.clear_main) << c.name;
    EXPECT_EQ(set.clear_top, c.clear_top) << c.name;
    EXPECT_EQ(set.clear_extra, c.clear_extra) << c.name;
  }
}

TEST_F(RunSequenceTest, APracticeRunSavesItsBestWhenReachedOrBeaten) {
  struct Case {
    int32_t best, score, saved_best;
    bool writes;
  };
  for (const Case& c : {Case{100000, 150000, 150000, true}, Case{100000, 100000, 100000, true},
                        Case{100000, 99999, 100000, false}}) {
    Run_params params;
    params.practice = true;
    params.stage = 2;
    params.character = 1;
    params.difficulty = 2;
    STG_main& run = Ready_run(params);
    std::filesystem::remove(SAVE_dat::kSave_path);
    SAVE_dat::Get_instance().data.practice_best[1][2][2] = c.best;
    run.player->player.score = c.score;
    run.all_clear = 1;
    run.clear_step = 2;
    run.clear_frame = 300;
    run.Update_clear();
    EXPECT_EQ(run.game_state, GAME_state::To_replay_room);
    EXPECT_EQ(SAVE_dat::Get_instance().data.practice_best[1][2][2], c.saved_best) << c.score;
    EXPECT_EQ(std::filesystem::exists(SAVE_dat::kSave_path), c.writes) << c.score;
    EXPECT_EQ(STG_set::Get_instance().ending, 1);
    EXPECT_FALSE(STG_set::Get_instance().rank_entry);
  }
}

TEST_F(RunSequenceTest, AGameOverLineTakesOneNumberAndNothingElse) {
  struct Case {
    const wchar_t* line;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {L"残り %d 回", L"残り 3 回"}, {L"%s%n%d", L"%s%n3"},  {L"%d and %d", L"3 and %d"},
      {L"100%% %d", L"100% 3"},    {L"%%d %d", L"%d 3"},    {L"50%", L"50%"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(Stg_menu::Format_count_line(c.line, 3), c.shown) << c.line;

  STG_main& run = Ready_run();
  run.player->player.continues = 3;
  std::wcscpy(run.gameover_text[0][2], L"%s%n%d");
  Open_gameover(run);
  run.gameover_timer = 30;
  Record_draws();
  run.Draw_gameover();
  const auto lines = Menu_lines(run);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], L"%s%n3");
}

}  // namespace
