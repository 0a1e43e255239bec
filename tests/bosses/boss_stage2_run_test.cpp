// The stage-2 boss inside a whole run on the sample data: the mid-boss's card, then the stage boss
// cut short to its first card (the spirals, whose flickering bullets draw random numbers in the
// draw pass), recorded and played back equal on every frame.

#include "bosses/boss_main.h"
#include "platform/drawing.h"
#include "support/run_fixture.h"

namespace {

using Stage2RunTest = RunTest;

constexpr int kSpiral_frames = 150;  // frames of the spirals' attack before the run is cut short

// The test's own hand, at the same run frames live and in playback: the run jumps to each of the
// two appearances, and every phase before the spirals loses its hit points at attack frame 40.
void Stage2_hooks(Run_harness& h) {
  h.before_pass = [&h](int) {
    STG_main* run = h.run();
    if (!run) return;
    Boss_main& bm = *run->boss;
    const Boss_obj& b = bm.boss;
    const int mid = bm.appear_frame[2][0], stage_boss = bm.appear_frame[2][1];
    int jump = -1;
    if (run->run_frame == 3) jump = mid - 10;
    if (b.phase == 1 && b.presence == Boss_presence::Absent && run->stage_frame > mid && run->stage_frame < stage_boss - 10)
      jump = stage_boss - 10;
    if (jump >= 0) run->stage_frame = bm.stage_frame = jump;
    if (b.phase < 2 && b.phase_state == Phase_state::Attack && b.attack_frame == 40) bm.boss.hp = 0;
  };
}

// Shot held, let go every fourth pass so that a dialogue moves on.
std::vector<int> Keys(int pass) { return pass % 4 == 3 ? std::vector<int>{} : std::vector<int>{kKeyZ}; }

TEST_F(Stage2RunTest, TheMidBossAndTheSpiralsPlayBackEqual) {
  Run_params params;
  params.stage = 2;
  params.practice = true;  // a replay of a whole run starts at stage 1; a practice one at its stage
  params.difficulty = 3;
  Run_harness& h = Make_harness();
  Stage2_hooks(h);
  h.Start_recording(params);
  bool mid_card = false, flickered = false;
  int last = -1, cell_w = 0, cell_h = 0;
  for (int i = 0; i < 20000 && last < 0; ++i) {
    h.Pass(Keys(i));
    STG_main* run = h.run();
    if (!run) break;
    Boss_main& bm = *run->boss;
    const Boss_obj& b = bm.boss;
    if (b.phase == 0 && b.phase_state == Phase_state::Attack) mid_card = mid_card || bm.cards_met == 0;
    if (b.phase == 2 && b.phase_state == Phase_state::Attack) {
      for (int k = 0; k <= bm.bullet.high_water && !flickered; ++k)
        flickered = bm.bullet.Bullet(k).state > 0 && bm.bullet.Bullet(k).blend == 3.0f;
      if (b.attack_frame >= kSpiral_frames) {
        last = run->run_frame;
        GetImageSize(bm.sheet[11], &cell_w, &cell_h);  // the boss's own sheet, cut into its cells
      }
    }
  }
  ASSERT_GE(last, 0) << "the spirals were not reached";
  EXPECT_TRUE(mid_card);
  EXPECT_TRUE(flickered);
  EXPECT_EQ(cell_w, 49);
  EXPECT_EQ(cell_h, 90);
  Expect_playback_equal(4, Stage2_hooks, last, 40000);
}

}  // namespace
