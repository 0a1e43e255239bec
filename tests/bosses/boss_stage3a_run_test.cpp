// The stage-3 mid-boss of characters 0 and 2 inside a whole run: a recorded fight through its plain
// attack and its card plays back equal on every frame.

#include "bosses/boss_main.h"
#include "support/run_fixture.h"

namespace {

using Stage3aRun = RunTest;

// The test's own hand, at the same run frames live and in playback: the run jumps to the mid-boss,
// and each phase loses its hit points at attack frame 40.
void Mid_boss_hooks(Run_harness& h) {
  h.before_pass = [&h](int) {
    STG_main* run = h.run();
    if (!run) return;
    if (run->run_frame == 3) run->stage_frame = run->boss->stage_frame = run->boss->appear_frame[3][0] - 10;
    Boss_obj& b = run->boss->boss;
    if (b.phase_state == Phase_state::Attack && b.attack_frame == 40) b.hp = 0;
  };
}

TEST_F(Stage3aRun, MidBossFightPlaysBackEqual) {
  Run_params params;
  params.stage = 3;
  params.character = 0;
  params.difficulty = 3;
  params.practice = true;  // a practice replay starts at its own stage
  Run_harness& h = Make_harness();
  Mid_boss_hooks(h);
  h.Start_recording(params);
  bool carded = false;
  int after = 0;
  for (int i = 0; i < 4000 && after < 30; ++i) {
    if (h.run()) {
      const Boss_obj& b = h.run()->boss->boss;
      if (b.phase == 1 && b.phase_state == Phase_state::Attack && b.attack_frame > 30) carded = true;
      if (b.phase == 2 && b.presence == Boss_presence::Absent) ++after;
    }
    h.Pass({kKeyZ});
  }
  ASSERT_EQ(after, 30) << "the fight did not end";
  EXPECT_TRUE(carded);
  Expect_playback_equal(3, Mid_boss_hooks, -1, 8000);
}

}  // namespace
