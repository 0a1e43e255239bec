// The stage-3 boss that character 1 meets on the sample data: its sheet, and the mid-boss in a
// whole practice run, its plain attack and its card (the chains) recorded, saved, loaded and
// played back equal on every frame.

#include "bosses/boss_main.h"
#include "platform/drawing.h"
#include "support/run_fixture.h"

namespace {

using Boss3bRunTest = RunTest;

// The test's own hand, at the same run frames live and in playback: the run jumps to the mid-boss;
// the plain attack loses its hit points at attack frame 40, the card at 260 (after its second fan).
void Mid_boss_hooks(Run_harness& h) {
  h.before_pass = [&h](int) {
    STG_main* run = h.run();
    if (!run) return;
    if (run->run_frame == 3) run->stage_frame = run->boss->stage_frame = run->boss->appear_frame[3][0] - 10;
    Boss_obj& b = run->boss->boss;
    if (b.phase_state != Phase_state::Attack) return;
    if ((b.phase == 0 && b.attack_frame == 40) || (b.phase == 1 && b.attack_frame == 260)) b.hp = 0;
  };
}

// The sample data's sheet of this boss: twelve cells of 46 x 87, each a picture of its own.
TEST_F(Boss3bRunTest, TheSampleSheetGivesTwelveCells) {
  Play_rect area;
  headless::ClearDebugLines();
  Boss_main b(&area, 3, 1, 1);
  for (int k = 0; k < 12; ++k) {
    int w = 0, h = 0;
    ASSERT_GT(b.sheet[k], 0) << k;
    EXPECT_EQ(GetImageSize(b.sheet[k], &w, &h), 0) << k;
    EXPECT_EQ(w, 46);
    EXPECT_EQ(h, 87);
  }
  EXPECT_TRUE(headless::DebugLines().empty());
}

TEST_F(Boss3bRunTest, TheMidBossCardPlaysBackEqual) {
  Run_params params;
  params.stage = 3;
  params.character = 1;
  params.difficulty = 2;
  params.practice = true;
  Run_harness& h = Make_harness();
  Mid_boss_hooks(h);
  h.Start_recording(params);
  int after = 0, card_frames = 0, most = 0;
  for (int i = 0; i < 6000 && after < 30; ++i) {
    if (h.run()) {
      const Boss_main& bm = *h.run()->boss;
      const Boss_obj& b = bm.boss;
      if (b.phase == 1 && b.phase_state == Phase_state::Attack) {
        ++card_frames;
        int live = 0;
        for (int k = 0; k <= bm.bullet.high_water; ++k) live += bm.bullet.slots[k]->bullet.state > 0;
        if (live > most) most = live;
      }
      if (b.phase == 2 && b.presence == Boss_presence::Absent) ++after;
    }
    h.Pass({kKeyZ});
  }
  ASSERT_EQ(after, 30) << "the mid-boss did not leave";
  EXPECT_GE(card_frames, 260);
  EXPECT_GT(most, 40) << "the card's fans and chains were on the field";
  Expect_playback_equal(4, Mid_boss_hooks);
}

}  // namespace
