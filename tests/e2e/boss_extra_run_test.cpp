// The extra stage's bosses inside a whole run on the sample data: both sheets load in their own cell
// sizes, and recorded extra runs play back equal on every frame: one across the mid-boss's gravity
// fields (column 0), one at the highest difficulty through the final boss's two survival cards, deep
// into the timeline card (column 19).

#include <algorithm>
#include <iterator>

#include "bosses/boss_main.h"
#include "bosses/sheet_cells.h"
#include "stage/game_state.h"
#include "support/run_fixture.h"

namespace {

using ExtraRunTest = RunTest;

// The extra boss in 65 x 95 cells; her mid-boss is the stage-6 boss, in its 60 x 90 cells.
TEST_F(ExtraRunTest, TheSampleDataHasBothSheets) {
  Play_rect area;
  auto b = std::make_unique<Boss_main>(&area, 7, 0, 5);
  Expect_cells(b->sheet, 65, 95);
  Expect_cells(b->sheet2, 60, 90);
}

// Column 0 loses its hit points here: past the second move (t = 100) and three rounds of volleys.
constexpr int kKill_at = 130;

// The hand both runs share: the run jumps to the mid-boss; the player keeps lives in reserve.
void To_mid_boss(STG_main& run) {
  if (run.run_frame == 3) run.stage_frame = run.boss->stage_frame = run.boss->appear_frame[7][0] - 10;
  run.player->player.lives = 3;
}

// The test's hand, the same live and in playback: to the mid-boss; column 0 loses its hit points at
// its frame.
void Hooks(Run_harness& h) {
  h.before_pass = [&h](int) {
    STG_main* run = h.run();
    if (!run) return;
    To_mid_boss(*run);
    Boss_obj& b = run->boss->boss;
    if (b.phase == 0 && b.phase_state == Phase_state::Attack && b.attack_frame == kKill_at) b.hp = 0;
  };
}

TEST_F(ExtraRunTest, ARecordedRunAcrossTheGravityFieldsPlaysBackEqual) {
  Run_params params;
  params.stage = 7;
  params.extra = true;  // the extra stage is a run of its own, not a practice
  params.difficulty = 5;
  Run_harness& h = Make_harness();
  Hooks(h);
  h.Start_recording(params);
  int last_t = -1, fired = 0, after = 0;
  for (int i = 0; i < 3000 && after < 20; ++i) {
    h.Pass(i % 2 == 0 ? std::vector<int>{kKeyZ} : std::vector<int>{});  // dialogues move on
    ASSERT_NE(h.run(), nullptr) << "the run ended at pass " << i;
    const Boss_main& m = *h.run()->boss;
    const Boss_obj& b = m.boss;
    if (b.phase == 0 && b.phase_state == Phase_state::Attack) {
      last_t = b.attack_frame;
      fired = std::max(fired, m.bullet.high_water + 1);
    }
    if (b.phase == 1) ++after;
  }
  ASSERT_EQ(h.run()->stage, 7);
  EXPECT_GE(last_t, kKill_at) << "column 0 ended early";
  EXPECT_GT(fired, 20) << "column 0 fired its own volleys";
  ASSERT_EQ(after, 20) << "column 1 was not reached";
  Expect_playback_equal(3, Hooks);
}

// The last column that loses its hit points; every one up to it does so at attack frame 40. Columns
// 18 and 19 are survival cards: only their time ends them (1800 and 3300 frames).
constexpr int kLast_killed = 17;
constexpr int kEarly_kill = 40;
// The timeline card's attack frame that the run goes through: past t = 2600, where the divisor of
// its second stream rule is zero.
constexpr int kTimeline_until = 2650;

// The test's hand, the same live and in playback: to the mid-boss and, once she has left, to the
// final boss; every column up to kLast_killed loses its hit points at attack frame kEarly_kill.
void Final_hooks(Run_harness& h) {
  h.before_pass = [&h](int) {
    STG_main* run = h.run();
    if (!run) return;
    To_mid_boss(*run);
    Boss_main& m = *run->boss;
    Boss_obj& b = m.boss;
    const int entry = m.appear_frame[7][1] - 10;
    if (b.phase == m.leave_phase[7][0] + 1 && b.presence == Boss_presence::Absent &&
        run->game_state == GAME_state::Play && run->stage_frame < entry)
      run->stage_frame = m.stage_frame = entry;
    if (b.phase <= kLast_killed && b.phase_state == Phase_state::Attack && b.attack_frame == kEarly_kill) b.hp = 0;
  };
}

TEST_F(ExtraRunTest, ARecordedRunIntoTheTimelineCardPlaysBackEqual) {
  Run_params params;
  params.stage = 7;
  params.extra = true;
  params.difficulty = 6;
  Run_harness& h = Make_harness();
  Final_hooks(h);
  h.Start_recording(params);
  // Per column: the last attack frame seen after a pass, and whether it was a survival phase.
  int last_t[Boss_main::kPhases];
  bool survival[Boss_main::kPhases] = {};
  std::fill(std::begin(last_t), std::end(last_t), -1);
  int after = 0;
  for (int i = 0; i < 14000 && after < 20; ++i) {
    h.Pass(i % 2 == 0 ? std::vector<int>{kKeyZ} : std::vector<int>{});
    ASSERT_NE(h.run(), nullptr) << "the run ended at pass " << i;
    const Boss_obj& b = h.run()->boss->boss;
    if (b.phase_state == Phase_state::Attack) {
      last_t[b.phase] = std::max(last_t[b.phase], b.attack_frame);
      survival[b.phase] = b.presence == Boss_presence::Survival;
    }
    if (b.phase == 19 && b.attack_frame > kTimeline_until) ++after;
  }
  ASSERT_EQ(h.run()->stage, 7);
  ASSERT_EQ(h.run()->difficulty, 6);
  for (int p = 0; p <= kLast_killed; ++p) {
    EXPECT_EQ(last_t[p], kEarly_kill) << "column " << p;
    EXPECT_FALSE(survival[p]) << "column " << p;
  }
  // Column 18 runs out its time: t = 1800 is seen, and its call ends the phase.
  EXPECT_TRUE(survival[18]);
  EXPECT_EQ(last_t[18], 1800);
  EXPECT_TRUE(survival[19]);
  ASSERT_EQ(after, 20) << "column 19 did not reach t = " << kTimeline_until << ": last t " << last_t[19];
  Expect_playback_equal(3, Final_hooks, -1, 16000);
}

}  // namespace
