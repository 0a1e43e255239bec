// Building and ending a run, the next stage, restart and the hand-over, through the run harness.
#include <filesystem>

#include "platform/drawing_images.h"
#include "stage/effect_main.h"
#include "support/run_fixture.h"

namespace {

class LifecycleTest : public RunTest {
 protected:
  // Passes with the keys until the run's state is `state` (at most max passes).
  void Until_state(int state, const std::vector<int>& keys = {}, int max = 400) {
    // The loop stops early once the harness has no run or the state is reached; the assert reports
    // a miss.
    for (int i = 0; i < max && harness_->run() && harness_->run()->game_state != state; ++i) harness_->Pass(keys);
    ASSERT_TRUE(harness_->run() && harness_->run()->game_state == state) << "state " << state << " not reached";
  }
};

TEST(StageBonus, MixedPrecisionAsTheGameComputesIt) {
  struct Case {
    int stage, graze, power, point_count, difficulty;
    int32_t bonus;
  };
  const Case cases[] = {
      {1, 100, 39, 250, 1, 227798},
      {3, 850, 500, 1234, 3, 7308000},
      {5, 2400, 212, 9999, 2, 90430448},   // double precision would give 90,430,441
      {6, 5000, 500, 9999, 3, 159390016},  // double precision would give 159,390,000
      // Power 39 takes 3899 off, not 3900: the power term is float.
      {1, 0, 39, 100, 1, 103899},
      {1, 0, 0, 99, 0, 0},  // fewer than 100 points give no bonus
      {1, 300, 100, 450, 0, 448000},
      {2, 500, 250, 820, 2, 2640000},
      {1, 1234, 39, 999, 1, 2045691},     // the power term is -3899 in float
      {5, 2000, 500, 1500, 3, 15750001},  // the factor is 1.4000001f; in double it gives 15,750,000
  };
  // Each expected value is the result with the float terms the game uses; the comments give the
  // double result where it differs.
  for (const Case& c : cases)
    EXPECT_EQ(Stage_bonus(c.stage, c.graze, c.power, c.point_count, c.difficulty), c.bonus)
        << c.stage << " " << c.graze << " " << c.power << " " << c.point_count << " " << c.difficulty;
}

TEST_F(LifecycleTest, StartValuesOfThePlayer) {
  struct Case {
    const char* name;
    Run_params params;
    int lives, power;
  };
  Run_params practice1, practice4, extra, assist, plain;
  practice1.practice = practice4.practice = true;
  practice4.stage = 4;
  extra.stage = 7;
  extra.extra = true;
  extra.difficulty = 4;
  assist.assist = true;
  plain.difficulty = 2;
  const Case cases[] = {
      {"practice, stage 1", practice1, 9, 0}, {"practice, stage 4", practice4, 9, 500},
      {"extra", extra, 3, 200},  // difficulty 4 starts with 3               {"assist", assist, 9, 250},
      {"plain, difficulty 2", plain, 2, 0},
  };
  for (const Case& c : cases) {
    // Each case builds a new run with its own parameters.
    const STG_main& run = Ready_run(c.params);
    EXPECT_EQ(run.player->player.lives, c.lives) << c.name;
    EXPECT_EQ(run.player->player.power, c.power) << c.name;
  }
}

TEST_F(LifecycleTest, StageEndAndDialogueFramesFromTheBossTable) {
  struct Case {
    int stage, character;
    bool extra;
    int talk[3], end;
  };
  const Case cases[] = {
      {1, 0, false, {4399, 4401, 5400}, 4470}, {3, 0, false, {5999, 6001, 7000}, 6070},
      {3, 1, false, {5999, 6001, 7000}, 6070}, {6, 0, false, {2399, 3299, -1}, 3470},
      {7, 0, true, {5099, 8099, 8101}, 8170},  {7, 1, true, {4399, 6199, 6201}, 6270},
      {7, 2, true, {4399, 6199, 6201}, 6270},
  };
  for (const Case& c : cases) {
    Run_params params;
    params.stage = c.stage;
    params.character = c.character;
    params.extra = c.extra;
    // Extra runs use difficulty 5 and the rest difficulty 1.
    params.difficulty = c.extra ? 5 : 1;
    const STG_main& run = Ready_run(params);
    // Entries 10 to 12 hold the three dialogue frames, and the entry at the stage's own index
    // holds its end frame.
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(run.stage_end_frame[10 + k], c.talk[k]) << "stage " << c.stage << " character " << c.character;
    EXPECT_EQ(run.stage_end_frame[c.stage], c.end) << "stage " << c.stage << " character " << c.character;
  }
}

TEST_F(LifecycleTest, NextStageCarriesTheRunOverAndWaitsForTheShotKey) {
  Run_params params;
  params.difficulty = 2;
  STG_main* run = &Ready_run(params);
  Player_obj& p = run->player->player;
  p.score = 1000;
  p.lives = 1;
  p.bombs = 2;
  p.power = 212;
  p.graze = 2400;
  p.point_count = 2000;  // the bonus stays below the first extra life
  // One frame before the end, so the following passes end stage 1.
  run->stage_frame = run->stage_end_frame[1] - 1;
  Until_state(GAME_state::Next_stage);
  EXPECT_EQ(run->stage_clear, 1);
  // Without the shot key the new stage waits.
  for (int i = 0; i < 30; ++i) harness_->Pass();
  // The harness's current run is read again after the stage change instead of reusing the earlier
  // pointer.
  run = harness_->run();
  ASSERT_EQ(run->game_state, GAME_state::Next_stage);
  // Thirty passes without the shot key leave the stage waiting, with next_wait counting up.
  EXPECT_GE(run->next_wait, 29);
  EXPECT_EQ(run->stage, 2);
  Until_state(GAME_state::Play, {kKeyZ});
  const Player_obj& q = run->player->player;
  // The score gains exactly the bonus for stage 1's values; lives, bombs and power carry over,
  // while graze and point count start again.
  EXPECT_EQ(q.score, 1000 + Stage_bonus(1, 2400, 212, 2000, 2));
  EXPECT_EQ(q.lives, 1);
  EXPECT_EQ(q.bombs, 2);
  EXPECT_EQ(q.power, 212);
  EXPECT_EQ(q.graze, 0);
  EXPECT_EQ(q.point_count, 0);
  EXPECT_EQ(q.state, Player_state::Invincible);
  EXPECT_EQ(run->stage_frame, 0);
  EXPECT_EQ(run->clear_frame, 101);
  EXPECT_EQ(run->next_wait, 0);
  EXPECT_EQ(run->stage_end_frame[10], 5399);
  // With difficulty 2, index 1 marks stage 2 opened, following the same indexing as the last test.
  EXPECT_EQ(SAVE_dat::Get_instance().data.stage_open[0][2][1], 1);
  EXPECT_EQ(run->capture_clear->request, 0);
  EXPECT_NE(run->capture_clear->handle, -1) << "the new stage's first frame is captured at the end of its draw";
  EXPECT_NE(run->strips[19], -1);
}

TEST_F(LifecycleTest, APlaybackGoesOnToTheNextStageWithoutTheKeyAndOpensNoStage) {
  STG_main* run = &Ready_run(Run_params{});
  Replay_main& replay = Replay_main::Get_instance();
  replay.recording = false;
  replay.playing = true;
  run->stage_frame = run->stage_end_frame[1] - 1;
  Until_state(GAME_state::Next_stage);
  // With no keys at all, playback reaches Play within 20 passes.
  Until_state(GAME_state::Play, {}, 20);
  EXPECT_EQ(harness_->run()->stage, 2);
  // Playback leaves stage 2 unopened.
  EXPECT_EQ(SAVE_dat::Get_instance().data.stage_open[0][1][1], 0);
}

TEST_F(LifecycleTest, APracticeRunEndsInAnAllClear) {
  Run_params params;
  params.practice = true;
  params.stage = 2;
  STG_main& run = Ready_run(params);
  // A practice run ends in an all clear; the next stage's step is only met by runs of stages 1..5.
  run.stage_frame = run.stage_end_frame[2] - 1;
  // One pass reaches the practice stage's end frame.
  harness_->Pass();
  EXPECT_EQ(run.all_clear, 1);
  EXPECT_EQ(run.stage_clear, 0);
}

TEST_F(LifecycleTest, RestartRebuildsFromTheChosenStageWithADateSeed) {
  Run_params params;
  params.date = DateTimeRecord{2024, 5, 6, 7, 8, 9};
  STG_main& run = Ready_run(params);
  run.stage = 2;  // as if the run had gone on to stage 2
  // The room mode and header seed are set here so the test can show a restart leaves both alone.
  STG_set::Get_instance().replay_room_mode = 7;
  Replay_main::Get_instance().header.seed = 55;
  run.game_state = GAME_state::Restart;
  harness_->Pass();
  const STG_main* again = harness_->run();
  ASSERT_NE(again, nullptr);
  // The new seed comes from the run's date, not from the header's 55, and both the settings and
  // the new run hold it.
  EXPECT_EQ(STG_set::Get_instance().seed, 1465532416);
  EXPECT_EQ(again->seed, 1465532416);
  // The rebuild starts again from the run's chosen stage 1, not from the stage it had reached.
  EXPECT_EQ(again->stage, 1);
  EXPECT_EQ(again->game_state, GAME_state::Play);
  EXPECT_EQ(again->frame, 0) << "the new run has not been updated yet";
  EXPECT_EQ(STG_set::Get_instance().replay_room_mode, 7) << "a restart writes no replay header";
  EXPECT_EQ(Replay_main::Get_instance().header.seed, 55);
}

TEST_F(LifecycleTest, HandOverSavesOnlyForTheTitleAndTheExit) {
  struct Case {
    int state;
    Scene_id next;
    bool saves;
  };
  const Case cases[] = {
      {GAME_state::To_title, Scene_id::Menu, true},        {GAME_state::To_exit, Scene_id::Exit, true},
      {GAME_state::To_result, Scene_id::Result, false},    {GAME_state::To_ending, Scene_id::ED_main, false},
      {GAME_state::To_replay_room, Scene_id::ReplayRoom, false},
  };
  for (const Case& c : cases) {
    // The save file is removed first, so its existence afterwards shows whether this hand-over
    // wrote it.
    std::filesystem::remove(SAVE_dat::kSave_path);
    STG_main& run = Ready_run(Run_params{});
    run.game_state = c.state;
    const int frame = run.frame;
    // The first pass only saves or not, updating nothing of the run; the second pass hands over to
    // the next scene.
    harness_->Pass();
    EXPECT_EQ(harness_->run()->frame, frame) << "nothing of the run is updated";
    EXPECT_EQ(std::filesystem::exists(SAVE_dat::kSave_path), c.saves) << c.state;
    harness_->Pass();
    EXPECT_EQ(harness_->handed_over_to, c.next) << c.state;
  }
}

TEST_F(LifecycleTest, TheEndOfARunFillsTheReplayHeaderOnlyForARecordedUnbrokenRun) {
  struct Case {
    const char* name;
    bool recording, continued, assist, playing, clear_main, clear_extra;
    int room_mode, header_stage;
  };
  // A filled header sets room mode 1 and stage 1, 0 for an all clear or 8 for an extra clear.
  // Every other case leaves room mode 2 and the stage at -1.
  const Case cases[] = {
      {"recorded", true, false, false, false, false, false, 1, 1},
      {"recorded, all clear", true, false, false, false, true, false, 1, 0},
      {"recorded, extra clear", true, false, false, false, false, true, 1, 8},
      {"continued", true, true, false, false, false, false, 2, -1},
      {"assist", true, false, true, false, false, false, 2, -1},
      {"not recorded", false, false, false, false, false, false, 2, -1},
      // A playback after a recorded run: the stale recording flag must not touch the header.
      {"played back", true, false, false, true, false, false, 2, -1},
  };
  for (const Case& c : cases) {
    Run_params params;
    params.assist = c.assist;
    params.seed = 4242;
    STG_main& run = Ready_run(params);
    Replay_main& replay = Replay_main::Get_instance();
    replay.header = Replay_header{};
    // A stage of -1 marks a header the run's end did not touch.
    replay.header.stage = -1;
    replay.recording = c.recording;
    replay.playing = c.playing;
    run.continued = c.continued;
    run.player->player.score = 777;
    STG_set::Get_instance().clear_main = c.clear_main;
    STG_set::Get_instance().clear_extra = c.clear_extra;
    // Destroying the harness ends the run, which is when the header and room mode are written.
    harness_.reset();
    EXPECT_EQ(STG_set::Get_instance().replay_room_mode, c.room_mode) << c.name;
    EXPECT_EQ(replay.header.stage, c.header_stage) << c.name;
    EXPECT_EQ(replay.header.seed, c.header_stage == -1 ? 0 : 4242) << c.name;
    EXPECT_EQ(replay.header.score, c.header_stage == -1 ? 0 : 777) << c.name;
    EXPECT_FALSE(replay.playing);
  }
}

TEST_F(LifecycleTest, ARunReleasesEveryHandleItMadeAndNoOther) {
  const int live_before = ImageTable().Live();
  const int double_before = ImageTable().DoubleReleases();
  STG_main& run = Ready_run(Run_params{});
  for (int i = 0; i < 50; ++i) harness_->Pass({kKeyZ});
  EXPECT_GT(ImageTable().Live(), live_before) << "the run loaded its pictures";
  // No clear capture was made, so the strips were never created.
  EXPECT_EQ(run.strips[0], -1);
  run.game_state = GAME_state::To_title;
  harness_->Pass();
  harness_->Pass();  // the scene changes: the run ends before any clear
  ASSERT_EQ(harness_->handed_over_to, Scene_id::Menu);
  EXPECT_EQ(ImageTable().Live(), live_before);
  EXPECT_EQ(ImageTable().DoubleReleases(), double_before);
  const Effect_main& effects = Effect_main::Get_instance();
  // Entries 19 to 43 of the effect graphics are 0 once the run has ended.
  for (int i = 19; i < 44; ++i) EXPECT_EQ(effects.graph[i], 0) << "portrait " << i;
}

// Stage after stage to the ending: each stage's timer is moved to its last frame, so the run
// clears, builds the next stage, waits for the shot key and goes on; stage 6 ends in the all clear.
TEST_F(LifecycleTest, ARunGoesStageAfterStageToTheEnding) {
  Ready_run(Run_params{});
  int stage = 0;
  for (int i = 0; i < 5000 && harness_->handed_over_to == Scene_id::None; ++i) {
    STG_main* run = harness_->run();
    // Each stage is acted on once, when it is in Play with clear_frame 0, by moving its timer to
    // one frame before its end.
    if (run && run->stage != stage && run->game_state == GAME_state::Play && run->clear_frame == 0) {
      stage = run->stage;
      run->stage_frame = run->stage_end_frame[stage] - 1;
    }
    // The shot key goes down every other pass: the next stage waits for it held, the all clear
    // for it pressed.
    harness_->Pass(i % 2 ? std::vector<int>{} : std::vector<int>{kKeyZ});
  }
  // Stage 6 is the last stage reached, and its all clear hands over to the ending.
  EXPECT_EQ(stage, 6);
  EXPECT_EQ(harness_->handed_over_to, Scene_id::ED_main);
  EXPECT_TRUE(STG_set::Get_instance().clear_main);
  EXPECT_EQ(STG_set::Get_instance().replay_room_mode, 1);
  EXPECT_EQ(Replay_main::Get_instance().header.stage, 0) << "an all clear is stored as stage 0";
  // Index s stands for stage s + 1, so stages 2 to 6 must all be opened.
  for (int s = 1; s < 6; ++s) EXPECT_EQ(SAVE_dat::Get_instance().data.stage_open[0][1][s], 1) << s + 1;
}

}  // namespace
