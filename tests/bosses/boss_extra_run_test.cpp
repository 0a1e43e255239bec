// The extra stage's bosses inside a whole run on the sample data: both sheets load in their own cell
// sizes, and a recorded extra run across the mid-boss's gravity fields (column 0) plays back equal
// on every frame.

#include "bosses/boss_main.h"
#include "platform/drawing.h"
#include "support/run_fixture.h"

namespace {

using ExtraRunTest = RunTest;

// The extra boss in 65 x 95 cells; her mid-boss is the stage-6 boss, in its 60 x 90 cells.
TEST_F(ExtraRunTest, TheSampleDataHasBothSheets) {
  Play_rect area;
  auto b = std::make_unique<Boss_main>(&area, 7, 0, 5);
  for (int k = 0; k < 12; ++k) {
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(b->sheet[k], &w, &h), 0) << k;
    EXPECT_EQ(w, 65) << k;
    EXPECT_EQ(h, 95) << k;
    ASSERT_EQ(GetImageSize(b->sheet2[k], &w, &h), 0) << k;
    EXPECT_EQ(w, 60) << k;
    EXPECT_EQ(h, 90) << k;
  }
}

// Column 0 loses its hit points here: past the second move (t = 100) and three rounds of volleys.
constexpr int kKill_at = 130;

// The test's hand, the same live and in playback: the run jumps to the mid-boss; the player keeps
// lives in reserve; column 0 loses its hit points at its frame.
void Hooks(Run_harness& h) {
  h.before_pass = [&h](int) {
    STG_main* run = h.run();
    if (!run) return;
    Boss_main& m = *run->boss;
    if (run->run_frame == 3) run->stage_frame = m.stage_frame = m.appear_frame[7][0] - 10;
    run->player->player.lives = 3;
    const Boss_obj& b = m.boss;
    if (b.phase == 0 && b.phase_state == Phase_state::Attack && b.attack_frame == kKill_at) m.boss.hp = 0;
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

}  // namespace
