// The stage-5 boss inside a whole run on the sample data: its sheet loads, and a recorded fight
// through the card of column 8 (the boss and the player trade places) plays back equal on every frame.

#include "boss_fight_hooks.h"
#include "bosses/boss_main.h"
#include "sheet_cells.h"
#include "support/run_fixture.h"

namespace {

using Stage5RunTest = RunTest;

// The stage-5 boss in its 55 x 87 cells.
TEST_F(Stage5RunTest, TheSampleDataHasTheSheet) {
  Play_rect area;
  auto b = std::make_unique<Boss_main>(&area, 5, 0, 1);
  Expect_cells(b->sheet, 55, 87);
}

// The test's hand, the same live and in playback: the run jumps to the mid-boss, then to the stage
// boss; every column before 8 loses its hit points at attack frame 40, column 8 at attack frame 130,
// after its bullets stopped, the swap and the bullets' restart.
const Boss_fight_hooks Stage5_hooks{5, 1, 8, 130};

TEST_F(Stage5RunTest, ARecordedFightThroughTheSwapPlaysBackEqual) {
  Run_params params;
  params.stage = 5;
  params.practice = true;  // a run that starts at stage 5
  params.difficulty = 1;
  Run_harness& h = Make_harness();
  Stage5_hooks(h);
  h.Start_recording(params);
  int after = 0;
  bool swapped = false;
  for (int i = 0; i < 9000 && after < 30; ++i) {
    std::vector<int> keys;
    if (i % 4 < 2) keys.push_back(kKeyZ);  // presses, so that a dialogue advances
    if (h.run()) {
      const Boss_obj& b = h.run()->boss->boss;
      if (b.phase == 8 && b.phase_state == Phase_state::Attack && b.attack_frame > 121) swapped = true;
      if (b.phase == 9) ++after;
    }
    h.Pass(keys);
  }
  ASSERT_TRUE(h.run() != nullptr) << "the run ended";
  ASSERT_TRUE(swapped) << "the fight did not reach column 8's restart: phase " << h.run()->boss->boss.phase
                     << " state " << h.run()->boss->boss.phase_state << " presence " << h.run()->boss->boss.presence
                     << " game state " << h.run()->game_state << " stage frame " << h.run()->stage_frame
                     << " run frame " << h.run()->run_frame;
  ASSERT_EQ(after, 30);
  Expect_playback_equal(3, Stage5_hooks);
}

}  // namespace
