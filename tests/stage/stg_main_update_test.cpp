// One frame of the run: slow motion, the stage timer, the triggers, replay recording, the events of
// stage frame 100, the homing target and the end of a demonstration.
#include <algorithm>
#include <tuple>

#include "stage/effect_main.h"
#include "support/run_fixture.h"

namespace {

// Adds two helpers to the run fixture: one sets the pause key's held count, and one searches the
// effect pool for a live effect of a given kind.
class UpdateTest : public RunTest {
 protected:
  // Only the pause key's count is written and the other keys keep theirs. The count matters: the
  // playback test expects a count of 1 to act and a count of 2 not to.
  static void Hold_pause(int count) {
    Controller& c = Controller::Get_instance();
    c.held[c.map[Key_id::Pause]] = count;
  }
  static bool Effect_live(int kind) {
    const Effect_main& fx = Effect_main::Get_instance();
    // The loop runs up to and including effect_top, so effect_top is the index of the last slot in
    // use, not a count of slots.
    for (int i = 0; i <= fx.effect_top; ++i)
      if (fx.effects[i]->live && fx.effects[i]->kind == kind) return true;
    return false;
  }
};

// With slow on and counter at 149, the test expects the next pass to be skipped. Only the global
// frame advances; run_frame, the stage timer, the ship, the key counts, the records and the random
// draws stay as they were.
TEST_F(UpdateTest, ASkippedSlowMotionPassOnlyCountsTheFrame) {
  STG_main& run = Ready_run();
  // The 250 passes with shot and left held give the ship, the key counts and the records state
  // that a pass which did run would change.
  for (int i = 0; i < 250; ++i) harness_->Pass({kKeyZ, kKeyLeft});
  Game_spd& spd = Game_spd::Get_instance();
  spd.slow = true;
  spd.counter = 149;
  // Taken before the pass, so a difference would show a random draw in either the skipped update
  // or its draw.
  const uint64_t draws = RandomDrawCount();
  const int frame = run.frame, run_frame = run.run_frame, stage_frame = run.stage_frame;
  const Vec2 pos = run.player->player.pos;
  const int shot_count = run.keys[Key_id::Shot];
  const size_t records = Replay_main::Get_instance().record.size();
  harness_->Pass({kKeyZ, kKeyLeft});
  EXPECT_EQ(run.frame, frame + 1);
  EXPECT_EQ(run.run_frame, run_frame);
  EXPECT_EQ(run.stage_frame, stage_frame);
  EXPECT_EQ(run.player->player.pos.x, pos.x);
  EXPECT_EQ(run.keys[Key_id::Shot], shot_count) << "the run's key counts advance on play frames only";
  EXPECT_EQ(Replay_main::Get_instance().record.size(), records);
  EXPECT_EQ(RandomDrawCount(), draws) << "neither the update nor the draw of a skipped pass draws";
}

// Every case reuses one run and resets the timer to 500. hp stays at 1000 throughout, so only
// presence, phase state, game state and stage_clear differ between cases.
TEST_F(UpdateTest, TheStageTimerRunsOnlyWhileNoBossFightsInPlay) {
  struct Case {
    const char* name;
    int presence, phase_state, state;
    bool stage_clear;
    bool runs;
  };
  const Case cases[] = {
      {"boss absent", Boss_presence::Absent, 0, GAME_state::Play, false, true},
      {"boss attacks", Boss_presence::Present, Phase_state::Attack, GAME_state::Play, false, false},
      {"boss survival", Boss_presence::Survival, Phase_state::Attack, GAME_state::Play, false, false},
      {"boss leaves", Boss_presence::Present, Phase_state::Leave, GAME_state::Play, false, true},
      {"dialogue", Boss_presence::Absent, 0, GAME_state::Talk, false, false},
      {"stage clear", Boss_presence::Absent, 0, GAME_state::Play, true, false},
  };
  STG_main& run = Ready_run();
  for (const Case& c : cases) {
    run.boss->boss.presence = c.presence;
    run.boss->boss.phase_state = c.phase_state;
    run.boss->boss.hp = 1000;
    run.game_state = c.state;
    run.stage_clear = c.stage_clear;
    run.stage_frame = 500;
    run.Update_play();
    // The timer steps only when there is no boss, or the boss is leaving. It must also be in play
    // with no stage clear running.
    EXPECT_EQ(run.stage_frame, c.runs ? 501 : 500) << c.name;
    // Every part sees the timer.
    for (int copy : {run.player->stage_frame, run.enemies->frame, run.boss->stage_frame, run.background->stage_frame,
                     run.background->back->stage_frame})
      EXPECT_EQ(copy, run.stage_frame) << c.name;
  }
}

TEST_F(UpdateTest, TriggerPrecedence) {
  struct Case {
    const char* name;
    bool out_of_lives, at_end, pause, dialogue;
    int state;
  };
  const Case cases[] = {
      {"game over before the stage end", true, true, false, false, GAME_state::Game_over},
      {"stage end before pause", false, true, true, false, GAME_state::Play},
      {"dialogue before pause", false, false, true, true, GAME_state::Talk},
      {"pause", false, false, true, false, GAME_state::Pause},
      {"dialogue", false, false, false, true, GAME_state::Talk},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh run because every case leaves a different game state behind.
    STG_main& run = Ready_run();
    if (c.out_of_lives) run.player->player.state = Player_state::Game_over, run.player->game_over = 1;
    // The timer is set one frame short because Update_play steps it first. For example,
    // stage_end_frame[1] - 1 reaches stage_end_frame[1] in this same update. Index 10 serves as a
    // frame where a dialogue starts.
    run.stage_frame = (c.at_end ? run.stage_end_frame[1] : c.dialogue ? run.stage_end_frame[10] : 300) - 1;
    Hold_pause(c.pause ? 1 : 0);
    run.Update_play();
    EXPECT_EQ(run.game_state, c.state) << c.name;
    // A game over on the end frame keeps stage_clear at 0, so the stage end is not started under
    // it.
    EXPECT_EQ(run.stage_clear, c.at_end && !c.out_of_lives ? 1 : 0) << c.name;
    EXPECT_EQ(run.talk_count, c.dialogue ? 1 : 0) << c.name;
  }
}

// An inactive talk on a Talk frame means the dialogue has just finished. The game over must still
// take hold, with Talk saved as the state to return to.
TEST_F(UpdateTest, AGameOverOnTheLastFrameOfADialogueStands) {
  STG_main& run = Ready_run();
  run.game_state = GAME_state::Talk;
  run.talk->active = false;
  run.player->player.state = Player_state::Game_over;
  run.player->game_over = 1;
  run.Update();
  EXPECT_EQ(run.game_state, GAME_state::Game_over);
  EXPECT_EQ(run.saved_state, GAME_state::Talk);
}

// Each record carries run_frame as it stood before this frame's increment. A frame with no
// recorded key adds no record but still counts, which is why the second record is at first + 2.
TEST_F(UpdateTest, RecordsHoldThePlayFrameBeforeItsCountAndStopAfterAContinue) {
  STG_main& run = Ready_run();
  Replay_main& replay = Replay_main::Get_instance();
  const int first = run.run_frame;
  harness_->Pass({kKeyZ});
  harness_->Pass({});  // no recorded key: no record
  // Escape opens the pause on this same frame, yet the frame's Left and LShift are still recorded.
  harness_->Pass({kKeyLeft, kKeyLShift, kKeyEscape});
  ASSERT_EQ(run.game_state, GAME_state::Pause);
  ASSERT_EQ(replay.record.size(), 2u);
  EXPECT_EQ(replay.record[0].frame, first);
  EXPECT_EQ(replay.record[0].key[Key_id::Shot], 1);
  EXPECT_EQ(replay.record[1].frame, first + 2);
  EXPECT_EQ(replay.record[1].key[Key_id::Left], 1);
  EXPECT_EQ(replay.record[1].key[Key_id::Slow], 1);
  EXPECT_EQ(replay.record[1].key[Key_id::Pause], 0) << "pause is never recorded";
  EXPECT_EQ(run.run_frame, first + 3);
  // Pause frames are neither recorded nor counted.
  for (int i = 0; i < 5; ++i) harness_->Pass({kKeyLeft});
  EXPECT_EQ(run.run_frame, first + 3);
  EXPECT_EQ(replay.record.size(), 2u);

  // The run is forced back to play with continued set. Its play frames then neither count
  // run_frame nor record, but they still advance the run's key counts.
  run.game_state = GAME_state::Play;
  run.continued = 1;
  const int keys_before = run.keys[Key_id::Left];
  harness_->Pass({kKeyLeft});
  EXPECT_EQ(run.run_frame, first + 3);
  EXPECT_EQ(replay.record.size(), 2u);
  EXPECT_EQ(run.keys[Key_id::Left], keys_before + 1) << "the run's key counts go on after a continue";
}

TEST_F(UpdateTest, ThePauseKeyEndsAPlaybackOnlyOnItsFirstFrame) {
  Ready_run();
  harness_->Pass({kKeyZ});
  // Resetting the harness ends the recorded run before it is saved to slot 3. Each loop reloads
  // that slot and starts a fresh playback.
  harness_.reset();
  ASSERT_TRUE(Replay_main::Get_instance().Save(3));
  for (int count : {2, 1}) {
    ASSERT_TRUE(Replay_main::Get_instance().Load(3));
    Run_harness& h = Make_harness();
    h.Start_playback();
    Until_ready(h);
    Hold_pause(count);
    h.run()->Update();
    // A held count of 1 means the key was pressed on this frame. Only that count leaves the
    // playback for the title; a count of 2 stays in play.
    EXPECT_EQ(h.run()->game_state, count == 1 ? GAME_state::To_title : GAME_state::Play) << count;
  }
}

// The music is looked up as scene_bgm[stage][column], and the column is the character only in the
// extra stage. The item line is expected on stage 1 and in the extra, but not on stage 2, even
// though STG_set's stage stays 1 there.
TEST_F(UpdateTest, StageFrame100BringsTheTitleTheMusicAndOnTheFirstStageTheItemLine) {
  struct Case {
    const char* name;
    int stage, character, set_stage;
    bool demo;
    int music_row, music_column;  // -1: no music
    bool item_line;
  };
  const Case cases[] = {
      {"stage 1", 1, 0, 1, false, 1, 0, true},
      {"a later stage", 2, 0, 1, false, 2, 0, false},
      {"demonstration", 1, 0, 1, true, -1, 0, true},
      {"extra, character 1", 7, 1, 7, false, 7, 1, true},
      {"extra, character 0", 7, 0, 7, false, 7, 0, true},
  };
  for (const Case& c : cases) {
    Run_params params;
    params.stage = c.stage;
    params.character = c.character;
    params.extra = c.stage == 7;
    STG_main& run = Ready_run(params);
    run.stage = c.stage;
    STG_set::Get_instance().stage = c.set_stage;
    STG_set::Get_instance().demo = c.demo;
    Sound_control& sound = Sound_control::Get_instance();
    // With the music stopped and current_bgm at -1, a value of -1 after the update means no music
    // was started, which is the expected demonstration result.
    sound.Stop_bgm();
    sound.current_bgm = -1;
    run.stage_frame = 99;
    run.Update_play();
    // The demo flag is cleared straight away so later cases do not run as demonstrations.
    STG_set::Get_instance().demo = false;
    EXPECT_TRUE(Effect_live(Effect_kind::Stage_title)) << c.name;
    EXPECT_TRUE(Effect_live(Effect_kind::Stage_text)) << c.name;
    EXPECT_TRUE(Effect_live(Effect_kind::Music_title)) << c.name << ": the title shows in a demonstration too";
    EXPECT_EQ(Effect_live(Effect_kind::Item_line), c.item_line) << c.name;
    const int expected = c.music_row < 0 ? -1 : sound.scene_bgm[c.music_row][c.music_column];
    EXPECT_EQ(sound.current_bgm, expected) << c.name;
  }
}

// The field's edges count as inside: x = 0 is in, x = -0.5 is out, and the far corner (384, 448)
// is in. On a tie in distance, the earlier enemy in the list wins, so list[1] beats list[2] at 100
// each.
TEST_F(UpdateTest, TheHomingTargetIsTheNearestEnemyInTheFieldOrTheFightingBoss) {
  STG_main& run = Ready_run();
  run.player->player.pos = {100.0f, 400.0f};
  auto& list = run.enemies->enemy;
  ASSERT_GE(list.size(), 3u);
  for (auto& e : list) e->state = Enemy_state::Wait;
  auto place = [&](int i, float x, float y) {
    list[i]->state = Enemy_state::Active;
    list[i]->pos = {x, y};
  };
  place(0, -0.5f, 400.0f);  // just outside
  place(1, 0.0f, 400.0f);   // on the edge: inside, 100 away
  place(2, 200.0f, 400.0f); // 100 away too, later in the list
  run.Find_target();
  EXPECT_EQ(run.player->enemy_target, &list[1]->pos);
  EXPECT_EQ(run.player->boss_target, nullptr);
  list[1]->pos = {384.0f, 448.0f};  // the far corner is still inside
  list[2]->state = Enemy_state::Gone;
  run.Find_target();
  EXPECT_EQ(run.player->enemy_target, &list[1]->pos);

  Boss_obj& boss = run.boss->boss;
  // The boss becomes the target only with presence 1 and the Attack phase. A countdown phase or
  // presence 2 leaves boss_target null.
  for (auto [presence, phase_state, chosen] : {std::tuple{1, Phase_state::Attack, true},
                                               std::tuple{1, Phase_state::Countdown, false},
                                               std::tuple{2, Phase_state::Attack, false}}) {
    boss.presence = presence;
    boss.phase_state = phase_state;
    run.Find_target();
    EXPECT_EQ(run.player->boss_target, chosen ? &boss.pos : nullptr) << presence << " " << phase_state;
  }
}

// The pass that brings the timer to 1999 stays in play; the next pass, which reaches 2000, hands
// over to the title.
TEST_F(UpdateTest, ADemonstrationEndsWhenTheTimerReaches2000) {
  STG_main& run = Ready_run();
  STG_set::Get_instance().demo = true;
  run.stage_frame = 1998;
  harness_->Pass();
  EXPECT_EQ(run.stage_frame, 1999);
  EXPECT_EQ(run.game_state, GAME_state::Play);
  harness_->Pass();
  EXPECT_EQ(run.stage_frame, 2000);
  EXPECT_EQ(run.game_state, GAME_state::To_title);
  STG_set::Get_instance().demo = false;
}

TEST_F(UpdateTest, AnUnknownStateReportsEveryFrame) {
  STG_main& run = Ready_run();
  // States 4, 0 and 13 fall outside those the update handles. Each Update writes the debug line
  // once, so two updates must leave exactly two lines, with no suppression of repeats.
  for (int state : {4, 0, 13}) {
    headless::ClearDebugLines();
    run.game_state = state;
    run.Update();
    run.Update();
    const auto& lines = headless::DebugLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), L"STG_main : GAME_stateの値が以上です"), 2) << state;
  }
}

}  // namespace

