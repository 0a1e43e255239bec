// The stage-6 boss inside a whole run on the sample data: its sheets load, and a recorded fight
// through the card of column 9 (the well pulls the bullets and the player, the screen shakes twice)
// plays back equal on every frame.

#include "boss_fight_hooks.h"
#include "bosses/boss_main.h"
#include "sheet_cells.h"
#include "stage/screen_impact.h"
#include "support/run_fixture.h"

namespace {

using Stage6RunTest = RunTest;

// The stage boss's own sheet in 60 x 90 cells, and the stage-5 boss's in 55 x 87, from which the
// mid-boss is drawn.
TEST_F(Stage6RunTest, TheSampleDataHasBothSheets) {
  Play_rect area;
  auto b = std::make_unique<Boss_main>(&area, 6, 0, 1);
  Expect_cells(b->sheet, 60, 90);
  Expect_cells(b->sheet2, 55, 87);
}

// The test's hand, the same live and in playback: the run jumps to the mid-boss, then to the stage
// boss; every column before 9 loses its hit points at attack frame 40, column 9 at attack frame
// 570, after the pull, the fling at p = 549 and the next burst, while the short shake still runs.
const Boss_fight_hooks Stage6_hooks{6, 2, 9, 570};

TEST_F(Stage6RunTest, ARecordedFightThroughTheWellPlaysBackEqual) {
  Run_params params;
  params.stage = 6;
  params.practice = true;  // a run that starts at stage 6
  params.difficulty = 1;
  Run_harness& h = Make_harness();
  Stage6_hooks(h);
  h.Start_recording(params);
  int after = 0;
  bool pulled = false, flung = false;
  for (int i = 0; i < 9000 && after < 30; ++i) {
    std::vector<int> keys;
    if (i % 4 < 2) keys.push_back(kKeyZ);  // presses, so that a dialogue advances
    h.Pass(keys);
    if (!h.run()) continue;
    const Boss_obj& b = h.run()->boss->boss;
    const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
    if (b.phase == 9 && b.phase_state == Phase_state::Attack) {
      if (b.attack_frame == 300 && shake.active && shake.amp_x == 2.0f) pulled = true;
      if (b.attack_frame == 555 && shake.active && shake.amp_x == 10.0f) flung = true;
    }
    if (b.phase == 10) ++after;
  }
  ASSERT_TRUE(h.run() != nullptr) << "the run ended";
  const Boss_obj& b = h.run()->boss->boss;
  ASSERT_TRUE(pulled && flung) << "the fight did not pass column 9's shakes: phase " << b.phase << " state "
                               << b.phase_state << " presence " << b.presence << " game state "
                               << h.run()->game_state << " stage frame " << h.run()->stage_frame << " run frame "
                               << h.run()->run_frame;
  ASSERT_EQ(after, 30);
  Expect_playback_equal(3, Stage6_hooks);
}

}  // namespace