namespace {

// Enemies and the boss come in against the timer as it stood before this frame's step: the frame
// that brings the timer to their frame does not yet bring them.
TEST_F(UpdateTest, EnemiesAndTheBossMeetTheTimerOfThePreviousFrame) {
  // enemies->frame is set together with the run's timer, because the enemy list reads its own
  // copy, which lags the run's by one step. So the enemy is still waiting on the update that
  // brings the timer to its appear_frame, and it comes in on the next one.
  STG_main& run = Ready_run();
  ASSERT_FALSE(run.enemies->enemy.empty());
  const int enemy_frame = run.enemies->enemy[0]->appear_frame;
  run.stage_frame = run.enemies->frame = enemy_frame - 1;
  run.Update_play();
  EXPECT_EQ(run.stage_frame, enemy_frame);
  EXPECT_EQ(run.enemies->enemy[0]->state, Enemy_state::Wait);
  run.Update_play();
  EXPECT_EQ(run.enemies->enemy[0]->state, Enemy_state::Active);

  // The boss follows the same lag through its own stage_frame copy. Once the boss is present its
  // fight stops the timer, so the second update leaves it at boss_frame.
  const int boss_frame = run.boss->appear_frame[1][0];
  run.stage_frame = run.boss->stage_frame = boss_frame - 1;
  run.Update_play();
  EXPECT_EQ(run.stage_frame, boss_frame);
  EXPECT_EQ(run.boss->boss.presence, Boss_presence::Absent);
  run.Update_play();
  EXPECT_EQ(run.boss->boss.presence, Boss_presence::Present);
  EXPECT_EQ(run.stage_frame, boss_frame) << "the fight holds the timer";
}

}  // namespace
